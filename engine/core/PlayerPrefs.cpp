/*
 * Keeps typed settings in memory and stores them as one JSON file. Each access goes through
 * Loaded, which reads the file on first use or when its path changes. Setters and deletes change
 * memory only; Save writes everything out. Every value is wrapped in an object whose member name
 * tells its type, so int, float and text survive the round trip.
 */
#include "engine/core/PlayerPrefs.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/JsonNumbers.h"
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

// Texts go into the file byte for byte: valid UTF-8 as JSON text, anything
// else as hex under a member of its own (JSON text cannot hold it).
bool IsUtf8(const std::string& text) {
  // Building the JSON string checks nothing; it is dump that throws type_error on invalid UTF-8.
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

// Two lowercase digits per byte, high half first: byte 195 becomes "c3".
std::string ToHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::optional<std::string> FromHex(const nlohmann::json& j) {
  if (!j.is_string()) return std::nullopt;
  const std::string& hex = j.get_ref<const std::string&>();
  // An odd length cannot be whole bytes.
  if (hex.size() % 2) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    // Only lowercase is accepted, matching what ToHex writes.
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // Reverses ToHex: "c3" gives 12 * 16 + 3 = 195.
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

// JSON numbers cannot be NaN or infinite: those floats are stored as texts.
nlohmann::json FloatToJson(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  return f;
}

std::optional<float> FloatFromJson(const nlohmann::json& j) {
  if (j.is_string()) {
    const std::string& t = j.get_ref<const std::string&>();
    if (t == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (t == "Infinity") return std::numeric_limits<float>::infinity();
    if (t == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  return json_number::Float(j);
}

std::optional<Value> ValueFromJson(const nlohmann::json& v) {
  if (!v.is_object()) return std::nullopt;
  // The first member found decides: an "i" that is no valid int rejects the entry, even if an "f"
  // stands beside it.
  if (auto it = v.find("i"); it != v.end()) {
    if (auto i = json_number::Int(*it)) return Value(*i);
    return std::nullopt;
  }
  if (auto it = v.find("f"); it != v.end()) {
    if (auto f = FloatFromJson(*it)) return Value(*f);
    return std::nullopt;
  }
  if (auto it = v.find("s"); it != v.end()) {
    if (it->is_string()) return Value(it->get<std::string>());
    return std::nullopt;
  }
  if (auto it = v.find("sx"); it != v.end()) {
    if (auto text = FromHex(*it)) return Value(*text);
    return std::nullopt;
  }
  return std::nullopt;
}

nlohmann::json ValueToJson(const Value& v) {
  if (auto* i = std::get_if<int>(&v)) return {{"i", *i}};
  if (auto* f = std::get_if<float>(&v)) return {{"f", FloatToJson(*f)}};
  const std::string& text = std::get<std::string>(v);
  if (IsUtf8(text)) return {{"s", text}};
  return {{"sx", ToHex(text)}};
}

void Load(Store& s) {
  s.values.clear();
  // Set before reading, so a missing or corrupt file counts as loaded and empty instead of being
  // read again on each access.
  s.loaded = true;
  s.path = PlayerPrefs::FilePath();
  auto text = AtomicFile::Read(s.path);
  if (!text) return;
  // With exceptions off, a syntax error yields a discarded value, which the check below catches.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  auto entries = doc.is_object() ? doc.find("entries") : doc.end();
  if (doc.is_discarded() || !doc.is_object() || entries == doc.end() || !entries->is_object()) {
    Debug::LogError("PlayerPrefs: corrupt file " + s.path + ", starting empty");
    return;
  }
  // One bad entry is dropped on its own; the rest of the file still counts.
  auto keep = [&](const std::string& key, const nlohmann::json& v) {
    if (auto value = ValueFromJson(v))
      s.values[key] = std::move(*value);
    else
      Debug::LogError("PlayerPrefs: skipping the unreadable entry " + key + " in " + s.path + ": " + v.dump());
  };
  for (const auto& [key, v] : entries->items()) keep(key, v);
  if (auto raw = doc.find("rawKeyEntries"); raw != doc.end() && raw->is_array()) {
    for (const auto& e : *raw) {
      // A raw entry is a normal value object with its key in hex under "kx", so keep can read it
      // unchanged.
      auto key = e.is_object() && e.contains("kx") ? FromHex(e["kx"]) : std::nullopt;
      if (key)
        keep(*key, e);
      else
        Debug::LogError("PlayerPrefs: skipping an entry without a readable key in " + s.path);
    }
  }
}

Store& Loaded() {
  Store& s = S();
  // A changed path means another file: its values replace those in memory, and unsaved changes are
  // lost.
  if (!s.loaded || s.path != PlayerPrefs::FilePath()) Load(s);
  return s;
}

template <class T>
T Get(const std::string& key, T fallback) {
  auto& v = Loaded().values;
  auto it = v.find(key);
  if (it == v.end()) return fallback;
  // Types are not converted: GetInt on a key holding the float 2.0 returns the fallback.
  if (auto* p = std::get_if<T>(&it->second)) return *p;
  return fallback;
}

// Runs during static initialization. The registered callback resets the store to unloaded, so the
// next access reads the file again.
const bool kRegistered = ProcessState::Register([] { S() = Store{}; });

}  // namespace

std::string PlayerPrefs::FilePath() {
  const std::string& dir = Application::persistentDataPath();
  // Without a data directory the file lies in the working directory, as ./prefs.json.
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
  // Goes through Loaded, so saving before any other access first reads the file rather than
  // overwriting it with an empty store.
  Store& s = Loaded();
  nlohmann::json entries = nlohmann::json::object();
  nlohmann::json rawKeyEntries = nlohmann::json::array();
  for (const auto& [key, v] : s.values) {
    nlohmann::json value = ValueToJson(v);
    if (IsUtf8(key)) {
      entries[key] = std::move(value);
    } else {
      // Adds the key to the value's own object: the int 5 under the single byte 255 becomes
      // {"i":5,"kx":"ff"}.
      value["kx"] = ToHex(key);
      rawKeyEntries.push_back(std::move(value));
    }
  }
  nlohmann::json doc = {{"version", 1}, {"entries", entries}};
  if (!rawKeyEntries.empty()) doc["rawKeyEntries"] = std::move(rawKeyEntries);
  // A failed write is only logged; the values stay in memory and a later Save can try again.
  if (!AtomicFile::Write(s.path, doc.dump())) Debug::LogError("PlayerPrefs: cannot write " + s.path);
}

// Reads the file even if already loaded, discarding changes not yet saved.
void PlayerPrefs::Reload() { Load(S()); }

}  // namespace engine
