#include "lobby/LobbySceneParts.h"

#include "engine/core/Log.h"
#include "heroes/UI_HandBook.h"
#include "heroes/UI_HandBookAtt.h"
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
  // A tap opens the point's tooltip, whose button activates the next point.
  node->gameObject()->AddComponent<engine::Button>();
  node->gameObject()->AddComponent<UI_Description>();
  return point;
}

// A button running a handbook action when the handbook still stands.
template <class F>
engine::Button* BookButton(const std::string& name, engine::Transform* parent, UI_HandBook* book, F act) {
  auto* button = Widget<engine::Button>(name, parent);
  engine::Ref<UI_HandBook> ref(book);
  button->onClick.AddListener([ref, act] {
    if (ref) act(*ref);
  });
  return button;
}

}  // namespace

void BuildHandBook(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  auto* panel = ClosedPanel("UI_HandBook", canvas);
  auto* book = panel->AddComponent<UI_HandBook>();
  engine::Transform* t = panel->transform();
  book->grid_role = Node("grid_role", t);
  book->grid_talent = Node("grid_talent", t);
  book->grid_monster = Node("grid_monster", t);
  // The weapon and device pages stand on the screen; nothing fills them.
  Node("grid_weapon", t);
  Node("grid_device", t);
  auto* tabs = Node("tabs", t)->transform();
  book->btn_firstPage = BookButton("btn_role", tabs, book, [](UI_HandBook& b) { b.BtnPageSet("role"); });
  book->redPoint_pageRole = Node("redPoint", book->btn_firstPage->transform(), false);
  auto* talents = BookButton("btn_talent", tabs, book, [](UI_HandBook& b) { b.BtnPageSet("talent"); });
  book->redPoint_pageTalent = Node("redPoint", talents->transform(), false);
  BookButton("btn_monster", tabs, book, [](UI_HandBook& b) { b.BtnPageSet("monster"); });
  for (const char* page : {"btn_weapon", "btn_device"}) Node("redPoint", Widget<engine::Button>(page, tabs)->transform(), false);
  book->obj_attShow = Node("obj_attShow", t);
  book->tx_atts = Text("tx_atts", book->obj_attShow->transform());
  BookButton("btn_close", t, book, [](UI_HandBook& b) { b.BtnCloseSet(); });
  auto* door = BookButton("btn_handBook", canvas, book, [](UI_HandBook& b) { b.BtnOpenSet(); });
  book->redPoint_Out = Node("redPoint", door->transform(), false);
  // The summary of the handbook's attributes, a panel of its own on the screen.
  auto* summary = Node("UI_HandBookAtt", t)->AddComponent<UI_HandBookAtt>();
  summary->grid = Node("grid", summary->transform());
}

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
