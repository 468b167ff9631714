// Hero levels raised in the client's hero editor: the rise is paid with hero
// experience (item 2) by the same need rule the client uses.
#include <set>

#include "data/MyDataClass.h"
#include "data/HeroExpNeed.h"
#include "data/TankDataClass.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/ListEntries.h"

namespace platform::local {

namespace {

constexpr int kHeroExp = 2;
constexpr int kLevelCapRow = 11;

struct Rise {
  long long chKey;
  long long level;
  Json hero;
};

// "chKey=level" entries. "0", nothing changed, when any entry names a hero the
// player does not own, a level below the stored one or above the cap, or when
// the experience for all rises is not there; an entry already in force changes nothing.
Json ChangeRoleLevels(CloudContext& ctx, const CloudArgs& args) {
  const std::vector<std::string> entries = ListEntries(args, "rc_newLevels");
  const auto heroRows = ctx.tables.Rows<TankDataClass>("DataTank(RO)(Cloud)");
  const auto constants = ctx.tables.Rows<MyDataClass>("DataMy");
  if (!heroRows || !constants || static_cast<int>(constants->size()) <= kLevelCapRow)
    throw ArgumentError("the hero tables are missing");
  const long long cap = static_cast<long long>((*constants)[kLevelCapRow]._count);
  std::vector<Rise> rises;
  std::set<long long> seen;
  std::int64_t cost = 0;
  for (const std::string& entry : entries) {
    const auto parts = SplitEntry(entry, '=');
    if (parts.size() != 2) throw ArgumentError("entry is not chKey=level: " + entry);
    const auto chKey = CanonicalInteger(parts[0]);
    const auto level = CanonicalInteger(parts[1]);
    if (!chKey || !level) throw ArgumentError("entry is not chKey=level: " + entry);
    if (!seen.insert(*chKey).second) return answer::Zero();
    if (*chKey < 0 || *chKey >= static_cast<long long>(heroRows->size())) return answer::Zero();
    auto s = ctx.db.Prepare("SELECT data FROM heroes WHERE player_id = ?1 AND ch_key = ?2");
    s.BindAll(ctx.playerId, static_cast<std::int64_t>(*chKey));
    if (!s.Step()) return answer::Zero();
    Json hero = Json::parse(s.Text(0), nullptr, false);
    if (!hero.is_object()) hero = Json::object();
    const long long stored = hero.value("level", 1LL);
    if (*level == stored) continue;
    if (*level < stored || *level > cap) return answer::Zero();
    const TankDataClass& row = (*heroRows)[static_cast<std::size_t>(*chKey)];
    for (long long t = stored + 1; t <= *level; ++t)
      cost += HeroExpNeed(row.expBase, row.expGrowing, static_cast<int>(t));
    rises.push_back({*chKey, *level, std::move(hero)});
  }
  if (cost > items::Count(ctx.db, ctx.playerId, kHeroExp)) return answer::Zero();
  for (Rise& r : rises) {
    r.hero["level"] = r.level;
    ctx.db.Prepare("UPDATE heroes SET data = ?3 WHERE player_id = ?1 AND ch_key = ?2")
        .BindAll(ctx.playerId, static_cast<std::int64_t>(r.chKey), r.hero.dump())
        .Run();
  }
  if (cost > 0) items::AddCount(ctx.db, ctx.playerId, kHeroExp, -cost);
  return answer::One();
}

}  // namespace

void RegisterHeroLevelScripts(CloudScriptRegistry& registry) {
  registry.Register("ChangeRoleLevels", ChangeRoleLevels);
}

}  // namespace platform::local
