/*
 * Tests when a BattleEventActive volume fires and when it becomes ready for the current route
 * direction. MakeEvent builds a trigger box with the two objects it shows, and Body places a
 * collider of a chosen layer, solid or trigger, at a point. Frames must run after each change,
 * because the component's flags follow only as the engine steps.
 */
#include "battle/flow/BattleEventActive.h"
#include "battle/flow/tests/FlowFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"

namespace battle_flow_testing {
namespace {

class BattleEventActiveTest : public FlowTest {
 protected:
  BattleEventActive* MakeEvent(bool reverse, bool newGame) {
    auto* volume = engine::GameObject::Create("bridgeEvent");
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // The bodies of the first test are placed at the origin, inside this box of 4 units a side, so
    // layer and trigger flag alone decide whether they count.
    box->size = {4, 4, 4};
    auto* e = volume->AddComponent<BattleEventActive>();
    e->IAmReverse = reverse;
    e->IAmNewGame = newGame;
    e->ShowObj = engine::GameObject::Create("bridge");
    e->ShowDGTween = engine::GameObject::Create("bridgeTween");
    e->ShowDGTween->AddComponent<engine::Animator>();
    return e;
  }
  engine::GameObject* Body(int layer, bool trigger, engine::Vector3 at) {
    auto* go = engine::GameObject::Create("body");
    go->layer = layer;
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->isTrigger = trigger;
    return go;
  }
};

TEST_F(BattleEventActiveTest, FirstEnemyBodyShowsTheEffectOnce) {
  BattleEventActive* e = MakeEvent(false, true);
  Frames(1);
  EXPECT_FALSE(e->ShowObj->activeSelf()) << "hidden at scene start";
  Body(13, true, {0, 0, 0});   // a range volume is no body
  Body(12, false, {0, 0, 0});  // nor a hero
  Frames(2);
  EXPECT_FALSE(e->isDoing);
  // Same layer and place as the first ignored body; only the trigger flag differs, which pins the
  // effect to solid enemy colliders.
  Body(13, false, {0, 0, 0});
  Frames(2);
  EXPECT_TRUE(e->isDoing);
  EXPECT_TRUE(e->ShowObj->activeSelf());
  EXPECT_TRUE(e->ShowDGTween->GetComponent<engine::Animator>()->enabled());
}

TEST_F(BattleEventActiveTest, DirectionMatchesTheSceneOnceItIsSet) {
  BattleEventActive* forward = MakeEvent(false, false);
  BattleEventActive* reversed = MakeEvent(true, false);
  Frames(3);
  EXPECT_FALSE(forward->canActive) << "waits while the direction is unset";
  // The two volumes differ only in IAmReverse, so -1 must ready exactly one of them.
  GetWaypointManager::me->_isReverseID = -1;
  Frames(2);
  EXPECT_FALSE(forward->canActive);
  EXPECT_TRUE(reversed->canActive);
  // Without the new-game flag a contact changes nothing.
  Body(13, false, forward->transform()->position());
  Frames(2);
  EXPECT_FALSE(forward->isDoing);
}

}  // namespace
}  // namespace battle_flow_testing
