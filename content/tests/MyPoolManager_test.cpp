/*
 * Drives one pool through handing out, delayed return and immediate return of objects made from a
 * single template. The fixture builds the pool component and the template before a test body runs.
 * The tests then compare object identity, active state and position, and step the engine when a
 * delay has to run out.
 */
#include <gtest/gtest.h>

#include "content/MyPoolManager.h"
#include "content/tests/ContentFixture.h"
#include "engine/assets/Template.h"

namespace content_testing {
namespace {

using Game::Common::MyPoolManager;

class MyPoolManagerTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    pool_ = engine::GameObject::Create("pool")->AddComponent<MyPoolManager>();
    pool_->CreatPool();
    prefab_ = engine::Templates::Make("shell", "test.model");
  }
  MyPoolManager* pool_ = nullptr;
  engine::Asset<engine::Template> prefab_;
};

// The second call moves the object already handed out instead of making another, so a caller that
// holds the first pointer sees its position change.
TEST_F(MyPoolManagerTest, AskingAgainWithoutAReturnHandsOutTheSameObject) {
  engine::GameObject* a = pool_->InstantiatePool(prefab_, 1, 2, 3);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->transform()->localPosition.y, 2);
  engine::GameObject* b = pool_->InstantiatePool(prefab_, 4, 5, 6);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(b->transform()->localPosition.x, 4);
}

TEST_F(MyPoolManagerTest, DelayedReturnCountsPhysicsStepsAndOnlyTheLastIsPending) {
  engine::GameObject* a = pool_->InstantiatePool(prefab_, 0, 0, 0);
  pool_->ReturnPool(a, 0.1f);
  EXPECT_TRUE(pool_->waiTime);
  Frames(4);  // 4 x 0.02 s of physics step
  EXPECT_TRUE(a->activeSelf());
  // Six steps make 0.12 s, past the 0.1 s delay; the first four made 0.08 s, so the object was
  // still active.
  Frames(2);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(pool_->waiTime);
  EXPECT_EQ(pool_->InstantiatePool(prefab_, 0, 0, 0), a);  // from the queue, active again
  EXPECT_TRUE(a->activeSelf());

  // Return at once; a negative delay does nothing; unmarked objects are refused.
  pool_->ReturnPool(a, 0);
  EXPECT_FALSE(a->activeSelf());
  engine::GameObject* b = pool_->InstantiatePool(prefab_, 0, 0, 0);
  EXPECT_EQ(a, b);
  pool_->ReturnPool(b, -1);
  EXPECT_TRUE(b->activeSelf());
  auto* stranger = engine::GameObject::Create("stranger");
  pool_->GoRetrunPool(stranger);
  EXPECT_TRUE(stranger->activeSelf());
  // The log line starts with the object's name and says that it was not marked.
  EXPECT_TRUE(Log().Contains("stranger 没有被标记"));
}

}  // namespace
}  // namespace content_testing
