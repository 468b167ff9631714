// The rune set a hero wears, chosen in the client's rune screen.
#include <map>

#include "data/Rune_SetDataClass.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/EntryText.h"

namespace platform::local {

namespace {

// "chKey=runeID" entries, the rune id a row of the rune-set table. "0",
// nothing changed, when any entry names a hero the player does not own or no
// rune-set row; the last entry of a hero wins.
Json ChangeRoleRuneID(CloudContext& ctx, const CloudArgs& args) {
  const std::vector<std::string> entries = args.List("rc_newRuneIDs");
  const auto sets = ctx.tables.Rows<Rune_SetDataClass>("DataRune_Set");
  if (!sets) throw ArgumentError("the rune-set table is missing");
  std::map<long long, long long> chosen;
  for (const std::string& entry : entries) {
    const auto parts = SplitEntry(entry, '=');
    const auto chKey = parts.size() == 2 ? CanonicalInteger(parts[0]) : std::nullopt;
    const auto rune = parts.size() == 2 ? CanonicalInteger(parts[1]) : std::nullopt;
    if (!chKey || !rune) throw ArgumentError("entry is not chKey=runeID: " + entry);
    if (*rune < 0 || *rune >= static_cast<long long>(sets->size())) return answer::Zero();
    chosen[*chKey] = *rune;
  }
  std::map<long long, Json> heroes;
  for (const auto& [chKey, rune] : chosen) {
    auto s = ctx.db.Prepare("SELECT data FROM heroes WHERE player_id = ?1 AND ch_key = ?2");
    s.BindAll(ctx.playerId, static_cast<std::int64_t>(chKey));
    if (!s.Step()) return answer::Zero();
    Json hero = Json::parse(s.Text(0), nullptr, false);
    if (!hero.is_object()) hero = Json::object();
    hero["runeID"] = rune;
    heroes[chKey] = std::move(hero);
  }
  for (const auto& [chKey, hero] : heroes)
    ctx.db.Prepare("UPDATE heroes SET data = ?3 WHERE player_id = ?1 AND ch_key = ?2")
        .BindAll(ctx.playerId, static_cast<std::int64_t>(chKey), hero.dump())
        .Run();
  return answer::One();
}

}  // namespace

void RegisterHeroRuneScripts(CloudScriptRegistry& registry) { registry.Register("ChangeRoleRuneID", ChangeRoleRuneID); }

}  // namespace platform::local
