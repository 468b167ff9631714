/*
 * Runs one WayWarEvent through its timeline and checks the true object, the block object and the
 * waypoint lock after each stage. Time is stepped with Frames, counting 60 frames to a second plus
 * two spare.
 */
#include "battle/flow/WayWarEvent.h"
#include "battle/flow/tests/FlowFixture.h"

namespace battle_flow_testing {
namespace {

using WayWarEventTest = FlowTest;

TEST_F(WayWarEventTest, LockedRouteOpensAfterTheTrueObjectAndTheBlockDelay) {
  engine::Time::SetTimeScale(1);
  auto* e = engine::GameObject::Create("WayWarEvent")->AddComponent<WayWarEvent>();
  e->openWay = routes_->transform()->GetChild(1)->gameObject()->GetComponent<GetWaypoint>();
  e->_delayTime = 2;
  e->trueObject = engine::GameObject::Create("true");
  e->_trueObjLifeTime = 1;
  e->blockObject = engine::GameObject::Create("block");
  e->_blockDelay = 3;
  Frames(1);
  ASSERT_TRUE(e->openWay);
  EXPECT_TRUE(e->openWay->b_lock);
  EXPECT_FALSE(e->trueObject->activeSelf());
  e->GoWayWarEvent();
  Frames(60 * 2 + 2);
  EXPECT_TRUE(e->trueObject->activeSelf()) << "after its delay";
  Frames(60 * 1 + 2);
  EXPECT_FALSE(e->trueObject->activeSelf()) << "after its life";
  EXPECT_TRUE(e->blockObject->activeSelf());
  // The block delay counts from the true object's appearance: 2 s + 3 s = 5 s, and 122 + 62 + 122
  // = 306 frames is 5.1 s.
  Frames(60 * 2 + 2);
  EXPECT_FALSE(e->blockObject->activeSelf());
  EXPECT_FALSE(e->openWay->b_lock);
}

}  // namespace
}  // namespace battle_flow_testing
