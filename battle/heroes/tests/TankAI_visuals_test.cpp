/*
 * Checks how a hero looks and sounds, and what the battle hash takes in of it. The fixture
 * supplies the hero; a test then writes its fields directly, calls a method or lets frames pass,
 * and reads the outcome from a material, an effect object, a slider, a play count or the hash. The
 * second group goes through gm_ instead, for effects by name, voice lines and the recalculation of
 * a hero's range.
 */
#include <gtest/gtest.h>

#include "battle/heroes/tests/HeroFixture.h"
#include "battle/hud/TexturesManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace {

using heroes_testing::HeroTest;

// Reads the first renderer only. front() needs a non-empty list, so check meshRenderers before
// calling this.
float Mix(TankAI* hero) { return hero->meshRenderers.front()->material()->GetFloat("_DetailMix"); }

TEST_F(HeroTest, DeadTintUsesTheDeadTextureAndResetClearsIt) {
  auto* textures = engine::GameObject::Create("textures")->AddComponent<TexturesManager>();
  textures->dead = engine::Asset<engine::Texture2D>::Make({"tex_dead", 4, 4});
  textures->buff_Ice = engine::Asset<engine::Texture2D>::Make({"tex_ice", 4, 4});
  TankAI* hero = Hero(1);
  ASSERT_NE(hero, nullptr);
  Frames(5);
  ASSERT_FALSE(hero->meshRenderers.empty());
  hero->DeadColor();
  EXPECT_FLOAT_EQ(Mix(hero), 0.5f);
  EXPECT_EQ(hero->meshRenderers.front()->material()->GetTexture("_DetailMap"), "tex_dead");
  hero->ResetColor();
  EXPECT_FLOAT_EQ(Mix(hero), 0);
  // A hero at 0 hp takes the dead tint even when asked for ice.
  hero->_hp = 0;
  // No frame runs between this start and the check, so the routine has to set the texture before
  // it first suspends.
  hero->StartCoroutine(hero->ChangeColor("ice"));
  EXPECT_EQ(hero->meshRenderers.front()->material()->GetTexture("_DetailMap"), "tex_dead");
  // Only the hp differs from the request above, so it alone decides between the dead tint and ice.
  hero->_hp = 1;
  hero->StartCoroutine(hero->ChangeColor("ice"));
  EXPECT_EQ(hero->meshRenderers.front()->material()->GetTexture("_DetailMap"), "tex_ice");
}

TEST_F(HeroTest, SelfEffectScalesWithTheRangeAndHidesAfterItsLife) {
  TankAI* hero = Hero(1);
  ASSERT_NE(hero, nullptr);
  Frames(5);
  hero->selfEffect = engine::GameObject::Create("selfEffect", hero->transform(), false);
  // 0.5 times the range of 4 gives the scale of 2 expected below.
  hero->_scalePer = 0.5f;
  hero->_radiusSave = 4;
  hero->_selfEffectLife = 0;  // not positive: half a second
  hero->corot_selfEffect = hero->StartCoroutine(hero->SelfEffect());
  EXPECT_TRUE(hero->selfEffect->activeSelf());
  EXPECT_FLOAT_EQ(hero->selfEffect->transform()->localScale.x, 2);
  engine::Time::SetTimeScale(1);
  // At 60 frames a second, 40 frames are about 0.67 s, past the half second the effect lives.
  Frames(40);
  EXPECT_FALSE(hero->selfEffect->activeSelf());
  // With the low-fps flag set, starting the routine again leaves the effect hidden.
  SaveManager::b_fpsIsLow = true;
  hero->StartCoroutine(hero->SelfEffect());
  EXPECT_FALSE(hero->selfEffect->activeSelf());
}

TEST_F(HeroTest, SummonSkillBarShowsItsRemainingLife) {
  TankAI* hero = Hero(1);
  ASSERT_NE(hero, nullptr);
  Frames(5);
  hero->iAmSumon = true;
  hero->_sumonLife = 10;
  engine::Time::SetTimeScale(1);
  Frames(60);  // one second of physics steps
  EXPECT_NEAR(hero->_sumonTime, 1.0f, 0.03f);
  // Compared with _sumonTime itself, so a frame more or less does not matter: about 1 of 10
  // seconds used leaves the bar near 0.9.
  EXPECT_NEAR(hero->zsSlider->value(), 1 - hero->_sumonTime / 10, 1e-5f);
}

TEST_F(HeroTest, WaveLinesPlayByTrigger) {
  TankAI* hero = Hero(1);
  ASSERT_NE(hero, nullptr);
  auto clip = [](engine::GameObject* s) { return s->GetComponent<engine::AudioSource>()->clip.name; };
  hero->CallRoleChat(RoleChatTrigger::AtkStart);
  // This trigger must play neither line, so the two counts are added and compared with zero.
  EXPECT_EQ(Plays(clip(hero->waveStartTallk)) + Plays(clip(hero->waveOverTallk)), 0);
  hero->CallRoleChat(RoleChatTrigger::WaveStart);
  EXPECT_EQ(Plays(clip(hero->waveStartTallk)), 1);
}

TEST_F(HeroTest, PlacedHeroesEnterTheBattleHashInCellOrder) {
  const auto before = battle_testing::HeadlessBattle::StateHash();
  TankAI* a = Hero(1);
  TankAI* b = Hero(0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  const auto placed = battle_testing::HeadlessBattle::StateHash();
  EXPECT_NE(placed, before);
  a->_hp -= 1;
  const auto hurt = battle_testing::HeadlessBattle::StateHash();
  EXPECT_NE(hurt, placed);
  a->_hp += 1;
  // Undoing the change must bring the old hash back: it follows the present state, not the path to
  // it.
  EXPECT_EQ(battle_testing::HeadlessBattle::StateHash(), placed);
  // The same cubes in another order must give another hash.
  std::swap(gm_->mapCubeList[0], gm_->mapCubeList[1]);
  EXPECT_NE(battle_testing::HeadlessBattle::StateHash(), placed);
}

}  // namespace

namespace {

using heroes_testing::HeroTest;

TEST_F(HeroTest, EffectsNamedByTheBattleCodeArePacked) {
  for (const char* name : {"Effect/EF_Sys_Chetui", "Effect/EF_ready_JumpInBattle", "Effect/EF_buff_speedStream",
                           "Effect/EF_buff_ChongNQ", "Effect/EF_buff_tiSheng", "Effect/EF_ready_xuanFengFanJi",
                           "Effect/EF_buff_haveGold", "Effect/EF_buff_isBOSS"}) {
    engine::Ref<engine::GameObject> fx = gm_->InstantiateEffectRe(name, 1, engine::Vector3(), nullptr);
    EXPECT_TRUE(fx) << name;
  }
}

TEST_F(HeroTest, ABuiltHeroSpeaksForTheLengthOfItsLine) {
  TankAI* hero = Hero(1);
  ASSERT_NE(hero, nullptr);
  GameManager::list_CreatOverTanks.push_back(hero);
  SaveManager::audioStop = false;
  gm_->CallTankAudio(hero->chKey);
  ASSERT_TRUE(gm_->TalkSlotTaken()) << "every voice object of the role carries a line";
  // The slot is still taken at 1.5 s and free at 2.5 s, so the line's length has to lie between
  // the two.
  engine::Engine::Get().StepSeconds(1.5f);
  EXPECT_TRUE(gm_->TalkSlotTaken());
  engine::Engine::Get().StepSeconds(1.0f);
  EXPECT_FALSE(gm_->saveTalkSource) << "the slot is free once the line has played";
}

TEST_F(HeroTest, ReassemblyFindsBuiltHeroesByKeyAndSkipsNegativeKeys) {
  TankAI* hero = Hero(1);
  ASSERT_NE(hero, nullptr);
  GameManager::list_CreatOverTanks.push_back(hero);
  const float range = hero->_radiusSave;
  hero->chKey = -1;  // even a hero carrying the key is not touched
  // 999 is a marker: it stays if the key is skipped and gives way to the saved range once the hero
  // is recalculated.
  hero->_radiusSave = 999;
  gm_->TankAttReset(-1, true);
  EXPECT_EQ(hero->_radiusSave, 999);
  hero->chKey = 1;
  gm_->TankAttReset(1, false);
  EXPECT_EQ(hero->_radiusSave, range);
  hero->_radiusSave = 999;
  gm_->AllTankAttReset();
  EXPECT_EQ(hero->_radiusSave, range);
}

}  // namespace
