/*
 * Steps the engine in 0.1 s frames and checks how particle timelines and the legacy Animation
 * component start, run out and stop. Settings that matter on enabling are made while the object is
 * inactive, since OnEnable may start playback at once.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override { ProcessState::ResetAll(); }
  void TearDown() override { ProcessState::ResetAll(); }
  static void Seconds(float s) { Engine::Get().StepSeconds(s, 0.1f); }
};

TEST_F(ParticleTest, OneShotPlaysForDurationThenLingers) {
  auto* go = GameObject::Create("fx", nullptr, false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.loop = false;
  ps->main.duration = 1;
  ps->main.startLifetime = 0.5f;
  go->SetActive(true);  // play on awake
  EXPECT_TRUE(ps->isPlaying());
  // Past the 1 s duration but short of 1.5 s, when the last particles end.
  Seconds(1.05f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isStopped()) << "particles still alive";
  Seconds(0.5f);
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  // Play on awake was the first start, the explicit call the second.
  EXPECT_EQ(ps->playCount(), 2);
}

TEST_F(ParticleTest, LoopingChildrenFollowParentAndDeactivationStops) {
  auto* root = GameObject::Create("effect_gold");
  auto* a = root->AddComponent<ParticleSystem>();
  auto* child = GameObject::Create("spark", root->transform());
  auto* b = child->AddComponent<ParticleSystem>();
  a->main.playOnAwake = b->main.playOnAwake = false;
  // Clearing playOnAwake does not halt a system that is already playing, so both are stopped by
  // hand.
  a->Stop();
  b->Stop();
  a->Play();
  EXPECT_TRUE(b->isPlaying());
  // More than two cycles of the default 5 s duration.
  Seconds(12);
  EXPECT_TRUE(a->isPlaying()) << "looping";
  b->main.loop = false;
  // false limits the stop to b, so its parent keeps playing.
  b->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(b->isStopped());
  EXPECT_TRUE(a->isPlaying());
  root->SetActive(false);
  EXPECT_FALSE(a->isPlaying());
  a->main.stopAction = ParticleSystemStopAction::Disable;
  a->main.loop = false;
  a->main.duration = 0.5f;
  // With no lifetime nothing lingers, so the stop action runs as soon as the 0.5 s duration is
  // over.
  a->main.startLifetime = 0;
  root->SetActive(true);
  // Needed because playOnAwake is off, so activating the root starts nothing.
  a->Play(false);
  Seconds(1);
  EXPECT_FALSE(root->activeSelf()) << "stop action disables the object";
}

TEST_F(ParticleTest, LegacyAnimationPlaysClipsByName) {
  auto* go = GameObject::Create("btn", nullptr, false);
  auto* anim = go->AddComponent<Animation>();
  anim->AddClip({"pulse", 1, true, {}});
  anim->AddClip({"pop", 0.5f, false, {}});
  go->SetActive(true);
  EXPECT_TRUE(anim->IsPlaying("pulse")) << "plays its default clip";
  Seconds(3);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_TRUE(anim->Play("pop"));
  EXPECT_FALSE(anim->Play("missing"));
  // Outlasts the 0.5 s clip, which does not loop.
  Seconds(0.6f);
  EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
}  // namespace engine
