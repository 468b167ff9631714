#include <fstream>
#include <sstream>

#include "battle/flow/tests/FlowFixture.h"
#include "engine/render/Camera.h"

namespace battle_flow_testing {
namespace {

class BattleSceneBuilderTest : public engine::testing::EngineTest {
 protected:
  static nlohmann::json Description(const char* file) {
    std::ifstream in(std::string(VARO_SOURCE_ASSETS) + "/scenes/" + file);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str());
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
  engine::ProcessState::ResetAll();

  // Members of the wrong kind are skipped: the scene still has its parts.
  BattleSceneBuilder::BuildFromDescription(nlohmann::json::parse(
      R"({"routes": [{"name": 3, "waypoints": [[1, 2], "x", [0, 0, 5]]}, 7], "supplyBase": [1],
          "routeGroups": {"99999": [], "40000": "none"}, "camera": null})"));
  Frames(1);
  ASSERT_EQ(GetWaypointManager::me->routeList.size(), 1u);
  EXPECT_EQ(GetWaypointManager::me->routeList[0]->waypoint.size(), 1u) << "only the one position";
  EXPECT_TRUE(Log().Contains("scene description: waypoint 1 of Route_0 is not a position, skipped"));
  EXPECT_NE(SupplyHome::me, nullptr);
  EXPECT_TRUE(Log().Contains("scene description: unknown route group 99999"));
  EXPECT_TRUE(Log().Contains("scene description: route 1 is not an object, skipped"));
}

}  // namespace
}  // namespace battle_flow_testing
