// Portrait and landscape: the five-frame watcher, applying a layout everywhere, the
// device lock and the switch dialog of the lobby.
#include <exception>

#include "battle/flow/GameManager.h"
#include "content/BundleManager.h"
#include "engine/assets/Template.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "lobby/LobbyManager.h"
#include "state/SaveManager.h"
#include "ui/AutoFlipScale.h"
#include "ui/UIManager.h"
#include "ui/UI_PtLsSetting.h"

namespace {
constexpr float kDialogUnloadDelay = 0.5f;

void AllowRotation(bool allow) {
  engine::Screen::autorotateToLandscapeLeft = allow;
  engine::Screen::autorotateToLandscapeRight = allow;
  engine::Screen::autorotateToPortrait = allow;
  engine::Screen::autorotateToPortraitUpsideDown = allow;
}
}  // namespace

bool UIManager::B_ScreenIsPortrait() { return engine::Screen::height() >= engine::Screen::width(); }

// A change counts only while the dialog is closed; otherwise the watcher would keep asking about
// the turn the player is already deciding on.
bool UIManager::B_PtLsIsChange() const { return B_ScreenIsPortrait() != b_saveFlipIsPortrait && !b_ptlsSettingIsOpen; }

void UIManager::CheckScreenFlipIsON() {
  if (B_PtLsIsChange()) {
    // Outside the lobby nobody is asked: the layout follows the screen at once.
    if (!LobbyManager::me) {
      ForceGoFilp(B_ScreenIsPortrait());
      return;
    }
    const bool playerLock = SaveManager::b_autoFlipOFF;
    // Either lock wins over the turn. The orientation is pinned to the saved layout, and that
    // layout is applied again to all components.
    if (playerLock || !DeviceAutoRotationIsOn()) {
      engine::Debug::Log(playerLock ? "系统锁屏，无法翻转" : "设备的锁屏，无法翻转");
      OFF_DeviceAutoFlip();
      ForceGoFilp(b_saveFlipIsPortrait);
      return;
    }
    ON_DeviceAutoFlip();
    CallPtLsSettingCheck();
  }
  // The player turned the device back while the dialog asks.
  const bool turnedBack = b_ptlsSettingTargetIsPt != B_ScreenIsPortrait();
  if (b_ptlsSettingIsOpen && turnedBack && Mp_ptLsSetting) Mp_ptLsSetting->CloseSet();
}

void UIManager::ForceGoFilp(bool b_goPt) { GoFlip(b_goPt); }

void UIManager::GoFlip(bool b_nowFlip) {
  engine::Debug::Log(std::string("翻转 竖屏 = ") + (b_nowFlip ? "True" : "False"));
  // Components see the old flag while they apply the new layout.
  const std::vector<engine::Ref<AutoFlipScale>> components = autoFlipList;
  // The loop runs over a copy, so a component may join or leave autoFlipList during SetScale
  // without upsetting the iteration.
  for (const auto& flip : components)
    if (flip) flip->SetScale(b_nowFlip);
  // From here on B_PtLsIsChange compares the screen with the new layout, which ends the pending
  // change.
  b_saveFlipIsPortrait = b_nowFlip;
  if (GameManager::gameManager) GameManager::gameManager->ReSetAllDragComPosition();
}

void UIManager::OFF_DeviceAutoFlip() {
  const auto target = b_saveFlipIsPortrait ? engine::ScreenOrientation::Portrait : engine::ScreenOrientation::LandscapeLeft;
  // When the target is already requested, nothing is set again, so repeated calls from the watcher
  // cost little.
  if (engine::Screen::requestedOrientation() == target) return;
  engine::Screen::SetOrientation(target);
  AllowRotation(false);
}

void UIManager::ON_DeviceAutoFlip() {
  if (engine::Screen::requestedOrientation() == engine::ScreenOrientation::AutoRotation) return;
  engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
  AllowRotation(true);
}

// Reads the system's auto-rotate switch, where 1 means on. A read that throws counts as off, so
// the lobby then keeps its saved layout. The error is logged once, since the watcher calls this
// again and again.
bool UIManager::DeviceAutoRotationIsOn() {
  try {
    return engine::SystemInfo::SystemSettingInt("accelerometer_rotation") == 1;
  } catch (const std::exception& e) {
    if (!rotationUnreadableLogged_) {
      rotationUnreadableLogged_ = true;
      engine::Debug::LogError(std::string("读取设备旋转设置失败，按关闭处理：") + e.what());
    }
    return false;
  }
}

void UIManager::CallPtLsSettingCheck() {
  if (!LobbyManager::me) return;
  // The dialog is built on first use and kept for later turns. Any failed step, from a missing
  // manager to a missing component, leaves the pointer empty and ends in the fallback below.
  if (!Mp_ptLsSetting) {
    engine::Asset<engine::Template> tmpl;
    if (BundleManager::me)
      tmpl = BundleManager::me->LoadPrefabAB(UI_PtLsSetting::kBundle, UI_PtLsSetting::kAsset, kDialogUnloadDelay);
    engine::GameObject* dialog =
        tmpl ? engine::Templates::Instantiate(tmpl, falseCanvas ? falseCanvas->transform() : nullptr) : nullptr;
    if (dialog) Mp_ptLsSetting = dialog->GetComponent<UI_PtLsSetting>();
    if (!Mp_ptLsSetting) {
      // An instance without the expected component is of no use and would stay on the canvas, so
      // it is removed.
      if (dialog) engine::Object::Destroy(dialog);
      // Without the dialog the watcher would ask again every fifth frame: this turn
      // follows the screen, as outside the lobby.
      if (!ptLsLoadFailedLogged_) {
        ptLsLoadFailedLogged_ = true;
        engine::Debug::LogError("MP_PtLsSetting 加载失败，按大厅外处理翻转");
      }
      ForceGoFilp(B_ScreenIsPortrait());
      return;
    }
  }
  Mp_ptLsSetting->CallMe();
}

engine::Routine UIManager::YieldReturnToFlip() {
  // Gives a battle manager one frame to appear. This is a single wait, not a loop, so outside the
  // lobby the flip happens with or without one.
  if (!GameManager::gameManager) co_await engine::NextFrame{};
  if (LobbyManager::me) {
    // With a lobby present, the flip is held back until the next-battle button is showing. The
    // manager and button are tested again each frame because either may not exist yet.
    while (!GameManager::gameManager || !GameManager::gameManager->btn_goNextXHBattle ||
           !GameManager::gameManager->btn_goNextXHBattle->activeSelf())
      co_await engine::NextFrame{};
  }
  GoFlip(B_ScreenIsPortrait());
}
