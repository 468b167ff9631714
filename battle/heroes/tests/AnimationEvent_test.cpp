/*
 * Checks how the animation relay on a hero's or enemy's model finds its unit and which animation
 * events it lets through. Each test builds a unit, runs frames so the relay can look up its owner,
 * then feeds it hand-made events. Results are read from the play counts of the audio log and from
 * the keys of GameManager's effect pool, so no sound or picture is needed.
 */
#include <gtest/gtest.h>

#include "battle/enemies/EnemyAI.h"
#include "battle/heroes/AnimationEvent.h"
#include "battle/heroes/tests/HeroFixture.h"
#include "engine/core/Transform.h"

namespace {

using heroes_testing::HeroTest;

engine::AnimationEvent Event(const std::string& f, const std::string& text = {}) {
  engine::AnimationEvent e;
  e.functionName = f;
  e.stringParameter = text;
  return e;
}

TEST_F(HeroTest, RelayFindsTheUnitTwoLevelsUpAndAHeroWins) {
  TankAI* hero = Hero(1);
  ASSERT_NE(hero, nullptr);
  // Puts both unit kinds on the same object, so the relay has a real choice and the hero has to
  // win it.
  hero->gameObject()->AddComponent<EnemyAI>();
  Frames(2);
  auto* relay = hero->model->GetComponent<AnimationEvent>();
  ASSERT_NE(relay, nullptr);
  EXPECT_TRUE(relay->b_iAmTank);
  EXPECT_FALSE(relay->b_isEnemy);
  EXPECT_EQ(relay->tankAI.get(), hero);

  auto* root = engine::GameObject::Create("lonely");
  // Same depth as a real model, but with no unit two levels up.
  auto* mid = engine::GameObject::Create("mid", root->transform());
  auto* orphan = engine::GameObject::Create("model", mid->transform())->AddComponent<AnimationEvent>();
  Frames(1);
  EXPECT_FALSE(orphan->b_iAmTank || orphan->b_isEnemy);
  orphan->OnAnimationEvent(Event("CallAudio"));  // ignored
}

TEST_F(HeroTest, RelaySoundsStopAfterAResultAndForAWithdrawnHero) {
  TankAI* hero = Hero(1);
  ASSERT_NE(hero, nullptr);
  Frames(2);
  auto* relay = hero->model->GetComponent<AnimationEvent>();
  const std::string clip = hero->waveStartTallk->GetComponent<engine::AudioSource>()->clip.name;
  relay->OnAnimationEvent(Event("CallAudioObj", "waveStartTallk"));
  EXPECT_EQ(Plays(clip), 1);
  hero->b_iAmHideTank = true;
  relay->OnAnimationEvent(Event("CallAudioObj", "waveStartTallk"));
  EXPECT_EQ(Plays(clip), 1);
  // The hero is shown again first, so that the result alone can be what blocks the next sound.
  hero->b_iAmHideTank = false;
  GameManager::_victoryID = 1;
  relay->OnAnimationEvent(Event("CallAudioObj", "waveStartTallk"));
  EXPECT_EQ(Plays(clip), 1);
  // Indexed interface sounds are not held back by the result.
  relay->OnAnimationEvent([] {
    auto e = Event("CallAudio");
    e.intParameter = 3;
    return e;
  }());
  // Parameter 3 picks the fourth entry of the fixture's guiAudios, whose clip is named gui_3.
  EXPECT_EQ(Plays("gui_3"), 1);
}

TEST_F(HeroTest, RelayEffectsAreForHeroesOnTheField) {
  TankAI* hero = Hero(1);
  ASSERT_NE(hero, nullptr);
  Frames(2);
  auto* relay = hero->model->GetComponent<AnimationEvent>();
  // An effect asked for is looked up (and remembered) by its name.
  auto asked = [](const std::string& key) { return GameManager::dic_effectPool.count(key) > 0; };
  // Each step asks for a different effect name, because a key stays in the pool once looked up.
  // The keys tested are lower case and lack the "Effect/" prefix.
  hero->b_iAmHideTank = true;
  relay->OnAnimationEvent(Event("CallEffectObj", "Effect/EF_hidden"));
  EXPECT_FALSE(asked("ef_hidden"));
  hero->b_iAmHideTank = false;
  relay->OnAnimationEvent(Event("CallEffectObj", "Effect/EF_shown"));
  EXPECT_TRUE(asked("ef_shown"));

  auto* enemy = engine::GameObject::Create("enemy");
  enemy->AddComponent<EnemyAI>();
  auto* mid = engine::GameObject::Create("mid", enemy->transform());
  // The relay sits two levels below the enemy, where it does find its unit, so the missing effect
  // comes from the unit being an enemy.
  auto* enemyRelay = engine::GameObject::Create("model", mid->transform())->AddComponent<AnimationEvent>();
  Frames(1);
  ASSERT_TRUE(enemyRelay->b_isEnemy);
  enemyRelay->OnAnimationEvent(Event("CallEffectObj", "Effect/EF_enemy"));
  EXPECT_FALSE(asked("ef_enemy"));
}

}  // namespace
