/*
 * Builds mixers from JSON or plain lists and works out how many decibels apply to a group.
 * FromJson filters the data and hands it to Create, which fills the groups, the exposed parameters
 * and their current values. After that SetFloat and ClearFloat change only the current values,
 * while the exposed list keeps the defaults. Registered mixers sit in one process-wide map until
 * ProcessState is reset.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {
// A static inside a function is built on first use, so the map is ready whatever order the files'
// statics are initialised in.
std::map<std::string, std::shared_ptr<AudioMixer>>& Mixers() {
  static std::map<std::string, std::shared_ptr<AudioMixer>> all;
  return all;
}
const bool kRegistered = ProcessState::Register([] { Mixers().clear(); });
}  // namespace

std::shared_ptr<AudioMixer> AudioMixer::Create(const std::string& name, const std::vector<std::string>& groups,
                                               const std::vector<Exposed>& exposed) {
  auto m = std::make_shared<AudioMixer>();
  m->name_ = name;
  for (const auto& path : groups) {
    // The lookup sees the groups added so far, so the first of two equal paths wins. Parents are
    // not added: "Master/Music" alone does not create "Master".
    if (path.empty() || m->group(path)) continue;
    auto g = std::make_shared<AudioMixerGroup>();
    g->path = path;
    // "Master/Music" gets the name "Music"; a path without a slash is its own name.
    auto slash = path.rfind('/');
    g->name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A plain pointer, as a shared one would form a cycle with groups_. The group does not keep
    // its mixer alive, so the mixer must outlive the use of audioMixer().
    g->mixer_ = m.get();
    m->groups_.push_back(g);
  }
  for (const auto& e : exposed) {
    if (e.name.empty()) continue;
    // Each kept entry goes into both exposed_ and values_; AttenuationDb relies on this, since
    // at() throws for a missing name.
    m->exposed_.push_back(e);
    m->values_[e.name] = e.defaultValue;
  }
  return m;
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const std::string& name, const nlohmann::json& data) {
  std::vector<std::string> groups;
  std::vector<Exposed> exposed;
  if (!data.is_object()) {
    Debug::LogError("AudioMixer '" + name + "': data is not an object");
  } else {
    if (auto g = data.find("groups"); g != data.end() && g->is_array())
      for (const auto& v : *g)
        if (v.is_string()) groups.push_back(v.get<std::string>());
    if (auto ex = data.find("exposed"); ex != data.end() && ex->is_array())
      for (const auto& v : *ex) {
        if (!v.is_object() || !v.contains("name") || !v["name"].is_string()) {
          Debug::LogWarning("AudioMixer '" + name + "': exposed parameter without a name skipped");
          continue;
        }
        Exposed e;
        e.name = v["name"].get<std::string>();
        if (v.contains("group") && v["group"].is_string()) e.group = v["group"].get<std::string>();
        if (v.contains("default") && v["default"].is_number()) e.defaultValue = v["default"].get<float>();
        exposed.push_back(e);
      }
  }
  // Data that is not an object, or lists no group as a string, still gives a mixer with a "Master"
  // group.
  if (groups.empty()) groups.push_back("Master");
  return Create(name, groups, exposed);
}

bool AudioMixer::SetFloat(const std::string& p, float dB) {
  auto it = values_.find(p);
  if (it == values_.end()) return false;
  it->second = dB;
  return true;
}

bool AudioMixer::GetFloat(const std::string& p, float& dB) const {
  auto it = values_.find(p);
  if (it == values_.end()) return false;
  dB = it->second;
  return true;
}

bool AudioMixer::ClearFloat(const std::string& p) {
  for (const auto& e : exposed_)
    if (e.name == p) {
      values_[p] = e.defaultValue;
      return true;
    }
  return false;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
  std::vector<std::string> out;
  for (const auto& e : exposed_) out.push_back(e.name);
  return out;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& sub) const {
  std::vector<std::shared_ptr<AudioMixerGroup>> out;
  // A case-sensitive match anywhere in the path, so "Music" also finds "Master/Music/Boss". An
  // empty string returns all groups.
  for (const auto& g : groups_)
    if (sub.empty() || g->path.find(sub) != std::string::npos) out.push_back(g);
  return out;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::group(const std::string& path) const {
  for (const auto& g : groups_)
    if (g->path == path) return g;
  return nullptr;
}

float AudioMixer::AttenuationDb(const AudioMixerGroup& g) const {
  float sum = 0;
  for (const auto& e : exposed_) {
    if (e.group.empty()) continue;
    // The added slash limits the match to whole path parts: "Master" covers "Master/Music", but
    // "Master/Mus" does not.
    bool onPath = g.path == e.group || g.path.rfind(e.group + "/", 0) == 0;
    // Adding decibels multiplies gains. With Master at -20 and Master/Music at -6, the music group
    // gets -26 and Master/SFX gets -20.
    if (onPath) sum += values_.at(e.name);
  }
  return sum;
}

void AudioMixer::Register(const std::shared_ptr<AudioMixer>& m) {
  // A mixer with the same name replaces the earlier one; null is ignored.
  if (m) Mixers()[m->name()] = m;
}

std::shared_ptr<AudioMixer> AudioMixer::Find(const std::string& name) {
  auto it = Mixers().find(name);
  return it == Mixers().end() ? nullptr : it->second;
}

}  // namespace engine
