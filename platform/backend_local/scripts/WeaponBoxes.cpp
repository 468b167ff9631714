/*
 * Creates weapons for a player and opens the content file's weapon boxes for a price. A box
 * opening reads weighted lists, draws a row and a quality from them, and passes these to the
 * grant, which builds a record from the weapon table, rolls its extra entries and inserts it into
 * the player's weapons. Random picks go through the player's own NextRandom, so the order of draws
 * matters. Granted weapons get a key from a serial kept in the player's records, while default
 * weapons use a fixed key per row. Entry rolling can also be used alone to replace one entry of an
 * existing weapon.
 */
#include "platform/backend_local/scripts/WeaponBoxes.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/WeaponDataClass.h"
#include "data/WeaponEntryDataClass.h"
#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace platform::local::weaponboxes {

namespace {

namespace read = backend::read;

constexpr const char* kScript = "OpenBox";
constexpr const char* kContent = "weapon_boxes.json";
constexpr const char* kWeaponTable = "DataWeapon(Cloud)";
constexpr const char* kEntryTable = "DataEntry";
constexpr const char* kSerialRecord = "weaponSerial";
// From this quality up, entries draw from quality4_area. It is kept apart from kLargestQuality,
// which bounds the qualities accepted, although both are 4 here.
constexpr int kHighQuality = 4;
constexpr int kLargestQuality = 4;
// Entries a new weapon carries by quality: 1 at 2, 2 at 3, 3 at 4.
constexpr int kFirstQualityWithEntries = 2;

struct Weighted {
  int value = 0;
  std::int64_t weight = 0;
};

// Both bounds are inclusive. A missing member, a non-integer and an out-of-range number all give
// nullopt alike.
std::optional<std::int64_t> Whole(const Json& row, const char* name, std::int64_t min, std::int64_t max) {
  const Json* v = read::Member(row, name);
  const auto n = v ? read::Int64(*v) : std::nullopt;
  if (!n || *n < min || *n > max) return std::nullopt;
  return n;
}

// [{"<name>": value, "weight": w}, ...] with values in [0, max).
std::optional<std::vector<Weighted>> ReadWeights(const Json* list, const char* name, int max) {
  // An empty list is refused because Draw falls back on choices.back().
  if (!list || !list->is_array() || list->empty()) return std::nullopt;
  std::vector<Weighted> out;
  for (const Json& e : *list) {
    const auto v = e.is_object() ? Whole(e, name, 0, max - 1) : std::nullopt;
    const auto w = e.is_object() ? Whole(e, "weight", 1, INT32_MAX) : std::nullopt;
    // One bad element rejects the whole list, since dropping it would silently shift the odds of
    // the others.
    if (!v || !w) return std::nullopt;
    out.push_back({static_cast<int>(*v), *w});
  }
  return out;
}

// Walks the list, taking each weight off the roll until it falls inside one. With weights 3 and 1
// the total is 4: rolls 0 to 2 pick the first choice, roll 3 the second.
int Draw(CloudContext& ctx, const std::vector<Weighted>& choices) {
  std::int64_t total = 0;
  for (const Weighted& c : choices) total += c.weight;
  auto roll = static_cast<std::int64_t>(records::NextRandom(ctx.db, ctx.playerId, static_cast<std::uint64_t>(total)));
  for (const Weighted& c : choices) {
    if (roll < c.weight) return c.value;
    roll -= c.weight;
  }
  return choices.back().value;
}

// A cell of the weapon table for a quality: "a|b|c" holds one value per quality,
// a range "low_high" reads its low end.
double CellValue(const std::string& cell, int quality) {
  std::vector<std::string> parts;
  for (std::size_t from = 0;;) {
    const std::size_t bar = cell.find('|', from);
    parts.push_back(cell.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  // A quality past the last part takes the last one: quality 4 of "10|20|30" reads 30. A cell
  // without bars serves every quality. The cast needs a quality that isn't negative, which
  // NewRecord checks beforehand.
  std::string part = parts.size() > 1 ? parts[std::min<std::size_t>(quality, parts.size() - 1)] : parts[0];
  part = part.substr(0, part.find('_'));
  const auto v = read::Number(Json(part));
  return v && std::isfinite(*v) ? *v : 0;
}

// Repeated entries of a kind differ only in their number of plus signs, so "atk+" and "atk++" both
// contain "atk+" and count as two.
int KindCount(const Json& weapon, const std::string& kind) {
  int n = 0;
  for (auto it = weapon.begin(); it != weapon.end(); ++it)
    if (it.key().find(kind + "+") != std::string::npos) ++n;
  return n;
}

std::vector<double> AreaNumbers(const std::string& area) {
  std::vector<double> out;
  for (std::size_t from = 0;;) {
    const std::size_t bar = area.find('|', from);
    const auto v = read::Number(Json(area.substr(from, bar == std::string::npos ? std::string::npos : bar - from)));
    // Parts that aren't finite numbers are dropped, so the result can be shorter than the list, or
    // empty.
    if (v && std::isfinite(*v)) out.push_back(*v);
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  return out;
}

// A value of an area: a skill row of the listed ones; else a whole number between
// whole bounds, or a hundredth step between fractional ones.
std::optional<double> DrawValue(CloudContext& ctx, const std::string& kind, const std::string& area) {
  const std::vector<double> n = AreaNumbers(area);
  if (n.empty()) return std::nullopt;
  if (kind == "skill") return n[records::NextRandom(ctx.db, ctx.playerId, n.size())];
  if (n.size() < 2 || n[1] < n[0]) return std::nullopt;
  const bool whole = std::floor(n[0]) == n[0] && std::floor(n[1]) == n[1];
  const double step = whole ? 1 : 0.01;
  // The +1 makes both bounds reachable: 2 to 5 gives 4 values, and 0.05 to 0.08 in hundredths also
  // gives 4. llround keeps a quotient such as 2.9999 from losing a step.
  const auto steps = static_cast<std::uint64_t>(std::llround((n[1] - n[0]) / step)) + 1;
  const double v = n[0] + step * static_cast<double>(records::NextRandom(ctx.db, ctx.playerId, steps));
  return whole ? v : std::round(v * 100) / 100;
}

// Keys read "row|quality|serial", with one serial running across all rows and qualities of the
// player: after a stored 7, row 12 at quality 3 gets "12|3|8". Keys already present are skipped,
// and the serial is stored once a free key is found.
std::string NewKey(CloudContext& ctx, int row, int quality) {
  const auto stored = records::Get(ctx.db, ctx.playerId, kSerialRecord);
  std::int64_t serial = stored ? read::Int64(*stored).value_or(0) : 0;
  for (;;) {
    ++serial;
    const std::string key = std::to_string(row) + "|" + std::to_string(quality) + "|" + std::to_string(serial);
    auto s = ctx.db.Prepare("SELECT 1 FROM weapons WHERE player_id = ?1 AND wea_key = ?2");
    s.BindAll(ctx.playerId, key);
    if (s.Step()) continue;
    records::Put(ctx.db, ctx.playerId, kSerialRecord, serial);
    return key;
  }
}

}  // namespace

// Picks evenly among the pool's usable entries and returns the key and value without changing the
// weapon; storing them is up to the caller. `replacing` is the key of the entry being rerolled, or
// empty for an added one.
std::optional<std::pair<std::string, double>> RollEntry(CloudContext& ctx, const Json& weapon, const std::string& pool,
                                                        int quality, const std::string& replacing) {
  const auto entries = ctx.tables.Rows<WeaponEntryDataClass>(kEntryTable);
  if (!entries) return std::nullopt;
  struct Candidate {
    std::string kind, area;
  };
  std::vector<Candidate> candidates;
  for (const WeaponEntryChoice& c : ParseWeaponEntries(pool)) {
    if (c.line < 0 || c.line >= static_cast<int>(entries->size())) continue;
    const WeaponEntryDataClass& e = (*entries)[static_cast<std::size_t>(c.line)];
    const std::string kind(TavuEngine::EnumName(e.type));
    if (kind.empty()) continue;
    // The replaced entry still counts in the weapon, so its own kind is let past the limit;
    // otherwise a kind at its limit could not be rolled again in its place. A negative limit means
    // none.
    const bool exempt = !replacing.empty() && replacing.find(kind) != std::string::npos;
    if (!exempt && c.limit >= 0 && KindCount(weapon, kind) >= c.limit) continue;
    candidates.push_back({kind, quality >= kHighQuality ? e.quality4_area : e.quality3_area});
  }
  if (candidates.empty()) return std::nullopt;
  const Candidate& pick = candidates[records::NextRandom(ctx.db, ctx.playerId, candidates.size())];
  const auto value = DrawValue(ctx, pick.kind, pick.area);
  if (!value) return std::nullopt;
  // Another plus is added until the key is free: with "atk+" taken, the new key is "atk++".
  // Reaching `replacing` stops the search, so that key can be reused.
  std::string key = pick.kind + "+";
  while (weapon.contains(key) && key != replacing) key += "+";
  return std::make_pair(key, *value);
}

namespace {
// A weapon record of a row and quality at `location`, its entries rolled.
std::optional<Json> NewRecord(CloudContext& ctx, int row, int quality, const std::string& location) {
  const auto weapons = ctx.tables.Rows<WeaponDataClass>(kWeaponTable);
  if (!weapons || row < 0 || row >= static_cast<int>(weapons->size()) || quality < 0 || quality > kLargestQuality)
    return std::nullopt;
  const WeaponDataClass& w = (*weapons)[static_cast<std::size_t>(row)];
  Json weapon = Json::object();
  weapon["weaLine"] = row;
  weapon["level"] = 1;
  for (const char* column : kWeaponAttributeColumns) {
    const std::string name = column;
    if (name.find("_Soul") != std::string::npos) continue;
    if (const std::string* cell = WeaponAttributeCell(w, name)) weapon[name] = CellValue(*cell, quality);
  }
  // Quality 3 runs n = 1 and 2, giving two rolls. Each entry is stored before the next roll, so
  // limits and keys take it into account. A failed roll leaves the weapon with fewer entries but
  // doesn't fail the record.
  for (int n = kFirstQualityWithEntries - 1; n < quality; ++n)
    if (auto entry = RollEntry(ctx, weapon, w.entrys, quality)) weapon[entry->first] = entry->second;
  weapon["location"] = location;
  weapon["lock"] = "0";
  for (const char* slot : {"devSlot0", "devSlot1", "devSlot2"}) weapon[slot] = "";
  return weapon;
}

void Insert(CloudContext& ctx, const std::string& key, const Json& weapon) {
  ctx.db.Prepare("INSERT INTO weapons(player_id, wea_key, data) VALUES(?1, ?2, ?3)")
      .BindAll(ctx.playerId, key, weapon.dump())
      .Run();
}
}  // namespace

// Builds the record before asking for a key, so a row or quality out of range returns nullopt
// without using up a serial.
std::optional<Json> Grant(CloudContext& ctx, int row, int quality) {
  auto weapon = NewRecord(ctx, row, quality, "bag");
  if (!weapon) return std::nullopt;
  const std::string key = NewKey(ctx, row, quality);
  Insert(ctx, key, *weapon);
  return Json{{"weaKey", key}, {"weaData", *weapon}};
}

// Serials from NewKey start at 1 for a player without a stored one, which leaves 0 to the default
// weapon.
std::string DefaultKey(int row) { return std::to_string(row) + "|0|0"; }

// Leaves an existing default weapon untouched and returns false, as it also does when the row
// can't be built. Quality 0 rolls no entries, and the location is the chKey as text instead of
// "bag".
bool StoreDefault(CloudContext& ctx, int row, std::int64_t chKey) {
  const std::string key = DefaultKey(row);
  auto s = ctx.db.Prepare("SELECT 1 FROM weapons WHERE player_id = ?1 AND wea_key = ?2");
  s.BindAll(ctx.playerId, key);
  if (s.Step()) return false;
  auto weapon = NewRecord(ctx, row, 0, std::to_string(chKey));
  if (!weapon) return false;
  Insert(ctx, key, *weapon);
  return true;
}

// Returns nullopt when the content has no box under this line, but the zero answer when the box
// exists and can't be opened.
std::optional<Json> Open(CloudContext& ctx, int line) {
  const auto content = records::ReadContent(ctx.backend.settings(), kContent);
  const Json* box = content && content->is_object() ? read::Member(*content, std::to_string(line)) : nullptr;
  if (!box) return std::nullopt;
  const auto weapons = ctx.tables.Rows<WeaponDataClass>(kWeaponTable);
  // Without the weapon table the count is 0, so no row passes ReadWeights and the box is reported
  // as broken.
  const int rowCount = weapons ? static_cast<int>(weapons->size()) : 0;
  const Json* price = box->is_object() ? read::Member(*box, "price") : nullptr;
  const auto priceItem = price && price->is_object() ? Whole(*price, "item", 0, 255) : std::nullopt;
  const auto priceCount = price && price->is_object() ? Whole(*price, "count", 1, INT32_MAX) : std::nullopt;
  const auto rows = box->is_object() ? ReadWeights(read::Member(*box, "rows"), "row", rowCount) : std::nullopt;
  const auto qualities =
      box->is_object() ? ReadWeights(read::Member(*box, "qualities"), "quality", kLargestQuality + 1) : std::nullopt;
  if (!priceItem || !priceCount || !rows || !qualities) {
    engine::Debug::LogError("backend: the weapon box " + std::to_string(line) + " in " + kContent + " is broken");
    return answer::Zero();
  }
  const int item = static_cast<int>(*priceItem);
  // Checked before the draws, so a player who can't pay uses up no random numbers.
  if (items::Count(ctx.db, ctx.playerId, item) < *priceCount) return answer::Zero();
  const int row = Draw(ctx, *rows);
  const int quality = Draw(ctx, *qualities);
  auto weapon = Grant(ctx, row, quality);
  if (!weapon) return answer::Zero();
  // The price is taken as a negative grant, and only once the weapon exists, so a failed grant
  // costs nothing.
  grants::Apply(ctx, kScript, {{item, -*priceCount}});
  engine::Debug::Log("backend: weapon box " + std::to_string(line) + " gave " + (*weapon)["weaKey"].get<std::string>());
  Json reward = Json::object();
  reward["item"] = Json::array();
  reward["weapon"] = Json::array({*weapon});
  return answer::JsonText(reward);
}

}  // namespace platform::local::weaponboxes
