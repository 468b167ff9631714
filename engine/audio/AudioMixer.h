#pragma once
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AudioMixer;

// A bus of a mixer, by path ("Master", "Master/Music").
class AudioMixerGroup {
 public:
  std::string name;  // last part of the path
  std::string path;
  AudioMixer* audioMixer() const { return mixer_; }

 private:
  friend class AudioMixer;
  AudioMixer* mixer_ = nullptr;
};

// Mixer with exposed float parameters in decibels. A parameter may drive the volume of a
// group; a source routed to a group is attenuated by the volumes of that group and the
// groups above it.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  struct Exposed {
    std::string name;
    std::string group;  // group path whose volume it drives; empty: none
    float defaultValue = 0;
  };

  // {"groups": ["Master", "Master/Music"],
  //  "exposed": [{"name": "MasterVolume", "group": "Master", "default": 0}, ...]}
  // Bad entries are logged and skipped.
  static std::shared_ptr<AudioMixer> FromJson(const std::string& name, const nlohmann::json& data);
  static std::shared_ptr<AudioMixer> Create(const std::string& name, const std::vector<std::string>& groups,
                                            const std::vector<Exposed>& exposed);

  const std::string& name() const { return name_; }
  // False (and nothing set) for a name that is not exposed.
  bool SetFloat(const std::string& param, float dB);
  bool GetFloat(const std::string& param, float& dB) const;
  bool ClearFloat(const std::string& param);
  std::vector<std::string> exposedParameters() const;

  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& subPath) const;
  std::shared_ptr<AudioMixerGroup> group(const std::string& path) const;
  // Sum of the driven volumes along the group's path, in dB.
  float AttenuationDb(const AudioMixerGroup& g) const;

  // Mixers loaded so far, by name (the process's mixers; cleared between tests).
  static void Register(const std::shared_ptr<AudioMixer>& mixer);
  static std::shared_ptr<AudioMixer> Find(const std::string& name);

  static float DbToLinear(float dB) { return dB <= -80.0f ? 0.0f : std::pow(10.0f, dB / 20.0f); }

 private:
  std::string name_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::vector<Exposed> exposed_;
  std::map<std::string, float> values_;
};

}  // namespace engine
