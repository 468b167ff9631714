/*
 * Opens and closes the hero showcase, hiding the main interface while the box plays its idle
 * animation.
 */
#include "heroes/UI_RoleShow.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "ui/UIManager.h"

void UI_RoleShow::ShowBoxIdle() {
  UIManager* hub = UIManager::uiManager;
  if (hub && pannel) hub->SetChildOpenPannel(pannel.get());
  // Scaled to nothing, the button stays active but cannot end the showcase until the animation
  // calls ShowBtnCheckOk.
  if (btn_checkOk) btn_checkOk->transform()->localScale = engine::Vector3::zero();
  if (hub) hub->HideMainUIAndCamera();
  if (!obj_box) return;
  obj_box->SetActive(true);
  if (auto* animator = obj_box->GetComponent<engine::Animator>()) animator->SetTrigger("idle");
}

void UI_RoleShow::ShowBtnCheckOk() {
  if (btn_checkOk) btn_checkOk->transform()->localScale = engine::Vector3::one();
}

void UI_RoleShow::CloseSet() {
  UIManager* hub = UIManager::uiManager;
  if (!hub) return;
  hub->ShowMainUIAndCamera();
  if (pannel) hub->SetChildClosePannel(pannel.get());
}
