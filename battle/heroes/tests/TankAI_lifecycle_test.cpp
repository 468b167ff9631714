#include <gtest/gtest.h>

#include "battle/heroes/tests/HeroFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

using heroes_testing::HeroTest;

TEST_F(HeroTest, BuiltHeroMountsAndResetsWithoutEntrance) {
  TankAI* hero = Hero(1);
  ASSERT_NE(hero, nullptr);
  EXPECT_GT(hero->AllHp(), 0);
  Frames(5);
  EXPECT_TRUE(hero->b_animatorInitOver);
  EXPECT_FALSE(hero->firstCreat);
  EXPECT_FALSE(hero->b_jumpInDoing);
  EXPECT_EQ(hero->maHandPoint->childCount(), 1);
  EXPECT_FLOAT_EQ(hero->_hp, hero->AllHp());
}

}  // namespace
