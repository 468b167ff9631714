#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The sound service of a scene: background music, named and indexed interface sounds,
// one-shots through one reusable copy per sound template, and hero voice lines limited
// per hero line and per clip. Every sound is a scene object carrying an audio source.
class AudioControl : public engine::Component {
 public:
  using Sound = engine::Ref<engine::GameObject>;

  inline static AudioControl* me = nullptr;

  Sound musci_lobby, musci_ready, musci_battle, musci_season, musci_victory, musci_failed, musci_newgame,
      music_bossComing;
  Sound click, placeTank, userSkill0, levelUp, block, hi, jibanAwake, getCoins, chetui, coin_start, coin_end,
      coin_endLittle, coin_once;
  std::vector<Sound> guiAudios;

  // One-shot copies by instance id, and each template's copy id.
  std::map<std::uint64_t, Sound> audioPool;
  std::map<std::uint64_t, std::uint64_t> aduioGetID;

  std::map<std::string, int> dic_talk_count;
  std::map<int, bool> dic_tankLine_talkLock;
  float waitCD = 20;
  float _timrClear = 0;
  float _maxTimrClear = 120;

  void GoGUIAudioFormChild(int _chidCount);
  void GoGUIAudio(const std::string& name);
  void GoAuodio(engine::GameObject* sound);
  void GoAuodioTalk(engine::GameObject* sound, int _tankLine);

  void GoMusic();
  void GoBattleMusic();
  void GoSeasonMusic();
  void GoBossMusic();
  void StopMusic();
  void EndBossMusicGoNext();
  void GoGUIMusic(const std::string& name);
  void MusicMute(bool stop);
  void BtnSetAudio(bool stop);

  // A volume switch of the settings: "MasterVolume" or "MusicVolume" silent (-80 dB) when
  // on, audible (0 dB) when off, on the lobby and the login mixers that are loaded.
  static void SetMixerVolumeSwitch(const std::string& parameter, bool on);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void ResetAudio(engine::GameObject* sound);
  static void StopAudio(engine::GameObject* sound);
  static void ForceStopAudio(engine::GameObject* sound);
  static void MuteAudio(engine::GameObject* sound, bool mute);
  bool TalkIsCD(int _tankLine) const;
  engine::Routine TalkToCDIE(int _tankLine);
  void AddToTalkDic(const std::string& clip);
  void ClearTalkDic();
  void PlayPooled(engine::GameObject* sound);
  Sound* Named(const std::string& name);
};
