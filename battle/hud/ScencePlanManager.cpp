#include "battle/hud/ScencePlanManager.h"

#include "battle/flow/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/UIManager.h"

void ScencePlanManager::Update() {
  GameManager* gm = GameManager::gameManager;
  if (!b_moveCamera || !targetPoint || !gm || !UIManager::B_ScreenIsPortrait()) return;
  const float d = gm->WorldToUGUIPosition(transform()->position()).x - gm->WorldToUGUIPosition(targetPoint->position()).x;
  if (d > kTolerance || d < -kTolerance) {
    engine::Vector3 p = transform()->localPosition;
    p.z += d / kPixelsPerUnit;
    transform()->localPosition = p;
  }
}
