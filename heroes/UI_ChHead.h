#pragma once
#include <functional>
#include <string>

#include "data/TankDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// One hero head: the hero's card, level, quality frames, stars and soul, locked
// until the hero is owned. The same head stands in the hero bag and in the hub.
class UI_ChHead : public engine::Component {
 public:
  // The head template's builder.
  static constexpr const char* kHeadBuilder = "heroes.chhead";
  static constexpr const char* kInChBag = "inCHBag";

  // The hub's part of a tap, for the hub screens to take over: the hero-choice
  // view's selection (SetLeftDetail), and the record of a tapped head before the
  // set-up screen opens. Without them the tap selects the hero on UI_TeamEdit.
  inline static std::function<void(int chKey)> Ac_SetLeftDetail;
  inline static std::function<void(const UI_ChHead& head)> Ac_SelectHead;

  engine::Ref<engine::GameObject> redPoint, im_inTeam, im_lock, obj_markSoul;
  engine::Ref<engine::Image> im_head, im_levelMark, im_qualityBigBG, im_qualityFront;
  engine::Ref<engine::Text> tx_level, tx_qualityName;
  engine::Ref<engine::Slider> slider_star;
  engine::Ref<engine::Transform> starParent;
  engine::Ref<engine::GameObject> soulLevel;

  int chKey = -1;
  std::string status;
  int _level = 1, _idMettle = 0, _idJob = 0;
  TankDataClass dataTank{};
  bool b_btnSetOver = false;

  // What the hub's head factory gives a head: level, temperament, job, the row,
  // the key and the frame of the hero's display quality.
  void SetDetail(int key);
  void ToOpen();
  void ToLock();
  bool Locked() const { return im_lock && im_lock->activeSelf(); }
  void SetQualityAndHead(int quality);
  void ShowStarAndSlider();
  void ShowSoulLevel();
  void DownPointer();

 protected:
  void Start() override;

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] {
    Ac_SetLeftDetail = nullptr;
    Ac_SelectHead = nullptr;
  });
};
