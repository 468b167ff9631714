/*
 * Builds the lobby tree node by node and stores widgets in the fields of their components.
 * BuildLobby makes the shared services, then the root with its LobbyManager, then runs the
 * functions of kLobbyParts in list order. A part gets nothing but the root's transform; what an
 * earlier part made it finds through LobbyManager's fields, through UIManager::uiManager or by
 * node name. That makes the list a dependency order: BuildModeDoors reads panels that
 * BuildLevelMap and BuildModePanels stored, and BuildPowerSave looks up a switch that
 * BuildSettingPage named. Click handlers capture engine::Ref handles, not raw pointers.
 */
#include "lobby/LobbySceneBuilder.h"
#include "lobby/LobbySceneKit.h"
#include "lobby/LobbySceneParts.h"

#include <string>
#include <type_traits>
#include <vector>

#include "backend/AccountPanel.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "levels/LevelBoxGridShow.h"
#include "levels/UI_JinJiMoWu.h"
#include "levels/UI_Level.h"
#include "levels/UI_LevelPop.h"
#include "battle/flow/GameManager.h"
#include "engine/ui/LayoutGroup.h"
#include "heroes/UI_Lord.h"
#include "heroes/UI_LordHead.h"
#include "heroes/UI_LordHeadBag.h"
#include "lobby/FPSLowSet.h"
#include "lobby/LongTimeNoOperation.h"
#include "lobby/UI_IsOn.h"
#include "lobby/UI_PowerSaveMode.h"
#include "lobby/UI_Setting.h"
#include "ui/AutoFlipScale.h"
#include "ui/LG.h"
#include "lobby/LobbyManager.h"
#include "lobby/UI_ChatBarrage.h"
#include "lobby/UI_Loading.h"
#include "social/UI_UserLvUp.h"
#include "state/TeamDataManager.h"
#include "ui/DescriptionSceneParts.h"
#include "ui/OrientationSceneParts.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"
#include "ui/UI_GetWay.h"
#include "ui/UI_WidthManager.h"
#include "ui/UI_PopCom.h"

namespace LobbySceneBuilder {

namespace {

using namespace LobbySceneKit;

constexpr int kDropIcons = 5;
constexpr int kStarFactors = 3;
constexpr int kRankRows = 10;

// ---- services the lobby scene holds when the scene before left none ----

void BuildServices() {
  // Stands before the hub's early return, so a scene that already has a hub but no line-up manager
  // still gets one.
  if (!TeamDataManager::me) engine::GameObject::Create("TeamDataManager")->AddComponent<TeamDataManager>();
  // A hub already present is kept as it is. Everything below belongs to a new hub, so its canvas,
  // wait panel, prompt template and PopCom are not built a second time.
  if (UIManager::uiManager) return;
  auto* hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
  // The scene wakes after it is built; the parts built with the hub register with it
  // (layout components, the tooltip and tip slots) before then.
  UIManager::uiManager = hub;
  auto* canvas = Node("StaticCanvas", hub->transform());
  hub->staticCanvas = canvas->AddComponent<engine::Canvas>();
  hub->waitPannle = Node("waitPannle", canvas->transform(), false);
  // Without its template every prompt of the lobby (a locked level, a missing
  // ticket) would vanish unseen.
  hub->promptPanel = engine::Templates::Make("Prompt", UIManager::kPromptBuilder);
  Node("PopCom", canvas->transform())->AddComponent<UI_PopCom>()->BuildDefaultWidgets();
}

// ---- template of one enemy head of the level pop-up ----

engine::GameObject* BuildEnemyHead(const engine::Template& tmpl, engine::Transform* parent) {
  // BuildLobby registers this function under kEnemyHeadBuilder, and BuildLevelPop names that key
  // when it makes the template for a pop-up. The node takes its name from the template, not from a
  // literal here.
  auto* head = Node(tmpl.name, parent);
  static_cast<engine::RectTransform*>(head->transform())->SetSizeDelta({100, 100});
  head->AddComponent<engine::Image>();
  // The button makes the head tappable for its tooltip and counts it in the row's refit.
  head->AddComponent<engine::Button>();
  head->AddComponent<UI_Description>();
  return head;
}

// ---- the parts, each built under the lobby root ----

void BuildLoadingScreen(engine::Transform* root) {
  // The controller sits on the root itself, and BuildLobby adds it before the first part runs. The
  // parts rely on that and use the pointer without a null check.
  auto* lobby = root->gameObject()->GetComponent<LobbyManager>();
  auto* panel = Node("UI_Loading", root, false);
  auto* loading = panel->AddComponent<UI_Loading>();
  loading->circle = Widget<engine::Image>("circle", panel->transform());
  loading->tx_load = Text("tx_load", panel->transform());
  loading->tx_des = Text("tx_des", panel->transform());
  loading->idleTip = Node("idleTip", panel->transform());
  lobby->ui_loading = panel;
}

void BuildChatBarrage(engine::Transform* root) {
  auto* lobby = root->gameObject()->GetComponent<LobbyManager>();
  auto* go = Node("UI_ChatBarrage", root);
  auto* barrage = go->AddComponent<UI_ChatBarrage>();
  barrage->barrages = Text("barrages", go->transform());
  barrage->barrages->gameObject()->AddComponent<engine::Animator>();
  auto* close = Widget<engine::Button>("obj_btnClose", go->transform());
  // Only the button starts hidden; the barrage node and its text are active from the start.
  close->gameObject()->SetActive(false);
  barrage->obj_btnClose = close->gameObject();
  engine::Ref<UI_ChatBarrage> self(barrage);
  close->onClick.AddListener([self] {
    if (self) self->BtnOFFSet();
  });
  lobby->ui_ChatBarrage = go;
}

// The page is built hidden. UI_UserLvUp gets its widgets through its fields, and LobbyManager gets
// the node, so the page can be reached while it is inactive.
void BuildUserLvUp(engine::Transform* root) {
  auto* lobby = root->gameObject()->GetComponent<LobbyManager>();
  auto* go = Node("UI_UserLvUp", root, false);
  auto* pop = go->AddComponent<UI_UserLvUp>();
  pop->tx_oldLv = Text("tx_oldLv", go->transform());
  pop->tx_newLv = Text("tx_newLv", go->transform());
  pop->p_getGeniusPoint = Node("p_getGeniusPoint", go->transform(), false);
  pop->btn_close = Widget<engine::Button>("btn_close", go->transform());
  lobby->ui_UserLvUp = go;
}

void BuildLobbyTexts(engine::Transform* root) {
  auto* lobby = root->gameObject()->GetComponent<LobbyManager>();
  lobby->tx_userID = Text("tx_userID", root);
  lobby->tx_havePTTicket = Text("tx_havePTTicket", root);
  lobby->btn_TeamEdit = Widget<engine::Button>("btn_TeamEdit", root);
}

// One drop icon: quality frame at child 0, count text, item picture at child 2, marks.
void BuildDropIcon(const std::string& name, engine::Transform* grid) {
  // Creation order fixes the child indices: 0 iconBG, 1 count, 2 icon, 3 to 5 the marks. A new
  // child must go after these, or the indices shift. The icon and its three marks start hidden.
  auto* icon = Node(name, grid, false);
  Widget<engine::Image>("iconBG", icon->transform());
  Text("count", icon->transform());
  Widget<engine::Image>("icon", icon->transform());
  for (const char* mark : {"firstMark", "autoItemMark", "perMark"}) Node(mark, icon->transform(), false);
}

// Adds the widgets that only the JinJi pop-up has; for the other families these UI_LevelPop fields
// stay unset. The level text and the rank cells are kept in no field, so they can be reached only
// as named children.
void BuildJinJiPage(UI_LevelPop* pop, engine::Transform* panel) {
  auto* page = Node("jinjiPage", panel);
  pop->im_monster = Widget<engine::Image>("im_monster", page->transform());
  auto* hpBox = Node("hpBox", page->transform());
  pop->tx_remainHp = Text("tx_remainHp", hpBox->transform());
  Text("tx_lv", hpBox->transform());
  pop->tx_remainTime = Text("tx_remainTime", page->transform());
  pop->tx_tipdes = Text("tx_tipdes", page->transform());
  pop->tx_mapDes = Text("tx_mapDes", page->transform());
  pop->tx_pointName = Text("tx_pointName", page->transform());
  pop->slider_monHp = Widget<engine::Slider>("slider_monHp", page->transform());
  pop->btn_callDeadReward = Widget<engine::Button>("btn_callDeadReward", page->transform());
  auto* grid = Node("rankGrid", page->transform());
  // Makes rank0 to rank9, hidden. The cells of a row are its children 0 to 2: rank, name, damage.
  for (int k = 0; k < kRankRows; ++k) {
    auto* row = Node("rank" + std::to_string(k), grid->transform(), false);
    for (const char* cell : {"tx_rank", "tx_name", "tx_damage"}) Text(cell, row->transform());
  }
  pop->rankGrid = grid;
}

// A level pop-up panel of one mode family, with every widget its fill reads.
UI_LevelPop* BuildLevelPop(const std::string& name, LevelMode family, engine::Transform* parent) {
  // Called once per mode family: Normal from BuildLevelMap, the other five from BuildModePanels.
  // The widget set is the same for all but JinJi, which gets one page more at the end.
  auto* panel = ClosedPanel(name, parent);
  auto* pop = panel->AddComponent<UI_LevelPop>();
  pop->settingMode = family;
  engine::Transform* t = panel->transform();
  auto* go = Widget<engine::Button>("btn_goBattle", t);
  Text("needCount", go->transform());
  Widget<engine::Image>("icon", go->transform());
  pop->btn_goBattle = go->gameObject();
  auto* grid = Node("iconGrid", t);
  for (int i = 0; i < kDropIcons; ++i) BuildDropIcon("item" + std::to_string(i), grid->transform());
  pop->iconGrid = grid;
  // The builder key must be registered by now; BuildLobby does so before it runs any part.
  pop->enemyHeadCach = engine::Templates::Make("enemyHead", kEnemyHeadBuilder);
  pop->gridEnemyHeads = Node("gridEnemyHeads", t);
  pop->gridEnemyHeads->AddComponent<UI_WidthManager>();
  auto* stars = Node("starFactors", t);
  for (int i = 0; i < kStarFactors; ++i) {
    auto* factor = Node("starFactor" + std::to_string(i), stars->transform());
    Widget<engine::Image>("star", factor->transform());
    Text("tx_factor", factor->transform());
    pop->starFactors.emplace_back(factor);
  }
  auto* diffs = Node("btn_diffs", t);
  // d counts from 1 because it is also the mode number given to SelectHighMode, while the vector
  // counts from 0: btn_diff1 is btn_diffs[0] and passes 1, btn_diff3 is btn_diffs[2] and passes 3.
  for (int d = 1; d <= 3; ++d) {
    auto* button = Widget<engine::Button>("btn_diff" + std::to_string(d), diffs->transform());
    Text("tx_diff", button->transform());
    Node("lock", button->transform(), false);
    pop->btn_diffs.emplace_back(button);
    // The difficulty buttons reach the switch through the scene, not the pop-up.
    engine::Ref<UI_LevelPop> self(pop);
    // The handler passes on the button that was pressed, so it needs a handle to it next to the
    // one to the pop-up.
    engine::Ref<engine::Button> pressed(button);
    button->onClick.AddListener([self, pressed, d] {
      if (self) self->SelectHighMode(d, pressed.get());
    });
  }
  pop->miniMap = Widget<engine::Image>("miniMap", t);
  pop->tx_levelPointName = Text("tx_levelPointName", t);
  pop->tx_needTicket = Text("tx_needTicket", t);
  pop->mark_canUpRole = Node("mark_canUpRole", t, false);
  pop->mark_downPop = Node("mark_downPop", t, false);
  pop->btn_return = CloseButton("btn_return", panel);
  if (family == LevelMode::JinJi) BuildJinJiPage(pop, t);
  return pop;
}

// Must run before BuildModeDoors, whose Normal and Challenge doors both open the LevelPannel
// stored here. The Normal pop-up is parented to the root, not to the map panel, so parking or
// moving the map does not carry the pop-up along.
void BuildLevelMap(engine::Transform* root) {
  auto* lobby = root->gameObject()->GetComponent<LobbyManager>();
  auto* panel = ClosedPanel("LevelPannel", root);
  auto* map = panel->AddComponent<UI_Level>();
  map->btn_diffHard = Widget<engine::Button>("btn_diffHard", panel->transform());
  map->btn_diffMare = Widget<engine::Button>("btn_diffMare", panel->transform());
  map->btn_return = CloseButton("btn_return", panel);
  map->btn_goModeReturn = Widget<engine::Button>("btn_goModeReturn", panel->transform());
  map->pannel_PopLevel = BuildLevelPop("pannel_PopLevel", LevelMode::Normal, root)->gameObject();
  lobby->LevelPannel = panel;
}

// Fills the five panel fields that BuildModeDoors reads, so it has to come earlier in kLobbyParts.
void BuildModePanels(engine::Transform* root) {
  auto* lobby = root->gameObject()->GetComponent<LobbyManager>();
  lobby->lv_chongTuPannel = BuildLevelPop("lv_chongTuPannel", LevelMode::ChongTu, root)->gameObject();
  lobby->lv_paTaPannel = BuildLevelPop("lv_paTaPannel", LevelMode::PaTa, root)->gameObject();
  lobby->lv_seasonPannel = BuildLevelPop("lv_seasonPannel", LevelMode::Season, root)->gameObject();
  lobby->lv_xunHuanPannel = BuildLevelPop("lv_xunHuanPannel", LevelMode::XunHuan, root)->gameObject();
  lobby->lv_jinjiMoWuPannel = BuildLevelPop("lv_jinjiMoWuPannel", LevelMode::JinJi, root)->gameObject();
}

// The mode panel's doors: the buttons whose clicks open each mode's level panel.
void BuildModeDoors(engine::Transform* root) {
  // DoorButton takes the panel pointer now, not at the click. A panel field still empty at this
  // point would give a door that does nothing, even if the field were filled later; hence this
  // part's place after the panels and the JinJi map.
  auto* lobby = root->gameObject()->GetComponent<LobbyManager>();
  auto* modes = ClosedPanel("lv_goModePannle", root);
  lobby->lv_goModePannle = modes;
  // The lobby home's door into the mode chooser.
  DoorButton("btn_goMode", PageCanvas(root), modes);
  // The scene wakes once it stands whole: the JinJi map is found by its name.
  engine::Transform* jinjiMap = root->Find("UI_JinJiMoWu");
  engine::GameObject* jinji = jinjiMap ? jinjiMap->gameObject() : nullptr;
  // One row per door: the node name, the LobbyManager list that receives the button, and the panel
  // a click opens. The list is held by pointer so that the loop appends to the controller's own
  // vector.
  struct Door {
    const char* name;
    std::vector<engine::Ref<engine::Button>>* list;
    engine::GameObject* panel;
  };
  const Door doors[] = {
      {"btn_goNormal", &lobby->guideTo_NormalBattle, lobby->LevelPannel.get()},
      {"btn_goChallenge", &lobby->guideTo_ChallBattle, lobby->LevelPannel.get()},
      {"btn_goChongTu", &lobby->guideTo_ChongTu, lobby->lv_chongTuPannel.get()},
      {"btn_goPaTa", &lobby->guideTo_PaTaBattle, lobby->lv_paTaPannel.get()},
      {"btn_goSeason", &lobby->guideTo_Season, lobby->lv_seasonPannel.get()},
  };
  // A row needs a list to append to. The XunHuan door joins none, so it is made on its own after
  // the loop.
  for (const Door& door : doors) door.list->emplace_back(DoorButton(door.name, modes->transform(), door.panel));
  DoorButton("btn_goXunHuan", modes->transform(), lobby->lv_xunHuanPannel.get());
  // The JinJi map opens itself: it shows its tickets, fetches the event and plays its music.
  auto* toJinJi = Widget<engine::Button>("btn_goJinJi", modes->transform());
  // Stays empty when the map node or its component is not found. The button is still made and
  // still joins guideTo_JinJi, but a click on it returns at once.
  engine::Ref<UI_JinJiMoWu> map(jinji ? jinji->GetComponent<UI_JinJiMoWu>() : nullptr);
  toJinJi->onClick.AddListener([map] {
    if (!map) return;
    map->CallMe();
    map->BtnOPenSet();
  });
  lobby->guideTo_JinJi.emplace_back(toJinJi);
}

// The tip and the two boxes start hidden. The close button is not kept in a field, since
// CloseButton has already wired it to this panel.
void BuildItemSource(engine::Transform* root) {
  auto* panel = ClosedPanel("UI_GetWay", root);
  auto* way = panel->AddComponent<UI_GetWay>();
  way->im_head = Widget<engine::Image>("im_head", panel->transform());
  way->im_quality = Widget<engine::Image>("im_quality", panel->transform());
  way->tx_notHaveTip = Node("tx_notHaveTip", panel->transform(), false);
  way->goldBox = Node("goldBox", panel->transform(), false);
  way->diamondBox = Node("diamondBox", panel->transform(), false);
  CloseButton("btn_close", panel);
}

// The XunHuan strip: eight layer points (image, number, drop preview) and the Season points.
void BuildXunHuanStrip(engine::Transform* root) {
  auto* go = Node("LevelBoxGridShow", root);
  auto* strip = go->AddComponent<LevelBoxGridShow>();
  // Points are appended in creation order, so points[i] is the node named "point" + i. In a point,
  // child 0 is the layer text and child 1 the hidden preview, which holds bg and then icon.
  for (int i = 0; i < LevelBoxGridShow::_showCount; ++i) {
    auto* point = Widget<engine::Image>("point" + std::to_string(i), go->transform())->gameObject();
    Text("tx_layer", point->transform());
    auto* show = Node("ShowItem", point->transform(), false);
    Widget<engine::Image>("bg", show->transform());
    Widget<engine::Image>("icon", show->transform());
    strip->points.emplace_back(point);
  }
  strip->pointSeasons.emplace_back(Widget<engine::Image>("pointSeason", go->transform())->gameObject());
}


// ---- the settings page, the lord profile with its avatar bag, power saving ----

void BuildSwitch(engine::Transform* page, int typeID, const char* term, engine::Vector2 at) {
  // The node name is built from the ID, so 3 would give "ison_3". BuildPowerSave finds a switch by
  // such a name; a change of the prefix has to be made there too.
  auto* toggle = Placed<engine::Toggle>("ison_" + std::to_string(typeID), page, at, {120, 60});
  auto* on = toggle->gameObject()->AddComponent<UI_IsOn>();
  on->_typeID = typeID;
  engine::Ref<UI_IsOn> keep(on);
  // The new toggle value is dropped, as SetIsOn takes no argument. The Ref is tested first, so the
  // listener does nothing once the component is gone.
  toggle->onValueChanged.AddPersistentListener([keep](bool) {
    if (keep) keep->SetIsOn();
  });
  auto* label = Text("tx", toggle->transform());
  label->SetText(LG::St(term));
  label->raycastTarget = false;
}

// Builds the page in rows from the top: languages, language change and links, then the switches.
// The page is parked on the page canvas, and its door sits on the same canvas, outside the panel,
// so it can be reached while the page is closed.
void BuildSettingPage(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  auto* panel = ClosedPanel("UI_Setting", canvas);
  auto* page = panel->AddComponent<UI_Setting>();
  engine::Transform* t = panel->transform();
  // The pointer to member lets one loop fill five different fields. The name serves twice, as the
  // end of the node name and as the argument of BtnPageSetMe, so rewording it changes what the
  // page is told to select.
  struct Language {
    engine::Ref<engine::Button> UI_Setting::*button;
    const char* name;
  };
  const Language languages[] = {{&UI_Setting::btn_language_chinese, "Chinese"},
                                {&UI_Setting::btn_language_chineseTW, "Chinese (Taiwan)"},
                                {&UI_Setting::btn_language_english, "English"},
                                {&UI_Setting::btn_language_mx, "Spanish (Mexico)"},
                                {&UI_Setting::btn_language_br, "Portuguese (Brazil)"}};
  engine::Ref<UI_Setting> self(page);
  // The five buttons land at x -600, -300, 0, 300 and 600. With Placed's default width of 200 that
  // leaves 100 between neighbours; a sixth would land at 900.
  float x = -600;
  for (const Language& l : languages) {
    auto* button = Placed<engine::Button>(std::string("btn_language_") + l.name, t, {x, 300});
    x += 300;
    // Copied into a string that the handler owns. The handler outlives this function, and a
    // captured reference to l would dangle, because the languages array is local.
    const std::string name = l.name;
    button->onClick.AddPersistentListener([self, name] {
      if (self) self->BtnPageSetMe(name);
    });
    page->*l.button = button;
  }
  page->btn_goChangeLanguage = Placed<engine::Button>("btn_goChangeLanguage", t, {0, 150});
  Text("tx", page->btn_goChangeLanguage->transform())->SetText(LG::St("L_set_changeLanguage"));
  page->btn_goChangeLanguage->onClick.AddPersistentListener([self] {
    if (self) self->BtnGoChangeLanguage();
  });
  page->btn_link0 = Placed<engine::Button>("btn_link0", t, {600, 150});
  Text("tx", page->btn_link0->transform())->SetText(LG::St("L_set_community"));
  page->btn_link1 = Placed<engine::Button>("btn_link1", t, {-600, 150});
  // The second link is built and then switched off: the page's field is filled, but no button
  // shows.
  page->btn_link1->gameObject()->SetActive(false);
  struct Switch {
    int id;
    const char* term;
    engine::Vector2 at;
  };
  // Two rows, at y -50 and y -200. The upper one skips x 200, between -200 and 600, because the
  // rotation lock goes there below.
  const Switch switches[] = {{UI_IsOn::kSoundOff, "L_set_sound", {-600, -50}},
                             {UI_IsOn::kDamageNumbers, "L_set_damageText", {-200, -50}},
                             {UI_IsOn::kBuyHeroNoDetail, "L_set_buyNoDetail", {600, -50}},
                             {UI_IsOn::kMasterOff, "L_set_master", {-600, -200}},
                             {UI_IsOn::kMusicOff, "L_set_music", {-200, -200}}};
  for (const Switch& sw : switches) BuildSwitch(t, sw.id, sw.term, sw.at);
  // The rotation lock is the orientation dialog's switch; the page shows it in its row.
  if (UIManager* hub = UIManager::uiManager; hub && hub->ison_autoFilip) {
    // The dialog's own switch is moved here, not copied, so the hub's field keeps pointing at the
    // one toggle. If the hub holds none when this part runs, the place at x 200 stays empty; the
    // switch must therefore exist before this part.
    engine::Transform* lock = hub->ison_autoFilip->transform();
    lock->SetParent(t, false);
    static_cast<engine::RectTransform*>(lock)->SetAnchoredPosition({200, -50});
  }
  auto* close = CloseButton("btn_close", panel);
  auto* rect = static_cast<engine::RectTransform*>(close->transform());
  rect->SetAnchoredPosition({800, 400});
  rect->SetSizeDelta({100, 100});
  // Comes on top of the handler CloseButton has already added: one click both closes the panel
  // through the hub and calls BtnCloseSetServer.
  close->onClick.AddPersistentListener([self] {
    if (self) self->BtnCloseSetServer();
  });
  DoorButton("btn_setting", canvas, panel);
  DoorButton("btn_account", t, BuildAccountPanel(canvas));
  // DoorButton sets no position or size, so the door is fetched by name and placed here. The name
  // must match the one given to DoorButton above.
  auto* door = static_cast<engine::RectTransform*>(canvas->Find("btn_setting"));
  door->SetAnchoredPosition({860, 480});
  door->SetSizeDelta({100, 100});
}

// Makes two panels side by side on the page canvas, the profile and the avatar bag. The bag is not
// a child of the profile, so each can be parked without the other.
void BuildLordPanel(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  auto* panel = ClosedPanel("UI_Lord", canvas);
  auto* lord = panel->AddComponent<UI_Lord>();
  engine::Transform* t = panel->transform();
  // Runs parallel to names: the same index must mean the same text in both, as index 6 pairs
  // tx_pataMax with "tx_pataMax". The loop takes its bound from this array alone, so an entry
  // added here needs its name at the same place there.
  engine::Ref<engine::TextBase> UI_Lord::*texts[] = {
      &UI_Lord::tx_id,       &UI_Lord::tx_userName, &UI_Lord::tx_userNamePop, &UI_Lord::tx_hard1,     &UI_Lord::tx_hard2,
      &UI_Lord::tx_hard3,    &UI_Lord::tx_pataMax,  &UI_Lord::tx_qumoMax,     &UI_Lord::tx_seasonMax};
  const char* names[] = {"tx_id",    "tx_userName", "tx_userNamePop", "tx_hard1",    "tx_hard2",
                         "tx_hard3", "tx_pataMax",  "tx_qumoMax",     "tx_seasonMax"};
  for (std::size_t i = 0; i < std::size(texts); ++i) lord->*texts[i] = Text(names[i], t);
  auto* bagPanel = ClosedPanel("UI_LordHeadBag", canvas);
  auto* bag = bagPanel->AddComponent<UI_LordHeadBag>();
  auto* grid = Node("grid", bagPanel->transform());
  static_cast<engine::RectTransform*>(grid->transform())->SetSizeDelta({800, 200});
  auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
  // Five cells fit the grid's width of 800: 5 * 120 + 4 * 20 = 680. A sixth would need 820.
  layout->cellSize = {120, 120};
  layout->spacing = {20, 20};
  layout->childAlignment = engine::TextAnchor::MiddleCenter;
  bag->grid = grid;
  bag->headCach = engine::Templates::Make("lordHead", UI_LordHead::kCellBuilder);
  bag->im_useHead = Placed<engine::Image>("im_useHead", bagPanel->transform(), {0, 300}, {120, 120});
  // This picture hangs on the profile panel, yet the bag component holds it along with the one
  // inside the bag, so both can be updated from one place.
  bag->im_useHeadOut = Placed<engine::Image>("im_useHeadOut", t, {-600, 300}, {120, 120});
  engine::Ref<UI_LordHeadBag> self(bag);
  auto* open = Placed<engine::Button>("btn_lordHeadBag", t, {-600, 100});
  open->onClick.AddPersistentListener([self] {
    if (self) self->BtnCallMe();
  });
  // Made with Placed, not CloseButton, so the click runs only BtnCloseMe and this function adds no
  // hub call of its own. Opening likewise goes through BtnCallMe instead of a DoorButton.
  auto* close = Placed<engine::Button>("btn_close", bagPanel->transform(), {800, 400}, {100, 100});
  close->onClick.AddPersistentListener([self] {
    if (self) self->BtnCloseMe();
  });
  auto* back = CloseButton("btn_return", panel);
  static_cast<engine::RectTransform*>(back->transform())->SetAnchoredPosition({800, 400});
  static_cast<engine::RectTransform*>(back->transform())->SetSizeDelta({100, 100});
  DoorButton("btn_lord", canvas, panel);
  auto* door = static_cast<engine::RectTransform*>(canvas->Find("btn_lord"));
  // Mirrors btn_setting, which stands at x 860 at the same height.
  door->SetAnchoredPosition({-860, 480});
  door->SetSizeDelta({100, 100});
}

// The power-save button and its status screen; off the battle field the button hides itself.
void BuildPowerSave(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  auto* button = Placed<engine::Button>("btn_powerSave", canvas, {860, 340}, {100, 100});
  // The component sits on the button, not on the status screen. The screen is built inactive, so a
  // component there would not be running when the button is pressed.
  auto* save = button->gameObject()->AddComponent<UI_PowerSaveMode>();
  Text("tx", button->transform())->SetText(LG::St("L_powersave"));
  auto* panel = Node("pannel_powerSaveMode", canvas, false);
  static_cast<engine::RectTransform*>(panel->transform())->SetSizeDelta({1920, 1080});
  panel->AddComponent<AutoFlipScale>();
  engine::Transform* t = panel->transform();
  save->pannel_powerSaveMode = panel;
  save->tx_nowTime = Text("tx_nowTime", t);
  save->tx_haveGold = Text("tx_haveGold", t);
  save->tx_havePiJiu = Text("tx_havePiJiu", t);
  save->tx_remainPower = Text("tx_remainPower", t);
  save->tx_battleStatus = Text("tx_battleStatus", t);
  save->slider_power = Widget<engine::Slider>("slider_power", t);
  save->obj_doingAction = Node("obj_doingAction", t);
  engine::Ref<UI_PowerSaveMode> self(save);
  auto* back = Placed<engine::Button>("btn_back", t, {0, -400}, {300, 100});
  back->onClick.AddPersistentListener([self] {
    if (self) self->Back();
  });
  button->onClick.AddPersistentListener([self] {
    if (self) self->CallMe();
  });
  // Needs BuildSettingPage to have run, as it looks for the page and its switch by path. If either
  // is not found, audioIsOn stays unset.
  if (engine::Transform* sound = canvas->Find("UI_Setting/ison_0"))
    save->audioIsOn = sound->gameObject()->GetComponent<UI_IsOn>();
  // The battle interface's HUD canvas and camera, and the lobby's parking canvas (kept off).
  // The scene wakes once it stands whole: the battle interface is found by its name.
  engine::GameObject* ui = engine::GameObject::Find("BattleUI(Clone)");
  // The static GameManager is used only when no object of that name exists. If the object is found
  // but has no GameManager, gm is null and the whole block is skipped.
  if (GameManager* gm = ui ? ui->GetComponent<GameManager>() : GameManager::gameManager) {
    // Index 4 needs at least five canvases; with four the last index is 3 and nothing is added.
    if (gm->mainCanvas.size() > 4) save->canvasOFF.push_back(gm->mainCanvas[4]);
    if (gm->battle_Go_Camera) save->cameraOFF.push_back(gm->battle_Go_Camera);
  }
  if (UIManager::uiManager && UIManager::uiManager->falseCanvas) save->canvasOFF.push_back(UIManager::uiManager->falseCanvas);
  // Both are created directly and not through Node, which would ask for a RectTransform.
  engine::GameObject::Create("LongTimeNoOperation", root)->AddComponent<LongTimeNoOperation>();
  engine::GameObject::Create("FPSLowSet", root)->AddComponent<FPSLowSet>();
}

using LobbyPart = void (*)(engine::Transform* lobbyRoot);

// The parts of the lobby half, built in this order under the lobby root once its
// controller stands. Further lobby parts go in files of their own (LobbySceneParts.h)
// and are added at the end of this list.
constexpr LobbyPart kLobbyParts[] = {
    BuildLoadingScreen, BuildChatBarrage, BuildUserLvUp,  BuildLobbyTexts,   BuildLevelMap,
    BuildModePanels,    BuildJinJiMap,    BuildModeDoors, BuildLevelRoute, BuildChongTuAndTower, BuildItemSource,
    BuildXunHuanStrip,
    BuildLobbyOrientationParts, BuildLobbyDescriptionParts, BuildSettingPage, BuildLordPanel, BuildPowerSave,
    BuildTalentList,    BuildHeroTalents, BuildHeroBag,    BuildItemBag,     BuildHeroHub,      BuildTransferPage,
    BuildHandBook,      BuildSocial,      BuildNewPlayerGuide, BuildStore, BuildEquipment, BuildTasks, BuildSummon,
    BuildTimedRewards,  BuildAdRewards,   BuildGrowth,      BuildSeasonOver,  BuildGuideLocks,
};

}  // namespace

// The order matters: the template key and the services must stand before the parts, which use
// both, and LobbyManager must be on the root before the first part asks for it.
engine::Transform* BuildLobby() {
  // Lives until the function returns. Components wake when the batch ends and not as they are
  // added, so they find their fields filled and later parts in place.
  engine::AwakeBatch batch;
  // BuildLobby can run more than once, as RegisterScenes hands it to two callers; the check keeps
  // the key from being registered again.
  if (!engine::Templates::Has(kEnemyHeadBuilder)) engine::Templates::Register(kEnemyHeadBuilder, BuildEnemyHead);
  BuildServices();
  auto* root = Node(kLobbySceneName, nullptr);
  root->AddComponent<LobbyManager>();
  for (LobbyPart part : kLobbyParts) part(root->transform());
  return root->transform();
}

// Nothing is built here. Both callbacks run BuildLobby when they are called and ignore the root it
// returns.
void RegisterScenes() {
  engine::SceneManager::AddScene(kLobbyScene, kLobbySceneName, [] { BuildLobby(); });
  BattleSceneBuilder::SetMainSceneParts([] { BuildLobby(); });
}

}  // namespace LobbySceneBuilder
