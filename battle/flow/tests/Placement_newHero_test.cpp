#include "battle/flow/tests/PlacementFixture.h"
#include "engine/core/Time.h"
#include "heroes/UI_ChBag.h"

namespace battle_flow_testing {
namespace {

constexpr int kNewHero = 12;

// A hero granted during play waits in the head bar as a parked unit at once, and
// the free cells' "+" marks are refreshed half a game second later.
TEST_F(PlacementTest, AGrantedNewHeroWaitsInTheHeadBarAndTheMarksFollowHalfASecondLater) {
  engine::GameObject::Create("UI_ChBag")->AddComponent<UI_ChBag>();
  Frames(2);
  gm_->b_roleHeadCanInBattle = false;
  const float start = engine::Time::time();
  UI_ChBag::Action_CreatNewRole(kNewHero);
  ASSERT_TRUE(GameManager::dic_creatHead.contains(kNewHero));
  TankStatus* head = Head(kNewHero);
  ASSERT_TRUE(head->tankAI);
  while (engine::Time::time() - start < 0.45f) {
    EXPECT_FALSE(gm_->b_roleHeadCanInBattle) << "not before half a second";
    Frames(1);
  }
  EXPECT_TRUE(head->tankAI->b_iAmHideTank) << "parked, waiting to be placed";
  Frames(6);
  EXPECT_TRUE(gm_->b_roleHeadCanInBattle);
}

}  // namespace
}  // namespace battle_flow_testing
