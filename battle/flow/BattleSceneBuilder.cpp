/*
 * Turns a JSON scene description into live battle objects: routes, bases, camera, map cells,
 * spawner and, where asked for, the battle controller with its interface. RegisterScenes records
 * the layers, template builders and scenes; loading a scene later runs ReadDescription and then
 * BuildFromDescription, whose order of steps matters. The interface is itself a template:
 * BuildBattleUi creates the GameManager and the panels, and the Attach functions then fill fields
 * on it and add parts to those panels. Bad entries in a description are mostly skipped with a
 * warning, so one wrong point does not cost the whole scene.
 */
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/ChongTuSceneBuilder.h"
#include "battle/flow/EffectTemplates.h"
#include "battle/flow/BattleGoldBagManager.h"
#include "battle/enemies/SmearMove.h"
#include "ui/AutoFlipScale.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/enemies/BattleDevices.h"
#include "battle/enemies/EnemyAI.h"
#include "battle/enemies/EnemyTemplates.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GetWaypoint.h"
#include "battle/enemies/RangeMesh.h"
#include "battle/flow/Drag_Tank.h"
#include "battle/flow/GetWaypointManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/MapCubeParent.h"
#include "battle/flow/SeasonRandomRole.h"
#include "battle/flow/UI_BattleHeadBox.h"
#include "battle/hud/UI_BattleHeadBoxLevelUp.h"
#include "heroes/UI_TankAttShow.h"
#include "lobby/FirstBattleScene.h"
#include "levels/LevelData.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "ui/ScrollManager.h"
#include "ui/UI_ButtonFeedBack.h"
#include "battle/flow/Home.h"
#include "battle/flow/SupplyHome.h"
#include "battle/heroes/HeroTemplates.h"
#include "battle/hud/HudControls.h"
#include "battle/hud/HudTemplates.h"
#include "battle/hud/SeasonBox.h"
#include "battle/hud/SettingPanel.h"
#include "battle/hud/SkillButton.h"
#include "battle/hud/UI_DotWeenFlyingSet.h"
#include "battle/hud/UI_EnemyNewPannel.h"
#include "battle/hud/UI_Victory.h"
#include "battle/hud/SceneLook.h"
#include "battle/hud/SynergyHud.h"
#include "battle/hud/UI_WaveTips.h"
#include "battle/hud/UI_XunHuanShowOver.h"
#include "content/BundleManager.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "platform/pool/SpawnPool.h"

namespace BattleSceneBuilder {

// Takes an array of three or more entries whose first three are numbers no further from zero than
// kWorldExtent; entries after the third are ignored.
bool IsPoint(const nlohmann::json& j) {
  if (!j.is_array() || j.size() < 3) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    const auto v = engine::json_number::Float(j[i]);
    if (!v || std::fabs(*v) > kWorldExtent) return false;
  }
  return true;
}

// Absent and wrong values differ: null returns true and leaves out as it was, a malformed value
// returns false with a warning and also leaves it. Callers can therefore put a default into out
// beforehand.
bool ReadPosition(const nlohmann::json& j, const std::string& what, engine::Vector3& out) {
  if (j.is_null()) return true;
  if (!IsPoint(j)) {
    engine::Debug::LogWarning("scene description: " + what + " is not a position within the world, skipped");
    return false;
  }
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  return true;
}

// Returns a reference to the member or to a static null, so lookups can be chained without checks:
// Member(Member(d, "homeBase"), "position") is null when either level is missing. The result
// points into j, which has to outlive it.
const nlohmann::json& Member(const nlohmann::json& j, const char* name) {
  static const nlohmann::json kNull;
  return j.is_object() && j.contains(name) ? j[name] : kNull;
}

namespace {

using Json = nlohmann::json;

constexpr const char* kBattleUiBuilder = "ui.battleui";
constexpr const char* kFlyIconBuilder = "battle.flyicon";
constexpr int kCanvasCount = 5;
// An index into the canvases that BuildBattleUi creates, so it must stay below kCanvasCount; 4 is
// the last of the five.
constexpr int kHudCanvas = 4;
constexpr float kHeadBoxHeadHeight = 100;

// One loadable scene: the bundle to look in and the description to read from it. The battle scenes
// share a bundle key and differ by their description.
struct SceneEntry {
  int buildIndex;
  const char* name;
  const char* bundleKey;
  const char* description;
};
// Set through SetMainSceneParts and run after the lobby scene is built. The registered reset
// empties it, so a builder does not carry over with the process state.
std::function<void()> g_mainSceneParts;
const bool g_mainScenePartsReset = engine::ProcessState::Register([] { g_mainSceneParts = nullptr; });

const SceneEntry kScenes[] = {
    {kLobbyBuildIndex, "Lobby", BundleManager::kLobbySceneKey, "battlefield.json"},
    {2, "LvID2", BundleManager::kBattleSceneKey, "scene_2.json"},
    {3, "LvID3", BundleManager::kBattleSceneKey, "scene_3.json"},
    {4, "LvID4", BundleManager::kBattleSceneKey, "scene_4.json"},
    {kChongTuBuildIndex, "ChongTu", BundleManager::kBattleSceneKey, "chongtu.json"},
};

// Unlike ReadPosition it says nothing about a bad value and simply returns the fallback.
engine::Vector3 Point(const Json& j, const engine::Vector3& fallback = {}) {
  if (!IsPoint(j)) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// One route object: its waypoints as children in walking order, then the route component.
void BuildRoute(const Json& route, engine::Transform* parent, int fallbackIndex) {
  const Json& nameJ = Member(route, "name");
  const std::string name = nameJ.is_string() ? nameJ.get<std::string>() : "Route_" + std::to_string(fallbackIndex);
  auto* go = engine::GameObject::Create(name, parent);
  const Json& points = Member(route, "waypoints");
  if (points.is_array()) {
    int i = 0;
    for (const Json& p : points) {
      if (!IsPoint(p)) {
        engine::Debug::LogWarning("scene description: waypoint " + std::to_string(i) + " of " + name +
                                  " is not a position, skipped");
        // A skipped point still uses up its number, so names match the description: with a bad
        // entry 1 the children are waypoint0 and waypoint2.
        ++i;
        continue;
      }
      auto* wp = engine::GameObject::Create("waypoint" + std::to_string(i++), go->transform());
      wp->transform()->SetPosition(Point(p));
    }
  }
  go->AddComponent<GetWaypoint>();
}

void BuildRoutes(const Json& routes, engine::Transform* parent) {
  if (!routes.is_array()) return;
  int i = 0;
  for (const Json& r : routes) {
    if (r.is_object())
      BuildRoute(r, parent, i);
    else
      engine::Debug::LogWarning("scene description: route " + std::to_string(i) + " is not an object, skipped");
    // Counted for skipped entries too, so a warning and a fallback name such as Route_2 give the
    // position in the description.
    ++i;
  }
}

void BuildWaypointManager(const Json& d) {
  auto* go = engine::GameObject::Create("GetWaypointManager");
  // The main routes become children of the manager's object before the component is added; the
  // route groups further down get objects of their own.
  BuildRoutes(Member(d, "routes"), go->transform());
  auto* manager = go->AddComponent<GetWaypointManager>();
  const Json& rev = Member(d, "isReverseID");
  // A missing or non-integer value means 1. A 0 in the description is kept, and BattleEventActive
  // goes on waiting as long as the value is 0.
  manager->_isReverseID = rev.is_number_integer() ? rev.get<int>() : 1;
  const Json& groups = Member(d, "routeGroups");
  if (!groups.is_object()) return;
  for (const auto& [key, routes] : groups.items()) {
    auto* group = engine::GameObject::Create("wayPointsPrent_type" + key);
    // The group and its routes are built before the key is looked up. With an unknown key they
    // stay in the scene, but no field of the manager points to them.
    BuildRoutes(routes, group->transform());
    engine::Ref<engine::Transform>* slot = key == "40000"   ? &manager->wayPointsPrent_type40000
                                           : key == "40100" ? &manager->wayPointsPrent_type40100
                                           : key == "40200" ? &manager->wayPointsPrent_type40200
                                           : key == "40300" ? &manager->wayPointsPrent_type40300
                                           : key == "50000" ? &manager->wayPointsPrent_type50000
                                           : key == "30000" ? &manager->wayPointsPrent_type30000
                                                            : nullptr;
    if (slot)
      *slot = group->transform();
    else
      engine::Debug::LogWarning("scene description: unknown route group " + key);
  }
}

// The object stays at the origin when the description's position is not one.
void PlaceAt(engine::Transform* t, const Json& position, const std::string& what) {
  engine::Vector3 p;
  if (ReadPosition(position, what, p)) t->SetPosition(p);
}

// Both bases are built even when the description leaves them out; they then stand at the origin.
// The position is set before the component is added.
void BuildBases(const Json& d) {
  auto* supply = engine::GameObject::Create("SupplyHome");
  PlaceAt(supply->transform(), Member(Member(d, "supplyBase"), "position"), "the supply base's position");
  supply->AddComponent<SupplyHome>();
  auto* home = engine::GameObject::Create("Home");
  PlaceAt(home->transform(), Member(Member(d, "homeBase"), "position"), "the home base's position");
  home->AddComponent<Home>();
}

void BuildCamera(const Json& d) {
  const Json& c = Member(d, "camera");
  auto* go = engine::GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  PlaceAt(go->transform(), Member(c, "position"), "the camera's position");
  engine::Vector3 angles;
  // A missing rotation counts as read and applies the default angles, while a malformed one is
  // reported and leaves the rotation alone. Angles pass the same check as positions, so they too
  // are limited by kWorldExtent.
  if (ReadPosition(Member(c, "rotation"), "the camera's rotation", angles)) go->transform()->SetEulerAngles(angles);
  auto* cam = go->AddComponent<engine::Camera>();
  // Without a usable number the camera keeps its own default field of view.
  if (const auto fov = engine::json_number::Float(Member(c, "fieldOfViewBattle"))) cam->fieldOfView = *fov;
}


// ---- map cells ----

engine::Vector3* LayoutSlot(MapCube* cell, const std::string& id) {
  // Returns the address of a field inside the cell, so BuildCell can read a layout straight into
  // it; null tells the caller that the id is unknown.
  if (id == "40000") return &cell->pos_40000;
  if (id == "40100") return &cell->pos_40100;
  if (id == "40200") return &cell->pos_40200;
  if (id == "40300") return &cell->pos_40300;
  if (id == "50000") return &cell->pos_50000;
  if (id == "30000") return &cell->pos_30000;
  return nullptr;
}

// A kind other than ground or npc lands in the table group, misspelt ones included. The three
// group fields must be set before this is called.
engine::Transform* GroupOf(MapCubeParent* parent, const std::string& kind) {
  if (kind == "ground") return parent->groundMapCubeParent.get();
  if (kind == "npc") return parent->npcMapCubeParent.get();
  return parent->tableMapCubeParent.get();
}

// A member of the wrong type is treated like a missing one.
std::string Text(const Json& j, const char* name, const std::string& fallback) {
  const Json& v = Member(j, name);
  return v.is_string() ? v.get<std::string>() : fallback;
}

// A cell whose position is not one is skipped (null); a layout that is not one keeps the cell's default.
MapCube* BuildCell(const Json& c, MapCubeParent* parent, int index) {
  const std::string kind = Text(c, "kind", "table");
  // The kind chooses the tag for a cell that names none; a tag given in the description wins, even
  // if it does not fit the kind.
  const std::string fallbackTag = kind == "ground" ? MapCube::kGroundTag : kind == "npc" ? MapCube::kNpcTag : "Table";
  const std::string name = Text(c, "name", "cell" + std::to_string(index));
  engine::Vector3 position;
  if (!ReadPosition(Member(c, "position"), "the position of cell " + name, position)) return nullptr;
  MapCube* cell = MapCube::NewCell(name, Text(c, "tag", fallbackTag), GroupOf(parent, kind));
  // Relative to the cell group, so moving a group in the description moves its cells along.
  cell->transform()->localPosition = position;
  const Json& layouts = Member(c, "layouts");
  if (layouts.is_object())
    for (const auto& [id, pos] : layouts.items()) {
      engine::Vector3* slot = LayoutSlot(cell, id);
      if (!slot) {
        engine::Debug::LogWarning("scene description: cell " + cell->mapeCubeName + " has unknown layout " + id);
        continue;
      }
      // The result can be ignored, because ReadPosition leaves the slot untouched on a bad value
      // and has already logged it.
      ReadPosition(pos, "layout " + id + " of cell " + cell->mapeCubeName, *slot);
    }
  const Json& ebase = Member(c, "iAmEbase");
  cell->iAmEbase = ebase.is_boolean() && ebase.get<bool>();
  return cell;
}

void BuildCells(const Json& d) {
  auto* go = engine::GameObject::Create("MapCubeParent");
  auto* parent = go->AddComponent<MapCubeParent>();
  const Json& groups = Member(d, "cellGroups");
  // Hands the group's own localPosition to ReadPosition as the output, so a missing or bad
  // position leaves the group where it was created.
  auto group = [&](const char* name, const char* key) {
    auto* g = engine::GameObject::Create(name, go->transform());
    ReadPosition(Member(groups, key), std::string("the position of cell group ") + key, g->transform()->localPosition);
    return g->transform();
  };
  // The groups come before the cells, because BuildCell asks GroupOf for its parent and that reads
  // these three fields.
  parent->tableMapCubeParent = group("tableMapCubeParent", "table");
  parent->groundMapCubeParent = group("groundMapCubeParent", "ground");
  parent->npcMapCubeParent = group("npcMapCubeParent", "npc");
  const Json& cells = Member(d, "cells");
  if (cells.is_array()) {
    int i = 0;
    for (const Json& c : cells) {
      if (c.is_object())
        BuildCell(c, parent, i);
      else
        engine::Debug::LogWarning("scene description: cell " + std::to_string(i) + " is not an object, skipped");
      ++i;
    }
  }
  const Json& tmpl = Member(d, "templateCell");
  if (tmpl.is_object()) {
    // The template stays inactive under the cell group: it is never a map cell.
    if (MapCube* t = BuildCell(tmpl, parent, -1)) {
      // Moved out of the group that BuildCell chose, so code going through a group's children does
      // not meet the template.
      t->transform()->SetParent(go->transform(), false);
      t->gameObject()->SetActive(false);
      parent->mapcube_firstUse = t;
    }
  }
  const Json& queue = Member(d, "seasonQueue");
  // The order of the names is kept; entries that are not strings are left out without a warning.
  if (queue.is_array())
    for (const Json& name : queue)
      if (name.is_string()) parent->modeSeason_Queue.push_back(name.get<std::string>());
}

// ---- templates ----

engine::GameObject* Child(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create(name, parent, active);
}


// Like Child, but the object gets a RectTransform. The static_casts to RectTransform in this code
// hold only for objects made here, so a part that is sized or anchored that way must not be made
// with Child.
engine::GameObject* UiChild(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

// The battle attribute panel's head, value rows (each text on a row of its own),
// talent and Season bar slots and its two layouts. None of it takes taps.
void BuildAttributeRows(UI_TankAttShow* att) {
  engine::Transform* t = att->transform();
  auto image = [](const std::string& name, engine::Transform* parent) {
    auto* im = UiChild(name, parent)->AddComponent<engine::Image>();
    im->raycastTarget = false;
    return im;
  };
  auto* head = UiChild("head", t);
  att->headQuality = image("headQuality", head->transform());
  att->headIcon = image("headIcon", head->transform());
  att->headQuality_front = image("headQuality_front", head->transform());
  att->starParent = UiChild("starParent", head->transform())->transform();
  for (int k = 0; k < 3; ++k) {
    auto* slot = UiChild("talent_head" + std::to_string(k), head->transform());
    image("bg", slot->transform());
    image("icon", slot->transform());
    att->talent_heads.push_back(slot);
  }
  for (int k = 0; k < 3; ++k) {
    // The bar slots start hidden, unlike the talent slots above.
    auto* slot = UiChild("seasonEquip" + std::to_string(k), t, false);
    UiChild("tx_attName", slot->transform())->AddComponent<engine::Text>()->raycastTarget = false;
    image("Bar", slot->transform());
    att->seasonEquips.push_back(slot);
  }
  // Two alternative layouts: the first starts shown and the second hidden.
  att->ts_bg_mode1 = UiChild("ts_bg_mode1", t);
  att->ts_bg_mode2 = UiChild("ts_bg_mode2", t, false);
  att->ts_attMode1 = UiChild("ts_attMode1", t);
  att->ts_attMode2 = UiChild("ts_attMode2", t, false);
  att->ts_skillParent_1 = UiChild("ts_skillParent_1", t)->transform();
  att->ts_skillParent_2 = UiChild("ts_skillParent_2", t)->transform();
  att->ts_battleSkillBox = UiChild("ts_battleSkillBox", att->ts_skillParent_1.get())->transform();
  att->IconSkill1 = image("IconSkill1", att->ts_battleSkillBox.get());
  att->tx_inBattleSkillDes = UiChild("tx_inBattleSkillDes", att->ts_battleSkillBox.get())->AddComponent<engine::Text>();
  engine::Transform* rows = att->ts_attMode1->transform();
  // Pairs the name of each text with the address of the field that will hold it, so a new value
  // needs one more entry here and a field in UI_TankAttShow.
  const std::pair<const char*, engine::Ref<engine::Text>*> values[] = {
      {"att_level", &att->att_level},         {"att_hp", &att->att_hp},
      {"att_damageWL", &att->att_damageWL},   {"att_damageYS", &att->att_damageYS},
      {"att_rateTime", &att->att_rateTime},   {"att_defenWL", &att->att_defenWL},
      {"att_defenYS", &att->att_defenYS},     {"att_crit", &att->att_crit},
      {"att_critDamageP", &att->att_critDamageP}, {"att_range", &att->att_range},
      {"att_atkMeCount", &att->att_atkMeCount}, {"att_dodge", &att->att_dodge},
      {"att_block", &att->att_block},         {"att_upSkillDmg", &att->att_upSkillDmg},
      {"att_upSkillZY", &att->att_upSkillZY}, {"att_downSkillTime", &att->att_downSkillTime}};
  for (const auto& [name, field] : values) {
    // For att_hp this makes att_hp_row with the text att_hp inside, so a whole row can be hidden
    // or moved without touching its text. The rows belong to ts_attMode1 and disappear with it.
    auto* row = UiChild(std::string(name) + "_row", rows);
    auto* text = UiChild(name, row->transform())->AddComponent<engine::Text>();
    text->raycastTarget = false;
    *field = text;
  }
}

// A reward icon that flies to its counter and goes back to "battlePool".
engine::GameObject* BuildFlyIcon(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = UiChild(tmpl.name, parent);
  // An icon in flight crosses buttons and must not catch their taps.
  root->AddComponent<engine::Image>()->raycastTarget = false;
  root->AddComponent<UI_DotWeenFlyingSet>();
  return root;
}

// Icons of dying enemies: gold flies to the gold counter on the interface,
// ore to the supply base, whose point is in the world and is projected.
void AttachFlyingIcons(GameManager* gm, engine::Transform* root, engine::Transform* hud) {
  // Both templates use the same builder, which names the new object after its template, so the two
  // kinds differ only by name.
  gm->ts_flyingGold = engine::Templates::Make("ts_flyingGold", kFlyIconBuilder);
  gm->ts_supplyHomeKuang = engine::Templates::Make("ts_supplyHomeKuang", kFlyIconBuilder);
  auto* goldEnd = UiChild("point_GoldEndPoint", hud);
  static_cast<engine::RectTransform*>(goldEnd->transform())->SetAnchoredPosition(engine::Vector2(300, 600));
  gm->point_GoldEndPoint = goldEnd->transform();
  // Placed under the root with a plain transform, not on the canvas, because this point is a place
  // in the world.
  gm->point_supplyHomePoint = Child("point_supplyHomePoint", root)->transform();
}

// Head grid, drag handles, drag icon, range disc, placed-hero panel, picker and
// the Season starting-hero panel of the battle interface.
void AttachPlacementUi(GameManager* gm, engine::Transform* hud) {
  // Bars and level marks float over the heroes: taps go through them to the field.
  for (const auto& box : {gm->bloodBox, gm->bloodBoxEnemy, gm->box_tankLevelMark})
    if (box) box->gameObject()->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  gm->dragHeadBox = UiChild("dragHeadBox", hud)->transform();
  auto* dragTemplate = UiChild("dragCach", hud, false);
  dragTemplate->AddComponent<engine::Image>();
  gm->dragCach = dragTemplate->AddComponent<Drag_Tank>();
  auto* icon = UiChild("drageHeadIcon", hud);
  gm->drageHeadIcon = icon->AddComponent<engine::Image>();
  gm->drageHeadIcon->raycastTarget = false;
  // The icon is not switched off but parked at x = 8000, far outside the visible interface.
  static_cast<engine::RectTransform*>(icon->transform())->SetAnchoredPosition(engine::Vector2(8000, 0));
  UiChild("highlight", icon->transform(), false)->AddComponent<engine::Image>()->raycastTarget = false;
  UiChild("head", icon->transform())->AddComponent<engine::Image>()->raycastTarget = false;
  // Created inactive, so the components added next belong to an object that is still switched off.
  // The sphere is a trigger: it notices bodies without pushing them.
  auto* range = Child("rangeMesh", gm->transform(), false);
  range->AddComponent<engine::SphereCollider>()->isTrigger = true;
  range->AddComponent<RangeMesh>();
  range->transform()->localPosition = gm->V3_8000;
  gm->rangeMesh = range;

  // upgradeTankPanel must already exist, which is why BuildBattleUi creates it before calling this
  // function.
  engine::Transform* panel = gm->upgradeTankPanel->transform();
  gm->upPanelAnimator = gm->upgradeTankPanel->AddComponent<engine::Animator>();
  auto* att = UiChild("UI_TankAttShow", panel)->AddComponent<UI_TankAttShow>();
  BuildAttributeRows(att);
  auto* retreat = UiChild("btnChetui", att->transform());
  retreat->AddComponent<engine::Image>();
  // The raw pointer is fine to capture: the button hangs below the object that carries the
  // GameManager and is destroyed with it.
  retreat->AddComponent<engine::Button>()->onClick.AddListener([gm] { gm->BtnDestroyTank(); });
  static_cast<engine::RectTransform*>(retreat->transform())->SetAnchoredPosition(engine::Vector2(-120, -200));
  att->btnChetui = retreat;
  att->btnLevelUp = UiChild("btnLevelUp", att->transform());
  att->btnLevelUp->AddComponent<engine::Image>();
  att->btnLevelUp->AddComponent<engine::Button>();
  UiChild("im_levelUp", att->btnLevelUp->transform(), false);
  static_cast<engine::RectTransform*>(att->btnLevelUp->transform())->SetAnchoredPosition(engine::Vector2(120, -200));
  gm->uI_TankAttShow = att;

  auto* picker = UiChild("UI_BattleHeadBox", hud, false);
  auto* box = picker->AddComponent<UI_BattleHeadBox>();
  auto* grid = UiChild("headBoxGrid", picker->transform());
  static_cast<engine::RectTransform*>(grid->transform())->SetSizeDelta(engine::Vector2(500, 400));
  grid->AddComponent<engine::GridLayoutGroup>()->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->GetComponent<engine::GridLayoutGroup>()->constraintCount = 5;
  // The picker sizes its grid by one head's height per shown head.
  grid->AddComponent<ScrollManager>()->_oneSize = kHeadBoxHeadHeight;
  gm->headBoxGrid = grid->transform();
  // Builds one row of page tabs. The click listeners copy box and id, because the list of pages
  // and the loop variables are gone by the time a tap comes.
  auto tabs = [&](const char* name, std::initializer_list<std::pair<const char*, int>> pages) {
    auto* group = UiChild(name, picker->transform());
    for (const auto& [tabName, id] : pages) {
      auto* tab = UiChild(tabName, group->transform());
      tab->AddComponent<engine::Image>();
      tab->AddComponent<engine::Button>()->onClick.AddListener([box, id = id] { box->SetHeadChoicePannelPage(id); });
      tab->AddComponent<UI_ButtonFeedBack>();
    }
    return group;
  };
  box->toggle_normal = tabs("toggle_normal", {{"btn_0", 0}, {"btn_1", 1}, {"btn_2", 2}, {"btn_3", 3}, {"btn_4", 4}});
  // Differs from the normal row in its first tab, which opens page 98 instead of page 0.
  box->toggle_season = tabs("toggle_season", {{"btn_98", 98}, {"btn_1", 1}, {"btn_2", 2}, {"btn_3", 3}, {"btn_4", 4}});
  auto* close = UiChild("btn_close", picker->transform());
  close->AddComponent<engine::Image>();
  close->AddComponent<engine::Button>()->onClick.AddListener([box] { box->CloseHeadBox(); });
  gm->uI_BattleHeadBox = box;

  // The starting-hero panel hangs below the Season box, so without one there is nothing left to
  // attach.
  if (!gm->seasonBox) return;
  auto* season = UiChild("seasonRandomRole", gm->seasonBox->transform(), false);
  auto* role = season->AddComponent<SeasonRandomRole>();
  for (int i = 0; i < SeasonRandomRole::kSlots; ++i) {
    auto* slot = UiChild("head_" + std::to_string(i), season->transform());
    // The children are plain named objects, not fields, so code that needs them has to find them
    // by these names; renaming one breaks such a search.
    for (const char* image : {"im_quality", "im_role", "im_yuanQuality", "im_quality_front", "im_camp"})
      UiChild(image, slot->transform())->AddComponent<engine::Image>();
    for (const char* button : {"Btn_Select", "btn_look"}) {
      auto* b = UiChild(button, slot->transform());
      b->AddComponent<engine::Image>();
      b->AddComponent<engine::Button>();
    }
    // The position in heads is the slot number, so the slots have to be added in order.
    role->heads.push_back(slot->transform());
  }
  auto* mini = UiChild("miniMap", season->transform());
  for (int i = 0; i < 12; ++i) role->miniMapPoint.push_back(UiChild("point_" + std::to_string(i), mini->transform())->transform());
  role->miniMapMark = UiChild("miniMapMark", mini->transform())->transform();
  gm->seasonBox->seasonRandomRole = role;
}

// ---- the idle loop's parts of the interface ----

engine::GameObject* UiButton(const std::string& name, engine::Transform* parent, const engine::Vector2& at,
                             std::function<void()> onClick) {
  // The size is fixed at 200 by 80; a button that needs another size, such as the next-wave one,
  // is laid out by hand instead.
  auto* go = UiChild(name, parent);
  auto* rect = static_cast<engine::RectTransform*>(go->transform());
  rect->SetSizeDelta(engine::Vector2(200, 80));
  rect->SetAnchoredPosition(at);
  go->AddComponent<engine::Image>();
  go->AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
  return go;
}

// The next-wave button, the failure panel's re-fight and lowering buttons with
// the price text, and the four round-buff icons.
void AttachIdleLoopUi(GameManager* gm, engine::Transform* hud) {
  // Needs the object that BuildBattleUi made with UiChild; the cast on the next line relies on its
  // RectTransform.
  auto* next = gm->btn_goNextXHBattle.get();
  auto* nextRect = static_cast<engine::RectTransform*>(next->transform());
  nextRect->SetSizeDelta(engine::Vector2(200, 100));
  nextRect->SetAnchoredPosition(engine::Vector2(0, -500));
  next->AddComponent<engine::Image>();
  next->AddComponent<engine::Button>()->onClick.AddPersistentListener([] {
    // The spawner is looked up at the tap, not when the button is built, so the button can exist
    // before it and does nothing without it.
    if (EnemyOpen::me) EnemyOpen::me->BtnToNextWave();
  });
  next->AddComponent<engine::Animator>()->SetController(HudTemplates::TriggerAnimation("btn_goNextXHBattle", {"Normal"}));
  next->AddComponent<AutoFlipScale>();
  gm->battleGoAndBarGrid->AddComponent<engine::HorizontalLayoutGroup>();
  // The end-of-battle statistics.
  UiButton("btn_statData", hud, engine::Vector2(-450, 500), [gm = engine::Ref<GameManager>(gm)] {
    // Holds a checked reference, so a tap after the GameManager is gone has no effect.
    if (gm) gm->BtnCallStatDataPannel();
  });

  engine::Transform* panel = gm->failurePannel->transform();
  // Wraps an action so that the idle manager is looked up at the moment of the tap. This interface
  // is built from a template and has no manager at hand; with none alive the tap is ignored.
  auto idle = [](auto action) {
    return [action] {
      if (IdleModeManager::me) action(IdleModeManager::me);
    };
  };
  UiButton("btn_rebattleUseAD", panel, engine::Vector2(-250, -200),
           idle([](IdleModeManager* m) { m->BtnFailureToNowLevel(false); }));
  // Calls the same method as the button before it; true asks for payment in diamonds, false for
  // the advertisement.
  auto* diamond = UiButton("btn_rebattleUseDiamond", panel, engine::Vector2(0, -200),
                           idle([](IdleModeManager* m) { m->BtnFailureToNowLevel(true); }));
  UiChild("tx_battle", diamond->transform())->AddComponent<engine::Text>();
  // WireBattleController finds this text and the two re-fight buttons by name, so a rename here
  // must be made there as well.
  UiChild("tx_rebattleNeedDiamond", diamond->transform())->AddComponent<engine::Text>();
  UiButton("btn_failureToMinusLevel", panel, engine::Vector2(250, -200),
           idle([](IdleModeManager* m) { m->BtnFailureToMinustLevel(); }));

  auto* icons = UiChild("roundBuffIcons", hud);
  icons->AddComponent<engine::Animator>();
  // In the order of the round-buff keys' icon indexes.
  for (const char* name : {"icon_damage", "icon_offseteDefen", "icon_gameSpeed", "icon_gold"}) {
    // The icons start hidden, and their place in roundBuffIcons is what links them to a buff.
    auto* icon = UiChild(name, icons->transform(), false);
    gm->roundBuffIcons.push_back(icon->transform());
    icon->AddComponent<engine::Image>();
    UiChild("tx_up", icon->transform())->AddComponent<engine::Text>();
    UiChild("tx_remainRound", icon->transform())->AddComponent<engine::Text>();
  }
}

// The main scene's battle controller, its level set-up and the battle
// interface it drives, wired to each other.
constexpr const char* kGoldBagBuilder = "battle.goldbag";
// Builder keys tie a template to the function that builds it: RegisterScenes registers them and
// Templates::Make refers to them, so both sides must use the same constant.
constexpr const char* kSmearBuilder = "battle.smear";

// A ground gold bag: on the layer the field's tap ray looks for bags.
engine::GameObject* BuildGoldBag(const engine::Template& tmpl, engine::Transform* parent) {
  auto* bag = engine::GameObject::Create(tmpl.name, parent);
  bag->layer = kLayerCannon;
  // The tap ray needs a collider to hit; the layer alone would not make the bag pickable.
  bag->AddComponent<engine::BoxCollider>()->size = engine::Vector3(2, 2, 2);
  return bag;
}

// A route mark that runs along an enemy route before a wave.
engine::GameObject* BuildSmear(const engine::Template& tmpl, engine::Transform* parent) {
  auto* mark = engine::GameObject::Create(tmpl.name, parent);
  mark->AddComponent<SmearMove>();
  return mark;
}

// The warning banner, guide pointers, super-boss total, new-enemy panel parts and the gold bags.
void AttachPresentationUi(GameManager* gm, engine::Transform* root, engine::Transform* hud) {
  // Hidden at first, like the guide hand and the light below, while the super-boss total starts
  // visible.
  auto* banner = UiChild("t_warning", hud, false);
  Child("tx_warning", banner->transform())->AddComponent<engine::Text>();
  Child("im_bg", banner->transform())->AddComponent<engine::Image>();
  Child("im_effect", banner->transform())->AddComponent<engine::Image>();
  banner->AddComponent<engine::Animator>();
  banner->AddComponent<AutoFlipScale>();
  gm->t_warning = banner->GetComponent<engine::RectTransform>();
  gm->im_warning_Boss.name = "im_warning_Boss";
  gm->im_warning_GoldBox.name = "im_warning_GoldBox";
  gm->obj_guide_hand = UiChild("obj_guide_hand", hud, false);
  auto* light = UiChild("nowLight", hud, false);
  light->AddComponent<engine::Image>();
  light->AddComponent<engine::Button>();
  gm->nowLight = light;
  gm->smear = engine::Templates::Make("smear", kSmearBuilder);
  gm->tx_showSuPerBossAllDamage = Child("tx_showSuPerBossAllDamage", hud)->AddComponent<engine::Text>();
  // NewEnemyPanel has to be created before this runs; its head, name and description are added as
  // children.
  engine::Transform* panel = gm->NewEnemyPanel->transform();
  gm->im_newEnemyHead = Child("im_newEnemyHead", panel)->AddComponent<engine::Image>();
  gm->tx_newEnemyDes = Child("tx_newEnemyDes", panel)->AddComponent<engine::Text>();
  gm->tx_newEnemyName = Child("tx_newEnemyName", panel)->AddComponent<engine::Text>();
  // The bag manager sits on the interface root, so only scenes with a battle controller get gold
  // bags. Its two templates share one builder, and InstanceGold picks between them at random.
  auto* bags = root->gameObject()->AddComponent<BattleGoldBagManager>();
  bags->obj_goldBagA = engine::Templates::Make("obj_goldBagA", kGoldBagBuilder);
  bags->obj_goldBagB = engine::Templates::Make("obj_goldBagB", kGoldBagBuilder);
}

IdleModeManager* BuildBattleController() {
  auto* go = engine::GameObject::Create("IdleModeManager");
  auto* idle = go->AddComponent<IdleModeManager>();
  idle->runLoginBattleOnStart = true;
  // A LevelData that is already alive is kept, so loading the scene again does not add a second
  // one.
  if (!LevelData::me) engine::GameObject::Create("LevelData")->AddComponent<LevelData>();
  auto* plane = engine::GameObject::Create("levelPlane");
  idle->levelPlane = plane;
  // The four level views start hidden under one common object.
  idle->show_level40000 = Child("show_level40000", plane->transform(), false);
  idle->show_level40100 = Child("show_level40100", plane->transform(), false);
  idle->show_level40200 = Child("show_level40200", plane->transform(), false);
  idle->show_level40300 = Child("show_level40300", plane->transform(), false);
  return idle;
}

// After the spawner, so that the interface's controller finds it when it wakes.
// Components of a scene being built wake after the whole scene stands: the
// parts are reached through the objects, not the singletons.
void WireBattleController(IdleModeManager* idle) {
  // Without the builder the error is logged and the controller stays in the scene without an
  // interface, its button and text references empty.
  if (!engine::Templates::Has(kBattleUiBuilder)) {
    engine::Debug::LogError("scene description: the battle interface builder is not registered");
    return;
  }
  engine::GameObject* ui = engine::Templates::Instantiate(engine::Templates::Make("BattleUI", kBattleUiBuilder));
  GameManager* gm = ui ? ui->GetComponent<GameManager>() : nullptr;
  if (!gm) return;
  // Found by the name that BuildCamera gives, so the camera has to be built earlier and the two
  // names must match.
  if (auto* cam = engine::GameObject::Find("Main Camera")) gm->battle_Go_Camera = cam->GetComponent<engine::Camera>();
  if (auto panels = ui->GetComponentsInChildren<UI_BattleHeadBoxLevelUp>(true); !panels.empty())
    idle->mp_rolesLevelUp = panels[0]->gameObject();
  engine::Transform* panel = gm->failurePannel->transform();
  // The results of Find are used directly, so these paths must match the names and the nesting
  // made in AttachIdleLoopUi.
  idle->btn_rebattleUseAD = panel->Find("btn_rebattleUseAD")->gameObject();
  idle->btn_rebattleUseDiamond = panel->Find("btn_rebattleUseDiamond")->gameObject();
  idle->tx_rebattleNeedDiamond =
      idle->btn_rebattleUseDiamond->transform()->Find("tx_rebattleNeedDiamond")->gameObject()->GetComponent<engine::Text>();
}

// Builds the whole battle interface below one root and returns it. The order is fixed in places:
// the GameManager comes first because the panels are stored in its fields, and the Attach calls
// come last because they read those fields, for example seasonBox, failurePannel and
// NewEnemyPanel.
engine::GameObject* BuildBattleUi(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = engine::GameObject::Create(tmpl.name, parent);
  std::vector<engine::Ref<engine::Canvas>> canvases;
  for (int i = 0; i < kCanvasCount; ++i) {
    auto* c = Child("Canvas_" + std::to_string(i), root->transform());
    canvases.push_back(c->AddComponent<engine::Canvas>());
  }
  engine::Transform* hud = canvases[kHudCanvas]->transform();

  auto* gm = root->AddComponent<GameManager>();
  gm->mainCanvas = canvases;
  gm->tx_remainEnemy = Child("tx_remainEnemy", hud)->AddComponent<engine::Text>();
  auto* waveTip = Child("UI_WaveTips", hud);
  auto* waveTips = waveTip->AddComponent<UI_WaveTips>();
  waveTips->tx_wave = Child("tx_wave", waveTip->transform())->AddComponent<engine::Text>();
  gm->uI_WaveTip = waveTips;
  gm->im_wave = Child("im_wave", hud)->AddComponent<engine::Image>();
  gm->uI_XunHuanShowOver = Child("UI_XunHuanShowOver", hud, false)->AddComponent<UI_XunHuanShowOver>();
  gm->NewEnemyTip = Child("NewEnemyTip", hud, false);
  gm->NewEnemyTip->AddComponent<UI_EnemyNewPannel>();
  gm->NewEnemyPanel = Child("NewEnemyPanel", hud, false);
  // Made with UiChild, as AttachIdleLoopUi later casts its transform to a RectTransform to size
  // and place it.
  gm->btn_goNextXHBattle = UiChild("btn_goNextXHBattle", hud, false);
  gm->battleGoAndBarGrid = Child("battleGoAndBarGrid", hud);
  gm->seasonBox = Child("SeasonBox", hud, false)->AddComponent<SeasonBox>();
  SeasonBox::BuildLayout(gm->seasonBox.get());
  gm->victoryPanel = Child("victoryPanel", hud, false);
  HudTemplates::BuildVictoryPanel(gm->victoryPanel.get());
  // The loop gives each field a material of its own; sharing one would make a change to one camp
  // show on the others.
  for (auto* mt : {&gm->mt_shadow, &gm->mt_campA, &gm->mt_campB, &gm->mt_campC, &gm->mt_campD})
    *mt = std::make_shared<engine::Material>();
  gm->mt_shadow->name = "mt_shadow";
  gm->mt_campA->name = "mt_campA";
  gm->mt_campB->name = "mt_campB";
  gm->mt_campC->name = "mt_campC";
  gm->mt_campD->name = "mt_campD";
  gm->failurePannel = UiChild("failurePannel", hud, false);
  gm->mp_rebattleChoice = UiChild("mp_rebattleChoice", hud, false);
  gm->upgradeTankPanel = Child("upgradeTankPanel", hud);
  gm->tx_showSuPerBossStage = Child("tx_showSuPerBossStage", hud)->AddComponent<engine::Text>();
  UiChild("SettingPanel", hud)->AddComponent<SettingPanel>();
  // The helpers from here on add to panels made above, so a new panel that one of them uses must
  // be created before its call.
  HudControls::AttachToBattleUi(gm, hud);
  gm->ef_waveEffect_start = Child("ef_waveEffect_start", root->transform(), false);
  gm->ef_waveEffect_end = Child("ef_waveEffect_end", root->transform(), false);
  gm->ts_airPortShdow = Child("ts_airPortShdow", root->transform(), false);
  gm->obj_swingBox = Child("obj_swingBox", root->transform(), false);
  HeroTemplates::AttachToBattleUi(gm, hud);
  EnemyTemplates::AttachToBattleUi(gm);
  AttachPlacementUi(gm, hud);
  AttachFlyingIcons(gm, root->transform(), hud);
  AttachIdleLoopUi(gm, hud);
  AttachPresentationUi(gm, root->transform(), hud);
  HudTemplates::AttachToBattleUi(root->transform(), hud);
  SynergyHud::AttachToBattleUi(hud);
  return root;
}

// The description file that the scene bundle carries.
std::optional<Json> ReadDescription(const SceneEntry& entry) {
  // Gives nothing back when the manager, the bundle, the file or valid JSON is missing, and logs
  // which one it was. The caller then builds nothing from the description.
  if (!BundleManager::me) {
    engine::Debug::LogError(std::string("scene ") + entry.name + ": no bundle manager");
    return std::nullopt;
  }
  const BundleManager::Bundle* bundle = BundleManager::me->dic_bundle.Find(entry.bundleKey);
  // Two cases: the key has no entry, or it has an entry that holds no bundle.
  if (!bundle || !*bundle) {
    engine::Debug::LogError(std::string("scene ") + entry.name + ": its bundle is not loaded");
    return std::nullopt;
  }
  auto text = (*bundle)->LoadAsset<engine::TextAsset>(entry.description);
  if (!text) {
    engine::Debug::LogError(std::string("scene ") + entry.name + ": no description " + entry.description);
    return std::nullopt;
  }
  // The last argument turns exceptions off, so broken text comes back as a discarded value. The
  // check below also refuses valid JSON whose top level is not an object, such as an array.
  Json d = Json::parse(text->bytes, nullptr, false);
  if (d.is_discarded() || !d.is_object()) {
    engine::Debug::LogError(std::string("scene ") + entry.name + ": description " + entry.description +
                            " is not a JSON object");
    return std::nullopt;
  }
  return d;
}

}  // namespace

// Builds a scene in a fixed order. The camera comes before WireBattleController, which looks it up
// by name, and the spawner is created in every scene, with or without a controller. The
// description must be an object for its members to be found; for anything else Member returns null
// and the defaults apply.
void BuildFromDescription(const nlohmann::json& description) {
  BuildWaypointManager(description);
  BuildBases(description);
  BuildCamera(description);
  HudControls::AttachToScene(description);
  BuildCells(description);
  FirstBattleScene::Build(description);
  BattleDevices::Build(description);
  // The pool is made before the spawner and the interface, whose units and flying icons use it.
  platform::PoolManager::Create("battlePool");
  const Json& enemyBase = Member(description, "enemyBase");
  // Built only when the description has this member; most of the other parts fall back to defaults
  // instead.
  if (!enemyBase.is_null()) ChongTuSceneBuilder::BuildEnemyBase(enemyBase);
  // The controller starts before the spawner, so the spawner's start sees the idle loop's mode.
  const Json& controller = Member(description, "battleController");
  // Needs a real JSON true; a missing value, a number or a string gives a scene without controller
  // and interface.
  const bool withController = controller.is_boolean() && controller.get<bool>();
  IdleModeManager* idle = withController ? BuildBattleController() : nullptr;
  engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>();
  if (idle) WireBattleController(idle);
  if (idle) SceneLook::Build();
}

// These wrappers give other files access to the helpers in the unnamed namespace. This one falls
// back to the default point when the value is not a position.
engine::Vector3 ReadPoint(const nlohmann::json& j) { return Point(j); }

engine::Vector3 ReadPoint(const nlohmann::json& j, const engine::Vector3& fallback) { return Point(j, fallback); }

void BuildRouteObjects(const nlohmann::json& routes, engine::Transform* parent) { BuildRoutes(routes, parent); }

void SetMainSceneParts(std::function<void()> build) {
  (void)g_mainScenePartsReset;
  // Replaces the previous builder, so parts set by an earlier call are no longer built.
  g_mainSceneParts = std::move(build);
}

// Has to run before a scene is loaded, since building one needs the templates and layer names set
// here. The scenes are only recorded; their objects are created when the callback runs at loading.
void RegisterScenes() {
  engine::LayerMask::SetLayerName(kLayerMapCube, "MapCube");
  engine::LayerMask::SetLayerName(kLayerOther, "Other");
  engine::LayerMask::SetLayerName(kLayerTank, "Tank");
  engine::LayerMask::SetLayerName(kLayerEnemy, "Enemy");
  engine::LayerMask::SetLayerName(kLayerCannon, "Cannon");
  // The Has checks keep a builder that is already registered, so a second call does not register
  // these keys again.
  if (!engine::Templates::Has(kBattleUiBuilder)) engine::Templates::Register(kBattleUiBuilder, BuildBattleUi);
  EnemyTemplates::Register();
  BattleDevices::Register();
  if (!engine::Templates::Has(kFlyIconBuilder)) engine::Templates::Register(kFlyIconBuilder, BuildFlyIcon);
  if (!engine::Templates::Has(kGoldBagBuilder)) engine::Templates::Register(kGoldBagBuilder, BuildGoldBag);
  if (!engine::Templates::Has(kSmearBuilder)) engine::Templates::Register(kSmearBuilder, BuildSmear);
  HeroTemplates::Register();
  HudTemplates::Register();
  SynergyHud::Register();
  EffectTemplates::Register();
  FirstBattleScene::Register();
  for (const SceneEntry& entry : kScenes) {
    // The callback runs long after the loop has ended, so it keeps its own copy of the entry.
    engine::SceneManager::AddScene(entry.buildIndex, entry.name, [entry] {
      if (auto d = ReadDescription(entry)) BuildFromDescription(*d);
      // A separate step, not tied to the description: the extra lobby parts are built even when
      // ReadDescription has failed, and they come after everything that the description built.
      if (entry.buildIndex == kLobbyBuildIndex && g_mainSceneParts) g_mainSceneParts();
    });
  }
}

}  // namespace BattleSceneBuilder
