#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// Plays clips by name. Nothing is heard: every start and stop is recorded in AudioLog.
// Playback runs on unscaled time (the time scale does not slow sound) times pitch.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  AudioClip clip;  // empty name: none
  bool hasClip() const { return !clip.name.empty(); }
  bool playOnAwake = true;
  bool loop = false;
  bool mute = false;
  float pitch = 1;
  float volume() const { return volume_; }
  void SetVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  void Play();
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();
  // True while the clip or a one-shot plays (paused sources are not playing).
  bool isPlaying() const;
  float time() const { return time_; }
  // Volume after mute, the listener and the mixer group.
  float effectiveVolume(float scale = 1) const;

  static void PlayClipAtPoint(const AudioClip& clip, const Vector3& position, float volume = 1);

  void Advance(float dt);
  static const std::vector<AudioSource*>& all();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float volume_ = 1;
  bool playing_ = false, paused_ = false;
  float time_ = 0;
  std::vector<float> oneShotsLeft_;
};

struct AudioListener {
  static float volume;
  static bool pause;
};

// What played, in order.
struct AudioEvent {
  enum class Kind { Play, PlayOneShot, Stop, PlayAtPoint } kind;
  std::string object;
  std::string clip;
  float volume = 1;  // effective
  bool loop = false;
  int frame = 0;
  float unscaledTime = 0;
};

class AudioLog {
 public:
  static AudioLog& Get();
  const std::vector<AudioEvent>& events() const { return events_; }
  // How many plays (of either kind) of the clip were recorded.
  int PlayCount(const std::string& clip) const;
  void Record(AudioEvent e);
  void Clear() { events_.clear(); }

 private:
  std::vector<AudioEvent> events_;
};

}  // namespace engine
