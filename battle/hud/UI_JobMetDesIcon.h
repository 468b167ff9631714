#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

class JobDataClassObject;

// One entry of the synergy description panel: its two level rows and member count.
class UI_JobMetDesIcon : public engine::Component, public engine::IPointerDownHandler {
 public:
  UI_JobMetDesIcon() { receivesFrameCallbacks_ = false; }
  engine::Ref<engine::Image> selecLight;
  bool iAmJob = true;
  engine::Ref<engine::Transform> downDetailPannel;
  std::string inLine;
  std::vector<int> inLineList;
  int lineMin = 0, lineMax = 0;
  engine::Ref<engine::TextBase> lv1Des, lv2Des, count;
  engine::Ref<engine::Image> icon;
  int myJobID = 0, myCampID = 0;
  engine::Color colorGray = engine::Color32(133, 154, 170, 255);
  engine::Color colorWhite = engine::Color32(96, 253, 207, 255);
  int awakeInt = 0;

  // Reads the entry's rows and finds its detail widgets (also run by Start).
  void SetUp();
  void SetBasic(int status);
  // 0 not woken, 1 at the row's level, 2 at another level.
  static int SetAwakeStatus(bool job, int row);
  void SetDesAndLight();
  void OnPointerDown(engine::PointerEventData& e) override;

 protected:
  void Start() override;

 private:
  bool setUp_ = false;
};
