// Line-ups: the player's own normal and Season teams, and another player's
// team as the enemy base of a ChongTu battle.
#include <set>

#include "data/SeasonTeamRules.h"
#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/SocialRecords.h"

namespace platform::local {

namespace {

namespace read = backend::read;

// Both teams live in this one record, as "normal_place" and "season_team". The task scripts read
// the same record and members for their line-up tasks, so a change of shape here reaches them too.
constexpr const char* kLineUp = "lineUp";
constexpr long long kSeasonOwnLast = 54999;

// The Season team's usable slots by the player's stored Season clears.
std::size_t SeasonTeamSlots(CloudContext& ctx) {
  // No clear at all gives 0, and a furthest clear of 4 gives 5, so having cleared nothing stays
  // distinct from a furthest value of 0.
  const auto furthest = levels::FurthestCleared(ctx, 1, levels::kSeasonBase, kSeasonOwnLast);
  return static_cast<std::size_t>(season_team::OpenSlots(furthest ? static_cast<int>(*furthest) + 1 : 0));
}

// Both ranges include their ends: 6 and 101 pass, 7 and 100 do not. That leaves 16 cells in all.
bool OnBattleField(long long cell) { return (cell >= 1 && cell <= 6) || (cell >= 101 && cell <= 110); }

// The table and column names are joined into the SQL text because only values can be bound, so
// callers must pass fixed names from the code. The player and key are bound.
std::optional<Json> StoredObject(CloudContext& ctx, const std::string& table, const char* keyColumn,
                                 const std::string& player, const std::string& key) {
  auto s = ctx.db.Prepare("SELECT data FROM " + table + " WHERE player_id = ?1 AND " + keyColumn + " = ?2");
  s.BindAll(player, key);
  if (!s.Step()) return std::nullopt;
  Json d = Json::parse(s.Text(0), nullptr, false);
  // Parsing runs without exceptions, so malformed text arrives here as a discarded value and ends
  // as nullopt, just like a missing row.
  if (!d.is_object()) return std::nullopt;
  return d;
}

// Unlike StoredObject, nullopt here means only that the player has no such row. A row whose data
// is unreadable comes back as an empty object, so the hero still counts as owned and readers fall
// back on their defaults.
std::optional<Json> Hero(CloudContext& ctx, const std::string& player, long long chKey) {
  auto s = ctx.db.Prepare("SELECT data FROM heroes WHERE player_id = ?1 AND ch_key = ?2");
  s.BindAll(player, static_cast<std::int64_t>(chKey));
  if (!s.Step()) return std::nullopt;
  Json d = Json::parse(s.Text(0), nullptr, false);
  return d.is_object() ? d : Json::object();
}

// The result is an object in which both teams are arrays, whatever was stored, so callers can
// index and loop without checks. Other members of the record are kept.
Json LineUp(CloudContext& ctx, const std::string& player) {
  auto r = records::Get(ctx.db, player, kLineUp);
  Json out = r && r->is_object() ? *r : Json::object();
  for (const char* member : {"normal_place", "season_team"})
    if (!out.contains(member) || !out[member].is_array()) out[member] = Json::array();
  return out;
}

Json GetNormalModeTeamData(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_get", {"get"});
  auto r = records::Get(ctx.db, ctx.playerId, kLineUp);
  // The record is read directly first because LineUp would turn a missing record into two empty
  // teams, and the client is to get "0" for it instead.
  if (!r || !r->is_object()) return answer::Zero();
  return answer::JsonText(LineUp(ctx, ctx.playerId));
}

// "cell=key" entries of the normal line-up, or "0=key" entries of the Season
// team, no more than its slots open at the player's Season progress; false,
// nothing stored, for any entry the player could not have made.
Json SaveSpecialModeTeam(CloudContext& ctx, const CloudArgs& args) {
  const std::string type = args.OneOf("rc_type", {"normal", "season"});
  const std::vector<std::string> entries = args.List("rc_teamArray");
  const bool season = type == "season";
  if (season && entries.size() > SeasonTeamSlots(ctx)) {
    engine::Debug::LogWarning("backend: SaveSpecialModeTeam refused " + std::to_string(entries.size()) +
                              " Season heroes, " + std::to_string(SeasonTeamSlots(ctx)) + " slots are open");
    return answer::Boolean(false);
  }
  // The cells set is filled for the normal line-up only; the heroes set keeps a hero from standing
  // twice in either team.
  std::set<long long> cells, heroes;
  Json season_team = Json::array();
  for (const std::string& e : entries) {
    const auto parts = SplitEntry(e, '=');
    if (parts.size() != 2) return answer::Boolean(false);
    const auto cell = CanonicalInteger(parts[0]);
    const auto chKey = CanonicalInteger(parts[1]);
    if (!cell || !chKey) return answer::Boolean(false);
    // A Season entry must name cell 0. A normal one must name a field cell not used before in this
    // list: with "3=12" and "3=15" the second insert fails and the whole list is refused.
    if (season ? *cell != 0 : (!OnBattleField(*cell) || !cells.insert(*cell).second)) return answer::Boolean(false);
    if (!heroes.insert(*chKey).second || !Hero(ctx, ctx.playerId, *chKey)) return answer::Boolean(false);
    season_team.push_back(*chKey);
  }
  // Nothing is written until every entry has passed. The stored record is loaded and only one
  // member replaced, so saving one team keeps the other. An empty list passes and clears the team.
  Json lineUp = LineUp(ctx, ctx.playerId);
  // The two teams are stored differently: Season as hero numbers, normal as the "cell=key" texts
  // themselves. Readers depend on this difference.
  if (season) lineUp["season_team"] = season_team;
  else lineUp["normal_place"] = entries;
  records::Put(ctx.db, ctx.playerId, kLineUp, lineUp);
  return answer::Boolean(true);
}

bool PlayerExists(CloudContext& ctx, const std::string& player) {
  auto s = ctx.db.Prepare("SELECT 1 FROM accounts WHERE player_id = ?1");
  s.BindAll(player);
  return s.Step();
}

// A stored talent text as another player sees it: "line|quality|level" for a
// ChongTu base, "line|level|chips" for the rank view; levels and copies from
// the player's talent records.
std::string TalentText(const Json& stored, const Json& talentLines, bool rank) {
  const auto text = read::Text(stored);
  if (!text) return {};
  const auto parts = SplitEntry(*text, '|');
  const std::string line = SplitEntry(parts[0], '=')[0];
  // A missing member, a missing line or a value that is no integer counts as 0. The level is then
  // raised to at least 1, while chips may stay 0.
  auto stat = [&](const char* member) -> std::int64_t {
    const Json* m = read::Member(talentLines, member);
    const Json* v = m ? read::Member(*m, line) : nullptr;
    return v ? read::Int64(*v).value_or(0) : 0;
  };
  const std::int64_t level = std::max<std::int64_t>(1, stat("level"));
  if (rank) return line + "|" + std::to_string(level) + "|" + std::to_string(stat("chip"));
  const std::string quality = parts.size() > 1 ? parts[1] : "0";
  return line + "|" + quality + "|" + std::to_string(level);
}

}  // namespace

// Builds the heroes of the normal line-up, keyed by hero key text. Each output pointer may be
// null: without weaData neither weapons nor devices are gathered, without devData the weapons come
// alone.
Json TeamHeroSet(CloudContext& ctx, const std::string& player, bool rank, Json* weaData, Json* devData, Json* place) {
  const Json lineUp = LineUp(ctx, player);
  const auto stored = records::Get(ctx.db, player, "talentLines");
  const Json talentLines = stored && stored->is_object() ? *stored : Json::object();
  Json teamData = Json::object();
  for (const Json& entry : lineUp["normal_place"]) {
    const auto text = read::Text(entry);
    if (!text) continue;
    const auto parts = SplitEntry(*text, '=');
    const auto chKey = parts.size() == 2 ? CanonicalInteger(parts[1]) : std::nullopt;
    // chKey is set only when the entry has two parts, so parts[1] exists here. A repeated hero
    // keeps its first entry.
    if (!chKey || teamData.contains(parts[1])) continue;
    const auto hero = Hero(ctx, player, *chKey);
    if (!hero) continue;
    Json out = {{"weaponKey", hero->value("weaponKey", std::string())},
                {"level", hero->value("level", Json(1))},
                {"talent", Json::array()}};
    if (rank) out["tankLine"] = *chKey;
    if (const Json* t = read::Member(*hero, "talent"); t && t->is_array())
      for (const Json& one : *t)
        if (std::string text = TalentText(one, talentLines, rank); !text.empty()) out["talent"].push_back(text);
    if (const Json* tansfer = read::Member(*hero, "tansferID")) out["tansferID"] = *tansfer;
    const std::string weaKey = out["weaponKey"].is_string() ? out["weaponKey"].get<std::string>() : "";
    // A weapon named by several heroes is loaded once, together with its devices.
    if (weaData && !weaKey.empty() && !weaData->contains(weaKey)) {
      if (auto weapon = StoredObject(ctx, "weapons", "wea_key", player, weaKey)) {
        // Only the parsed copy loses its lock mark; the stored row is unchanged.
        weapon->erase("lock");
        for (const char* slot : {"devSlot0", "devSlot1", "devSlot2"}) {
          const auto devKey = weapon->contains(slot) ? read::Text((*weapon)[slot]) : std::nullopt;
          if (!devKey || devKey->empty() || !devData) continue;
          if (auto device = StoredObject(ctx, "devices", "dev_key", player, *devKey)) {
            device->erase("lock");
            (*devData)[*devKey] = *device;
          }
        }
        (*weaData)[weaKey] = *weapon;
      }
    }
    teamData[parts[1]] = std::move(out);
    // Reached only for heroes added to teamData, so skipped entries leave no place without a hero.
    if (place) place->push_back(*text);
  }
  return teamData;
}

namespace {

// Another player's team: as the enemy base of a ChongTu battle, or for the rank
// view (heroes with their lines, talents with levels and copies); nothing private.
Json GetPlayerTeamData(CloudContext& ctx, const CloudArgs& args) {
  const bool rank = args.OneOf("rc_getType", {"chongtu", "rank"}) == "rank";
  const std::string player = args.Text("rc_playerid");
  // The length is checked before the id is used in a query; an unknown player gets the same "0" as
  // a malformed id.
  if (player.empty() || player.size() > 64 || !PlayerExists(ctx, player)) return answer::Zero();
  Json weaData = Json::object(), devData = Json::object(), place = Json::array();
  const Json teamData = TeamHeroSet(ctx, player, rank, &weaData, &devData, &place);
  const auto account = records::Get(ctx.db, player, "account");
  // These defaults are answered when the account record or the member is missing.
  Json genius = Json::array(), lordHead = "0";
  if (account && account->is_object()) {
    if (const Json* g = read::Member(*account, "genius"); g && g->is_array()) genius = *g;
    if (const Json* h = read::Member(*account, "lordHead")) lordHead = *h;
  }
  Json out = {{"teamData", teamData}, {"weaData", weaData}};
  // Devices are left out when there are none, whereas weaData is sent even when empty.
  if (!devData.empty()) out["devData"] = devData;
  out["lordData"] = Json{{"genius", genius}};
  out["chongtu_place"] = place;
  out["runeData"] = Json::object();
  out["lordHead"] = lordHead;
  return answer::JsonText(out);
}

}  // namespace

void RegisterTeamScripts(CloudScriptRegistry& registry) {
  registry.Register("GetNormalModeTeamData", GetNormalModeTeamData);
  registry.Register("SaveSpecialModeTeam", SaveSpecialModeTeam);
  registry.Register("GetPlayerTeamData", GetPlayerTeamData);
}

}  // namespace platform::local
