/*
 * Checks the colour changes and attached effects an enemy shows. The hit flash lives in the albedo
 * colour, while a lasting tint lives in the detail texture and its mix value, so the two can
 * overlap without overwriting each other. The tests set the effect flags by hand because
 * RestColorText() consults them before it removes a tint.
 */
#include <gtest/gtest.h>

#include "battle/enemies/tests/EnemyHitFixture.h"
#include "engine/assets/Template.h"
#include "platform/pool/SpawnPool.h"
#include "state/SaveManager.h"

namespace {

using enemy_testing::EnemyHitTest;

TEST_F(EnemyHitTest, AHitFlashesOverTheTintAndTheTintStays) {
  EnemyAI* e = Enemy(1000);
  e->b_burningStart = true;
  e->ChangeColor("burning");
  EXPECT_EQ(Detail(e), "tint_burning");
  EXPECT_FLOAT_EQ(Mix(e), 0.7f);
  e->SetDamage(10, nullptr, "skill", false);
  EXPECT_EQ(Albedo(e), textures_->hit);
  // The flash lasts more than 0.2 and at most 0.3 seconds.
  Seconds(0.2f);
  EXPECT_EQ(Albedo(e), textures_->hit);
  Seconds(0.1f);
  EXPECT_EQ(Albedo(e), engine::Color::white());
  EXPECT_EQ(Detail(e), "tint_burning");
  EXPECT_FLOAT_EQ(Mix(e), 0.7f);
}

// The latest tint replaces the earlier one: ice at mix 1 over burning at 0.7. Ending the slow does
// not bring the burning texture back; ice stays until no tinting flag is set, and then the mix
// falls to 0.
TEST_F(EnemyHitTest, OneTintAtATimeUntilNoTintingEffectRuns) {
  EnemyAI* e = Enemy(1000);
  e->b_burningStart = true;
  e->ChangeColor("burning");
  e->b_slowStart = true;
  e->ChangeColor("slow");
  EXPECT_EQ(Detail(e), "tint_ice");
  EXPECT_FLOAT_EQ(Mix(e), 1);
  e->b_slowStart = false;
  e->RestColorText();
  EXPECT_EQ(Detail(e), "tint_ice");
  e->b_burningStart = false;
  e->RestColorText();
  EXPECT_EQ(Mix(e), 0);
  EXPECT_FALSE(e->saveColor);
  e->ChangeColor("no such key");
  EXPECT_EQ(Mix(e), 0);
}

// ChangeColor does nothing on a dead unit or on one without an hp bar, so a null bar is a valid
// state for it.
TEST_F(EnemyHitTest, ADeadOrBarlessEnemyNeverChangesColour) {
  EnemyAI* dead = Enemy(1000);
  dead->b_iAmDead = true;
  dead->ChangeColor("hit");
  dead->ChangeColor("ice");
  EXPECT_EQ(Albedo(dead), engine::Color::white());
  EXPECT_EQ(Mix(dead), 0);
  EnemyAI* barless = Enemy(1000);
  barless->hpSlider = nullptr;
  barless->ChangeColor("stun");
  EXPECT_EQ(Mix(barless), 0);
}

TEST_F(EnemyHitTest, AttachedEffectsAreRecordedOnceAndNoneAtLowFrameRate) {
  engine::Templates::Register("test.effect", [](const engine::Template& t, engine::Transform* parent) {
    return engine::GameObject::Create(t.name, parent);
  });
  const auto effect = engine::Templates::Make("fx", "test.effect");
  EnemyAI* e = Enemy(1000);
  // An effect with a parent is kept in effectPool, and DestroyPoolObject has to return it to the
  // pool and empty the list.
  engine::GameObject* go = e->CreatEffect(effect, 99, e->transform());
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->transform()->parent(), e->transform());
  EXPECT_EQ(e->effectPool.size(), 1u);
  e->DestroyPoolObject(false);
  EXPECT_TRUE(e->effectPool.empty());
  EXPECT_FALSE(platform::PoolManager::Get("battlePool")->IsSpawned(go->transform()));

  // With a short duration the effect goes back to the pool by itself, 0.5 seconds later.
  engine::GameObject* timed = e->CreatEffect(effect, 0.5f, nullptr);
  ASSERT_NE(timed, nullptr);
  Seconds(0.6f);
  EXPECT_FALSE(platform::PoolManager::Get("battlePool")->IsSpawned(timed->transform()));

  SaveManager::b_fpsIsLow = true;
  // Callers must expect null, since nothing is created while the frame rate is marked low.
  EXPECT_EQ(e->CreatEffect(effect, 99, nullptr), nullptr);
}

}  // namespace
