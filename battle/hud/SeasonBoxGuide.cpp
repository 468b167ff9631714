/*
 * Runs the first-wave shop lesson as a step machine advanced from Update: -1 is not started, 0
 * waits, 1 asks for purchases, 2 for merges and 3 for equipping. Progress is read from the number
 * of bars in the shop's slots, so no buy or merge event has to reach the guide. GuideStart does
 * nothing unless b_needGuide is already set. The lesson holds a global pause and the camera
 * control, and flags record both so that the normal finish and an early end can give them back.
 */
#include "battle/hud/SeasonBoxGuide.h"

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/BattleCameraControl.h"
#include "battle/hud/SeasonBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {
constexpr int kGuideBuys = 4;
constexpr int kCampA = 0, kCampC = 2;

BattleCameraControl* CameraControl() {
  GameManager* gm = GameManager::gameManager;
  return gm && gm->mainCamera ? gm->mainCamera->gameObject()->GetComponent<BattleCameraControl>() : nullptr;
}
}  // namespace

SeasonBox* SeasonBoxGuide::Box() {
  if (!seasonBox) seasonBox = gameObject()->GetComponent<SeasonBox>();
  return seasonBox.get();
}

void SeasonBoxGuide::ShowMask() {
  for (auto* mask : {obj_boxMask_Buy.get(), obj_boxMask_Buy_Pt.get(), obj_boxMask_Merge.get()})
    if (mask) mask->SetActive(true);
}

void SeasonBoxGuide::GuideStart(int _waveOver) {
  if (_waveOver != 0 || !b_needGuide) return;
  _step = 0;
  SeasonBox::b_stopCheckGuide = true;
  const bool portrait = UIManager::B_ScreenIsPortrait();
  CallGuanJiaTip("请选择初始作战的勇者", portrait && point_roleSelect_Pt ? point_roleSelect_Pt.get() : point_roleSelect.get());
  if (!portrait) return;
  if (BattleCameraControl* control = CameraControl()) {
    SetCameraControl(false);
    engine::Vector3 at = control->transform()->localPosition;
    at.z = control->_max_lef;
    control->transform()->localPosition = at;
  }
}

// The first two calls return camp 0 and the next two camp 2. The counter then stays at 4, so
// further calls return -1.
int SeasonBoxGuide::GetNewGameBar() {
  const int n = _buyCount;
  if (n <= 1) {
    ++_buyCount;
    return kCampA;
  }
  if (n < kGuideBuys) {
    ++_buyCount;
    return kCampC;
  }
  return -1;
}

// Repeating the current text is a no-op, which lets callers ask again each frame. The text is
// remembered even when there is no bubble to show it.
void SeasonBoxGuide::CallGuanJiaTip(const std::string& des, engine::Transform* position) {
  if (des == nowDes) return;
  nowDes = des;
  if (!mp_tip) return;
  if (auto* text = mp_tip->gameObject()->GetComponentInChildren<engine::Text>(true)) text->SetText(des);
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(mp_tip->gameObject());
  if (position) mp_tip->SetPosition(position->position());
}

void SeasonBoxGuide::CloseTip() {
  if (!mp_tip || mp_tip->localPosition.x != 0) return;
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(mp_tip->gameObject());
}

int SeasonBoxGuide::_HaveBarCount() {
  SeasonBox* box = Box();
  return box ? static_cast<int>(box->SlotBars().size()) : 0;
}

engine::Transform* SeasonBoxGuide::ShopPoint() const {
  return UIManager::B_ScreenIsPortrait() && point_buy_Pt ? point_buy_Pt.get() : point_buy_Ls.get();
}

void SeasonBoxGuide::SetBuyButtons(bool on) {
  SeasonBox* box = Box();
  if (!box) return;
  for (auto* btn : {box->btn_buy.get(), box->btn_buy_Pt.get()})
    if (btn) btn->SetInteractable(on);
}

void SeasonBoxGuide::SetCameraControl(bool on) {
  if (BattleCameraControl* control = CameraControl()) control->SetEnabled(on);
  // The flag is set even if no camera control was found, so it records the request and not its
  // success.
  cameraOff_ = !on;
}

void SeasonBoxGuide::Update() {
  // After the last tip b_needGuide is already false while the pause is still held, so the mode
  // check below must keep running until the delayed release.
  if (!b_needGuide && !pausing_ && !cameraOff_) return;
  // The shop outlives a Season battle on the main battle field: once another
  // mode's battle runs there, the guide ends and lets go of what it holds.
  if (!GameManager::B_IsSeason()) {
    EndGuide();
    return;
  }
  if (!b_needGuide) return;
  GameManager* gm = GameManager::gameManager;
  if (_step == -1) {
    if (gm && gm->obj_guide_hand && gm->obj_guide_hand->activeSelf()) gm->StopGuideHandAction();
    return;
  }
  if (!gm || gm->mapCubeList.empty()) return;
  if (_step == 0) {
    CloseTip();
    // Unscaled time keeps this wait independent of the time scale.
    _idleTime += engine::Time::unscaledDeltaTime();
    if (_idleTime > _idleMaxTime) _step = 1;
  }
  // Counted once per frame and shared by the steps below, which can fall through: a fourth bar
  // moves step 1 to step 2 and shows the merge text in the same frame.
  const int bars = _HaveBarCount();
  if (bars > kGuideBars) SetBuyButtons(false);
  if (_step == 1) {
    SaveManager::gamePause = true;
    pausing_ = true;
    switch (bars) {
      case 0: Step1_Buy("点击这里，购买几件装备"); break;
      case 1: Step1_Buy("一个不够，再买一些"); break;
      case 2: Step1_Buy("我的天，快一点"); break;
      case 3: Step1_Buy("不错，继续购买"); break;
      default: _step = 2; break;
    }
  }
  if (_step == 2) {
    // With four bars the first merge is asked for. If it turns two bars into one, three remain and
    // the second is asked for; two remaining bars lead on to step 3.
    if (bars > 3)
      Step2Merge("拖动武器，合成一个高品质");
    else if (bars == 3)
      Step2Merge("再次合成一个！");
    else
      _step = 3;
  }
  if (_step == 3) {
    if (bars > 1) {
      Step3Equip("最后把武器装备到勇者！");
    } else if (bars == 1) {
      Step3Equip("还有一件，装备到勇者！");
    } else {
      CallGuanJiaTip("很棒！你已经掌握了，去战斗吧！", ShopPoint());
      // Clearing b_needGuide below stops the steps at once, but the pause and camera lock last
      // until this timer fires.
      Invoke("DelayHideTip", [this] { DelayHideTip(); }, kLastTipSeconds);
      SetBuyButtons(true);
      b_needGuide = false;
    }
  }
}

void SeasonBoxGuide::Step1_Buy(const std::string& des) {
  // This test must come before CallGuanJiaTip, which overwrites nowDes. It limits the mask change
  // and Guide_Buy to once per new text, though Update calls this every frame.
  if (des == nowDes) return;
  for (auto* mask : {obj_boxMask_Buy.get(), obj_boxMask_Buy_Pt.get()})
    if (mask) mask->SetActive(false);
  CallGuanJiaTip(des, ShopPoint());
  if (SeasonBox* box = Box()) box->Guide_Buy();
}

void SeasonBoxGuide::Step2Merge(const std::string& des) {
  if (des == nowDes) return;
  if (obj_boxMask_Merge) obj_boxMask_Merge->SetActive(false);
  CallGuanJiaTip(des, ShopPoint());
  if (SeasonBox* box = Box()) box->Guide_Merge();
}

void SeasonBoxGuide::Step3Equip(const std::string& des) {
  if (des == nowDes) return;
  CallGuanJiaTip(des, ShopPoint());
  if (SeasonBox* box = Box()) box->Guide_Equip();
}

void SeasonBoxGuide::DelayHideTip() {
  CloseTip();
  SeasonBox::b_stopCheckGuide = false;
  SaveManager::gamePause = false;
  pausing_ = false;
  SetCameraControl(true);
}

void SeasonBoxGuide::EndGuide() {
  // A timer left pending could later clear a pause that the guide no longer owns.
  CancelInvoke("DelayHideTip");
  // Read before the flags are reset, since they decide whether anything is left to release.
  const bool held = b_needGuide || pausing_ || cameraOff_;
  b_needGuide = false;
  _step = -1;
  nowDes.clear();
  if (!held) return;
  CloseTip();
  SeasonBox::b_stopCheckGuide = false;
  if (pausing_) SaveManager::gamePause = false;
  pausing_ = false;
  if (cameraOff_) SetCameraControl(true);
}

// However the guide ends, the camera control it turned off comes back.
void SeasonBoxGuide::OnDisable() {
  if (cameraOff_) SetCameraControl(true);
}
