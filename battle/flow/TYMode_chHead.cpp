/*
 * Switches the screen between the player's base and the enemy base, and writes the duel's health
 * and wave readouts. Both directions pass through one routine that first fills in any camera or
 * canvas still missing, so a switch does not depend on Start having found them all.
 */
#include "battle/flow/TYMode_chHead.h"

#include <string>

#include "battle/flow/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kEnemyCameraName = "Main Camera_E";
}

void TYMode_chHead::Start() { FindViews(); }

void TYMode_chHead::FindViews() {
  if (!enCamera)
    if (auto* go = engine::GameObject::Find(kEnemyCameraName)) enCamera = go->GetComponent<engine::Camera>();
  if (const GameManager* gm = GameManager::gameManager) {
    if (!myCamera) myCamera = gm->mainCamera;
    // The list is copied once, while empty; canvases the game manager adds later do not reach this
    // copy.
    if (myCanvas.empty()) myCanvas = gm->mainCanvas;
  }
}

void TYMode_chHead::GoToEnemyBase() { ShowView(true); }

void TYMode_chHead::GoToMyBase() { ShowView(false); }

// One view on at a time: the enemy base's camera and canvas, or the battle's.
void TYMode_chHead::ShowView(bool enemyBase) {
  FindViews();
  cameraInEnemyBase = enemyBase;
  if (enCanvas) enCanvas->SetEnabled(enemyBase);
  for (auto& c : myCanvas)
    if (c) c->SetEnabled(!enemyBase);
  if (enCamera) {
    // An enabled camera on an inactive object draws nothing, so the object is woken first. Going
    // home disables only the component.
    if (enemyBase && !enCamera->gameObject()->activeSelf()) enCamera->gameObject()->SetActive(true);
    enCamera->SetEnabled(enemyBase);
  }
  if (myCamera) myCamera->SetEnabled(!enemyBase);
  if (!btn_goHome) return;
  if (!UIManager::uiManager)
    btn_goHome->SetActive(enemyBase);
  else if (enemyBase)
    UIManager::uiManager->SetChildOpenPannel(btn_goHome.get());
  else
    UIManager::uiManager->SetChildClosePannel(btn_goHome.get());
}

void TYMode_chHead::MeHitAni() {
  if (hitAni) hitAni->SetTrigger("Awake");
}

void TYMode_chHead::ShowHp(float _hp, float _allhp) {
  if (hp) hp->SetText(UIManager::FloatToText(_hp) + "/" + UIManager::FloatToText(_allhp));
}

void TYMode_chHead::ShowProgress(int _waveOver, int _waveMax) {
  if (progress) progress->SetText(std::to_string(_waveOver + 1) + "/" + std::to_string(_waveMax));
  // With 2 waves finished of 5 the slider gets 0.6; a wave count of zero gives 0 instead of a
  // division by zero.
  if (slider_progress)
    slider_progress->SetValue(_waveMax > 0 ? static_cast<float>(_waveOver + 1) / static_cast<float>(_waveMax) : 0);
}
