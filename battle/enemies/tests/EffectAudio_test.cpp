/*
 * Plays an effect's clip through EffectAudio and counts the plays in the audio log, first with
 * sound on and then with all audio stopped.
 */
#include <gtest/gtest.h>

#include "battle/enemies/EffectAudio.h"
#include "battle/enemies/tests/SkillFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"

namespace {

using enemy_skill_testing::SkillTest;

TEST_F(SkillTest, AnEffectsSoundPlaysThroughTheAudioManagerUnlessAllAudioIsOff) {
  engine::GameObject::Create("Audio")->AddComponent<AudioControl>();
  auto* effect = engine::GameObject::Create("ef_blast");
  auto* source = effect->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->clip.name = "blast_clip";
  auto* sound = effect->AddComponent<EffectAudio>();
  Steps(1);
  // The log is cumulative, so later counts are compared with this one.
  const int before = engine::AudioLog::Get().PlayCount("blast_clip");
  sound->GoAudio();
  sound->GoAudio();
  EXPECT_EQ(engine::AudioLog::Get().PlayCount("blast_clip"), before + 2) << "one copy, restarted";
  SaveManager::audioStop = true;
  sound->GoAudio();
  EXPECT_EQ(engine::AudioLog::Get().PlayCount("blast_clip"), before + 2);
  // The flag is static and would silence later tests if left set.
  SaveManager::audioStop = false;
}

}  // namespace
