#include <gtest/gtest.h>

#include "battle/flow/IdleModeManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"

namespace {

class AudioTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    audio = engine::GameObject::Create("Audio")->AddComponent<AudioControl>();
  }

  // A sound object under the audio object (or elsewhere) playing the clip of its name.
  engine::GameObject* Sound(const std::string& clip, engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create(clip, parent ? parent : audio->transform(), false);
    auto* s = go->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    s->clip.name = clip;
    go->SetActive(true);
    return go;
  }
  static int Plays(const std::string& clip) { return engine::AudioLog::Get().PlayCount(clip); }
  static engine::AudioSource* Src(engine::GameObject* go) { return go->GetComponent<engine::AudioSource>(); }

  AudioControl* audio = nullptr;
};

TEST_F(AudioTest, VoiceLinesRespectTheHeroLockAndTheClipCount) {
  auto* voiceA = Sound("voice_a", nullptr);
  auto* voiceB = Sound("voice_b", nullptr);
  audio->GoAuodioTalk(voiceA, 3);
  EXPECT_EQ(Plays("voice_a"), 1);

  struct Step {
    float at;  // game seconds since the first line
    engine::GameObject* sound;
    int line;
    const char* clip;
    int plays;  // of that clip after the step
  } steps[] = {
      {10, voiceB, 3, "voice_b", 0},   // hero 3 is still locked
      {19, voiceB, 3, "voice_b", 0},
      {21, voiceB, 3, "voice_b", 1},   // lock over after 20 s
      {25, voiceA, 4, "voice_a", 1},   // another hero, same clip: refused until the clearing
      {119, voiceA, 4, "voice_a", 1},
      {125, voiceA, 4, "voice_a", 2},  // the counts were cleared at 120 s
  };
  float now = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.at);
    engine::Engine::Get().StepSeconds(s.at - now);
    now = s.at;
    audio->GoAuodioTalk(s.sound, s.line);
    EXPECT_EQ(Plays(s.clip), s.plays);
  }
}

TEST_F(AudioTest, OneShotsReuseOneCopyAndHonourTheSoundSwitch) {
  auto* shot = Sound("boom", nullptr);
  audio->GoAuodio(shot);
  audio->GoAuodio(shot);
  EXPECT_EQ(audio->audioPool.size(), 1u);
  EXPECT_EQ(Plays("boom"), 2);
  audio->GoAuodio(nullptr);

  audio->click = Sound("click");
  audio->BtnSetAudio(true);
  EXPECT_TRUE(SaveManager::audioStop);
  EXPECT_TRUE(Src(audio->click.get())->mute);
  audio->GoAuodio(shot);
  audio->GoAuodioTalk(shot, 1);
  EXPECT_EQ(Plays("boom"), 2);
  audio->GoGUIAudio("click");  // still restarted, silently
  EXPECT_EQ(Plays("click"), 1);
  audio->BtnSetAudio(false);
  EXPECT_FALSE(Src(audio->click.get())->mute);
}

TEST_F(AudioTest, InterfaceSoundsByNameAndIndex) {
  audio->guiAudios.resize(41);
  audio->guiAudios[4] = Sound("toggle");
  audio->GoGUIAudioFormChild(4);
  audio->GoGUIAudioFormChild(5);   // empty entry
  audio->GoGUIAudioFormChild(41);  // past the end
  audio->GoGUIAudioFormChild(-1);
  EXPECT_EQ(Plays("toggle"), 1);

  audio->GoGUIAudio("click");  // unset: nothing
  audio->placeTank = Sound("place");
  audio->GoGUIAudio("PlaceTank");  // letter case differs
  EXPECT_EQ(Plays("place"), 0);
  audio->GoGUIAudio("placeTank");
  audio->GoGUIAudio("placeTank");
  EXPECT_EQ(Plays("place"), 2);
}

TEST_F(AudioTest, MusicPerScene) {
  audio->musci_lobby = Sound("lobby");
  audio->musci_battle = Sound("battle");
  audio->music_bossComing = Sound("boss");
  audio->musci_victory = Sound("victory");
  audio->GoMusic();  // no idle-mode manager in this scene
  EXPECT_EQ(Plays("lobby"), 0);

  engine::GameObject::Create("Idle")->AddComponent<IdleModeManager>();
  audio->GoMusic();
  EXPECT_TRUE(Src(audio->musci_lobby.get())->isPlaying());
  audio->GoBattleMusic();
  EXPECT_FALSE(Src(audio->musci_lobby.get())->isPlaying());
  EXPECT_FALSE(Src(audio->musci_lobby.get())->enabled());
  EXPECT_TRUE(Src(audio->musci_battle.get())->isPlaying());
  audio->GoBossMusic();
  EXPECT_TRUE(Src(audio->music_bossComing.get())->isPlaying());
  audio->EndBossMusicGoNext();  // nothing else plays: back to the lobby music
  EXPECT_FALSE(Src(audio->music_bossComing.get())->enabled());
  EXPECT_TRUE(Src(audio->musci_lobby.get())->isPlaying());

  audio->GoGUIMusic("musci_victory");
  EXPECT_FALSE(Src(audio->musci_lobby.get())->isPlaying());
  EXPECT_TRUE(Src(audio->musci_lobby.get())->enabled());  // stopped, not disabled
  EXPECT_TRUE(Src(audio->musci_victory.get())->isPlaying());
  audio->MusicMute(true);
  EXPECT_TRUE(Src(audio->musci_victory.get())->mute);
}

TEST_F(AudioTest, VolumeSwitchesSetBothLoadedMixers) {
  auto lobbyMixer = engine::AudioMixer::Create("MyAudioMixer", {"Master", "Master/Music"},
                                               {{"MasterVolume", "Master", 0}, {"MusicVolume", "Master/Music", 0}});
  engine::AudioMixer::Register(lobbyMixer);
  AudioControl::SetMixerVolumeSwitch("MusicVolume", true);  // the login mixer is not loaded: skipped
  float db = 0;
  ASSERT_TRUE(lobbyMixer->GetFloat("MusicVolume", db));
  EXPECT_EQ(db, -80);
  AudioControl::SetMixerVolumeSwitch("MusicVolume", false);
  lobbyMixer->GetFloat("MusicVolume", db);
  EXPECT_EQ(db, 0);
}

}  // namespace

namespace {

// At start in the lobby scene, a player without an opened level hears the new-player music.
TEST_F(AudioTest, StartChoosesNewPlayerOrLobbyMusic) {
  engine::GameObject::Create("Idle")->AddComponent<IdleModeManager>();
  auto* save = engine::GameObject::Create("Save")->AddComponent<SaveManager>();
  for (bool opened : {false, true}) {
    SCOPED_TRACE(opened);
    if (opened) save->dic_levelOpen["0|1"] = 3;
    auto* a = engine::GameObject::Create("Audio2")->AddComponent<AudioControl>();
    a->musci_lobby = Sound(opened ? "lobby2" : "lobby1", a->transform());
    a->musci_newgame = Sound(opened ? "new2" : "new1", a->transform());
    Frames(1);
  }
  EXPECT_EQ(Plays("new1"), 1);
  EXPECT_EQ(Plays("lobby1"), 0);
  EXPECT_EQ(Plays("new2"), 0);
  EXPECT_EQ(Plays("lobby2"), 1);
  EXPECT_NE(AudioControl::me, audio);  // the last one started is the live one
}

}  // namespace
