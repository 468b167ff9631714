// Breaking a device for items and returning one to level 1 for the items its
// levels cost.
#include <string>

#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace platform::local {

namespace {

constexpr const char* kScript = "DeviceBreakOrReset";
constexpr const char* kContent = "devices.json";
constexpr int kLevelItem = 46;

long long LevelCost(int quality, long long level) {
  static constexpr long long k[] = {34, 48, 67, 94, 132, 184}, c[] = {30, 42, 58, 80, 112, 158};
  if (quality < 0 || quality > 5) return 0;
  return (level - 1) * k[quality] + c[quality];
}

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
  Json device = Json::parse(s.Text(0), nullptr, false);
  const auto content = records::ReadContent(ctx.backend.settings(), kContent);
  if (!device.is_object() || !content || !content->is_object()) return answer::None();
  const auto parts = SplitEntry(devKey, '|');
  const auto quality = parts.size() >= 2 ? CanonicalInteger(parts[1]) : std::nullopt;
  const long long level = device.value("level", 1LL);
  if (device.value("lock", std::string()) == "1") return answer::None();
  if (isBreak && device.value("location", std::string()) != "bag") return answer::None();
  if (!isBreak && level <= 1) return answer::None();
  long long spent = 0;
  for (long long l = 1; l < level; ++l) spent += LevelCost(quality ? static_cast<int>(*quality) : -1, l);
  const Json* share = backend::read::Member(*content, "resetShare");
  grants::ItemCounts items;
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
        if (id && n && *id >= 0 && *n > 0) items.emplace_back(*id, *n);
      }
    ctx.db.Prepare("DELETE FROM devices WHERE player_id = ?1 AND dev_key = ?2").BindAll(ctx.playerId, devKey).Run();
  } else {
    const double step = device.value("_oneFloat1Att", 0.0);
    device["_float1"] = device.value("_float1", 0.0) - step * static_cast<double>(level - 1);
    device["level"] = 1;
    ctx.db.Prepare("UPDATE devices SET data = ?3 WHERE player_id = ?1 AND dev_key = ?2")
        .BindAll(ctx.playerId, devKey, device.dump())
        .Run();
  }
  grants::Apply(ctx, kScript, items);
  return answer::JsonText(grants::ItemRecords(items));
}

}  // namespace

void RegisterDeviceScripts(CloudScriptRegistry& registry) { registry.Register(kScript, DeviceBreakOrReset); }

}  // namespace platform::local
