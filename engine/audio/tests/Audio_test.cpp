/*
 * Checks playback timing, the order of logged events and the volume after mixer attenuation. Time
 * moves only through StepSeconds, so the results do not depend on a real clock. ProcessState is
 * reset around each test, which empties the audio log and the mixer map, so event counts start
 * from zero.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { ProcessState::ResetAll(); }
  void TearDown() override { ProcessState::ResetAll(); }
};

TEST_F(AudioTest, PlaysAreRecordedAndEndOnUnscaledTime) {
  auto* go = GameObject::Create("sfx");
  auto* src = go->AddComponent<AudioSource>();
  // Set after AddComponent, so playOnAwake finds no clip on enabling and adds nothing to the
  // events counted below.
  src->clip = {"userSkill0", 1.0f};
  Time::SetTimeScale(0);  // a paused game still plays its sounds
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  Engine::Get().StepSeconds(0.5f);
  EXPECT_TRUE(src->isPlaying());
  // 0.5 + 0.6 = 1.1 s passes the clip's 1 s, so it ends by itself.
  Engine::Get().StepSeconds(0.6f);
  EXPECT_FALSE(src->isPlaying());
  src->PlayOneShot({"coin", 0.2f}, 0.5f);
  EXPECT_TRUE(src->isPlaying());
  src->loop = true;
  src->Play();
  // Three seconds also outlast the 0.2 s one-shot, so only the loop can keep the source playing.
  Engine::Get().StepSeconds(3);
  EXPECT_TRUE(src->isPlaying()) << "looping";
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  const auto& ev = AudioLog::Get().events();
  // Play, PlayOneShot, Play, Stop: the clip's natural end earlier is not recorded.
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[1].kind, AudioEvent::Kind::PlayOneShot);
  EXPECT_FLOAT_EQ(ev[1].volume, 0.5f);
  EXPECT_EQ(ev[3].kind, AudioEvent::Kind::Stop);
  // The Stop event carries the same clip name but must not be counted.
  EXPECT_EQ(AudioLog::Get().PlayCount("userSkill0"), 2);

  src->SetEnabled(false);
  src->Play();
  EXPECT_TRUE(LogSink::Get().Contains("Can not play a disabled audio source"));
  EXPECT_EQ(AudioLog::Get().events().size(), 4u);
}

TEST_F(AudioTest, MixerExposedDecibelsAttenuateRoutedSources) {
  auto mixer = AudioMixer::FromJson("MyAudioMixer", nlohmann::json::parse(R"({
    "groups": ["Master", "Master/Music", "Master/SFX"],
    "exposed": [{"name": "MasterVolume", "group": "Master"}, {"name": "MusicVolume", "group": "Master/Music"},
                {"oops": 1}]})"));
  AudioMixer::Register(mixer);
  EXPECT_EQ(AudioMixer::Find("MyAudioMixer"), mixer);
  auto* music = GameObject::Create("bgm")->AddComponent<AudioSource>();
  // at(0) throws when nothing matches, so a failed search ends the test there.
  music->outputAudioMixerGroup = mixer->FindMatchingGroups("Music").at(0);
  auto* sfx = GameObject::Create("sfx")->AddComponent<AudioSource>();
  sfx->outputAudioMixerGroup = mixer->group("Master/SFX");
  struct Case {
    const char* param;
    float dB;
    bool ok;
    float wantMusic, wantSfx;
  } cases[] = {
      {"MusicVolume", -80, true, 0, 1},
      {"MusicVolume", 0, true, 1, 1},
      {"MasterVolume", -20, true, 0.1f, 0.1f},
      {"Missing", -80, false, 0.1f, 0.1f},
  };
  // The cases share one mixer and build on each other: the second returns music to 0 dB before
  // Master drops to -20, and the last expects the 0.1 left by the third. -80 dB gives exactly 0,
  // and -20 dB gives 10^(-20/20) = 0.1.
  for (const auto& c : cases) {
    EXPECT_EQ(mixer->SetFloat(c.param, c.dB), c.ok) << c.param;
    float got = 0;
    EXPECT_EQ(mixer->GetFloat(c.param, got), c.ok);
    if (c.ok) EXPECT_FLOAT_EQ(got, c.dB);
    EXPECT_NEAR(music->effectiveVolume(), c.wantMusic, 1e-4f) << c.param << " " << c.dB;
    EXPECT_NEAR(sfx->effectiveVolume(), c.wantSfx, 1e-4f) << c.param << " " << c.dB;
  }
  EXPECT_TRUE(LogSink::Get().Contains("exposed parameter without a name skipped"));
  // Mute wins over whatever the mixer still holds.
  music->mute = true;
  EXPECT_FLOAT_EQ(music->effectiveVolume(), 0);
}

}  // namespace
}  // namespace engine
