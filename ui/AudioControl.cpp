/*
 * Plays a scene's sounds by starting, stopping and muting the audio sources on game objects. Small
 * static helpers act on one source and ignore a missing object or source, so the public methods
 * can pass unset references. Most music methods silence the rival tracks before starting their
 * own, one-shots go through a pool of copies, and voice lines add a lock per line and a count per
 * clip. SaveManager::audioStop blocks new one-shots and voice lines, while BtnSetAudio also sets
 * the mute flag on child sources.
 */
#include "ui/AudioControl.h"

#include "battle/flow/IdleModeManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "state/SaveManager.h"

namespace {
// The static pointer outlives a single instance, so a process reset has to clear it; the constant
// exists to run the registration during static initialisation.
const bool kRegistered = engine::ProcessState::Register([] { AudioControl::me = nullptr; });

engine::AudioSource* SourceOf(engine::GameObject* go) { return go ? go->GetComponent<engine::AudioSource>() : nullptr; }
}  // namespace

void AudioControl::Awake() { me = this; }

void AudioControl::OnDestroy() {
  // Another instance may have taken over the pointer, and destroying the older one must not clear
  // it.
  if (me == this) me = nullptr;
}

void AudioControl::Start() {
  me = this;
  _maxTimrClear = 120;
  if (SaveManager::audioStop) BtnSetAudio(true);
  // False without a SaveManager instance, so that case goes to GoMusic and not to the new-game
  // track.
  const bool noLevelYet = SaveManager::me && SaveManager::me->dic_levelOpen.size() == 0;
  if (IdleModeManager::me && noLevelYet) ResetAudio(musci_newgame.get());
  else GoMusic();
}

void AudioControl::Update() {
  // The timer stands still while no clip is counted, so a period starts with its first clip. With
  // the limit of 120, a clip first played 100 seconds into a period is free again 20 seconds
  // later.
  if (dic_talk_count.empty()) return;
  _timrClear += engine::Time::deltaTime();
  if (_timrClear >= _maxTimrClear) {
    _timrClear = 0;
    ClearTalkDic();
  }
}

// ---- one sound ----

void AudioControl::ResetAudio(engine::GameObject* sound) {
  engine::AudioSource* s = SourceOf(sound);
  if (!s) return;
  if (s->isPlaying()) s->Stop();
  // Undoes ForceStopAudio, which leaves the source disabled.
  if (!s->enabled()) s->SetEnabled(true);
  s->Play();
}

void AudioControl::StopAudio(engine::GameObject* sound) {
  if (engine::AudioSource* s = SourceOf(sound); s && s->isPlaying()) s->Stop();
}

void AudioControl::ForceStopAudio(engine::GameObject* sound) {
  if (engine::AudioSource* s = SourceOf(sound)) {
    s->Stop();
    s->SetEnabled(false);
  }
}

void AudioControl::MuteAudio(engine::GameObject* sound, bool mute) {
  if (engine::AudioSource* s = SourceOf(sound)) s->mute = mute;
}

// ---- interface sounds ----

void AudioControl::GoGUIAudioFormChild(int _chidCount) {
  if (_chidCount < 0 || _chidCount >= static_cast<int>(guiAudios.size())) return;
  if (auto& s = guiAudios[static_cast<std::size_t>(_chidCount)]) ResetAudio(s.get());
}

AudioControl::Sound* AudioControl::Named(const std::string& name) {
  // The table maps names to members, not to objects, so one static copy serves every instance; an
  // unknown name yields null.
  static const std::pair<const char*, Sound AudioControl::*> kNames[] = {
      {"click", &AudioControl::click},           {"placeTank", &AudioControl::placeTank},
      {"userSkill0", &AudioControl::userSkill0}, {"levelUp", &AudioControl::levelUp},
      {"block", &AudioControl::block},           {"hi", &AudioControl::hi},
      {"jibanAwake", &AudioControl::jibanAwake}, {"getCoins", &AudioControl::getCoins},
      {"chetui", &AudioControl::chetui},         {"coin_start", &AudioControl::coin_start},
      {"coin_end", &AudioControl::coin_end},     {"coin_endLittle", &AudioControl::coin_endLittle},
      {"coin_once", &AudioControl::coin_once},
  };
  for (const auto& [n, member] : kNames)
    if (name == n) return &(this->*member);
  return nullptr;
}

void AudioControl::GoGUIAudio(const std::string& name) {
  if (Sound* s = Named(name); s && *s) ResetAudio(s->get());
}

// ---- one-shots and voice lines ----

void AudioControl::PlayPooled(engine::GameObject* sound) {
  // The sound must not be null; both callers check that. One map leads from the template's id to
  // its copy's id, the other from there to the copy. If either lookup misses, or the copy's
  // reference is empty, a new copy is made and its id replaces the old one.
  const std::uint64_t key = sound->GetInstanceID();
  if (auto it = aduioGetID.find(key); it != aduioGetID.end()) {
    if (auto copy = audioPool.find(it->second); copy != audioPool.end() && copy->second) {
      ResetAudio(copy->second.get());
      return;
    }
  }
  // One copy per template, at the scene's root, so a second request restarts it.
  auto* go = engine::GameObject::Create(sound->name() + "(Clone)");
  // The settings are taken once, so later changes to the template do not reach an existing copy.
  if (engine::AudioSource* from = SourceOf(sound)) {
    auto* to = go->AddComponent<engine::AudioSource>();
    to->playOnAwake = false;
    to->clip = from->clip;
    to->loop = from->loop;
    to->mute = from->mute;
    to->pitch = from->pitch;
    to->SetVolume(from->volume());
    to->outputAudioMixerGroup = from->outputAudioMixerGroup;
  }
  ResetAudio(go);
  audioPool[go->GetInstanceID()] = go;
  aduioGetID[key] = go->GetInstanceID();
}

void AudioControl::GoAuodio(engine::GameObject* sound) {
  if (!sound || SaveManager::audioStop) return;
  PlayPooled(sound);
}

bool AudioControl::TalkIsCD(int _tankLine) const {
  // A lookup with find adds no entry for a line not seen yet, which counts as unlocked.
  auto it = dic_tankLine_talkLock.find(_tankLine);
  return it != dic_tankLine_talkLock.end() && it->second;
}

void AudioControl::GoAuodioTalk(engine::GameObject* sound, int _tankLine) {
  if (!sound || SaveManager::audioStop || TalkIsCD(_tankLine)) return;
  const std::string clip = sound->name();
  if (auto it = dic_talk_count.find(clip); it != dic_talk_count.end() && it->second > 0) return;
  PlayPooled(sound);
  StartCoroutine(TalkToCDIE(_tankLine));
  AddToTalkDic(clip);
}

engine::Routine AudioControl::TalkToCDIE(int _tankLine) {
  dic_tankLine_talkLock[_tankLine] = true;
  co_await engine::WaitForSeconds(waitCD);
  dic_tankLine_talkLock[_tankLine] = false;
}

void AudioControl::AddToTalkDic(const std::string& clip) { ++dic_talk_count[clip]; }

void AudioControl::ClearTalkDic() { dic_talk_count.clear(); }

// ---- music ----

void AudioControl::StopMusic() {
  // musci_ready, musci_victory and musci_failed are not in this list; GoGUIMusic starts and stops
  // those.
  for (auto* s : {&musci_lobby, &musci_battle, &musci_season, &music_bossComing, &musci_newgame})
    ForceStopAudio(s->get());
}

void AudioControl::GoMusic() {
  // Returning before StopMusic leaves the current track running when there is no idle mode
  // manager.
  if (!IdleModeManager::me) return;
  StopMusic();
  ResetAudio(musci_lobby.get());
}

void AudioControl::GoBattleMusic() {
  StopMusic();
  ResetAudio(musci_battle.get());
}

void AudioControl::GoSeasonMusic() {
  StopMusic();
  ResetAudio(musci_season.get());
}

void AudioControl::GoBossMusic() {
  StopMusic();
  ResetAudio(music_bossComing.get());
}

void AudioControl::EndBossMusicGoNext() {
  ForceStopAudio(music_bossComing.get());
  auto playing = [](const Sound& s) {
    engine::AudioSource* a = SourceOf(s.get());
    return a && a->isPlaying();
  };
  // GoBossMusic stopped both of these tracks, so the lobby track returns unless one of them was
  // started in the meantime.
  if (!playing(musci_lobby) && !playing(musci_battle)) GoMusic();
}

void AudioControl::GoGUIMusic(const std::string& name) {
  const std::pair<const char*, Sound*> screens[] = {{"musci_lobby", &musci_lobby},
                                                    {"musci_ready", &musci_ready},
                                                    {"musci_battle", &musci_battle},
                                                    {"musci_victory", &musci_victory},
                                                    {"musci_failed", &musci_failed}};
  // Stopping comes before the name search, so an unknown name leaves all five tracks stopped.
  for (const auto& [n, s] : screens) StopAudio(s->get());
  for (const auto& [n, s] : screens)
    if (name == n && *s) ResetAudio(s->get());
}

void AudioControl::MusicMute(bool stop) {
  for (auto* s : {&musci_lobby, &musci_ready, &musci_battle, &musci_victory, &musci_failed}) MuteAudio(s->get(), stop);
}

void AudioControl::BtnSetAudio(bool stop) {
  // This also overwrites a mute that MusicMute set on the sources it reaches.
  for (engine::AudioSource* s : gameObject()->GetComponentsInChildren<engine::AudioSource>(false)) s->mute = stop;
  SaveManager::audioStop = stop;
}

void AudioControl::SetMixerVolumeSwitch(const std::string& parameter, bool on) {
  for (const char* name : {"MyAudioMixer", "LoginAudioMixer"})
    if (auto mixer = engine::AudioMixer::Find(name)) mixer->SetFloat(parameter, on ? -80.0f : 0.0f);
}
