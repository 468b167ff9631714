// The shape re-roll of an empty weapon slot for one slot re-roll item.
#include <string>

#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace platform::local {

namespace {

constexpr const char* kScript = "WeaponDevWash";
constexpr int kWashItem = 15;
constexpr int kShapes = 3;
// Slot n opens at weapon level 10 (n + 1).
constexpr double kLevelPerSlot = 10;

// "WeaponDevWash" {rc_weaKey, rc_slotID, rc_shapeID}: an opened, empty slot of that
// shape gets another shape for one item 15; the answer is the new shape, or null
// with nothing changed. A slot's shape is kept as "slotShape<n>" (the slot number
// until re-rolled).
Json WeaponDevWash(CloudContext& ctx, const CloudArgs& args) {
  const std::string weaKey = args.Text("rc_weaKey");
  const auto slot = CanonicalInteger(args.Text("rc_slotID"));
  const auto shape = CanonicalInteger(args.Text("rc_shapeID"));
  if (!slot || !shape || *slot < 0 || *slot >= kShapes) return answer::None();
  auto s = ctx.db.Prepare("SELECT data FROM weapons WHERE player_id = ?1 AND wea_key = ?2");
  s.BindAll(ctx.playerId, weaKey);
  if (!s.Step()) return answer::None();
  Json weapon = Json::parse(s.Text(0), nullptr, false);
  if (!weapon.is_object()) return answer::None();
  const std::string n = std::to_string(*slot);
  const Json* level = backend::read::Member(weapon, "level");
  const auto lv = level ? backend::read::Number(*level) : std::nullopt;
  const Json* mounted = backend::read::Member(weapon, "devSlot" + n);
  const auto device = mounted ? backend::read::Text(*mounted) : std::nullopt;
  const Json* stored = backend::read::Member(weapon, "slotShape" + n);
  const long long current = stored ? backend::read::Int16(*stored).value_or(*slot) : *slot;
  if (!lv || *lv < kLevelPerSlot * static_cast<double>(*slot + 1) || (device && !device->empty()) ||
      current != *shape || items::Count(ctx.db, ctx.playerId, kWashItem) < 1)
    return answer::None();
  const auto other = static_cast<long long>(records::NextRandom(ctx.db, ctx.playerId, kShapes - 1));
  const long long next = other >= current ? other + 1 : other;
  weapon["slotShape" + n] = next;
  ctx.db.Prepare("UPDATE weapons SET data = ?3 WHERE player_id = ?1 AND wea_key = ?2")
      .BindAll(ctx.playerId, weaKey, weapon.dump())
      .Run();
  grants::Apply(ctx, kScript, {{kWashItem, -1}});
  return answer::Number(next);
}

}  // namespace

void RegisterWeaponSlotScripts(CloudScriptRegistry& registry) { registry.Register(kScript, WeaponDevWash); }

}  // namespace platform::local
