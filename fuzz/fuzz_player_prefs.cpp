// The preference file: any text loads (a bad entry costs only itself), an int
// read is the stored integer exactly, and what loaded saves and loads again
// unchanged. Values set through the store (any float, any bytes) save and load
// back exactly.
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/NumberText.h"

namespace {

using engine::PlayerPrefs;
using nlohmann::json;

// Any two NaNs count as equal, whatever their bits; all else is compared bit by bit, so 0.0 and
// -0.0 differ.
bool SameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

// What the store answers for a key, by kind.
struct View {
  // An empty optional below means that the key does not read as that kind.
  bool has = false;
  std::optional<int> i;
  std::optional<float> f;
  std::optional<std::string> s;
  bool operator==(const View& o) const {
    // The floats go through SameFloat because a plain optional comparison would make a view
    // holding NaN unequal to itself.
    return has == o.has && i == o.i && s == o.s && f.has_value() == o.f.has_value() && (!f || SameFloat(*f, *o.f));
  }
};

View Look(const std::string& key) {
  View v;
  v.has = PlayerPrefs::HasKey(key);
  // Each kind is read with two different defaults. A stored 7 gives 7 both times and is kept; a
  // key without an int gives 0 and then 1, so i stays empty.
  if (PlayerPrefs::GetInt(key, 0) == PlayerPrefs::GetInt(key, 1)) v.i = PlayerPrefs::GetInt(key, 0);
  if (float a = PlayerPrefs::GetFloat(key, 0.0f); SameFloat(a, PlayerPrefs::GetFloat(key, 1.0f))) v.f = a;
  if (auto a = PlayerPrefs::GetString(key, ""); a == PlayerPrefs::GetString(key, "x")) v.s = a;
  return v;
}

void Keys(const json& j, std::vector<std::string>& out) {
  // The limit is tested on entry only, so an object already being walked still adds all of its own
  // keys past 64. Keys at every depth are gathered, including ones that are not preferences.
  if (out.size() >= 64) return;
  if (j.is_object())
    for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key()), Keys(it.value(), out);
  else if (j.is_array())
    for (const auto& e : j) Keys(e, out);
}

void FromFile(const std::string& text) {
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // Reload runs.
  std::ofstream(PlayerPrefs::FilePath(), std::ios::binary) << text;
  PlayerPrefs::Reload();
  const json doc = json::parse(text, nullptr, false);
  std::vector<std::string> keys;
  if (!doc.is_discarded()) Keys(doc, keys);
  std::map<std::string, View> views;
  for (const auto& k : keys) {
    const View v = Look(k);
    views[k] = v;
    if (!v.i) continue;
    // Stays null unless "entries" holds the key, so an int read for a name found elsewhere in the
    // document fails the check.
    const json* stored = nullptr;
    if (doc.is_object() && doc.contains("entries") && doc["entries"].is_object() && doc["entries"].contains(k))
      stored = &doc["entries"][k];
    fuzz::Check(stored && stored->is_object() && stored->contains("i") && fuzz::WholeValue((*stored)["i"]) == *v.i,
                "key '" + k + "' read as the int " + std::to_string(*v.i));
  }
  // The views were taken before this save; reloading makes the second look depend on what the file
  // kept.
  PlayerPrefs::Save();
  PlayerPrefs::Reload();
  for (const auto& [k, v] : views) fuzz::Check(Look(k) == v, "key '" + k + "' changed across a save and a load");
}

void FromCalls(fuzz::Input& in) {
  // Holds the last value set for each key together with its kind, so setting an int over a float
  // replaces both.
  std::map<std::string, std::variant<int, float, std::string>> model;
  while (!in.empty()) {
    const std::uint8_t op = in.Byte();
    const std::string key = in.Until('\0');
    switch (op % 4) {
      case 0: {
        const int v = static_cast<int>(in.U32());
        PlayerPrefs::SetInt(key, v);
        model[key] = v;
        break;
      }
      case 1: {
        const std::uint32_t bits = in.U32();
        float v;
        // Copying raw bits lets the input reach NaNs, infinities and -0.0 as well as ordinary
        // values.
        std::memcpy(&v, &bits, sizeof v);
        PlayerPrefs::SetFloat(key, v);
        model[key] = v;
        break;
      }
      case 2: {
        const std::string v = in.Until('\0');
        PlayerPrefs::SetString(key, v);
        model[key] = v;
        break;
      }
      default:
        PlayerPrefs::DeleteKey(key);
        // A deleted key leaves the model too, so the final loop does not look at it.
        model.erase(key);
    }
  }
  PlayerPrefs::Save();
  PlayerPrefs::Reload();
  for (const auto& [k, v] : model) {
    const View got = Look(k);
    // The variant holds one kind, so just one of the three tests below applies; the key must also
    // be present.
    bool same = got.has;
    if (auto* i = std::get_if<int>(&v)) same = same && got.i == *i;
    if (auto* f = std::get_if<float>(&v)) same = same && got.f && SameFloat(*got.f, *f);
    if (auto* s = std::get_if<std::string>(&v)) same = same && got.s == *s;
    fuzz::Check(same, "key '" + k + "' did not load back as saved");
  }
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  fuzz::WriteSeed(dir, std::string(1, '\0') +
                           R"({"version":1,"entries":{"music":{"f":0.5},"lang":{"s":"English"},"guide":{"i":3}}})");
  fuzz::WriteSeed(dir, fuzz::Bytes("\1\0vol\0\0\0\0\3\2name\0Tom\0\1ratio\0\x3f\x80\0\0"));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FileOrCalls(data, size, FromFile, FromCalls);
  return 0;
}
