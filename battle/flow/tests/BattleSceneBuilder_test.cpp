/*
 * Feeds scene descriptions, read from the asset folder or written inline, to BattleSceneBuilder
 * and inspects the objects that result. Most tests build, step a frame so the new components run,
 * and then reach the scene through static pointers, names and the log. Tests of the interface also
 * instantiate the battleui template, which needs the level mode in SaveManager first. Broken
 * descriptions must cost only the bad member, with a log line to show for it. Where one test
 * builds a second scene, ProcessState::ResetAll separates the two.
 */
#include <fstream>
#include <sstream>

#include "battle/flow/MapCube.h"
#include "battle/flow/MapCubeParent.h"
#include "battle/flow/tests/FlowFixture.h"
#include "battle/hud/BattleCameraControl.h"
#include "battle/hud/CameraZoomControl.h"
#include "battle/hud/SkillButton.h"
#include "battle/hud/UI_DotWeenFlyingSet.h"
#include "battle/hud/UI_Victory.h"
#include "engine/core/Transform.h"
#include "lobby/NewGameManager.h"
#include "lobby/UI_Dialogue.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/ScrollManager.h"

namespace battle_flow_testing {
namespace {

class BattleSceneBuilderTest : public engine::testing::EngineTest {
 protected:
  // Reads the whole file into a string before parsing. A file that can't be opened leaves the
  // string empty, and parse then throws, so the test fails here and not later on a half-built
  // scene.
  static nlohmann::json Description(const char* file) {
    std::ifstream in(std::string(VARO_SOURCE_ASSETS) + "/scenes/" + file);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str());
  }
  // A normal battle on scene 2 with the battle interface, one frame on.
  static GameManager* BuildSceneTwoWithItsInterface() {
    // Order matters: the mode is stored before anything is built, the scene comes before the
    // interface, and the frame runs last. The returned pointer can be null, which is why callers
    // assert it before use.
    SaveManager::EnsureHolder()->levelMode = LevelMode::Normal;
    BattleSceneBuilder::RegisterScenes();
    BattleSceneBuilder::BuildFromDescription(Description("scene_2.json"));
    engine::Templates::Instantiate(engine::Templates::Make("battleui", "ui.battleui"));
    Frames(1);
    return GameManager::gameManager;
  }
};

TEST_F(BattleSceneBuilderTest, SceneTwoHasItsRoutesBasesCameraPoolAndSpawner) {
  BattleSceneBuilder::BuildFromDescription(Description("scene_2.json"));
  Frames(1);
  ASSERT_NE(GetWaypointManager::me, nullptr);
  ASSERT_EQ(GetWaypointManager::me->routeList.size(), 2u);
  for (GetWaypoint* r : GetWaypointManager::me->routeList) EXPECT_EQ(r->waypoint.size(), 16u);
  EXPECT_EQ(GetWaypointManager::me->monsterCreatPoint->position(), engine::Vector3(-6, 0, 62));
  EXPECT_EQ(GetWaypointManager::me->_isReverseID, 1);
  ASSERT_NE(SupplyHome::me, nullptr);
  EXPECT_EQ(SupplyHome::me->transform()->position(), engine::Vector3(0, 0, -42));
  ASSERT_NE(Home::me, nullptr);
  EXPECT_NE(EnemyOpen::me, nullptr);
  EXPECT_TRUE(platform::PoolManager::Contains("battlePool"));
  auto* camera = engine::GameObject::Find("Main Camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->GetComponent<engine::Camera>()->fieldOfView, 45.0f);
}

TEST_F(BattleSceneBuilderTest, BattleFieldRouteGroupsAndABrokenDescription) {
  BattleSceneBuilder::BuildFromDescription(Description("battlefield.json"));
  Frames(1);
  ASSERT_TRUE(GetWaypointManager::me->wayPointsPrent_type40300);
  EXPECT_EQ(GetWaypointManager::me->wayPointsPrent_type40300->childCount(), 3);
  EXPECT_EQ(GetWaypointManager::me->wayPointsPrent_type30000->childCount(), 1);
  // Clears the first scene, so the pointers and log lines checked below belong to the second
  // description.
  engine::ProcessState::ResetAll();

  // Members of the wrong kind are skipped: the scene still has its parts.
  BattleSceneBuilder::BuildFromDescription(nlohmann::json::parse(
      R"({"routes": [{"name": 3, "waypoints": [[1, 2], "x", [0, 0, 5]]}, 7], "supplyBase": [1],
          "routeGroups": {"99999": [], "40000": "none"}, "camera": null})"));
  Frames(1);
  // The number 7 is no route object, which leaves one route. Its name is a number, so it falls
  // back to Route_0. Of its waypoints, [1, 2] is too short and "x" is no array; only [0, 0, 5]
  // stays. Log indexes count from zero, so waypoint 1 is the "x".
  ASSERT_EQ(GetWaypointManager::me->routeList.size(), 1u);
  EXPECT_EQ(GetWaypointManager::me->routeList[0]->waypoint.size(), 1u) << "only the one position";
  EXPECT_TRUE(Log().Contains("scene description: waypoint 1 of Route_0 is not a position, skipped"));
  EXPECT_NE(SupplyHome::me, nullptr);
  EXPECT_TRUE(Log().Contains("scene description: unknown route group 99999"));
  EXPECT_TRUE(Log().Contains("scene description: route 1 is not an object, skipped"));
}

// Positions beyond the world (or beyond a float) are skipped with a log line:
// a cell goes, a layout and a base keep their defaults, and the frames go on.
TEST_F(BattleSceneBuilderTest, PositionsOutsideTheWorldAreSkipped) {
  // Two limits are covered. 1e39 is above the largest float, about 3.4e38, while 3e26 and 2e6 fit
  // a float and fail only because they lie outside the world.
  BattleSceneBuilder::BuildFromDescription(nlohmann::json::parse(
      R"({"battleController": true, "supplyBase": {"position": [0, 0, 1e39]},
          "routes": [{"waypoints": [[0, 0, 1], [2e6, 0, 0], [0, 0, 2]]}],
          "cells": [{"name": "far", "position": [0, -3e26, 0]},
                    {"name": "near", "position": [1, 2, 3], "layouts": {"40000": [5, 1, 3e26], "40100": [4, 5, 6]}},
                    {}]})"));
  auto* parent = engine::GameObject::Find("MapCubeParent")->GetComponent<MapCubeParent>();
  // Three cells go in and "far" is dropped. The empty object still makes a cell, so two remain,
  // and "near" is child 0 because the dropped cell takes up no slot.
  ASSERT_EQ(parent->tableMapCubeParent->childCount(), 2) << "the cell beyond the world is skipped";
  const MapCube* near = parent->tableMapCubeParent->GetChild(0)->gameObject()->GetComponent<MapCube>();
  EXPECT_EQ(near->mapeCubeName, "near");
  EXPECT_EQ(near->transform()->localPosition, engine::Vector3(1, 2, 3));
  // One bad coordinate rejects the whole layout: 3e26 in z also discards the valid 5 and 1, while
  // layout 40100 of the same cell is still read.
  EXPECT_EQ(near->pos_40000, engine::Vector3());
  EXPECT_EQ(near->pos_40100, engine::Vector3(4, 5, 6));
  Frames(3);
  EXPECT_EQ(SupplyHome::me->transform()->position(), engine::Vector3());
  ASSERT_EQ(GetWaypointManager::me->routeList.size(), 1u);
  EXPECT_EQ(GetWaypointManager::me->routeList[0]->waypoint.size(), 2u);
  for (const char* line : {"scene description: the position of cell far is not a position within the world, skipped",
                           "scene description: layout 40000 of cell near is not a position within the world, skipped",
                           "scene description: the supply base's position is not a position within the world, skipped",
                           "scene description: waypoint 1 of Route_0 is not a position, skipped"})
    EXPECT_TRUE(Log().Contains(line)) << line;
}

TEST_F(BattleSceneBuilderTest, TheBattleInterfaceCarriesTheFlyIconsAndTheirEndPoints) {
  GameManager* gm = BuildSceneTwoWithItsInterface();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->ts_flyingGold && gm->ts_supplyHomeKuang);
  ASSERT_TRUE(gm->point_GoldEndPoint && gm->point_supplyHomePoint && gm->bloodBox);
  // The icons are appended to bloodBox, so the old child count is the index of the first new one:
  // gold at before, ore at before + 1. The order of the two FlyingAction calls decides which is
  // which.
  const int before = gm->bloodBox->childCount();
  gm->FlyingAction(engine::Vector3(0, 0, -20), 1, "gold");
  gm->FlyingAction(engine::Vector3(0, 0, -20), 1, "kuang");
  ASSERT_EQ(gm->bloodBox->childCount(), before + 2);
  auto* gold = gm->bloodBox->GetChild(before)->GetComponent<UI_DotWeenFlyingSet>();
  auto* ore = gm->bloodBox->GetChild(before + 1)->GetComponent<UI_DotWeenFlyingSet>();
  ASSERT_TRUE(gold && ore);
  // Gold flies to its end point's position as it stands, whereas the ore's end point must first go
  // through WorldToUGUIPosition. Only x and y are compared.
  const engine::Vector3 goldEnd = gm->point_GoldEndPoint->position();
  EXPECT_EQ(gold->targetPos.x, goldEnd.x);
  EXPECT_EQ(gold->targetPos.y, goldEnd.y);
  const engine::Vector2 oreEnd = gm->WorldToUGUIPosition(gm->point_supplyHomePoint->position());
  EXPECT_EQ(ore->targetPos.x, oreEnd.x);
  EXPECT_EQ(ore->targetPos.y, oreEnd.y);

  // Ore wakes for 1 s, flies 2 s and is back in the pool 1 s later; gold first lies 3 s.
  auto* pool = platform::PoolManager::Get("battlePool");
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(pool->IsSpawned(gold->transform()));
  // No frame has run since the spawns, so both icons are timed from here. Ore takes 1 + 2 + 1 = 4
  // s and gold 3 + 1 + 2 + 1 = 7 s. The waits add 0.1 s of slack, and at 4.1 s gold must still be
  // out, which shows that its longer rest is kept.
  const double start = engine::Time::clock().time;
  while (engine::Time::clock().time - start < 4.1) Frames(1);
  EXPECT_TRUE(pool->IsSpawned(gold->transform()));
  EXPECT_FALSE(pool->IsSpawned(ore->transform()));
  while (engine::Time::clock().time - start < 7.1) Frames(1);
  EXPECT_FALSE(pool->IsSpawned(gold->transform()));
}

// The battle controls: the gun and ice buttons, the pause button and panel; the camera's
// swipe, its follower and plane, scene 2's zoom, the ground on "Other", and the flag
// the camera's opening move raises.
TEST_F(BattleSceneBuilderTest, SceneTwoCarriesTheBattleControlsAndItsCameraOpensThem) {
  GameManager* gm = BuildSceneTwoWithItsInterface();
  ASSERT_NE(gm, nullptr);
  // The size is asserted because the fixed indexes below depend on it; the gun comes first, then
  // the ice.
  ASSERT_EQ(gm->skillButtons.size(), 2u);
  EXPECT_EQ(gm->skillButtons[0]->_dataLine, SkillButton::kGunRow);
  EXPECT_EQ(gm->skillButtons[1]->_dataLine, SkillButton::kIceRow);
  engine::Transform* hud = gm->mainCanvas[4]->transform();
  // A slash in a name steps down into a child, so the three panel buttons must sit directly under
  // SettingPanel.
  for (const char* name : {"btn_pause", "SettingPanel/btn_continue", "SettingPanel/btn_restart",
                           "SettingPanel/btn_giveUp", "UI_InfoSkill", "LevelPoints"})
    EXPECT_NE(hud->Find(name), nullptr) << name;
  auto* camera = engine::GameObject::Find("Main Camera");
  ASSERT_NE(camera, nullptr);
  auto* control = camera->GetComponent<BattleCameraControl>();
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(control->otherCamera && control->scencePlanManager && control->canvas_Trend);
  EXPECT_NE(camera->GetComponent<CameraZoomControl>(), nullptr);
  auto* ground = engine::GameObject::Find("ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->layer, engine::LayerMask::NameToLayer("Other"));
  // Checked while the opening move is still running, so the later true proves that the move raised
  // the flag and that it was not set from the start.
  EXPECT_FALSE(gm->cameraStartAniOver);
  Frames(70);
  EXPECT_TRUE(gm->cameraStartAniOver);
}

// The head picker's grid grows by a head's height per shown head and never below its own.
TEST_F(BattleSceneBuilderTest, TheHeadPickerGridTakesAHundredPerShownHead) {
  GameManager* gm = BuildSceneTwoWithItsInterface();
  ASSERT_TRUE(gm && gm->headBoxGrid);
  auto* grid = static_cast<engine::RectTransform*>(gm->headBoxGrid.get());
  // The scroll component sits on the grid object itself. The grid is emptied with DestroyImmediate
  // because the loop waits for childCount to fall, and no frame runs in between to carry out a
  // deferred destroy.
  auto* scroll = grid->gameObject()->GetComponent<ScrollManager>();
  ASSERT_NE(scroll, nullptr);
  while (grid->childCount() > 0) engine::Object::DestroyImmediate(grid->GetChild(0)->gameObject());
  struct Case {
    int heads;
    float height;
  };
  // The height is the larger of 400 and 100 per head: 2 heads would need 200 and stay at 400, 6
  // give 600 and 7 give 700. Heads are only added between cases, so the counts must rise from one
  // case to the next.
  for (const Case c : {Case{2, 400}, Case{6, 600}, Case{7, 700}}) {
    while (grid->childCount() < c.heads) engine::GameObject::Create<engine::RectTransform>("head", grid);
    // Called by hand because the test steps no frame after adding heads.
    scroll->ReSetScollSizeAndGrid();
    EXPECT_EQ(grid->sizeDelta().y, c.height) << c.heads;
  }
}

// The failure panel's way home is hidden in the idle loop, which re-fights in place.
TEST_F(BattleSceneBuilderTest, TheBaseKnowsTheFailurePanelsWayHome) {
  GameManager* gm = BuildSceneTwoWithItsInterface();
  ASSERT_TRUE(gm && Home::me);
  engine::Transform* back = gm->failurePannel->transform()->Find("btn_returnHome");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Home::me->btn_returnHome.get(), back->gameObject());
  // The hiding mode comes first, so the Normal pass also proves that ButtonShow switches the
  // button back on.
  for (const LevelMode mode : {LevelMode::XunHuan, LevelMode::Normal}) {
    SaveManager::me->levelMode = mode;
    Home::me->ButtonShow();
    EXPECT_EQ(back->gameObject()->activeSelf(), mode != LevelMode::XunHuan);
  }
}

TEST_F(BattleSceneBuilderTest, TheVictoryPanelShowsTheServersListAndReturns) {
  SaveManager* s = SaveManager::EnsureHolder();
  s->levelMode = LevelMode::Normal;
  // Only row 1 gets an icon name. The server entry below names item "1", so picking another row
  // would show an empty sprite name.
  std::vector<ItemDataClass> items(3);
  items[1].icon.name = "icon_gold";
  s->dataItemM = Holder<ItemDataClassObject>(items);
  // No scene description is built here; the registered scenes and the interface template are
  // enough for GameManager::gameManager to be set after one frame.
  BattleSceneBuilder::RegisterScenes();
  engine::Templates::Instantiate(engine::Templates::Make("battleui", "ui.battleui"));
  Frames(1);
  GameManager* gm = GameManager::gameManager;
  ASSERT_TRUE(gm && gm->victoryPanel);
  auto* panel = gm->victoryPanel->GetComponent<UI_Victory>();
  ASSERT_TRUE(panel && panel->iconGrid && panel->btn_returnToHome && panel->btn_lookAD);
  ASSERT_EQ(panel->iconGrid->childCount(), UI_Victory::kSlots);
  // The flag and the server's list must be in place before CallMe, which fills the slots from
  // them.
  s->b_levelHavePerItem = true;
  s->serverBackLevelItemArr = nlohmann::ordered_json::parse(R"([{"item": "1", "count": 500}])");
  gm->victoryPanel->SetActive(true);
  panel->CallMe();
  Frames(2);
  ASSERT_TRUE(panel->b_showOver);
  // One server entry fills one slot, so slot 0 is shown and slot 1 hidden. Within a slot, child 1
  // carries the icon and child 2 the count.
  engine::Transform* slot = panel->iconGrid->GetChild(0);
  EXPECT_TRUE(slot->gameObject()->activeSelf());
  EXPECT_FALSE(panel->iconGrid->GetChild(1)->gameObject()->activeSelf());
  EXPECT_EQ(slot->GetChild(1)->gameObject()->GetComponent<engine::Image>()->sprite.name, "icon_gold");
  EXPECT_EQ(slot->GetChild(2)->gameObject()->GetComponent<engine::Text>()->text(), "500");
  EXPECT_FALSE(panel->btn_lookAD->gameObject()->activeSelf()) << "the ad is Challenge's alone";
  panel->btn_returnToHome->onClick.Invoke();
  EXPECT_FALSE(gm->victoryPanel->activeSelf());
}

// The first battles' scripted cells, run flag, sounds and dialogue box come from
// the scene; a name that names no cell is skipped, the rest still stands.
TEST_F(BattleSceneBuilderTest, TheFirstBattlesScriptTakesItsCellsFromTheScene) {
  // No frame is stepped before the checks, so the script must receive its cells during the build
  // itself.
  BattleSceneBuilder::BuildFromDescription(Description("scene_2.json"));
  auto* go = engine::GameObject::Find("NewGameManager");
  ASSERT_NE(go, nullptr);
  auto* script = go->GetComponent<NewGameManager>();
  ASSERT_NE(script, nullptr);
  ASSERT_TRUE(script->targetMapcube);
  EXPECT_EQ(script->targetMapcube->gameObject()->name(), "P=3");
  // Comparing the names as a list checks the order of the table cells as well as their presence.
  std::vector<std::string> tables;
  for (const auto& cube : script->npc_tableMaps) tables.push_back(cube->gameObject()->name());
  EXPECT_EQ(tables, (std::vector<std::string>{"P=1", "P=2", "P=5"}));
  ASSERT_EQ(script->npc_groundMaps.size(), 1u);
  EXPECT_EQ(script->npc_groundMaps[0]->gameObject()->name(), "G=1");
  EXPECT_TRUE(script->b_creatBattleUI_over);
  EXPECT_EQ(go->transform()->Find("AudioOther")->childCount(), 1);
  auto* box = engine::GameObject::Find("ui_Dialogue");
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->GetComponent<UI_Dialogue>()->inLobbyCanOpen) << "the battle's box plays by itself";
  engine::ProcessState::ResetAll();

  BattleSceneBuilder::BuildFromDescription(nlohmann::json::parse(
      R"({"cells": [{"name": "P=1", "position": [0, 0, 0]}],
          "firstBattle": {"targetCell": "P=9", "tableCells": ["P=1", 4, "P=7"], "groundCells": "G=1"}})"));
  // "P=9" matches no cell, so the target stays null. From the table list only "P=1" survives: 4 is
  // no name and "P=7" is unknown. The ground cells are a plain string where a list is expected, so
  // none are taken. The run flag and dialogue box were not described and stay off and absent.
  script = engine::GameObject::Find("NewGameManager")->GetComponent<NewGameManager>();
  EXPECT_FALSE(script->targetMapcube);
  ASSERT_EQ(script->npc_tableMaps.size(), 1u);
  EXPECT_TRUE(script->npc_groundMaps.empty());
  EXPECT_FALSE(script->b_creatBattleUI_over);
  EXPECT_EQ(engine::GameObject::Find("ui_Dialogue"), nullptr);
  for (const char* line : {"scene description: first battle: the target cell names no cell: P=9",
                           "scene description: first battle: a table cell is not a cell name",
                           "scene description: first battle: a table cell names no cell: P=7",
                           "scene description: first battle: a ground cell is not a list of cell names"})
    EXPECT_TRUE(Log().Contains(line)) << line;
  // Without this reset, Find could still return the script object of the description above, and
  // the null check would say nothing about scene 4.
  engine::ProcessState::ResetAll();
  // A battle scene without the member has no script.
  BattleSceneBuilder::BuildFromDescription(Description("scene_4.json"));
  EXPECT_EQ(engine::GameObject::Find("NewGameManager"), nullptr);
}

}  // namespace
}  // namespace battle_flow_testing
