#include "lobby/LobbySceneParts.h"

#include "engine/core/Log.h"
#include "heroes/UI_Tansfer.h"
#include "heroes/UI_TansferPoint.h"
#include "lobby/LobbySceneKit.h"
#include "ui/UI_Description.h"

namespace LobbySceneBuilder {

using namespace LobbySceneKit;

namespace {

// A point: its node image, its icon and its tooltip source; the activation
// marker sits beside it under the point's slot.
UI_TansferPoint* TransferPoint(const std::string& name, engine::Transform* parent, engine::Vector2 at) {
  auto* slot = Node(name, parent);
  Node("canAcMe", slot->transform(), false);
  auto* node = Placed<engine::Image>("point", slot->transform(), at, {120, 120});
  auto* point = node->gameObject()->AddComponent<UI_TansferPoint>();
  point->im_node = node;
  point->im_icon = Widget<engine::Image>("im_icon", node->transform());
  node->gameObject()->AddComponent<UI_Description>();
  return point;
}

}  // namespace

void BuildTransferPage(engine::Transform* root) {
  engine::Transform* page = PageCanvas(root)->Find("UI_RoleSet/UI_Tansfer");
  UI_Tansfer* transfer = page ? page->gameObject()->GetComponent<UI_Tansfer>() : nullptr;
  if (!transfer) {
    engine::Debug::LogError("LobbyScene: the set-up screen has no transfer page");
    return;
  }
  for (int i = 0; i < 3; ++i) {
    const float y = 200.0f - 200.0f * static_cast<float>(i);
    transfer->atPoints[i] = TransferPoint("At" + std::to_string(i + 1), page, {-200, y});
    transfer->btPoints[i] = TransferPoint("Bt" + std::to_string(i + 1), page, {200, y});
  }
  transfer->btn_reset = Placed<engine::Button>("btn_reset", page, {0, -450});
  Text("tx_reset", transfer->btn_reset->transform());
  transfer->btn_resetToAT = Placed<engine::Button>("btn_resetToAT", page, {-200, -350});
  transfer->btn_resetToBT = Placed<engine::Button>("btn_resetToBT", page, {200, -350});
  transfer->mask_changeTansferDoing = Node("mask_changeTansferDoing", page, false);
  // Over the whole page: a hero without transfer points sees only the lock.
  transfer->mask_Lock = Placed<engine::Button>("mask_Lock", page, {0, 0}, {1000, 1200});
  transfer->mask_Lock->gameObject()->SetActive(false);
}

}  // namespace LobbySceneBuilder
