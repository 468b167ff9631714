#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class UI_BuildLine;
class UI_BuildOut;

// The device build panel: its two lines, the data load, the open and close, the
// "empty" mark and the outer button to the panel.
class UI_Build : public engine::Component {
 public:
  inline static UI_Build* me = nullptr;
  // True while the panel is open.
  inline static bool b_iAmOpen = false;
  // Up while the forge-line state is being read; the panel waits for it.
  inline static bool getDataDoing = false;

  engine::Ref<engine::GameObject> pannel;
  std::vector<engine::Ref<UI_BuildLine>> devBuild;
  engine::Ref<engine::GameObject> im_markEmpting;
  engine::Ref<engine::GameObject> next_btn_callBuildBox;
  engine::Ref<UI_BuildOut> ui_BuildOut;
  // The last data load has run; tests and the runner wait for it.
  bool b_dataSetOver = false;

  UI_BuildLine* Line(int line) const;
  void SetBuildData();
  void BtnSetOpen(bool open);
  void ShowOutOpenBtn();
  void CloseOutOpenBtn();
  void ResetShowBuildEmptyingMark();

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine SetBuildDataIE();
  engine::Routine SetOpenIE(bool open);
  inline static const bool registered_ = engine::ProcessState::Register([] {
    me = nullptr;
    b_iAmOpen = false;
    getDataDoing = false;
  });
};
