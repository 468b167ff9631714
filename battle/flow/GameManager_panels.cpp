// Panels the battle HUD's buttons open.
#include "battle/flow/GameManager.h"
#include "battle/hud/UI_StatData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "ui/UIManager.h"

namespace {
constexpr int kStatCanvas = 4;
}

void GameManager::BtnCallStatDataPannel() {
  if (!statDataPannelSave) {
    if (static_cast<int>(mainCanvas.size()) <= kStatCanvas || !mainCanvas[kStatCanvas] || !statDataCach) {
      engine::Debug::LogError("statDataCach == null");
      return;
    }
    statDataPannelSave = engine::Templates::Instantiate(statDataCach, mainCanvas[kStatCanvas]->transform());
  }
  if (!statDataPannelSave) return;
  // Filled at every press: a battle switched in place must not show the first one's shares.
  if (auto* stat = statDataPannelSave->GetComponent<UI_StatData>()) stat->AwakeSetMe();
  if (UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(statDataPannelSave.get());
  statDataPannelSave->transform()->SetAsLastSibling();
}
