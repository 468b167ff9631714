/*
 * Builds the lobby's timed features on one canvas: auto battle, auto income, the build lines and
 * the enemy random boxes. In each of these four the component sits on a host node, and its
 * closable part is a child named "pannel", so closing that part leaves the component and its host
 * in place. The builders fill component fields and wire the open, close and page buttons that need
 * no more than a direct call. Other buttons are just stored in fields for their component to use.
 */
#include "lobby/LobbySceneParts.h"

#include <string>

#include "levels/UI_AutoBattle.h"
#include "levels/UI_AutoIncome.h"
#include "levels/UI_Build.h"
#include "levels/UI_BuildLine.h"
#include "levels/UI_BuildOut.h"
#include "levels/UI_BuildSet.h"
#include "levels/UI_BuildSpeedUp.h"
#include "levels/UI_EnemyRandomBox.h"
#include "lobby/LobbySceneKit.h"
#include "store/UI_VipCardBox.h"

namespace LobbySceneBuilder {

using namespace LobbySceneKit;

namespace {

// Parts go to two places: those under p belong to the closable panel, and those under out belong
// to the entry button, which sits on the host and stays when the panel closes.
void BuildAutoBattle(engine::Transform* canvas) {
  auto* host = Node("UI_AutoBattle", canvas);
  auto* ab = host->AddComponent<UI_AutoBattle>();
  auto* panel = ClosedPanel("pannel", host->transform());
  engine::Transform* p = panel->transform();
  ab->pannel = panel;
  ab->obj_titleRemainTime = Node("obj_titleRemainTime", p);
  ab->btn_outAutoBattle = Widget<engine::Button>("btn_outAutoBattle", host->transform());
  engine::Transform* out = ab->btn_outAutoBattle->transform();
  Node("im_light", out);
  Text("tx_title", out);
  ab->obj_outRemainTime = Node("obj_outRemainTime", out);
  // The two remaining-time displays are built in step, so index i means the same position in both:
  // tx_titleRemainTime[2] is "tx_t2" in the panel and tx_outRemainTime[2] is "tx_o2" on the entry
  // button.
  for (int i = 0; i < 6; ++i) {
    ab->tx_titleRemainTime[i] = Text("tx_t" + std::to_string(i), ab->obj_titleRemainTime->transform());
    ab->tx_outRemainTime[i] = Text("tx_o" + std::to_string(i), ab->obj_outRemainTime->transform());
  }
  ab->obj_outRed = Node("obj_outRed", out);
  ab->tx_useingAutoName = Text("tx_useingAutoName", p);
  ab->tx_autoCount = Text("tx_autoCount", out);
  engine::Ref<UI_AutoBattle> self(ab);
  // The boxes and counts are separate named fields, so these tables of pointers let one loop fill
  // them by index. For q = 1 the loop writes box_q1 and tx_q1_count, and the listener calls
  // BtnPageSet(1). The tables are used just inside this function, while the listener copies q.
  engine::Ref<engine::GameObject>* boxes[3] = {&ab->box_q0, &ab->box_q1, &ab->box_q2};
  engine::Ref<engine::Text>* counts[3] = {&ab->tx_q0_count, &ab->tx_q1_count, &ab->tx_q2_count};
  for (int q = 0; q < 3; ++q) {
    auto* box = Widget<engine::Button>("box_q" + std::to_string(q), p);
    *boxes[q] = box->gameObject();
    *counts[q] = Text("tx_count", box->transform());
    box->onClick.AddPersistentListener([self, q] {
      if (self) self->BtnPageSet(q);
    });
  }
  ab->selectBox = Node("selectBox", p);
  ab->btn_use = Widget<engine::Button>("btn_use", p);
  ab->btn_add = Widget<engine::Button>("btn_add", p);
  ab->btn_outAutoBattle->onClick.AddPersistentListener([self] {
    if (self) self->BtnOpenSet();
  });
  Widget<engine::Button>("btn_close", p)->onClick.AddPersistentListener([self] {
    if (self) self->BtnCloseSet();
  });
}

// The link to the VIP card box is made by name, so UI_VipCardBox must already be on the canvas
// when this runs. If the node or its component is not found, the link is skipped without a message
// and the rest is built as usual.
void BuildAutoIncome(engine::Transform* canvas) {
  auto* host = Node("UI_AutoIncome", canvas);
  auto* ai = host->AddComponent<UI_AutoIncome>();
  auto* panel = ClosedPanel("pannel", host->transform());
  engine::Transform* p = panel->transform();
  ai->pannel = panel;
  auto* call = Widget<engine::Button>("btn_callAutoIncome", host->transform());
  ai->btn_callAutoIncome = call->gameObject();
  // The VIP card box's claim button shares this place: it hides the call while it shows.
  if (engine::Transform* vip = canvas->Find("UI_VipCardBox"))
    if (auto* box = vip->gameObject()->GetComponent<UI_VipCardBox>()) box->needHide_btn_callAutoIncome = call->gameObject();
  Node("headGold_1", call->transform());
  Node("headGold_2", call->transform());
  ai->obj_goldSmall = Node("obj_goldSmall", p);
  ai->obj_goldMore = Node("obj_goldMore", p);
  auto* grid = Node("iconGrid", p);
  ai->iconGrid = grid->transform();
  // Just the grid is stored, not the cells or their parts, so code that fills a cell has to go
  // through iconGrid and the child names used here. A renamed child must be renamed there too.
  for (int i = 0; i < 4; ++i) {
    auto* cell = Node("cell" + std::to_string(i), grid->transform(), false);
    Node("bg", cell->transform());
    Widget<engine::Image>("im_icon", cell->transform());
    Text("tx_count", cell->transform());
    Text("hourGet", cell->transform());
  }
  ai->im_load = Node("im_load", p, false);
  ai->tx_leaveTime = Text("tx_leaveTime", p);
  ai->tx_maxTime = Text("tx_maxTime", p);
  ai->btn_GetItem = Widget<engine::Button>("btn_GetItem", p);
  auto* row = Node("previewRow", p);
  // This item has an extra node "box56" around it, while obj_item57 hangs directly from the row.
  // The parent of the first is therefore its own box, and the parent of the second is the whole
  // row.
  ai->obj_item56 = Node("obj_item56", Node("box56", row->transform())->transform());
  ai->obj_item57 = Node("obj_item57", row->transform());
  engine::Ref<UI_AutoIncome> self(ai);
  Widget<engine::Button>("btn_close", p)->onClick.AddPersistentListener([self] {
    if (self) self->BtnCloseSet();
  });
}

// The five status nodes are siblings, and each control hangs from the status it belongs to: time,
// slider and the two speed-up buttons from status_making, the take-all button from
// status_makeOver. Switching a status node thus switches its controls with it. The number becomes
// both the node name and _buildLine.
UI_BuildLine* BuildLine(int number, engine::Transform* parent) {
  auto* go = Node("buildLine" + std::to_string(number), parent);
  auto* line = go->AddComponent<UI_BuildLine>();
  engine::Transform* t = go->transform();
  line->_buildLine = number;
  Node("effectPoint", t);
  line->status_readyMake = Node("status_readyMake", t, false);
  line->status_making = Node("status_making", t, false);
  line->status_makeOver = Node("status_makeOver", t, false);
  line->status_lock = Node("status_lock", t, false);
  line->status_waitSever = Node("status_waitSever", t, false);
  Node("im_build", line->status_waitSever->transform());
  Node("im_over", line->status_waitSever->transform());
  line->tx_time = Text("tx_time", line->status_making->transform());
  line->slider = Widget<engine::Slider>("slider", line->status_making->transform());
  line->btn_toOver = Widget<engine::Button>("btn_toOver", line->status_making->transform());
  line->tx_needDiamond = Text("tx_needDiamond", line->btn_toOver->transform());
  line->btn_ADSpeedUp = Widget<engine::Button>("btn_ADSpeedUp", line->status_making->transform());
  line->tx_remainADCount = Text("tx_remainADCount", line->btn_ADSpeedUp->transform());
  line->btn_takeAll = Widget<engine::Button>("btn_takeAll", line->status_makeOver->transform());
  // The box count has a node of its own outside the status nodes, so it can be shown whatever
  // status the line is in.
  line->tx_remainBoxCount = Text("tx_remainBoxCount", Node("boxCount", t, false)->transform());
  return line;
}

void BuildBuildLines(engine::Transform* canvas) {
  auto* host = Node("UI_Build", canvas);
  auto* build = host->AddComponent<UI_Build>();
  auto* panel = ClosedPanel("pannel", host->transform());
  build->pannel = panel;
  // The lines are appended in order, so devBuild[0] has _buildLine 0 and devBuild[1] has
  // _buildLine 1.
  for (int l = 0; l < 2; ++l) build->devBuild.emplace_back(BuildLine(l, panel->transform()));
  build->im_markEmpting = Node("im_markEmpting", host->transform(), false);
  // The field keeps the game object so that the button can be hidden as a whole. The listener
  // below gets the button back with GetComponent, which relies on Widget having just put it there.
  build->next_btn_callBuildBox = Widget<engine::Button>("next_btn_callBuildBox", host->transform())->gameObject();
  build->next_btn_callBuildBox->SetActive(false);
  engine::Ref<UI_Build> self(build);
  // Opening and closing share one method: this button passes true and btn_close passes false.
  build->next_btn_callBuildBox->GetComponent<engine::Button>()->onClick.AddPersistentListener([self] {
    if (self) self->BtnSetOpen(true);
  });
  Widget<engine::Button>("btn_close", panel->transform())->onClick.AddPersistentListener([self] {
    if (self) self->BtnSetOpen(false);
  });
  // This node sits on the canvas beside the UI_Build host, not under it. UI_Build reaches it
  // through ui_BuildOut, which is set once its parts are complete.
  auto* out = Node("UI_BuildOut", canvas)->AddComponent<UI_BuildOut>();
  engine::Transform* o = out->transform();
  out->mark_doing = Widget<engine::Image>("mark_doing", o)->gameObject();
  out->mark_over = Widget<engine::Image>("mark_over", o)->gameObject();
  out->mark_empty = Node("mark_empty", o);
  out->redPoint = Node("redPoint", o);
  out->tx_remainTime = Text("tx_remainTime", o);
  out->btn_callBuildOpenBox = Widget<engine::Button>("btn_callBuildOpenBox", o);
  build->ui_BuildOut = out;
  auto* set = Node("UI_BuildSet", canvas)->AddComponent<UI_BuildSet>();
  set->pannel = ClosedPanel("pannel", set->transform());
  Node("UI_BuildSpeedUp", canvas)->AddComponent<UI_BuildSpeedUp>();
}

void BuildRandomBoxes(engine::Transform* canvas) {
  auto* host = Node("UI_EnemyRandomBox", canvas);
  auto* box = host->AddComponent<UI_EnemyRandomBox>();
  auto* panel = ClosedPanel("pannel", host->transform());
  engine::Transform* p = panel->transform();
  box->pannel = panel;
  Node("BG", p);
  // The page buttons are stored by index without a click listener. Their count text and red mark
  // are not stored, so they are reached through the button by name.
  for (int i = 0; i < 3; ++i) {
    box->btn_pages[i] = Widget<engine::Button>("btn_page" + std::to_string(i), p);
    Text("tx_count", box->btn_pages[i]->transform());
    Node("redPoint", box->btn_pages[i]->transform());
  }
  box->im_middleBox = Widget<engine::Image>("im_middleBox", Node("middle", p)->transform());
  box->tx_middleCount = Text("tx_middleCount", p);
  box->btn_openBox = Widget<engine::Button>("btn_openBox", p);
  Text("tx_open", box->btn_openBox->transform());
  box->slider = Widget<engine::Slider>("slider", p);
  box->tx_slider = Text("tx_slider", p);
  box->im_sliderBox = Widget<engine::Image>("im_sliderBox", p);
  box->btn_getSliderBox = Widget<engine::Button>("btn_getSliderBox", p);
  Node("redPoint", box->btn_getSliderBox->transform());
  // The door stands on the canvas outside the host. The outer count is a child of redpoint_Out, so
  // hiding the red mark hides the number too.
  auto* door = Widget<engine::Button>("btn_enemyRandomBox", canvas);
  box->redpoint_Out = Node("redpoint_Out", door->transform());
  box->tx_outCount = Text("tx_outCount", box->redpoint_Out->transform());
  engine::Ref<UI_EnemyRandomBox> self(box);
  door->onClick.AddPersistentListener([self] {
    if (self) self->BtnOpenSet();
  });
  Widget<engine::Button>("btn_close", p)->onClick.AddPersistentListener([self] {
    if (self) self->BtnCloseSet();
  });
}

}  // namespace

// The four builders share the canvas and do not use each other's results. Their order still sets
// the order in which their nodes are added to the canvas.
void BuildTimedRewards(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  BuildAutoBattle(canvas);
  BuildAutoIncome(canvas);
  BuildBuildLines(canvas);
  BuildRandomBoxes(canvas);
}

}  // namespace LobbySceneBuilder
