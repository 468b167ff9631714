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
    if (myCanvas.empty()) myCanvas = gm->mainCanvas;
  }
}

void TYMode_chHead::GoToEnemyBase() {
  FindViews();
  cameraInEnemyBase = true;
  if (enCanvas) enCanvas->SetEnabled(true);
  for (auto& c : myCanvas)
    if (c) c->SetEnabled(false);
  if (enCamera) {
    if (!enCamera->gameObject()->activeSelf()) enCamera->gameObject()->SetActive(true);
    enCamera->SetEnabled(true);
  }
  if (myCamera) myCamera->SetEnabled(false);
  if (btn_goHome) {
    if (UIManager::uiManager)
      UIManager::uiManager->SetChildOpenPannel(btn_goHome.get());
    else
      btn_goHome->SetActive(true);
  }
}

void TYMode_chHead::GoToMyBase() {
  FindViews();
  cameraInEnemyBase = false;
  if (enCanvas) enCanvas->SetEnabled(false);
  for (auto& c : myCanvas)
    if (c) c->SetEnabled(true);
  if (enCamera) enCamera->SetEnabled(false);
  if (myCamera) myCamera->SetEnabled(true);
  if (btn_goHome) {
    if (UIManager::uiManager)
      UIManager::uiManager->SetChildClosePannel(btn_goHome.get());
    else
      btn_goHome->SetActive(false);
  }
}

void TYMode_chHead::MeHitAni() {
  if (hitAni) hitAni->SetTrigger("Awake");
}

void TYMode_chHead::ShowHp(float _hp, float _allhp) {
  if (hp) hp->SetText(UIManager::FloatToText(_hp) + "/" + UIManager::FloatToText(_allhp));
}

void TYMode_chHead::ShowProgress(int _waveOver, int _waveMax) {
  if (progress) progress->SetText(std::to_string(_waveOver + 1) + "/" + std::to_string(_waveMax));
  if (slider_progress)
    slider_progress->SetValue(_waveMax > 0 ? static_cast<float>(_waveOver + 1) / static_cast<float>(_waveMax) : 0);
}
