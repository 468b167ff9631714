/*
 * Keeps typed values in one JSON object in memory and writes the whole object to disk on each
 * change. The shared State is filled on first use: operations on keys reach it through Loaded,
 * which reads the file again when the save path has changed. Save and TryLoad are generic and
 * leave the per-type work to Kind<T>, which names the type, turns a value into JSON and checks it
 * on the way back. A stored entry carries its type name, so a read as another type is refused
 * instead of converted.
 */
#include "platform/savestore/SaveStore.h"

#include <charconv>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Files.h"
#include "platform/crypto/Crypto.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;
using Bytes = std::vector<std::uint8_t>;

// An ordered JSON object keeps insertion order, which GetKeys relies on. path is where the values
// were read from and where Write puts them.
struct State {
  Json values = Json::object();  // key -> {"type": ..., "value": ...}
  std::string path;
  bool loaded = false;
};

// A function-local static is built on first call, so it can be used during static initialisation
// of other code.
State& S() {
  static State s;
  return s;
}

// Putting back a default State clears loaded, so the next access reads the file again.
const bool kRegistered = engine::ProcessState::Register([] { S() = State{}; });

// Replaces the whole state from disk. loaded is set before the outcome is known, so a missing or
// corrupt file counts as an empty store and is not read again on each access.
void ReadFile(State& s) {
  s = State{};
  s.path = SaveStore::FilePath();
  s.loaded = true;
  auto text = engine::AtomicFile::Read(s.path);
  if (!text) return;
  // With exceptions turned off, a parse error gives a discarded value, which the next check
  // catches.
  auto j = Json::parse(*text, nullptr, false);
  bool ok = !j.is_discarded() && j.is_object();
  // One malformed entry rejects the whole file. TryLoad indexes "type" and "value" without looking
  // for them, so it depends on this check.
  if (ok)
    for (auto& [k, v] : j.items())
      ok = ok && v.is_object() && v.contains("type") && v["type"].is_string() && v.contains("value");
  if (!ok) {
    // The bad file is moved aside before a later Write can replace it. s.path keeps the normal
    // name, so the next save starts a new file there.
    const std::string aside = s.path + ".corrupt";
    std::rename(s.path.c_str(), aside.c_str());
    engine::Debug::LogError("SaveStore: corrupt file " + s.path + ", starting empty (kept as " + aside + ")");
    return;
  }
  s.values = std::move(j);
}

// FilePath is worked out again on each call, so a changed persistent-data folder is noticed here
// and the values of the old folder are dropped.
State& Loaded() {
  State& s = S();
  if (!s.loaded || s.path != SaveStore::FilePath()) ReadFile(s);
  return s;
}

// Writes all values, not just the changed one. If the write fails, the error is logged and the new
// value stays in memory, so a later successful write still includes it.
void Write(State& s) {
  // A text that is not UTF-8 is written with replacement characters rather than
  // making this and every later save throw.
  const std::string text = s.values.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (!engine::AtomicFile::Write(s.path, text)) engine::Debug::LogError("SaveStore: cannot write " + s.path);
}

// Left undefined on purpose: a type without a specialisation below does not compile. In each
// specialisation name is stored in the file, so renaming it makes saved entries unreadable, and
// From leaves out untouched when it returns false.
template <class T>
struct Kind;
template <>
struct Kind<int> {
  static constexpr const char* name = "int";
  static Json To(int v) { return v; }
  static bool From(const Json& j, int& out) {
    // Int gives no value for a number that does not fit: 4294967297 is refused, not cut down to 1.
    auto v = engine::json_number::Int(j);
    if (!v) return false;
    out = *v;
    return true;
  }
};
template <>
struct Kind<float> {
  static constexpr const char* name = "float";
  // JSON numbers cannot be NaN or infinite: those are stored as texts.
  static Json To(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
  }
  static bool From(const Json& j, float& out) {
    // The three texts written by To are recognised before the number conversion, which handles the
    // finite values.
    if (j == "NaN" || j == "Infinity" || j == "-Infinity") {
      out = j == "NaN" ? std::numeric_limits<float>::quiet_NaN()
                       : (j == "Infinity" ? 1.0f : -1.0f) * std::numeric_limits<float>::infinity();
      return true;
    }
    auto v = engine::json_number::Float(j);
    if (!v) return false;
    out = *v;
    return true;
  }
};
template <>
struct Kind<bool> {
  static constexpr const char* name = "bool";
  static Json To(bool v) { return v; }
  static bool From(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  }
};
template <>
struct Kind<std::uint8_t> {
  static constexpr const char* name = "byte";
  static Json To(std::uint8_t v) { return static_cast<int>(v); }
  static bool From(const Json& j, std::uint8_t& out) {
    auto v = engine::json_number::Int(j);
    // Read as an int first so the range can be checked: 256 is refused, where a plain cast would
    // wrap it to 0.
    if (!v || *v < 0 || *v > 255) return false;
    out = static_cast<std::uint8_t>(*v);
    return true;
  }
};
template <>
struct Kind<std::string> {
  static constexpr const char* name = "string";
  static Json To(const std::string& v) { return v; }
  static bool From(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  }
};
template <>
struct Kind<std::vector<int>> {
  static constexpr const char* name = "intList";
  static Json To(const std::vector<int>& v) { return v; }
  static bool From(const Json& j, std::vector<int>& out) {
    if (!j.is_array()) return false;
    // Elements are gathered in a temporary, so one bad element refuses the list and leaves out as
    // it was.
    std::vector<int> tmp;
    for (const auto& e : j) {
      auto v = engine::json_number::Int(e);
      if (!v) return false;
      tmp.push_back(*v);
    }
    out = std::move(tmp);
    return true;
  }
};
// Maps keyed by whole numbers, written with canonical decimal keys ("2", not "02").
bool CanonicalIntKey(const std::string& k, int& key) {
  const auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), key);
  // The whole key must be consumed and must print back the same. "02" parses as 2 but prints as
  // "2", so it is refused; otherwise "2" and "02" would fall on one entry.
  return ec == std::errc() && end == k.data() + k.size() && std::to_string(key) == k;
}
template <>
struct Kind<std::map<int, bool>> {
  static constexpr const char* name = "intBoolMap";
  static Json To(const std::map<int, bool>& v) {
    Json o = Json::object();
    // JSON object keys are texts, so the numbers are printed here and parsed back by
    // CanonicalIntKey in From.
    for (const auto& [k, b] : v) o[std::to_string(k)] = b;
    return o;
  }
  static bool From(const Json& j, std::map<int, bool>& out) {
    if (!j.is_object()) return false;
    std::map<int, bool> tmp;
    for (const auto& [k, b] : j.items()) {
      int key = 0;
      if (!CanonicalIntKey(k, key) || !b.is_boolean()) return false;
      tmp[key] = b.get<bool>();
    }
    out = std::move(tmp);
    return true;
  }
};
template <>
struct Kind<std::map<int, std::string>> {
  static constexpr const char* name = "intStringMap";
  static Json To(const std::map<int, std::string>& v) {
    Json o = Json::object();
    for (const auto& [k, t] : v) o[std::to_string(k)] = t;
    return o;
  }
  static bool From(const Json& j, std::map<int, std::string>& out) {
    if (!j.is_object()) return false;
    std::map<int, std::string> tmp;
    for (const auto& [k, t] : j.items()) {
      int key = 0;
      if (!CanonicalIntKey(k, key) || !t.is_string()) return false;
      tmp[key] = t.get<std::string>();
    }
    out = std::move(tmp);
    return true;
  }
};
template <>
struct Kind<std::map<int, int>> {
  static constexpr const char* name = "intIntMap";
  static Json To(const std::map<int, int>& v) {
    Json o = Json::object();
    for (const auto& [k, n] : v) o[std::to_string(k)] = n;
    return o;
  }
  static bool From(const Json& j, std::map<int, int>& out) {
    if (!j.is_object()) return false;
    std::map<int, int> tmp;
    for (const auto& [k, n] : j.items()) {
      int key = 0;
      const auto value = engine::json_number::Int(n);
      // A bad key or a bad value refuses the whole map, so a caller does not get part of it.
      if (!CanonicalIntKey(k, key) || !value) return false;
      tmp[key] = *value;
    }
    out = std::move(tmp);
    return true;
  }
};
template <>
struct Kind<std::map<std::string, int>> {
  static constexpr const char* name = "stringIntMap";
  static Json To(const std::map<std::string, int>& v) {
    Json o = Json::object();
    // Text keys are stored as they are, and the empty key is allowed too.
    for (const auto& [k, n] : v) o[k] = n;
    return o;
  }
  static bool From(const Json& j, std::map<std::string, int>& out) {
    if (!j.is_object()) return false;
    std::map<std::string, int> tmp;
    for (const auto& [k, n] : j.items()) {
      const auto value = engine::json_number::Int(n);
      if (!value) return false;
      tmp[k] = *value;
    }
    out = std::move(tmp);
    return true;
  }
};
template <>
struct Kind<Bytes> {
  static constexpr const char* name = "bytes";
  // Raw bytes need not be valid UTF-8, so they are stored as Base64 text.
  static Json To(const Bytes& v) { return Crypto::Base64Encode(std::string_view(reinterpret_cast<const char*>(v.data()), v.size())); }
  static bool From(const Json& j, Bytes& out) {
    if (!j.is_string()) return false;
    auto raw = Crypto::Base64Decode(j.get<std::string>());
    if (!raw) return false;
    out.assign(raw->begin(), raw->end());
    return true;
  }
};

}  // namespace

std::string SaveStore::FilePath() { return engine::Files::Combine(engine::Application::persistentDataPath(), "SaveFile.json"); }

// Saving replaces the whole entry with its type, so a key may change type. A key that already
// exists keeps its place in the order.
template <class T>
void SaveStore::Save(const std::string& key, const T& value) {
  State& s = Loaded();
  s.values[key] = Json{{"type", Kind<T>::name}, {"value", Kind<T>::To(value)}};
  Write(s);
}

// Returns false silently for a missing key, and with a warning for another type or a value that
// does not fit. Types must match exactly: a key saved as int is not readable as float.
template <class T>
bool SaveStore::TryLoad(const std::string& key, T& out) {
  State& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return false;
  if ((*it)["type"] != Kind<T>::name) {
    engine::Debug::LogWarning("SaveStore: key " + key + " holds a " + (*it)["type"].dump() + ", not a " + Kind<T>::name);
    return false;
  }
  if (!Kind<T>::From((*it)["value"], out)) {
    engine::Debug::LogWarning("SaveStore: key " + key + " holds " + (*it)["value"].dump() +
                              ", out of range for the " + Kind<T>::name + " type");
    return false;
  }
  return true;
}

// Every failure of TryLoad ends in defaultValue, so a caller who must tell a missing key from a
// stored default should use TryLoad.
template <class T>
T SaveStore::Load(const std::string& key, const T& defaultValue) {
  T out = defaultValue;
  if (!TryLoad(key, out)) return defaultValue;
  return out;
}

bool SaveStore::KeyExists(const std::string& key) { return Loaded().values.contains(key); }

void SaveStore::DeleteKey(const std::string& key) {
  State& s = Loaded();
  // Deleting an absent key does not touch the file.
  if (s.values.erase(key) > 0) Write(s);
}

void SaveStore::DeleteAll() {
  State& s = Loaded();
  s.values = Json::object();
  Write(s);
}

// Re-saving a key leaves it in place; deleting and saving it again moves it to the end.
std::vector<std::string> SaveStore::GetKeys() {
  std::vector<std::string> out;
  for (auto& [k, v] : Loaded().values.items()) out.push_back(k);
  return out;
}

void SaveStore::Reload() { ReadFile(S()); }

// The template bodies live in this .cpp, so other sources can link only against the types
// instantiated here. A new type needs both a Kind specialisation and a line below.
#define VARO_SAVESTORE_TYPE(T)                                             \
  template void SaveStore::Save<T>(const std::string&, const T&);          \
  template T SaveStore::Load<T>(const std::string&, const T&);             \
  template bool SaveStore::TryLoad<T>(const std::string&, T&);
VARO_SAVESTORE_TYPE(int)
VARO_SAVESTORE_TYPE(float)
VARO_SAVESTORE_TYPE(bool)
VARO_SAVESTORE_TYPE(std::uint8_t)
VARO_SAVESTORE_TYPE(std::string)
VARO_SAVESTORE_TYPE(std::vector<int>)
VARO_SAVESTORE_TYPE(Bytes)
using IntBoolMap = std::map<int, bool>;
// The alias is needed because the comma in std::map<int, bool> would split the macro argument in
// two.
VARO_SAVESTORE_TYPE(IntBoolMap)
using IntStringMap = std::map<int, std::string>;
VARO_SAVESTORE_TYPE(IntStringMap)
using IntIntMap = std::map<int, int>;
VARO_SAVESTORE_TYPE(IntIntMap)
using StringIntMap = std::map<std::string, int>;
VARO_SAVESTORE_TYPE(StringIntMap)
#undef VARO_SAVESTORE_TYPE

}  // namespace platform
