// Devices moved between the bag and weapon slots by the client's device screens.
#include <map>
#include <set>

#include "data/DeviceDataClass.h"
#include "data/DeviceMounting.h"
#include "data/WeaponDataClass.h"
#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"

namespace platform::local {

namespace {

constexpr int kSlots = device_mounting::kSlots;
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
constexpr int kTopQuality = 5;
constexpr const char* kDeviceTable = "DataDevice(Cloud)";
constexpr const char* kWeaponTable = "DataWeapon(Cloud)";

// The quality a device key carries ("line|quality|serial"); nullopt when it has none.
std::optional<int> DeviceQuality(const std::string& devKey) {
  const auto parts = SplitEntry(devKey, '|');
  const auto q = parts.size() >= 2 ? CanonicalInteger(parts[1]) : std::nullopt;
  if (!q || *q < 0 || *q > kTopQuality) return std::nullopt;
  return static_cast<int>(*q);
}

Json Refused(const std::string& why) {
  engine::Debug::LogWarning("backend: ChangeDeviceLvAndLocation refused, " + why);
  return answer::Boolean(false);
}

std::optional<long long> WholeMember(const Json& record, const std::string& name) {
  const Json* v = backend::read::Member(record, name);
  const auto n = v ? backend::read::Number(*v) : std::nullopt;
  return n ? std::optional<long long>(static_cast<long long>(*n)) : std::nullopt;
}

// The device row of a stored device: its "devLine", else the key's first part.
const DeviceDataClass* DeviceRow(const std::vector<DeviceDataClass>& rows, const std::string& devKey, const Json& device,
                                 long long& line) {
  const auto key = CanonicalInteger(SplitEntry(devKey, '|')[0]);
  line = WholeMember(device, "devLine").value_or(key.value_or(-1));
  return line >= 0 && line < static_cast<long long>(rows.size()) ? &rows[static_cast<std::size_t>(line)] : nullptr;
}

// A device now in slot `slot` of `weapon` may sit there: the slot is open at the
// weapon's level, has the device's shape and the weapon's type is one it allows.
std::optional<std::string> SlotFault(CloudContext& ctx, const Json& weapon, int slot, const DeviceDataClass& row) {
  const double level = static_cast<double>(WholeMember(weapon, "level").value_or(1));
  if (slot >= device_mounting::OpenSlots(level)) return "slot " + std::to_string(slot) + " is not open at the weapon's level";
  const int shape = static_cast<int>(WholeMember(weapon, "slotShape" + std::to_string(slot)).value_or(slot));
  const auto weapons = ctx.tables.Rows<WeaponDataClass>(kWeaponTable);
  const auto weaLine = WholeMember(weapon, "weaLine");
  if (!weapons || !weaLine || *weaLine < 0 || *weaLine >= static_cast<long long>(weapons->size()))
    return std::string("the weapon has no table row");
  if (!device_mounting::FitsSlot(row, shape, (*weapons)[static_cast<std::size_t>(*weaLine)].typeID))
    return "the device does not fit slot " + std::to_string(slot) + " (shape or weapon type)";
  return std::nullopt;
}

// Places "devKey=bag|team" and slots "weaKey=slot=devKey" ("null" empties the
// slot). False, nothing changed, when a key is not the player's, a device would
// sit in two slots, a device would be "team" without a slot or in a slot while
// in the bag, a device would go into a slot its weapon has not opened, of
// another shape or on a weapon type it does not allow, a one-per-weapon device
// would sit beside another of its line, or a level "devKey=level" is not above
// the stored one, above 15, of a key without a quality to price it by or not
// paid for with item 46.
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
    const auto quality = DeviceQuality(parts[0]);
    if (!quality) return Refused("device " + parts[0] + " has no quality to price its levels by");
    const long long from = device->second.value("level", 1LL);
    if (*level <= from) return answer::Boolean(false);
    for (long long l = from; l < *level; ++l) cost += DeviceLevelUpCost(*quality, l);
    const double step = device->second.value("_oneFloat1Att", 0.0);
    device->second["_float1"] = device->second.value("_float1", 0.0) + step * static_cast<double>(*level - from);
    device->second["level"] = *level;
    touchedLevels.insert(parts[0]);
  }
  if (cost > items::Count(ctx.db, ctx.playerId, kLevelItem)) return answer::Boolean(false);
  std::map<std::string, Json> weapons = Records(ctx, "weapons", "wea_key");
  std::set<std::string> touchedDevices, touchedWeapons;
  std::set<std::pair<std::string, int>> filled;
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
    if (parts[2] != kEmptySlot) {
      touchedDevices.insert(parts[2]);
      filled.insert({parts[0], static_cast<int>(*slot)});
    } else {
      filled.erase({parts[0], static_cast<int>(*slot)});
    }
    touchedWeapons.insert(parts[0]);
  }
  // Every slot filled by this change, and every weapon it touched, obey the mounting rules.
  const auto rows = ctx.tables.Rows<DeviceDataClass>(kDeviceTable);
  if (!filled.empty() && !rows) return Refused("the device table is missing");
  for (const auto& [weaKey, slot] : filled) {
    const Json& weapon = weapons[weaKey];
    const std::string dev = weapon.value(SlotName(slot), std::string());
    long long line = -1;
    const DeviceDataClass* row = DeviceRow(*rows, dev, devices[dev], line);
    if (!row) return Refused("device " + dev + " has no table row");
    if (const auto fault = SlotFault(ctx, weapon, slot, *row)) return Refused(dev + " on " + weaKey + ": " + *fault);
    std::vector<int> others;
    for (int other = 0; other < kSlots; ++other) {
      const std::string o = other == slot ? std::string() : weapon.value(SlotName(other), std::string());
      long long otherLine = -1;
      if (!o.empty() && devices.count(o) && DeviceRow(*rows, o, devices[o], otherLine)) others.push_back(static_cast<int>(otherLine));
    }
    if (device_mounting::OnlyOneClash(*row, static_cast<int>(line), others))
      return Refused(dev + " on " + weaKey + ": only one of its line may sit on a weapon");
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
