/*
 * Builds the opponent's half of a ChongTu duel from JSON, creating the game objects in code and
 * wiring their components together. BuildEnemyBase drives it in a fixed order: routes, shop,
 * TYModeManager, cells, HUD, base, camera and spawner. TYModeManager holds the cells, the shop and
 * two of the HUD texts. The TYMode_chHead from BuildHud is passed to the code that fills the shop,
 * to the base and to the spawner, so it has to exist before those steps. Cells without an id or a
 * readable position are left out and the rest is still built.
 */
#include "battle/flow/ChongTuSceneBuilder.h"

#include <string>

#include "battle/enemies/EnemyTemplates.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/EnemyOpenEBase.h"
#include "battle/flow/GetWaypointManager_EBase.h"
#include "battle/flow/Home_EBase.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/TYModeManager.h"
#include "battle/flow/TYMode_chHead.h"
#include "battle/hud/UI_MapCubeLayer.h"
#include "battle/hud/UI_MonsterStore.h"
#include "battle/hud/UI_MonsterStoreHead.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace ChongTuSceneBuilder {

namespace {

using Json = nlohmann::json;
constexpr int kRaisedIdBase = 100;
constexpr const char* kMineModel = "Skill_Mine";
constexpr int kMonsterOffers = 3;

using BattleSceneBuilder::Member;

// Gives the object a RectTransform instead of a plain Transform, which is what makes the
// static_casts to RectTransform in BuildMonsterShop valid.
engine::GameObject* UiChild(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

engine::Text* UiText(const std::string& name, engine::Transform* parent) {
  return UiChild(name, parent)->AddComponent<engine::Text>();
}

// The opponent's cells, named by their number as saved line-ups name them
// ("5" for raised cell 105 and for ground cell 5).
void BuildCells(const Json& cells, TYModeManager* tym) {
  // Without an array no EBaseMapCubes parent is made, and BuildEnemyBase then has no object to
  // bind the cell layer to. An empty array still makes the parent.
  if (!cells.is_array()) return;
  auto* parent = engine::GameObject::Create("EBaseMapCubes");
  int i = 0;
  for (const Json& c : cells) {
    const Json& id = Member(c, "id");
    if (!c.is_object() || !id.is_number_integer()) {
      engine::Debug::LogWarning("scene description: enemy-base cell " + std::to_string(i++) +
                                " has no cell id, skipped");
      continue;
    }
    ++i;
    const Json& kindJ = Member(c, "kind");
    // Only the exact string "ground" makes a ground cell; a missing or different kind gives a
    // raised cell tagged "Table".
    const bool ground = kindJ.is_string() && kindJ.get<std::string>() == "ground";
    const Json& nameJ = Member(c, "name");
    const std::string objectName = nameJ.is_string() ? nameJ.get<std::string>() : "cell" + std::to_string(i);
    engine::Vector3 position;
    // A cell whose position cannot be read is dropped before it is created, so no unplaced cell
    // reaches the lists of TYModeManager.
    if (!BattleSceneBuilder::ReadPosition(Member(c, "position"), "the position of enemy-base cell " + objectName,
                                          position))
      continue;
    MapCube* cell = MapCube::NewCell(objectName, ground ? MapCube::kGroundTag : "Table", parent->transform());
    cell->transform()->SetPosition(position);
    const int n = id.get<int>();
    // The comparison is strict: id 101 becomes "1", while id 100 keeps the name "100".
    cell->mapeCubeName = std::to_string(n > kRaisedIdBase ? n - kRaisedIdBase : n);
    // The short name alone does not identify a cell, since a raised and a ground cell can share
    // it. This flag tells the opponent's cells from the player's, and the two lists below keep the
    // kinds apart.
    cell->iAmEbase = true;
    (ground ? tym->mapCubeGrounds : tym->mapCubes).push_back(cell);
  }
}

// The mode's HUD panel: texts, progress slider, the enemy-base canvas and the
// two view buttons.
TYMode_chHead* BuildHud(TYModeManager* tym) {
  auto* root = engine::GameObject::Create("TYModeCanvas");
  root->AddComponent<engine::Canvas>();
  auto* panel = UiChild("ty_chHeadPannel", root->transform());
  auto* hud = panel->AddComponent<TYMode_chHead>();
  hud->hp = UiText("hp", panel->transform());
  hud->progress = UiText("progress", panel->transform());
  hud->slider_progress = UiChild("slider_progress", panel->transform())->AddComponent<engine::Slider>();
  hud->gold = UiText("gold", panel->transform());
  hud->ore = UiText("ore", panel->transform());
  hud->nowPop = UiText("nowPop", panel->transform());
  hud->hitAni = UiChild("hitAni", panel->transform())->AddComponent<engine::Animator>();
  auto* go = UiChild("btn_goEnemyBase", panel->transform());
  go->AddComponent<engine::Image>();
  go->AddComponent<engine::Button>()->onClick.AddListener([hud] { hud->GoToEnemyBase(); });
  // A separate root canvas, so the enemy-base view can be switched without touching the mode
  // panel. It starts disabled, and the home button under it starts inactive.
  auto* enCanvas = engine::GameObject::Create("enCanvas");
  hud->enCanvas = enCanvas->AddComponent<engine::Canvas>();
  hud->enCanvas->SetEnabled(false);
  auto* home = UiChild("btn_goHome", enCanvas->transform(), false);
  home->AddComponent<engine::Image>();
  home->AddComponent<engine::Button>()->onClick.AddListener([hud] { hud->GoToMyBase(); });
  hud->btn_goHome = home;
  tym->ty_chHeadPannel = panel;
  // The manager and the HUD point at the same two text objects, so a write through either one
  // shows in the same place.
  tym->oreText = hud->ore;
  tym->popText = hud->nowPop;
  return hud;
}

// The monster shop on the mode's HUD panel: three monster offers, the shop-level
// offer after them (the draw fills the first three) and the refresh button.
void BuildMonsterShop(UI_MonsterStore* shop, TYMode_chHead* hud) {
  engine::Transform* t = shop->transform();
  t->SetParent(hud->transform(), false);
  shop->gridMonsterHead = UiChild("gridMonsterHead", t);
  // The bound is inclusive: indexes 0 to 2 make monster offers and index 3 makes the shop-level
  // offer. Adding it last keeps the monster offers as the first three children of gridMonsterHead.
  for (int i = 0; i <= kMonsterOffers; ++i) {
    const bool level = i == kMonsterOffers;
    auto* go = UiChild(level ? "levelHead" : "monsterHead_" + std::to_string(i), shop->gridMonsterHead->transform());
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({160, 200});
    // The four offers land at x = -300, -100, 100 and 300. With a width of 160 that leaves gaps of
    // 40, and the refresh button at 500 carries the row on.
    static_cast<engine::RectTransform*>(go->transform())->SetAnchoredPosition({-300.0f + 200.0f * static_cast<float>(i), -420});
    auto* head = go->AddComponent<UI_MonsterStoreHead>();
    head->_type = level ? UI_MonsterStoreHead::kTypeStoreLevel : UI_MonsterStoreHead::kTypeMonster;
    head->icon = UiChild("icon", go->transform())->AddComponent<engine::Image>();
    head->tx_cost = UiText("tx_cost", go->transform());
    auto* buy = UiChild("btn_buy", go->transform());
    // The same size as the offer itself, so the button is as large as the whole head and not just
    // a part of it.
    static_cast<engine::RectTransform*>(buy->transform())->SetSizeDelta({160, 200});
    buy->AddComponent<engine::Image>();
    head->btn_buy = buy->AddComponent<engine::Button>();
  }
  auto* refresh = UiChild("btn_refresh", t);
  static_cast<engine::RectTransform*>(refresh->transform())->SetAnchoredPosition({500, -420});
  static_cast<engine::RectTransform*>(refresh->transform())->SetSizeDelta({160, 100});
  refresh->AddComponent<engine::Image>();
  shop->btn_refresh = refresh->AddComponent<engine::Button>();
  shop->tx_refreshNeedGold = UiText("tx_refreshNeedGold", refresh->transform());
  shop->tx_refreshCount = UiText("tx_refreshCount", refresh->transform());
}

// The opponent's cells leave the placement layer while their base is viewed, so a
// tap there never takes one of them; going home turns their selection marks off.
void BindCellLayer(engine::Transform* cells, TYMode_chHead* hud) {
  auto* layer = cells->gameObject()->AddComponent<UI_MapCubeLayer>();
  // The click handlers hold a Ref and test it on each click, so a click after the layer has been
  // destroyed does nothing.
  engine::Ref<UI_MapCubeLayer> ref(layer);
  // Looked up by the name BuildHud gives the button; if the two names stop matching, the layer no
  // longer changes when the enemy base is opened.
  if (engine::Transform* go = hud->transform()->Find("btn_goEnemyBase"))
    go->gameObject()->GetComponent<engine::Button>()->onClick.AddListener([ref] {
      if (ref) ref->ChangeLayer();
    });
  if (hud->btn_goHome)
    hud->btn_goHome->GetComponent<engine::Button>()->onClick.AddListener([ref] {
      if (ref) ref->CloseEffect();
    });
}

// Position, rotation and field of view are each applied only when they can be read. The camera
// starts disabled, so building it does not change what the player sees.
void BuildCamera(const Json& c) {
  const Json& nameJ = Member(c, "name");
  auto* go = engine::GameObject::Create(nameJ.is_string() ? nameJ.get<std::string>() : "Main Camera_E");
  engine::Vector3 p;
  if (BattleSceneBuilder::ReadPosition(Member(c, "position"), "the enemy-base camera's position", p))
    go->transform()->SetPosition(p);
  // The same vector is reused for the rotation, so the position read above is cleared first.
  p = {};
  if (BattleSceneBuilder::ReadPosition(Member(c, "rotation"), "the enemy-base camera's rotation", p))
    go->transform()->SetEulerAngles(p);
  auto* cam = go->AddComponent<engine::Camera>();
  if (const auto fov = engine::json_number::Float(Member(c, "fieldOfView"))) cam->fieldOfView = *fov;
  cam->SetEnabled(false);
}

}  // namespace

void BuildEnemyBase(const Json& enemyBase) {
  if (!enemyBase.is_object()) {
    engine::Debug::LogError("scene description: enemyBase is not an object");
    return;
  }
  // A new duel: both sides count their units from 0.
  EnemyOpen::_enemyLife = 0;
  // Both counters are static and outlive a scene; without the reset, units left over from the last
  // duel would be counted in this one.
  EnemyOpenEBase::_enemyLife = 0;

  auto* routes = engine::GameObject::Create("GetWaypointManager_EBase");
  // The route objects are made before the manager component is added, so they are already its
  // children when it comes to life.
  BattleSceneBuilder::BuildRouteObjects(Member(enemyBase, "routes"), routes->transform());
  routes->AddComponent<GetWaypointManager_EBase>();

  // Made here, before the opponent's side, so its draw comes where it always came.
  auto* shop = engine::GameObject::Create<engine::RectTransform>("UI_MonsterStore", nullptr)->AddComponent<UI_MonsterStore>();
  auto* tym = engine::GameObject::Create("TYModeManager")->AddComponent<TYModeManager>();
  tym->uI_MonsterStore = shop;
  tym->minePrefab = engine::Templates::Make(kMineModel, EnemyTemplates::kMineBuilder);
  tym->minePointFather = engine::GameObject::Create("minePointFather")->transform();
  BuildCells(Member(enemyBase, "cells"), tym);
  TYMode_chHead* hud = BuildHud(tym);
  // Needs the HUD first, because the shop, a root object until now, is moved under the HUD panel.
  BuildMonsterShop(shop, hud);
  if (engine::GameObject* cells = engine::GameObject::Find("EBaseMapCubes")) BindCellLayer(cells->transform(), hud);

  auto* base = engine::GameObject::Create("Home_EBase");
  engine::Vector3 homePosition;
  if (BattleSceneBuilder::ReadPosition(Member(enemyBase, "homePosition"), "the enemy base's position", homePosition))
    base->transform()->SetPosition(homePosition);
  auto* home = base->AddComponent<Home_EBase>();
  home->tYMode_ChHead = hud;
  // Only a positive hp is taken, and it sets the current and the full value together: 500 gives
  // 500 of 500. A missing, zero or negative hp leaves both static values as they were.
  if (const auto hp = engine::json_number::Float(Member(enemyBase, "hp")); hp && *hp > 0)
    Home_EBase::_hp = Home_EBase::_allhp = *hp;

  BuildCamera(Member(enemyBase, "camera"));
  engine::GameObject::Create("EnemyOpenEBase")->AddComponent<EnemyOpenEBase>()->tYMode_ChHeadCom = hud;
}

}  // namespace ChongTuSceneBuilder
