/*
 * Builds the insides of the lobby's level pop-ups and stores the nodes it makes in the fields of
 * each UI_LevelPop. BuildChongTuAndTower is the way in: it takes the pop-ups from the LobbyManager
 * on the root, gives one a two-slot page and three others a layer grid, and ties their doors to
 * OpenTower. The layer buttons themselves are not made here: a builder is registered by name, and
 * a template naming it is kept in the pop-up. An absent pop-up or door is passed over and the rest
 * is still built.
 */
#include "engine/assets/Template.h"
#include "levels/UI_LevelPop.h"
#include "levels/UI_PataButton.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySceneKit.h"
#include "lobby/LobbySceneParts.h"
#include "ui/ScrollManager.h"

namespace LobbySceneBuilder {

using namespace LobbySceneKit;

namespace {

constexpr const char* kLayerButtonBuilder = "pataLayerButton";
constexpr int kChongTuHeads = 5;
constexpr float kLayerRow = 155;

engine::GameObject* BuildLayerButton(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = Node(tmpl.name, parent);
  go->AddComponent<engine::Image>();
  go->AddComponent<engine::Button>();
  Text("tx_layer", go->transform());
  go->AddComponent<UI_PataButton>();
  return go;
}

// Null both for an unset panel and for a panel without the component, so callers need only one
// test.
UI_LevelPop* PopOf(const engine::Ref<engine::GameObject>& panel) {
  return panel ? panel->GetComponent<UI_LevelPop>() : nullptr;
}

// The reference parameters are fields of the pop-up. heads is appended to, not replaced: a second
// call on the same pop-up would leave ten entries instead of five.
void BuildSlot(engine::Transform* page, const std::string& slot, std::vector<engine::Ref<engine::GameObject>>& heads,
               engine::Ref<engine::TextBase>& name, engine::Ref<engine::GameObject>& fight) {
  auto* row = Node("heads_" + slot, page);
  for (int i = 0; i < kChongTuHeads; ++i) {
    auto* head = Node("head" + std::to_string(i), row->transform(), false);
    Widget<engine::Image>("head", head->transform());
    heads.emplace_back(head);
  }
  name = Text("tx_" + slot + "Name", page);
  auto* button = Widget<engine::Button>("btn_chong_" + slot, page);
  Text("tx", button->transform());
  fight = button->gameObject();
}

void BuildChongTuPage(UI_LevelPop* pop) {
  auto* page = Node("chongTuPage", pop->transform());
  engine::Transform* t = page->transform();
  BuildSlot(t, "normal", pop->heads_normal, pop->tx_normalName, pop->btn_chongNormal);
  BuildSlot(t, "hard", pop->heads_hard, pop->tx_hardName, pop->btn_chongHard);
  pop->tx_remainCount = Text("tx_remainCount", t);
  pop->tx_reaminChongTuTime = Text("tx_reaminChongTuTime", t);
  // The listener holds a Ref and tests it at press time, where a raw pointer could outlive the
  // pop-up.
  engine::Ref<UI_LevelPop> self(pop);
  Widget<engine::Button>("btn_addCount", t)->onClick.AddPersistentListener([self] {
    if (self) self->BtnCallAddCount();
  });
}

engine::Button* SweepButton(const std::string& name, engine::Transform* page, bool withNeed) {
  auto* b = Widget<engine::Button>(name, page);
  Text("tx", b->transform());
  Node("lock", b->transform());
  if (withNeed) Text("needCount", b->transform());
  return b;
}

// The layer grid of a tower-like pop-up; only the tower sweeps.
void BuildTowerPage(UI_LevelPop* pop, bool withSweeps) {
  auto* page = Node("pataPage", pop->transform());
  engine::Transform* t = page->transform();
  pop->btn_PataCach = engine::Templates::Make("btn_PataCach", kLayerButtonBuilder);
  auto* grid = Node("btnGrid", t);
  auto* size = grid->AddComponent<ScrollManager>();
  size->_oneSize = kLayerRow;
  size->b_notStartAwake = true;
  pop->btnGrid = grid;
  pop->layerSelectLight = Node("layerSelectLight", t);
  // Pop-ups without sweeps stop here, so their btn_saodang1 and btn_saodang5 fields are left as
  // they were.
  if (!withSweeps) return;
  pop->btn_saodang1 = SweepButton("btn_saodang1", t, false);
  pop->btn_saodang5 = SweepButton("btn_saodang5", t, true);
}

// The doors build the grid as they open the pop-up.
void OpenGridOnPress(UI_LevelPop* pop, engine::Button* door) {
  // Callers pass lookup results unchecked, hence the null test on door. Each call adds one more
  // listener, so wiring the same door twice would run OpenTower twice per press.
  engine::Ref<UI_LevelPop> self(pop);
  if (door) door->onClick.AddPersistentListener([self] {
    if (self) self->OpenTower();
  });
}

}  // namespace

void BuildChongTuAndTower(engine::Transform* root) {
  // The Has test keeps a repeated call from registering the name again.
  if (!engine::Templates::Has(kLayerButtonBuilder)) engine::Templates::Register(kLayerButtonBuilder, BuildLayerButton);
  auto* lobby = root->gameObject()->GetComponent<LobbyManager>();
  if (!lobby) return;
  if (UI_LevelPop* chongTu = PopOf(lobby->lv_chongTuPannel)) BuildChongTuPage(chongTu);
  if (UI_LevelPop* tower = PopOf(lobby->lv_paTaPannel)) {
    BuildTowerPage(tower, true);
    for (const auto& door : lobby->guideTo_PaTaBattle) OpenGridOnPress(tower, door.get());
  }
  if (UI_LevelPop* season = PopOf(lobby->lv_seasonPannel)) {
    BuildTowerPage(season, false);
    for (const auto& door : lobby->guideTo_Season) OpenGridOnPress(season, door.get());
    // The mode chooser's Season point opens the same pop-up.
    engine::Transform* point = lobby->lv_goModePannle ? lobby->lv_goModePannle->transform()->Find("lv_seasonPoint") : nullptr;
    OpenGridOnPress(season, point ? point->gameObject()->GetComponent<engine::Button>() : nullptr);
  }
  if (UI_LevelPop* xunHuan = PopOf(lobby->lv_xunHuanPannel)) {
    BuildTowerPage(xunHuan, false);
    // This door is found by its node name under the mode chooser. If the name does not match, the
    // grid is still built but no door gets wired to it here.
    engine::Transform* door = lobby->lv_goModePannle ? lobby->lv_goModePannle->transform()->Find("btn_goXunHuan") : nullptr;
    OpenGridOnPress(xunHuan, door ? door->gameObject()->GetComponent<engine::Button>() : nullptr);
  }
}

}  // namespace LobbySceneBuilder
