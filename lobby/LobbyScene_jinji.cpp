/*
 * Builds the closed panel of the event map under the lobby root: a ring of anchors, scene markers
 * with collider boxes, texts with a log, reward controls and two music sources. BuildJinJiMap adds
 * the UI_JinJiMoWu component first and hands it to three helpers, which create child nodes and
 * store them in its fields. The helpers return nothing, so that component is their shared result.
 * Listeners bound here hold it through a Ref and test it on the press, so an empty Ref makes the
 * press do nothing.
 */
#include "lobby/LobbySceneParts.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "levels/UI_JinJiMoWu.h"
#include "levels/UI_JinJiMoWuPoint.h"
#include "levels/UI_JinJi_SceneType.h"
#include "lobby/LobbySceneKit.h"

namespace LobbySceneBuilder {

using namespace LobbySceneKit;

namespace {

// Anchors stand on a ring around home; the event's "_point" numbers them.
constexpr int kAnchors = 31;
// Distance of the anchors from the centre of pointParent, in its local units. It has to agree with
// the boxes in kAreas, since those are placed to cover stretches of this ring.
constexpr float kRingRadius = 420.0f;
constexpr int kLogLines = 10;
constexpr int kSceneLayer = 13;
constexpr int kNearSize = -12, kFarSize = -24;

// One marker with its box. The position and size belong to the box child, while the marker node
// itself is not moved.
struct Area {
  const char* name;
  int type;  // row of the map description table
  std::vector<int> scenes;
  engine::Vector3 at;
  engine::Vector3 size;
};

// Takes the scene list by value and moves it into the marker, so a braced list is not copied
// again, while BuildArea's const Area keeps its own list and passes a copy.
UI_JinJi_SceneType* SceneMarker(const std::string& name, int type, std::vector<int> scenes, engine::Transform* parent) {
  auto* marker = Node(name, parent)->AddComponent<UI_JinJi_SceneType>();
  marker->_myType = type;
  marker->_dataLines = std::move(scenes);
  return marker;
}

// An area of the map whose box on layer 13 gives the battle scene of a point standing on it.
void BuildArea(const Area& a, engine::Transform* parent) {
  auto* marker = SceneMarker(a.name, a.type, a.scenes, parent);
  auto* box = Node("area", marker->transform());
  // The layer goes on the child that carries the collider, not on the marker. A hit therefore
  // lands on "area", and its parent holds the type and scene list.
  box->layer = kSceneLayer;
  box->transform()->localPosition = a.at;
  box->AddComponent<engine::BoxCollider>()->size = a.size;
}

engine::GameObject* Music(const std::string& name, const std::string& clip, engine::Transform* parent) {
  auto* go = Node(name, parent);
  auto* source = go->AddComponent<engine::AudioSource>();
  // Two looping sources are built for the same map, so neither may start by itself; whoever holds
  // the returned object has to start the one that is wanted.
  source->playOnAwake = false;
  source->loop = true;
  source->clip.name = clip;
  return go;
}

void BuildMapPoints(UI_JinJiMoWu* map, engine::Transform* t) {
  map->LevelPointCach = engine::Templates::Make("jinjiLevelPoint", UI_JinJiMoWuPoint::kPointBuilder);
  map->lineCach = engine::Templates::Make("jinjiLine", UI_JinJiMoWuPoint::kLineBuilder);
  map->homePoint = Node("homePoint", t);
  auto* points = Node("pointParent", t);
  map->pointParent = points;
  for (int i = 0; i < kAnchors; ++i) {
    // Splits the full circle into 31 equal steps, counter-clockwise from the positive x axis.
    // Anchor 0 lands at (420, 0) and anchor 1, about 11.6 degrees on, near (411, 85). The cast
    // keeps the division in floating point.
    const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / kAnchors;
    auto* anchor = Node("point" + std::to_string(i), points->transform());
    anchor->transform()->localPosition = {kRingRadius * std::cos(angle), kRingRadius * std::sin(angle), 0};
  }
  map->obj_isTrigger = Node("obj_isTrigger", t);
  auto* areas = Node("sceneTypes", t);
  // These two markers carry a type and scenes but get no "area" child, so no box on the scene
  // layer ever leads to them.
  map->sctype_shenlin = SceneMarker("sctype_shenlin", 0, {4, 5}, areas->transform());
  map->sctype_shenlinNght = SceneMarker("sctype_shenlinNght", 4, {6, 7}, areas->transform());
  const Area kAreas[] = {
      {"sctype_huoshan", 2, {1, 2}, {300, 300, 0}, {300, 300, 10}},
      {"sctype_zhaoze", 3, {3}, {-300, -300, 0}, {300, 300, 10}},
      {"sctype_xueyuan", 6, {0, 2}, {300, -300, 0}, {300, 300, 10}},
  };
  // With both parents at the same origin, the first box spans 150 to 450 on x and y and takes in
  // anchors 2 to 5. Anchor 6, at x of about 146, falls just outside, so a change of radius or
  // anchor count shifts which points belong to an area.
  for (const Area& a : kAreas) BuildArea(a, areas->transform());
}

void BuildMapTexts(UI_JinJiMoWu* map, engine::Transform* t) {
  map->slider_hp = Widget<engine::Slider>("slider_hp", t);
  map->tx_remainHomeHP = Text("tx_remainHomeHP", t);
  map->tx_enemyRemain = Text("tx_enemyRemain", t);
  map->tx_topTip = Text("tx_topTip", t);
  map->tx_topGetPer = Text("tx_topGetPer", t);
  map->tx_topTile = Text("tx_topTile", Node("topTitle", t, false)->transform());
  auto* grid = Node("rizhiGrid", t);
  map->rizhiGrid = grid;
  // The texts are stored in creation order, so index i of tx_rizhis is the node "tx_rizhi" plus i.
  for (int i = 0; i < kLogLines; ++i) map->tx_rizhis.emplace_back(Text("tx_rizhi" + std::to_string(i), grid->transform()));
  engine::Ref<UI_JinJiMoWu> self(map);
  // std::pair deduces const char* for both names although the literals differ in length, which
  // gives the list one element type. The init-capture copies size, because a structured binding
  // cannot be captured by plain name before C++20.
  for (const auto& [name, size] : {std::pair{"btn_sizeNear", kNearSize}, std::pair{"btn_sizeFar", kFarSize}})
    Widget<engine::Button>(name, t)->onClick.AddListener([self, size = size] {
      if (self) self->BtnSet(size);
    });
}

void BuildMapRewards(UI_JinJiMoWu* map, engine::Transform* t) {
  map->tx_haveTicket = Text("tx_haveTicket", t);
  // The purchase and death-box taps are bound by the screen the first time it shows.
  map->btn_addCount = Widget<engine::Button>("btn_addCount", t);
  // Its tap is set by the end step, once the event has ended.
  map->btn_overRewardBox = Widget<engine::Button>("btn_overRewardBox", t);
  Node("redPoint", map->btn_overRewardBox->transform(), false);
  // Hides the button as a whole. Its red dot has a flag of its own, so showing the button later
  // does not by itself show the dot.
  map->btn_overRewardBox->gameObject()->SetActive(false);
  map->tx_rewardBoxTip = Text("tx_rewardBoxTip", t);
  auto* ranks = Node("showEndRank", t, false);
  map->showEndRank = ranks;
  map->tx_showEndRank1 = Text("tx_showEndRank1", ranks->transform());
  map->tx_showEndRank2 = Text("tx_showEndRank2", ranks->transform());
  map->tx_showEndRank3 = Text("tx_showEndRank3", ranks->transform());
  map->btn_oneMonsterDeadBoxReward = Widget<engine::Button>("btn_oneMonsterDeadBoxReward", t);
  map->btn_oneMonsterDeadBoxReward->gameObject()->SetActive(false);
  map->music_jinji = Music("music_jinji", "bgm_jinji", t);
  map->music_lobby = Music("music_lobby", "bgm_lobby", t);
}

}  // namespace

void BuildJinJiMap(engine::Transform* root) {
  auto* panel = ClosedPanel("UI_JinJiMoWu", root);
  auto* map = panel->AddComponent<UI_JinJiMoWu>();
  engine::Transform* t = panel->transform();
  BuildMapPoints(map, t);
  BuildMapTexts(map, t);
  BuildMapRewards(map, t);
  map->btn_return = CloseButton("btn_return", panel);
  engine::Ref<UI_JinJiMoWu> self(map);
  map->btn_return->onClick.AddListener([self] {
    if (self) self->BtnCloseSet();
  });
}

}  // namespace LobbySceneBuilder
