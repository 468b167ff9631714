/*
 * Simulates sound as running timers and records plays and stops in AudioLog. A frame hook passes
 * the unscaled frame time to Advance for enabled sources, which moves the clip forward and runs
 * down the one-shots. OnEnable and OnDisable put a source on that list and take it off, while the
 * registry holds every constructed source, enabled or not. Starting a sound needs an active,
 * enabled source, except for PlayClipAtPoint, which uses none.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::vector<AudioSource*>& Registry() {
  // Never destroyed: components still alive when the engine is torn down at
  // exit unregister after other statics are gone.
  static auto* all = new std::vector<AudioSource*>;
  return *all;
}

const bool kRegistered = ProcessState::Register([] {
  AudioLog::Get().Clear();
  AudioListener::volume = 1;
  AudioListener::pause = false;
});

// Enabled sources: the per-frame pass visits only these. Never destroyed,
// like the registry.
EnabledList<AudioSource>& Enabled() {
  static auto* list = new EnabledList<AudioSource>;
  return *list;
}

const int kHook = Engine::Get().AddHook(
    FramePhase::Animation,
    [] {
      // While the listener is paused no source advances, yet isPlaying() keeps its answer, as the
      // sources' own state is untouched.
      if (AudioListener::pause) return;
      float dt = Time::unscaledDeltaTime();
      Enabled().Pass([dt](AudioSource* s) {
        if (s->isActiveAndEnabled()) s->Advance(dt);
      });
    },
    true);
}  // namespace

float AudioListener::volume = 1;
bool AudioListener::pause = false;

AudioSource::AudioSource() {
  // The hook above moves sources on, so the engine's per-component callbacks are not needed.
  receivesFrameCallbacks_ = false;
  Registry().push_back(this);
}
AudioSource::~AudioSource() {
  // Both lists hold plain pointers, so the source must leave them before its memory goes.
  std::erase(Registry(), this);
  Enabled().Remove(this);
}
const std::vector<AudioSource*>& AudioSource::all() { return Registry(); }

float AudioSource::effectiveVolume(float scale) const {
  if (mute) return 0;
  // With volume 0.5, scale 0.5, listener 1 and a group at -20 dB the result is 0.5 * 0.5 * 0.1 =
  // 0.025.
  float v = volume_ * scale * AudioListener::volume;
  if (outputAudioMixerGroup) {
    if (AudioMixer* m = outputAudioMixerGroup->audioMixer())
      v *= AudioMixer::DbToLinear(m->AttenuationDb(*outputAudioMixerGroup));
  }
  return v;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  // Play starts the clip from zero and lifts a pause; one-shots already running go on.
  paused_ = false;
  playing_ = hasClip();
  time_ = 0;
  AudioLog::Get().Record({AudioEvent::Kind::Play, name(), clip.name, effectiveVolume(), loop, Time::frameCount(),
                          Time::unscaledTime()});
}

void AudioSource::PlayOneShot(const AudioClip& c, float scale) {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  if (c.name.empty()) {
    Debug::LogWarning("PlayOneShot was called with a null AudioClip.");
    return;
  }
  // Pitch is applied once, here: a 1 s clip at pitch 2 gets 0.5 s. Advance then subtracts plain
  // time, so later pitch changes do not affect it. A pitch of zero or below counts as 1.
  oneShotsLeft_.push_back(c.length / (pitch > 0 ? pitch : 1));
  AudioLog::Get().Record({AudioEvent::Kind::PlayOneShot, name(), c.name, effectiveVolume(scale), false,
                          Time::frameCount(), Time::unscaledTime()});
}

void AudioSource::Stop() {
  // Taken before the flags are cleared, so that stopping a silent source records nothing. A paused
  // source is checked separately because isPlaying() is false for it.
  bool was = isPlaying() || paused_;
  playing_ = paused_ = false;
  time_ = 0;
  oneShotsLeft_.clear();
  if (was)
    AudioLog::Get().Record({AudioEvent::Kind::Stop, name(), clip.name, 0, loop, Time::frameCount(), Time::unscaledTime()});
}

void AudioSource::Pause() {
  // Takes hold only while the clip plays; one-shots alone cannot be paused. Once paused, Advance
  // holds both.
  if (playing_) paused_ = true;
}
void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShotsLeft_.empty()); }

void AudioSource::Advance(float dt) {
  if (paused_) return;
  // A pitch of zero or below freezes the clip's time, but not the one-shots.
  float d = dt * (pitch > 0 ? pitch : 0);
  for (float& left : oneShotsLeft_) left -= dt;
  std::erase_if(oneShotsLeft_, [](float left) { return left <= 0; });
  if (!playing_) return;
  time_ += d;
  if (time_ >= clip.length) {
    // Keeps the overshoot: a 1 s loop at 3.5 s goes on from 0.5. A clip of length zero ends even
    // when looping, which keeps fmod from a zero divisor.
    if (loop && clip.length > 0)
      time_ = std::fmod(time_, clip.length);
    else {
      playing_ = false;
      time_ = 0;
    }
  }
}

void AudioSource::PlayClipAtPoint(const AudioClip& c, const Vector3&, float volume) {
  AudioLog::Get().Record({AudioEvent::Kind::PlayAtPoint, "One shot audio", c.name, volume * AudioListener::volume, false,
                          Time::frameCount(), Time::unscaledTime()});
}

void AudioSource::OnEnable() {
  Enabled().Add(this);
  // Applies on every enable, not just the first. A clip assigned afterwards does not start by
  // itself.
  if (playOnAwake && hasClip()) Play();
}

void AudioSource::OnDisable() {
  Enabled().Remove(this);
  // Cleared directly instead of through Stop(), so disabling leaves no Stop event in the log.
  playing_ = paused_ = false;
  oneShotsLeft_.clear();
  time_ = 0;
}

AudioLog& AudioLog::Get() {
  static AudioLog log;
  return log;
}

void AudioLog::Record(AudioEvent e) { events_.push_back(std::move(e)); }

int AudioLog::PlayCount(const std::string& clip) const {
  int n = 0;
  // Everything but Stop counts, PlayAtPoint included.
  for (const auto& e : events_)
    if (e.clip == clip && e.kind != AudioEvent::Kind::Stop) ++n;
  return n;
}

}  // namespace engine
