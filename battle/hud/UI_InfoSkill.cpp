/*
 * Runs the tutorial panel from its first page to the guide hand: StartInfoSkill, then NextInfo,
 * which arms closeReady, then a press that starts CloseIE.
 */
#include "battle/hud/UI_InfoSkill.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "lobby/NewGameManager.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

void UI_InfoSkill::StartInfoSkill() {
  if (skillPannel)
    if (auto* animator = skillPannel->GetComponent<engine::Animator>()) animator->SetEnabled(true);
  Show(info1, true);
  Show(info2, false);
}

void UI_InfoSkill::NextInfo() {
  Show(info2, true);
  Show(info1, false);
  closeReady = true;
}

void UI_InfoSkill::Update() {
  if (!closeReady || !engine::Input::GetMouseButtonDown(0)) return;
  // Disarmed first, so further presses can't start a second CloseIE.
  closeReady = false;
  // Hidden by scale, so the object stays active while CloseIE runs on it; CloseIE deactivates it
  // at the end.
  transform()->localScale = {0, 0, 0};
  StartCoroutine(CloseIE());
}

engine::Routine UI_InfoSkill::CloseIE() {
  co_await engine::WaitForSeconds(kTipDelay);
  // The guide hand below waits until gamePause is false.
  if (UIManager::uiManager) UIManager::uiManager->CallInfoImageTip(kTipPicture, kTipNumber, "");
  while (SaveManager::gamePause) co_await engine::NextFrame{};
  if (NewGameManager::me) NewGameManager::me->ShowGuideHandAction(kGuideHero, nullptr);
  gameObject()->SetActive(false);
}
