// Devices moved between the bag and weapon slots by the client's device screens.
#include <map>
#include <set>
#include <string>
#include <vector>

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

struct SlotEntry {
  std::string text, weaKey, devKey;
  int slot;
};
struct PlaceEntry {
  std::string text, devKey, place;
};

// The weapons and devices after the accepted slots and places.
void ApplyMounts(std::map<std::string, Json>& weapons, std::map<std::string, Json>& devices,
                 const std::vector<SlotEntry>& slots, const std::vector<bool>& slotOk,
                 const std::vector<PlaceEntry>& places, const std::vector<bool>& placeOk) {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slotOk[i]) weapons[slots[i].weaKey][SlotName(slots[i].slot)] = slots[i].devKey == kEmptySlot ? std::string() : slots[i].devKey;
  for (std::size_t i = 0; i < places.size(); ++i)
    if (placeOk[i]) devices[places[i].devKey]["location"] = places[i].place;
}

// Devices that sit in two slots, or whose place is not "team" exactly when mounted.
std::set<std::string> Misplaced(const std::map<std::string, Json>& weapons, const std::map<std::string, Json>& devices) {
  std::map<std::string, int> mounts;
  for (const auto& [weaKey, weapon] : weapons)
    for (int slot = 0; slot < kSlots; ++slot) {
      const std::string dev = weapon.value(SlotName(slot), std::string());
      if (!dev.empty()) mounts[dev] += 1;
    }
  std::set<std::string> out;
  for (const auto& [dev, device] : devices) {
    const int n = mounts.count(dev) ? mounts.at(dev) : 0;
    const bool team = device.value("location", std::string("bag")) == "team";
    if (n > 1 || team != (n == 1)) out.insert(dev);
  }
  return out;
}

// Why a device mounted by `entry` may not sit there once the change is placed:
// a slot not open at the weapon's level, of another shape, a weapon type it
// does not allow, or a second one-per-weapon device of its line.
std::optional<std::string> MountFault(CloudContext& ctx, std::map<std::string, Json>& weapons,
                                      std::map<std::string, Json>& devices, const SlotEntry& entry) {
  const auto rows = ctx.tables.Rows<DeviceDataClass>(kDeviceTable);
  if (!rows) return std::string("the device table is missing");
  const Json& weapon = weapons[entry.weaKey];
  long long line = -1;
  const DeviceDataClass* row = DeviceRow(*rows, entry.devKey, devices[entry.devKey], line);
  if (!row) return "device " + entry.devKey + " has no table row";
  if (const auto fault = SlotFault(ctx, weapon, entry.slot, *row)) return fault;
  std::vector<int> others;
  for (int other = 0; other < kSlots; ++other) {
    const std::string o = other == entry.slot ? std::string() : weapon.value(SlotName(other), std::string());
    long long otherLine = -1;
    if (!o.empty() && devices.count(o) && DeviceRow(*rows, o, devices[o], otherLine)) others.push_back(static_cast<int>(otherLine));
  }
  if (device_mounting::OnlyOneClash(*row, static_cast<int>(line), others))
    return std::string("only one of its line may sit on a weapon");
  return std::nullopt;
}

// Places "devKey=bag|team", slots "weaKey=slot=devKey" ("null" empties the
// slot) and levels "devKey=level", each applied or refused on its own. A
// level is refused when its key is not the player's or carries no quality to
// price it by, it is not above the stored one, above 15 or not paid for with
// the item 46 left by the levels before it; a slot or place when a key is not
// the player's, or a slot when its device may not sit there (MountFault). While a device
// would sit in two slots, be "team" without a slot or in a slot while in the
// bag, the slots and places that touch it are refused. True when none was
// refused, else the refused entries.
Json ChangeDeviceLvAndLocation(CloudContext& ctx, const CloudArgs& args) {
  const std::vector<std::string> placeTexts = args.List("rc_locationArray");
  const std::vector<std::string> slotTexts = args.List("rc_weaKeyZP");
  const std::vector<std::string> levels = args.List("rc_levelArray");
  std::map<std::string, Json> devices = Records(ctx, "devices", "dev_key");
  std::map<std::string, Json> weapons = Records(ctx, "weapons", "wea_key");
  std::vector<SlotEntry> slots;
  for (const std::string& entry : slotTexts) {
    const auto parts = SplitEntry(entry, '=');
    if (parts.size() != 3) throw ArgumentError("entry is not weaKey=slot=devKey: " + entry);
    const auto slot = CanonicalInteger(parts[1]);
    if (!slot || *slot < 0 || *slot >= kSlots || parts[0].empty() || parts[2].empty())
      throw ArgumentError("entry is not weaKey=slot=devKey: " + entry);
    slots.push_back({entry, parts[0], parts[2], static_cast<int>(*slot)});
  }
  std::vector<PlaceEntry> places;
  for (const std::string& entry : placeTexts) {
    const auto parts = SplitEntry(entry, '=');
    if (parts.size() != 2 || (parts[1] != "bag" && parts[1] != "team"))
      throw ArgumentError("entry is not devKey=bag|team: " + entry);
    places.push_back({entry, parts[0], parts[1]});
  }
  std::vector<std::string> refused;
  std::set<std::string> touchedLevels;
  std::int64_t levelItems = items::Count(ctx.db, ctx.playerId, kLevelItem);
  long long cost = 0;
  for (const std::string& entry : levels) {
    const auto parts = SplitEntry(entry, '=');
    const auto level = parts.size() == 2 ? CanonicalInteger(parts[1]) : std::nullopt;
    if (!level) throw ArgumentError("entry is not devKey=level: " + entry);
    auto device = devices.find(parts[0]);
    const long long from = device != devices.end() ? device->second.value("level", 1LL) : 0;
    const auto quality = DeviceQuality(parts[0]);
    if (device != devices.end() && !quality)
      engine::Debug::LogWarning("backend: ChangeDeviceLvAndLocation refused " + entry + ", no quality to price its levels by");
    long long need = 0;
    if (device != devices.end() && quality && *level <= kMaxLevel && *level > from)
      for (long long l = from; l < *level; ++l) need += DeviceLevelUpCost(*quality, l);
    if (device == devices.end() || !quality || *level > kMaxLevel || *level <= from || cost + need > levelItems) {
      refused.push_back(entry);
      continue;
    }
    cost += need;
    const double step = device->second.value("_oneFloat1Att", 0.0);
    device->second["_float1"] = device->second.value("_float1", 0.0) + step * static_cast<double>(*level - from);
    device->second["level"] = *level;
    touchedLevels.insert(parts[0]);
  }
  std::vector<bool> slotOk(slots.size()), placeOk(places.size());
  for (std::size_t i = 0; i < slots.size(); ++i)
    slotOk[i] = weapons.count(slots[i].weaKey) && (slots[i].devKey == kEmptySlot || devices.count(slots[i].devKey));
  for (std::size_t i = 0; i < places.size(); ++i) placeOk[i] = devices.count(places[i].devKey) > 0;
  // The devices each slot entry touches: the one it mounts and the one it takes off.
  const auto touches = [&](std::size_t i, const std::string& dev) {
    const std::string before = weapons.at(slots[i].weaKey).value(SlotName(slots[i].slot), std::string());
    return slots[i].devKey == dev || before == dev;
  };
  std::map<std::string, Json> placedWeapons, placedDevices;
  for (;;) {
    placedWeapons = weapons;
    placedDevices = devices;
    ApplyMounts(placedWeapons, placedDevices, slots, slotOk, places, placeOk);
    const std::set<std::string> bad = Misplaced(placedWeapons, placedDevices);
    bool dropped = false;
    for (std::size_t i = 0; i < slots.size(); ++i)
      if (slotOk[i] && slots[i].devKey != kEmptySlot)
        if (const auto fault = MountFault(ctx, placedWeapons, placedDevices, slots[i])) {
          engine::Debug::LogWarning("backend: ChangeDeviceLvAndLocation refused " + slots[i].text + ", " + *fault);
          slotOk[i] = false, dropped = true;
        }
    for (const std::string& dev : bad) {
      for (std::size_t i = 0; i < slots.size(); ++i)
        if (slotOk[i] && touches(i, dev)) slotOk[i] = false, dropped = true;
      for (std::size_t i = 0; i < places.size(); ++i)
        if (placeOk[i] && places[i].devKey == dev) placeOk[i] = false, dropped = true;
    }
    if (!dropped) break;
  }
  std::set<std::string> touchedDevices = touchedLevels, touchedWeapons;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slotOk[i]) {
      refused.push_back(slots[i].text);
      continue;
    }
    touchedWeapons.insert(slots[i].weaKey);
    const std::string before = weapons.at(slots[i].weaKey).value(SlotName(slots[i].slot), std::string());
    if (!before.empty()) touchedDevices.insert(before);
    if (slots[i].devKey != kEmptySlot) touchedDevices.insert(slots[i].devKey);
  }
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (placeOk[i]) touchedDevices.insert(places[i].devKey);
    else refused.push_back(places[i].text);
  }
  for (const std::string& weaKey : touchedWeapons)
    ctx.db.Prepare("UPDATE weapons SET data = ?3 WHERE player_id = ?1 AND wea_key = ?2")
        .BindAll(ctx.playerId, weaKey, placedWeapons[weaKey].dump())
        .Run();
  if (cost > 0) grants::Apply(ctx, "ChangeDeviceLvAndLocation", {{kLevelItem, -cost}});
  for (const std::string& dev : touchedDevices)
    if (auto device = placedDevices.find(dev); device != placedDevices.end())
      ctx.db.Prepare("UPDATE devices SET data = ?3 WHERE player_id = ?1 AND dev_key = ?2")
          .BindAll(ctx.playerId, dev, device->second.dump())
          .Run();
  return answer::Refusing(answer::Boolean(true), refused);
}

}  // namespace

void RegisterDevicePlaceScripts(CloudScriptRegistry& registry) {
  registry.Register("ChangeDeviceLvAndLocation", ChangeDeviceLvAndLocation);
}

}  // namespace platform::local
