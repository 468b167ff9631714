// The entry re-roll of a weapon: a roll priced in gold and item 10 draws a new
// entry, kept pending until the player keeps it.
#include <string>
#include <vector>

#include "data/WeaponDataClass.h"
#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/WeaponBoxes.h"

namespace platform::local {

namespace {

constexpr const char* kRollScript = "WeaponEntryChange_GetOne";
constexpr const char* kPending = "entryPending";
constexpr const char* kWeaponTable = "DataWeapon(Cloud)";
constexpr int kGold = 1, kGoldPrice = 300, kItem = 10, kItemPrice = 10;
constexpr int kRerollQuality = 4;
// Entries from this place on draw from the high pool.
constexpr int kFirstHighPlace = 3;

std::optional<Json> StoredWeapon(CloudContext& ctx, const std::string& weaKey) {
  auto s = ctx.db.Prepare("SELECT data FROM weapons WHERE player_id = ?1 AND wea_key = ?2");
  s.BindAll(ctx.playerId, weaKey);
  if (!s.Step()) return std::nullopt;
  Json d = Json::parse(s.Text(0), nullptr, false);
  return d.is_object() ? std::optional<Json>(d) : std::nullopt;
}

void StoreWeapon(CloudContext& ctx, const std::string& weaKey, const Json& weapon) {
  ctx.db.Prepare("UPDATE weapons SET data = ?3 WHERE player_id = ?1 AND wea_key = ?2")
      .BindAll(ctx.playerId, weaKey, weapon.dump())
      .Run();
}

// Row and quality of a weapon key "row|quality|...".
std::optional<std::pair<int, int>> RowQuality(const std::string& weaKey) {
  const auto parts = SplitEntry(weaKey, '|');
  if (parts.size() < 2) return std::nullopt;
  const auto row = CanonicalInteger(parts[0]), quality = CanonicalInteger(parts[1]);
  if (!row || !quality || *row < 0 || *row > 32767) return std::nullopt;
  return std::make_pair(static_cast<int>(*row), static_cast<int>(*quality));
}

// "WeaponEntryChange_GetOne" {rc_weaKey, rc_selectAttName, rc_selectID}: the new entry
// "key|value" for a quality-4 weapon's entry, priced 300 gold and 10 of item 10; the
// pool follows the entry's place among the stored entries. Null, nothing changed,
// when the weapon, the entry or the price is not the player's.
Json GetOne(CloudContext& ctx, const CloudArgs& args) {
  const std::string weaKey = args.Text("rc_weaKey");
  const std::string attName = args.Text("rc_selectAttName");
  (void)args.Text("rc_selectID");
  const auto rq = RowQuality(weaKey);
  auto weapon = StoredWeapon(ctx, weaKey);
  const auto rows = ctx.tables.Rows<WeaponDataClass>(kWeaponTable);
  if (!rq || rq->second < kRerollQuality || !weapon || !rows || rq->first >= static_cast<int>(rows->size()) ||
      attName.find('+') == std::string::npos || !weapon->contains(attName))
    return answer::None();
  if (items::Count(ctx.db, ctx.playerId, kGold) < kGoldPrice || items::Count(ctx.db, ctx.playerId, kItem) < kItemPrice)
    return answer::None();
  int place = 0;
  for (auto it = weapon->begin(); it != weapon->end() && it.key() != attName; ++it)
    if (it.key().find('+') != std::string::npos) ++place;
  const WeaponDataClass& row = (*rows)[static_cast<std::size_t>(rq->first)];
  const auto entry = weaponboxes::RollEntry(ctx, *weapon, place < kFirstHighPlace ? row.entrys : row.entrysHigh,
                                            rq->second, attName);
  if (!entry) return answer::None();
  grants::Apply(ctx, kRollScript, {{kGold, -kGoldPrice}, {kItem, -kItemPrice}});
  records::Put(ctx.db, ctx.playerId, kPending,
               Json{{"weaKey", weaKey}, {"attName", attName}, {"newKey", entry->first}, {"value", entry->second}});
  Json value = entry->second;
  return entry->first + "|" + value.dump();
}

// "WeaponEntryChange_SetNewEntry" {rc_weaKey, rc_selectAttName}: the pending roll of that
// entry replaces it ("1"); null when no such roll is pending.
Json SetNewEntry(CloudContext& ctx, const CloudArgs& args) {
  const std::string weaKey = args.Text("rc_weaKey");
  const std::string attName = args.Text("rc_selectAttName");
  const auto pending = records::Get(ctx.db, ctx.playerId, kPending);
  auto weapon = StoredWeapon(ctx, weaKey);
  if (!pending || !pending->is_object() || pending->value("weaKey", "") != weaKey ||
      pending->value("attName", "") != attName || !weapon || !weapon->contains(attName))
    return answer::None();
  const std::string newKey = pending->value("newKey", "");
  const Json* value = backend::read::Member(*pending, "value");
  if (newKey.empty() || !value || !value->is_number()) return answer::None();
  weapon->erase(attName);
  (*weapon)[newKey] = *value;
  StoreWeapon(ctx, weaKey, *weapon);
  records::Put(ctx.db, ctx.playerId, kPending, nullptr);
  return answer::One();
}

}  // namespace

void RegisterWeaponEntryScripts(CloudScriptRegistry& registry) {
  registry.Register(kRollScript, GetOne);
  registry.Register("WeaponEntryChange_SetNewEntry", SetNewEntry);
}

}  // namespace platform::local
