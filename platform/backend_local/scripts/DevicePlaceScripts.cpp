// Devices moved between the bag and weapon slots by the client's device screens.
#include <map>
#include <set>

#include "data/DeviceDataClass.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"

namespace platform::local {

namespace {

constexpr int kSlots = 3;
constexpr const char* kEmptySlot = "null";

std::map<std::string, Json> Records(CloudContext& ctx, const char* table, const char* key) {
  std::map<std::string, Json> out;
  auto s = ctx.db.Prepare(std::string("SELECT ") + key + ", data FROM " + table + " WHERE player_id = ?1");
  s.BindAll(ctx.playerId);
  while (s.Step()) {
    Json d = Json::parse(s.Text(1), nullptr, false);
    out[s.Text(0)] = d.is_object() ? d : Json::object();
  }
  return out;
}

std::string SlotName(int slot) { return "devSlot" + std::to_string(slot); }

constexpr int kLevelItem = 46;
constexpr long long kMaxLevel = 15;

int DeviceQuality(const std::string& devKey) {
  const auto parts = SplitEntry(devKey, '|');
  const auto q = parts.size() >= 2 ? CanonicalInteger(parts[1]) : std::nullopt;
  return q ? static_cast<int>(*q) : -1;
}

// Places "devKey=bag|team" and slots "weaKey=slot=devKey" ("null" empties the
// slot). False, nothing changed, when a key is not the player's, a device would
// sit in two slots, a device would be "team" without a slot or in a slot while
// in the bag, or a level "devKey=level" is not above the stored one, above 15 or
// not paid for with item 46.
Json ChangeDeviceLvAndLocation(CloudContext& ctx, const CloudArgs& args) {
  const std::vector<std::string> places = args.List("rc_locationArray");
  const std::vector<std::string> slots = args.List("rc_weaKeyZP");
  const std::vector<std::string> levels = args.List("rc_levelArray");
  std::map<std::string, Json> devices = Records(ctx, "devices", "dev_key");
  std::set<std::string> touchedLevels;
  long long cost = 0;
  for (const std::string& entry : levels) {
    const auto parts = SplitEntry(entry, '=');
    const auto level = parts.size() == 2 ? CanonicalInteger(parts[1]) : std::nullopt;
    if (!level) throw ArgumentError("entry is not devKey=level: " + entry);
    auto device = devices.find(parts[0]);
    if (device == devices.end() || *level > kMaxLevel) return answer::Boolean(false);
    const long long from = device->second.value("level", 1LL);
    if (*level <= from) return answer::Boolean(false);
    for (long long l = from; l < *level; ++l) cost += DeviceLevelUpCost(DeviceQuality(parts[0]), l);
    const double step = device->second.value("_oneFloat1Att", 0.0);
    device->second["_float1"] = device->second.value("_float1", 0.0) + step * static_cast<double>(*level - from);
    device->second["level"] = *level;
    touchedLevels.insert(parts[0]);
  }
  if (cost > items::Count(ctx.db, ctx.playerId, kLevelItem)) return answer::Boolean(false);
  std::map<std::string, Json> weapons = Records(ctx, "weapons", "wea_key");
  std::set<std::string> touchedDevices, touchedWeapons;
  for (const std::string& entry : slots) {
    const auto parts = SplitEntry(entry, '=');
    if (parts.size() != 3) throw ArgumentError("entry is not weaKey=slot=devKey: " + entry);
    const auto slot = CanonicalInteger(parts[1]);
    if (!slot || *slot < 0 || *slot >= kSlots || parts[0].empty() || parts[2].empty())
      throw ArgumentError("entry is not weaKey=slot=devKey: " + entry);
    auto weapon = weapons.find(parts[0]);
    if (weapon == weapons.end() || (parts[2] != kEmptySlot && !devices.count(parts[2]))) return answer::Boolean(false);
    const std::string name = SlotName(static_cast<int>(*slot));
    const std::string before = weapon->second.value(name, std::string());
    if (!before.empty()) touchedDevices.insert(before);
    weapon->second[name] = parts[2] == kEmptySlot ? std::string() : parts[2];
    if (parts[2] != kEmptySlot) touchedDevices.insert(parts[2]);
    touchedWeapons.insert(parts[0]);
  }
  for (const std::string& entry : places) {
    const auto parts = SplitEntry(entry, '=');
    if (parts.size() != 2 || (parts[1] != "bag" && parts[1] != "team"))
      throw ArgumentError("entry is not devKey=bag|team: " + entry);
    auto device = devices.find(parts[0]);
    if (device == devices.end()) return answer::Boolean(false);
    device->second["location"] = parts[1];
    touchedDevices.insert(parts[0]);
  }
  // Where every device sits after the change: one slot at most, "team" exactly when mounted.
  std::map<std::string, int> mounts;
  for (const auto& [weaKey, weapon] : weapons)
    for (int slot = 0; slot < kSlots; ++slot) {
      const std::string dev = weapon.value(SlotName(slot), std::string());
      if (!dev.empty()) mounts[dev] += 1;
    }
  for (const std::string& dev : touchedDevices) {
    const auto device = devices.find(dev);
    if (device == devices.end()) continue;
    const int n = mounts.count(dev) ? mounts[dev] : 0;
    const bool team = device->second.value("location", std::string("bag")) == "team";
    if (n > 1 || team != (n == 1)) return answer::Boolean(false);
  }
  for (const std::string& weaKey : touchedWeapons)
    ctx.db.Prepare("UPDATE weapons SET data = ?3 WHERE player_id = ?1 AND wea_key = ?2")
        .BindAll(ctx.playerId, weaKey, weapons[weaKey].dump())
        .Run();
  touchedDevices.insert(touchedLevels.begin(), touchedLevels.end());
  if (cost > 0) grants::Apply(ctx, "ChangeDeviceLvAndLocation", {{kLevelItem, -cost}});
  for (const std::string& dev : touchedDevices)
    if (auto device = devices.find(dev); device != devices.end())
      ctx.db.Prepare("UPDATE devices SET data = ?3 WHERE player_id = ?1 AND dev_key = ?2")
          .BindAll(ctx.playerId, dev, device->second.dump())
          .Run();
  return answer::Boolean(true);
}

}  // namespace

void RegisterDevicePlaceScripts(CloudScriptRegistry& registry) {
  registry.Register("ChangeDeviceLvAndLocation", ChangeDeviceLvAndLocation);
}

}  // namespace platform::local
