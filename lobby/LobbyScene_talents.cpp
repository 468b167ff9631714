/*
 * Builds the talent screens of the lobby. BuildHeroTalents makes the hero's talent page with its
 * slots, book bag, wash panel and recommendation list, while BuildTalentList makes the talent list
 * with its star view, or takes over a list that is already alive. The panels are siblings on the
 * page canvas, so they are tied together through component fields and button listeners rather than
 * by nesting. A component therefore has to exist before the fields and listeners that refer to it
 * are set.
 */
#include "lobby/LobbySceneParts.h"

#include "engine/assets/Template.h"
#include "growth/UI_RecomendChild.h"
#include "growth/UI_RecomendScroll.h"
#include "growth/UI_RecomendTalent.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentBookBag.h"
#include "growth/UI_TalentBookItem.h"
#include "growth/UI_TalentPoint.h"
#include "growth/UI_TalentWash.h"
#include "ui/ScrollManager.h"
#include "ui/UI_Description.h"
#include "growth/UI_TalentHome.h"
#include "growth/UI_TalentHomeHead.h"
#include "growth/UI_TalentStarLook.h"
#include "lobby/LobbySceneKit.h"
#include "ui/AutoFlipScale.h"

namespace LobbySceneBuilder {

using namespace LobbySceneKit;

namespace {

// Hero heads of a recommendation strip: a quality frame with the picture as its child.
UI_RecomendScroll* RecomendStrip(const std::string& name, engine::Transform* parent) {
  auto* strip = Node(name, parent)->AddComponent<UI_RecomendScroll>();
  strip->grid = Node("grid", strip->transform());
  // The strip has a fixed four heads, all created hidden and stored in order. Whoever fills it
  // must switch on the heads it uses and cannot show more than four.
  for (int i = 0; i < 4; ++i) {
    auto* head = Widget<engine::Image>("head" + std::to_string(i), strip->grid->transform());
    Widget<engine::Image>("picture", head->transform());
    head->gameObject()->SetActive(false);
    strip->heads.emplace_back(head);
  }
  // The field holds the text's game object rather than the text itself, so it can be switched on
  // and off directly, as the next line does.
  strip->tx_All = Text("tx_All", strip->transform())->gameObject();
  strip->tx_All->SetActive(false);
  return strip;
}

// Both the star view and the list take their stars from here, so the two rows have the same size
// and order: element 0 is "star0" and element 3 is "star3". The row node itself is not returned.
std::vector<engine::Ref<engine::Image>> StarRow(engine::Transform* parent) {
  auto* row = Node("im_stars", parent);
  std::vector<engine::Ref<engine::Image>> stars;
  for (int i = 0; i < 4; ++i) stars.emplace_back(Widget<engine::Image>("star" + std::to_string(i), row->transform()));
  return stars;
}

// The callable is taken by value and handed to the button's listener list, so it can be a lambda
// written in place. What it captures must outlive the builder, which is why callers capture a Ref
// by value and not a local by reference.
template <class F>
engine::Button* Wired(const std::string& name, engine::Transform* parent, F f) {
  auto* b = Widget<engine::Button>(name, parent);
  b->onClick.AddPersistentListener(f);
  return b;
}

// The panel goes on the canvas next to the list, not inside it. The list keeps it in
// mp_talentStarLook, and BuildTalentList relies on that field to move the panel along with a kept
// list.
void BuildStarLook(UI_TalentHome* home, engine::Transform* canvas) {
  auto* panel = ClosedPanel("UI_TalentStarLook", canvas);
  panel->AddComponent<AutoFlipScale>();
  auto* look = panel->AddComponent<UI_TalentStarLook>();
  engine::Transform* t = panel->transform();
  look->im_quality_BG = Widget<engine::Image>("im_quality_BG", t);
  look->im_iconTalent = Widget<engine::Image>("im_iconTalent", t);
  look->tx_title = Text("tx_title", t);
  look->tx_des = Text("tx_des", t);
  look->stars = StarRow(t);
  look->Box_look = Node("Box_look", t);
  engine::Transform* box = look->Box_look->transform();
  look->tx_level = Text("tx_level", box);
  engine::Ref<UI_TalentStarLook> self(look);
  // In both pairs of buttons true means left and false means right: BtnPage serves the first pair
  // and BtnPageLevel the second.
  look->btn_left = Wired("btn_left", box, [self] { if (self) self->BtnPage(true); });
  look->btn_right = Wired("btn_right", box, [self] { if (self) self->BtnPage(false); });
  look->btn_leftLevel = Wired("btn_leftLevel", box, [self] { if (self) self->BtnPageLevel(true); });
  look->btn_rightLevel = Wired("btn_rightLevel", box, [self] { if (self) self->BtnPageLevel(false); });
  look->Box_recommend = Node("Box_recommend", t);
  look->uI_Recomend = RecomendStrip("uI_Recomend", look->Box_recommend->transform());
  Wired("btn_close", t, [self] { if (self) self->BtnClose(); });
  home->mp_talentStarLook = panel;
}

// Runs just when no list is alive yet. The badge count and the door button are left out on purpose
// of the caller, which sets them for a new list and a kept one alike.
UI_TalentHome* BuildList(engine::Transform* canvas) {
  auto* panel = ClosedPanel("UI_TalentHome", canvas);
  auto* home = panel->AddComponent<UI_TalentHome>();
  engine::Transform* t = panel->transform();
  home->headCach = engine::Templates::Make("talentHead", UI_TalentHomeHead::kCellBuilder);
  home->obj_Bg = Node("obj_Bg", t);
  home->grid_talent = Node("grid_talent", t);
  home->obj_tipsBox = Node("obj_tipsBox", t);
  home->selectLight = Node("selectLight", t, false);
  home->left = Node("left", t);
  engine::Transform* pane = home->left->transform();
  home->tx_title = Text("tx_title", pane);
  home->tx_level = Text("tx_level", pane);
  home->tx_des = Text("tx_des", pane);
  home->tx_desSmall = Text("tx_desSmall", pane);
  home->tx_needGold = Text("tx_needGold", pane);
  home->tx_needChip = Text("tx_needChip", Node("obj_needChip", pane)->transform());
  home->im_stars = StarRow(pane);
  // The slider component sits on the node itself, with "Fill" and "tx_chip" as its children.
  // Neither child is stored in a field, so their names are the way to reach them.
  auto* slider = Node("slider_star", pane);
  home->slider_star = slider->AddComponent<engine::Slider>();
  Widget<engine::Image>("Fill", slider->transform());
  Text("tx_chip", slider->transform());
  home->ui_RecomendScroll = RecomendStrip("ui_RecomendScroll", pane);
  home->im_equipRole = Widget<engine::Image>("im_equipRole", Node("equipRole", pane)->transform());
  engine::Ref<UI_TalentHome> self(home);
  home->btnTs_levelUp = Wired("btnTs_levelUp", pane, [self] { if (self) self->BtnLevelUp(); })->gameObject();
  Wired("btn_starLook", pane, [self] { if (self) self->BtnCallTalentStarLook(); });
  // The returns to the hero page, one per orientation: the list closes, then the page.
  const auto returnButton = [&](const char* name) {
    auto* back = CloseButton(name, panel);
    // The listener copies self because it lives on after BuildList returns, whereas the enclosing
    // helper may capture by reference since it is called just within this function.
    back->onClick.AddPersistentListener([self] { if (self) self->BtnCloseSetSave(); });
    // Both return buttons start hidden, so other code has to switch on the one that fits the
    // current orientation.
    back->gameObject()->SetActive(false);
    return back->gameObject();
  };
  home->btn_returnInRoleSet = returnButton("btn_returnInRoleSet");
  home->btn_returnInRoleSet_PT = returnButton("btn_returnInRoleSet_PT");
  CloseButton("btn_close", panel)->onClick.AddPersistentListener([self] {
    if (self) self->BtnCloseSetSave();
  });
  BuildStarLook(home, canvas);
  return home;
}

// One id ties three things together: for id 3 the holder is named "ID3", _thisSlotID is 3, and
// BuildHeroTalents stores the result in allPoints[3]. The button, description and point components
// all share the inner "slot" object, so they can find each other on it; the holder stays a plain
// node.
UI_TalentPoint* Slot(int id, engine::Transform* parent) {
  auto* holder = Node("ID" + std::to_string(id), parent);
  auto* go = Node("slot", holder->transform());
  go->AddComponent<engine::Image>();
  auto* button = go->AddComponent<engine::Button>();
  go->AddComponent<UI_Description>();
  auto* point = go->AddComponent<UI_TalentPoint>();
  point->_thisSlotID = id;
  engine::Transform* t = go->transform();
  point->im_qualityBG = Widget<engine::Image>("im_qualityBG", t);
  point->im_qualityMark = Widget<engine::Image>("im_qualityMark", t);
  point->tx_Level = Text("tx_Level", t);
  point->obj_empty = Node("obj_empty", t);
  point->obj_lock = Node("obj_lock", t, false);
  // The lock text is a child of obj_lock, so it appears and disappears with the lock.
  Text("tx_lock", point->obj_lock->transform());
  point->starBox = Node("starBox", t);
  for (int i = 0; i < 4; ++i) Widget<engine::Image>("star" + std::to_string(i), point->starBox->transform());
  engine::Ref<UI_TalentPoint> self(point);
  button->onClick.AddPersistentListener([self] {
    if (self) self->DoPointerUpTalent();
  });
  return point;
}

// The book bag: the grid of the player's book cells with its scroll sizing, the
// empty mark and the filter page buttons.
UI_TalentBookBag* BookBag(UI_Talent* talent, engine::Transform* canvas) {
  auto* panel = ClosedPanel("UI_TalentBookBag", canvas);
  auto* bag = panel->AddComponent<UI_TalentBookBag>();
  bag->grid = Node("grid", panel->transform());
  bag->scrollManager = bag->grid->AddComponent<ScrollManager>();
  bag->scrollManager->b_notStartAwake = true;
  bag->mark_impty = Node("mark_impty", panel->transform(), false);
  engine::Ref<UI_Talent> self(talent);
  // The id travels by value into the listener and arrives in SelectChoicePannelPage as given, so
  // 101, 98, 99 and -1 must match what that method accepts. The first two buttons are stored in
  // the bag; the other two live on through their listeners.
  const auto page = [&](const std::string& name, int id) {
    return Wired(name, panel->transform(), [self, id] { if (self) self->SelectChoicePannelPage(id); });
  };
  bag->btn_pageTuiJian = page("btn_pageTuiJian", 101);
  bag->btn_pageQulaityDown = page("btn_pageQulaityDown", 98);
  page("btn_pageQulaityUp", 99);
  page("btn_pageAll", -1);
  // The bag's grid, talentBookGrid and choiceGrid are one and the same object. Cells added or
  // cleared through one field change what the other two show.
  talent->talentBookGrid = bag->grid;
  talent->choiceGrid = bag->grid;
  talent->talentBookBagPannel = panel;
  return bag;
}

}  // namespace

// UI_Talent is created first because BookBag writes the shared grid and the bag panel into it and
// its listeners call back to it.
void BuildHeroTalents(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  auto* panel = ClosedPanel("UI_Talent", canvas);
  auto* talent = panel->AddComponent<UI_Talent>();
  engine::Transform* t = panel->transform();
  engine::Transform* slots = Node("slots", t)->transform();
  // The slot number doubles as the array index, so allPoints needs room for _maxTalentCount
  // entries and the order must not change.
  for (int i = 0; i < UI_Talent::_maxTalentCount; ++i) talent->allPoints[static_cast<std::size_t>(i)] = Slot(i, slots);
  talent->redpoint_talentPage = Node("redpoint_talentPage", t, false);
  talent->yellowPoint_canAdd = Node("yellowPoint_canAdd", t, false);
  Text("tx_count", talent->yellowPoint_canAdd->transform());
  talent->talentHead = engine::Templates::Make("talentBook", UI_TalentBookItem::kCellBuilder);
  BookBag(talent, canvas);
  auto* wash = ClosedPanel("UI_TalentWash", canvas);
  auto* editor = wash->AddComponent<UI_TalentWash>();
  editor->bagPoint = Node("bagPoint", wash->transform());
  editor->obj_bigBG = Node("obj_bigBG", wash->transform(), false);
  // The background is created after bagPoint, so it is moved to the front of the sibling order.
  // Where siblings are drawn in order, this puts it behind the other parts instead of over them.
  editor->obj_bigBG->transform()->SetAsFirstSibling();
  editor->tx_des = Text("tx_des", wash->transform());
  editor->tx_nullTip = Text("tx_nullTip", wash->transform());
  editor->ts_selectLight = Node("ts_selectLight", wash->transform())->transform();
  // The selection light starts at the x and y of vec4000, with z set to 0, until other code moves
  // it onto a choice.
  editor->ts_selectLight->localPosition = {editor->vec4000.x, editor->vec4000.y, 0};
  engine::Ref<UI_TalentWash> editorRef(editor);
  editor->btn_goWash = Wired("btn_goWash", wash->transform(), [editorRef] { if (editorRef) editorRef->BtnGoWash(); });
  // Closing also calls BtnReadyTalentBackBag, so leaving the wash panel this way runs that step as
  // well.
  CloseButton("btn_close", wash)->onClick.AddPersistentListener([editorRef] {
    if (editorRef) editorRef->BtnReadyTalentBackBag();
  });
  talent->talentWashPannel = wash;
  auto* recomend = ClosedPanel("UI_RecomendTalent", canvas);
  auto* list = recomend->AddComponent<UI_RecomendTalent>();
  list->grid = Node("grid", recomend->transform());
  list->UI_recomendChildCach = engine::Templates::Make("recomendChild", UI_RecomendChild::kRowBuilder);
  CloseButton("btn_close", recomend);
  engine::Ref<UI_RecomendTalent> listRef(list);
  // The button sits on the talent page but opens the list in its sibling panel, so the list
  // component and its Ref have to be made before this line.
  Wired("btn_recomendTalent", t, [listRef] { if (listRef) listRef->BtnCallMe(); });
  engine::Ref<UI_Talent> self(talent);
  CloseButton("btn_close", panel)->onClick.AddPersistentListener([self] {
    if (self) self->BtnCloseSet();
  });
}

// There are two ways in: a list found in UI_TalentHome::me is moved to the new canvas, otherwise
// BuildList makes one. Everything after that branch runs in both cases, because a kept list still
// needs the label and door of this canvas.
void BuildTalentList(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  // A list kept from the lobby before comes back with its cells; the lobby's own
  // badge and door are made anew.
  UI_TalentHome* home = UI_TalentHome::me;
  if (home) {
    home->transform()->SetParent(canvas, true);
    // The star view is a sibling of the list and does not follow it, so it needs its own move. The
    // test covers a list whose star view is not set.
    if (home->mp_talentStarLook) home->mp_talentStarLook->transform()->SetParent(canvas, true);
  } else {
    home = BuildList(canvas);
  }
  // Replaces the label the list held before. It must come before the count at the end, which would
  // otherwise have no new label to write to.
  home->tx_canUpCount = Text("tx_canUpCount", Node("obj_canUp", canvas)->transform());
  engine::Ref<UI_TalentHome> self(home);
  auto* door = DoorButton("btn_talentHome", canvas, home->gameObject());
  door->onClick.AddPersistentListener([self] {
    if (self) self->BtnOpenSet();
  });
  home->btn_openToMe = door;
  // A kept list that has already started will not go through its start again, so the count is
  // worked out here for the new label. A list that has not started yet is left alone.
  if (home->started()) home->CanLevelUpCount();
}

}  // namespace LobbySceneBuilder
