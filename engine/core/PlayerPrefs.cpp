#include "engine/core/PlayerPrefs.h"

#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/io/AtomicFile.h"

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
  bool loaded = false;
  std::string path;
  std::map<std::string, Value> values;
};

Store& S() {
  static Store store;
  return store;
}

void Load(Store& s) {
  s.values.clear();
  s.loaded = true;
  s.path = PlayerPrefs::FilePath();
  auto text = AtomicFile::Read(s.path);
  if (!text) return;
  try {
    auto doc = nlohmann::json::parse(*text);
    for (const auto& [key, v] : doc.at("entries").items()) {
      if (v.contains("i"))
        s.values[key] = v["i"].get<int>();
      else if (v.contains("f"))
        s.values[key] = v["f"].get<float>();
      else if (v.contains("s"))
        s.values[key] = v["s"].get<std::string>();
    }
  } catch (const std::exception& e) {
    s.values.clear();
    Debug::LogError("PlayerPrefs: corrupt file " + s.path + " (" + e.what() + "), starting empty");
  }
}

Store& Loaded() {
  Store& s = S();
  if (!s.loaded || s.path != PlayerPrefs::FilePath()) Load(s);
  return s;
}

template <class T>
T Get(const std::string& key, T fallback) {
  auto& v = Loaded().values;
  auto it = v.find(key);
  if (it == v.end()) return fallback;
  if (auto* p = std::get_if<T>(&it->second)) return *p;
  return fallback;
}

const bool kRegistered = ProcessState::Register([] { S() = Store{}; });

}  // namespace

std::string PlayerPrefs::FilePath() {
  const std::string& dir = Application::persistentDataPath();
  return (dir.empty() ? std::string(".") : dir) + "/prefs.json";
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Loaded().values[key] = value; }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Loaded().values[key] = value; }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Loaded().values[key] = value; }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get<std::string>(key, defaultValue);
}
bool PlayerPrefs::HasKey(const std::string& key) { return Loaded().values.count(key) > 0; }
void PlayerPrefs::DeleteKey(const std::string& key) { Loaded().values.erase(key); }
void PlayerPrefs::DeleteAll() { Loaded().values.clear(); }

void PlayerPrefs::Save() {
  Store& s = Loaded();
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [key, v] : s.values) {
    if (auto* i = std::get_if<int>(&v))
      entries[key] = {{"i", *i}};
    else if (auto* f = std::get_if<float>(&v))
      entries[key] = {{"f", *f}};
    else
      entries[key] = {{"s", std::get<std::string>(v)}};
  }
  nlohmann::json doc = {{"version", 1}, {"entries", entries}};
  AtomicFile::Write(s.path, doc.dump());
}

void PlayerPrefs::Reload() { Load(S()); }

}  // namespace engine
