// Breaking a device for items, returning one to level 1 for the items its levels
// cost, and merging five into one of the next quality.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/DeviceDataClass.h"

#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/DeviceRecords.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace platform::local {

namespace {

// Serves both as the name the script is registered under and as the script text of its ledger row.
constexpr const char* kScript = "DeviceBreakOrReset";
constexpr const char* kContent = "devices.json";
constexpr int kLevelItem = 46;

// "DeviceBreakOrReset" {rc_devKey, rc_isBreak}: a break takes a free, unlocked bag
// device for the break items of its quality and its levels' share; a reset returns a
// device above level 1 to 1 for that share. The answer lists the items; null, with
// nothing changed, otherwise.
Json DeviceBreakOrReset(CloudContext& ctx, const CloudArgs& args) {
  const std::string devKey = args.Text("rc_devKey");
  const bool isBreak = args.OneOf("rc_isBreak", {"true", "false"}) == "true";
  auto s = ctx.db.Prepare("SELECT data FROM devices WHERE player_id = ?1 AND dev_key = ?2");
  s.BindAll(ctx.playerId, devKey);
  if (!s.Step()) return answer::None();
  // Parsing without exceptions turns broken text into a discarded value, which is_object() then
  // rejects, so a damaged row ends in a null answer.
  Json device = Json::parse(s.Text(0), nullptr, false);
  const auto content = records::ReadContent(ctx.backend.settings(), kContent);
  if (!device.is_object() || !content || !content->is_object()) return answer::None();
  const auto parts = SplitEntry(devKey, '|');
  // The quality is the key's second part: "3|2|17" gives 2. A key without a readable one is not
  // refused; its levels are costed with quality -1 and a break finds no item list.
  const auto quality = parts.size() >= 2 ? CanonicalInteger(parts[1]) : std::nullopt;
  const long long level = device.value("level", 1LL);
  // The lock bars a reset as well as a break, while the place counts only for a break: a device
  // outside the bag can still be reset.
  if (device.value("lock", std::string()) == "1") return answer::None();
  if (isBreak && device.value("location", std::string()) != "bag") return answer::None();
  if (!isBreak && level <= 1) return answer::None();
  long long spent = 0;
  // Adds up the steps already climbed: level 4 sums the costs of levels 1, 2 and 3, and level 1
  // sums nothing.
  for (long long l = 1; l < level; ++l) spent += DeviceLevelUpCost(quality ? static_cast<int>(*quality) : -1, l);
  const Json* share = backend::read::Member(*content, "resetShare");
  grants::ItemCounts items;
  // Multiplying before the whole-number division keeps the fraction until the end, which then
  // rounds down: 150 spent at a share of 75 gives 11250 / 100 = 112. A missing or unreadable share
  // pays nothing back.
  if (const long long back = spent * (share ? backend::read::Int64(*share).value_or(0) : 0) / 100; back > 0)
    items.emplace_back(kLevelItem, back);
  if (isBreak) {
    const Json* table = backend::read::Member(*content, "break");
    const Json* list = table && quality ? backend::read::Member(*table, std::to_string(*quality)) : nullptr;
    if (list && list->is_array())
      for (const Json& e : *list) {
        const Json* item = e.is_object() ? backend::read::Member(e, "item") : nullptr;
        const Json* count = e.is_object() ? backend::read::Member(e, "count") : nullptr;
        const auto id = item ? backend::read::Int16(*item) : std::nullopt;
        const auto n = count ? backend::read::Int32(*count) : std::nullopt;
        // A malformed entry is passed over alone; the rest of the list still pays out.
        if (id && n && *id >= 0 && *n > 0) items.emplace_back(*id, *n);
      }
    ctx.db.Prepare("DELETE FROM devices WHERE player_id = ?1 AND dev_key = ?2").BindAll(ctx.playerId, devKey).Run();
  } else {
    const double step = device.value("_oneFloat1Att", 0.0);
    // Takes back one step for each level above the first: level 4 with _float1 13 and a step of 1
    // returns to 13 - 3 = 10. `level` was read earlier, so it still holds the old level here.
    device["_float1"] = device.value("_float1", 0.0) - step * static_cast<double>(level - 1);
    device["level"] = 1;
    ctx.db.Prepare("UPDATE devices SET data = ?3 WHERE player_id = ?1 AND dev_key = ?2")
        .BindAll(ctx.playerId, devKey, device.dump())
        .Run();
  }
  grants::Apply(ctx, kScript, items);
  return answer::JsonText(grants::ItemRecords(items));
}

constexpr int kInputs = 5, kTopQuality = 5;
constexpr const char* kDeviceTable = "DataDevice(Cloud)";
constexpr const char* kSerialRecord = "deviceSerial";

// A device table cell for a quality: "a|b|..." holds one value per quality.
double CellValue(const std::string& cell, int quality) {
  const auto parts = SplitEntry(cell, '|');
  if (parts.empty()) return 0;
  // A quality past the end takes the last value: "10|20|30" gives 20 at quality 1 and 30 at
  // quality 5. A negative quality turns into a huge index in the cast and ends on the last value
  // too.
  const std::string& part = parts[std::min<std::size_t>(static_cast<std::size_t>(quality), parts.size() - 1)];
  const auto v = backend::read::Number(Json(part));
  return v && std::isfinite(*v) ? *v : 0;
}

// "DeviceSynthetic" {rc_dKey1..5}: five distinct free, unlocked level-1 devices of one
// quality make one device of the next quality (at most 5), its line drawn among the
// rows open to that quality; the answer is {"devKey", "devAtt"}, null with nothing
// changed otherwise.
Json DeviceSynthetic(CloudContext& ctx, const CloudArgs& args) {
  std::vector<std::string> keys;
  // -1 means no key has been read yet; the first device sets the quality that the other four must
  // match.
  int quality = -1;
  // The loop only reads, so a refusal at the fifth key leaves the first four devices as they were.
  for (int i = 1; i <= kInputs; ++i) {
    const std::string key = args.Text("rc_dKey" + std::to_string(i));
    // Without this check one device named five times would pass every test below and pay for the
    // whole merge.
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return answer::None();
    auto s = ctx.db.Prepare("SELECT data FROM devices WHERE player_id = ?1 AND dev_key = ?2");
    s.BindAll(ctx.playerId, key);
    if (!s.Step()) return answer::None();
    const Json d = Json::parse(s.Text(0), nullptr, false);
    const auto parts = SplitEntry(key, '|');
    const auto q = parts.size() >= 2 ? CanonicalInteger(parts[1]) : std::nullopt;
    if (!d.is_object() || !q || (quality >= 0 && *q != quality) || d.value("level", 1LL) != 1 ||
        d.value("location", std::string()) != "bag" || d.value("lock", std::string()) == "1")
      return answer::None();
    quality = static_cast<int>(*q);
    keys.push_back(key);
  }
  // Five of quality 3 make a 4, while five of quality 5 make another 5.
  const int made = std::min(quality + 1, kTopQuality);
  const auto rows = ctx.tables.Rows<DeviceDataClass>(kDeviceTable);
  // Holds row indexes, not rows, because the index itself becomes the line in the new device's
  // key.
  std::vector<int> lines;
  if (rows)
    for (std::size_t i = 0; i < rows->size(); ++i)
      if ((*rows)[i].lowQualityID <= made) lines.push_back(static_cast<int>(i));
  // The draw below indexes into this list, so it must have at least one line.
  if (lines.empty()) return answer::None();
  const int line = lines[records::NextRandom(ctx.db, ctx.playerId, lines.size())];
  const DeviceDataClass& row = (*rows)[static_cast<std::size_t>(line)];
  const Json att = devices::NewAttributes(ctx, row, made);
  const auto stored = records::Get(ctx.db, ctx.playerId, kSerialRecord);
  std::int64_t serial = stored ? backend::read::Int64(*stored).value_or(0) : 0;
  std::string devKey;
  // The record holds the last serial given out, one counter for all lines and qualities. With 7
  // stored the loop tries 8, and moves on to 9 if that key is already owned. The inputs are still
  // stored at this point, so the new key can't repeat one of theirs.
  for (;;) {
    devKey = std::to_string(line) + "|" + std::to_string(made) + "|" + std::to_string(++serial);
    if (!devices::Owned(ctx, devKey)) break;
  }
  records::Put(ctx.db, ctx.playerId, kSerialRecord, serial);
  // The inputs go only now, after the last check that can answer null.
  for (const std::string& key : keys)
    ctx.db.Prepare("DELETE FROM devices WHERE player_id = ?1 AND dev_key = ?2").BindAll(ctx.playerId, key).Run();
  devices::Insert(ctx, devKey, line, att);
  // No items are granted, but the call still leaves a ledger row for this request.
  grants::Apply(ctx, "DeviceSynthetic", {});
  // devAtt is the bare attributes; the line and place that Insert adds go only into the stored
  // row.
  return answer::JsonText(Json{{"devKey", devKey}, {"devAtt", att}});
}

}  // namespace

namespace devices {

Json NewAttributes(CloudContext& ctx, const DeviceDataClass& row, int quality) {
  const auto content = records::ReadContent(ctx.backend.settings(), kContent);
  const Json* growth = content && content->is_object() ? backend::read::Member(*content, "levelGrowth") : nullptr;
  const double share = growth ? backend::read::Number(*growth).value_or(0) : 0;
  Json att = Json::object();
  att["_float1"] = CellValue(row._float1, quality);
  att["_float2"] = CellValue(row._float2, quality);
  // The gain of _float1 per level, rounded to six decimals: a base of 10 at a growth of 0.03333333
  // gives 0.333333. Without a readable growth it is 0. DeviceBreakOrReset subtracts this same
  // figure for each level it takes back.
  att["_oneFloat1Att"] = std::round(CellValue(row._float1, quality) * share * 1e6) / 1e6;
  att["level"] = 1;
  return att;
}

// Looks at the key alone, so a locked device or one outside the bag counts as owned too.
bool Owned(CloudContext& ctx, const std::string& devKey) {
  auto s = ctx.db.Prepare("SELECT 1 FROM devices WHERE player_id = ?1 AND dev_key = ?2");
  s.BindAll(ctx.playerId, devKey);
  return s.Step();
}

void Insert(CloudContext& ctx, const std::string& devKey, long long line, const Json& att) {
  // Works on a copy, so the caller can still answer with the attributes it passed in. The key is
  // not checked here; DeviceSynthetic asks Owned first.
  Json record = att;
  record["devLine"] = line;
  record["location"] = "bag";
  ctx.db.Prepare("INSERT INTO devices(player_id, dev_key, data) VALUES(?1, ?2, ?3)")
      .BindAll(ctx.playerId, devKey, record.dump())
      .Run();
}

}  // namespace devices

void RegisterDeviceScripts(CloudScriptRegistry& registry) {
  registry.Register(kScript, DeviceBreakOrReset);
  registry.Register("DeviceSynthetic", DeviceSynthetic);
}

}  // namespace platform::local
