// The typed save store's file: any text loads, a typed read is the stored
// value exactly (no narrowing), and what loaded is rewritten unchanged. Values
// saved through the store (any float, any bytes) load back exactly.
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "fuzz/FuzzSupport.h"
#include "platform/savestore/SaveStore.h"

namespace {

using nlohmann::json;
using platform::SaveStore;
using Bytes = std::vector<std::uint8_t>;
using IntBoolMap = std::map<int, bool>;
using IntStringMap = std::map<int, std::string>;
using IntIntMap = std::map<int, int>;
using StringIntMap = std::map<std::string, int>;
using Value = std::variant<int, float, bool, std::uint8_t, std::string, std::vector<int>, Bytes, IntBoolMap, IntStringMap,
                           IntIntMap, StringIntMap>;

// Bits are compared, so 0.0 and -0.0 differ, and any two NaNs count as equal whatever their
// payload. A plain == would say the opposite in both cases.
bool SameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

// Floats are kept away from the variant's own ==, under which a NaN would never equal itself. The
// index test comes first because std::get<float>(b) throws when b holds another kind.
bool Same(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (auto* f = std::get_if<float>(&a)) return SameFloat(*f, std::get<float>(b));
  return a == b;
}

// Every kind the key reads as.
std::vector<Value> Look(const std::string& key) {
  std::vector<Value> out;
  // The type of the argument picks the kind that is tried. The calls below keep one fixed order,
  // so two results for the same key can be compared position by position.
  auto take = [&](auto v) {
    if (SaveStore::TryLoad(key, v)) out.emplace_back(v);
  };
  take(int{});
  take(float{});
  take(bool{});
  take(std::uint8_t{});
  take(std::string{});
  take(std::vector<int>{});
  take(Bytes{});
  take(IntBoolMap{});
  take(IntStringMap{});
  take(IntIntMap{});
  take(StringIntMap{});
  return out;
}

bool SameViews(const std::vector<Value>& a, const std::vector<Value>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!Same(a[i], b[i])) return false;
  return true;
}

// Parsed integers of 0 or more are held as unsigned. Read as long long, 18446744073709551615 would
// turn into -1 and could pass, so they are compared as unsigned against hi alone; hi must not be
// negative, and lo must be 0 or less. A float such as 3.0 is refused.
bool WholeIn(const json& j, long long lo, long long hi) {
  return j.is_number_integer() &&
         (j.is_number_unsigned() ? j.get<unsigned long long>() <= static_cast<unsigned long long>(hi)
                                 : j.get<long long>() >= lo && j.get<long long>() <= hi);
}

// A typed read must be the stored value itself.
void CheckExact(const std::string& key, const std::vector<Value>& views, const json& doc) {
  if (views.empty()) return;
  // Each test guards the next: the const operator[] needs an object that has the key. A text that
  // did not parse is not an object, so a key read from it fails here.
  fuzz::Check(doc.is_object() && doc.contains(key) && doc[key].is_object() && doc[key].contains("value"),
              "key '" + key + "' reads without a stored entry");
  const json& stored = doc[key]["value"];
  for (const Value& v : views) {
    // Bool, string and byte values have no branch below and keep ok true; for them only the stored
    // entry's presence is checked.
    bool ok = true;
    // JSON equality compares across number kinds, so 3.0 == 3 holds; WholeIn is what demands a
    // whole number in range.
    if (auto* i = std::get_if<int>(&v)) ok = WholeIn(stored, INT32_MIN, INT32_MAX) && stored == *i;
    if (auto* b = std::get_if<std::uint8_t>(&v)) ok = WholeIn(stored, 0, 255) && stored == *b;
    // A stored number must give the same float after the cast: 0.5 stays 0.5, while 1e300 read as
    // infinity fails on isfinite. An entry that is not a number is not compared.
    if (auto* f = std::get_if<float>(&v))
      ok = !stored.is_number() || (std::isfinite(*f) && static_cast<float>(stored.get<double>()) == *f);
    if (auto* list = std::get_if<std::vector<int>>(&v)) {
      ok = stored.is_array() && stored.size() == list->size();
      for (std::size_t n = 0; ok && n < list->size(); ++n)
        ok = WholeIn(stored[n], INT32_MIN, INT32_MAX) && stored[n] == (*list)[n];
    }
    // Equal sizes plus every map key found means that the file holds no further keys. Stored keys
    // "7" and "07" falling together as 7 would leave one map entry against a stored size of two.
    if (auto* map = std::get_if<IntBoolMap>(&v)) {
      ok = stored.is_object() && stored.size() == map->size();
      for (const auto& [k, on] : *map) ok = ok && stored.contains(std::to_string(k)) && stored[std::to_string(k)] == on;
    }
    if (auto* map = std::get_if<IntStringMap>(&v)) {
      ok = stored.is_object() && stored.size() == map->size();
      for (const auto& [k, t] : *map) ok = ok && stored.contains(std::to_string(k)) && stored[std::to_string(k)] == t;
    }
    if (auto* map = std::get_if<IntIntMap>(&v)) {
      ok = stored.is_object() && stored.size() == map->size();
      for (const auto& [k, n] : *map)
        ok = ok && stored.contains(std::to_string(k)) && WholeIn(stored[std::to_string(k)], INT32_MIN, INT32_MAX) &&
             stored[std::to_string(k)] == n;
    }
    if (auto* map = std::get_if<StringIntMap>(&v)) {
      ok = stored.is_object() && stored.size() == map->size();
      for (const auto& [k, n] : *map) ok = ok && stored.contains(k) && WholeIn(stored[k], INT32_MIN, INT32_MAX) && stored[k] == n;
    }
    fuzz::Check(ok, "key '" + key + "' read as another value than the stored " + stored.dump());
  }
}

void FromFile(const std::string& text) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Reload runs.
  std::ofstream(SaveStore::FilePath(), std::ios::binary) << text;
  SaveStore::Reload();
  const json doc = json::parse(text, nullptr, false);
  std::map<std::string, std::vector<Value>> views;
  for (const auto& k : SaveStore::GetKeys()) {
    views[k] = Look(k);
    CheckExact(k, views[k], doc);
  }
  // A change rewrites the file; the other keys come back as they were.
  const std::string probe = "\x01probe";
  SaveStore::Save(probe, 1);
  SaveStore::DeleteKey(probe);
  SaveStore::Reload();
  for (const auto& [k, v] : views)
    fuzz::Check(SameViews(Look(k), v), "key '" + k + "' changed when the file was rewritten");
}

// Reads the input as a list of calls, each an operation byte, a key up to a NUL and a 32-bit
// number, followed by a text for some operations. The model records what each call should leave
// behind and is compared after one reload.
void FromCalls(fuzz::Input& in) {
  std::map<std::string, Value> model;
  // A key or text that is not UTF-8 goes to the file with replacement
  // characters: such keys (which may then meet others) and texts are not compared.
  auto utf8 = [](const std::string& t) {
    try {
      (void)json(t).dump();
      return true;
    } catch (const json::type_error&) {
      return false;
    }
  };
  bool rawKeys = false;
  auto put = [&](const std::string& key, auto v) {
    SaveStore::Save(key, v);
    rawKeys = rawKeys || !utf8(key);
    bool exact = true;
    // Only a plain string can be inexact here. Its save has still replaced the key's older value,
    // so the model drops the key instead of keeping that value.
    if constexpr (std::is_same_v<decltype(v), std::string>) exact = utf8(v);
    if (exact)
      model[key] = v;
    else
      model.erase(key);
  };
  while (!in.empty()) {
    const std::uint8_t op = in.Byte();
    const std::string key = in.Until('\0');
    const std::uint32_t bits = in.U32();
    switch (op % 12) {
      case 0:
        put(key, static_cast<int>(bits));
        break;
      case 1: {
        float f;
        std::memcpy(&f, &bits, sizeof f);
        put(key, f);
        break;
      }
      case 2:
        put(key, (bits & 1) != 0);
        break;
      case 3:
        put(key, static_cast<std::uint8_t>(bits));
        break;
      case 4:
        put(key, in.Until('\0'));
        break;
      case 5:
        // The mask keeps the negated number within -65535 to 0, as negating the lowest int would
        // overflow.
        put(key, std::vector<int>{static_cast<int>(bits), -static_cast<int>(bits & 0xffff), 7});
        break;
      case 6: {
        const std::string raw = in.Until('\0');
        put(key, Bytes(raw.begin(), raw.end()));
        break;
      }
      case 7:
        // When bits is 2 both entries have the key 2 and the first one stays, so the map is {2:
        // false}. The model gets the same map.
        put(key, IntBoolMap{{static_cast<int>(bits), (bits & 1) != 0}, {2, true}});
        break;
      case 8: {
        const std::string name = in.Until('\0');
        // put looks for bad UTF-8 in plain strings only, so a map with such a text is left out
        // altogether.
        if (utf8(name))
          put(key, IntStringMap{{static_cast<int>(bits), name}, {1, "team"}});
        break;
      }
      case 9:
        put(key, IntIntMap{{static_cast<int>(bits), -static_cast<int>(bits & 0xff)}, {7, 3}});
        break;
      case 10: {
        const std::string name = in.Until('\0');
        if (utf8(name)) put(key, StringIntMap{{name, static_cast<int>(bits)}, {"7=1", 4}});
        break;
      }
      default:
        SaveStore::DeleteKey(key);
        model.erase(key);
    }
  }
  SaveStore::Reload();
  // One raw key ends the comparison for the whole input, since its replaced form may have
  // overwritten a key of the model.
  if (rawKeys) return;
  for (const auto& [k, v] : model) {
    const auto got = Look(k);
    // The value must read as its own kind and no other: a saved int 5 that also loads as a byte or
    // a float makes more than one view and fails.
    fuzz::Check(got.size() == 1 && Same(got[0], v), "key '" + k + "' did not load back as saved");
  }
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  fuzz::WriteSeed(dir, std::string(1, '\0') +
                           R"({"guide":{"type":"int","value":3},"vol":{"type":"float","value":0.5},)"
                           R"("on":{"type":"bool","value":true},"b":{"type":"byte","value":200},)"
                           R"("name":{"type":"string","value":"Tom"},"ids":{"type":"intList","value":[1,2,3]},)"
                           R"("raw":{"type":"bytes","value":"AAEC"},"IsOn":{"type":"intBoolMap","value":{"2":true,"0":false}},)"
                           R"("dic_teamIDName":{"type":"intStringMap","value":{"1":"Ace","2":""}},)"
                           R"("dic_point_scneneType":{"type":"intIntMap","value":{"7":1,"30":2}},)"
                           R"("dic_pointAddType_sceneID":{"type":"stringIntMap","value":{"7=1":11,"30=2":14}}})");
  fuzz::WriteSeed(dir, fuzz::Bytes("\1\0k\0\0\0\0\5\4s\0\0\0\0\0abc\0\6r\0\0\0\0\0\xff\x01\0"));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FileOrCalls(data, size, FromFile, FromCalls);
  return 0;
}
