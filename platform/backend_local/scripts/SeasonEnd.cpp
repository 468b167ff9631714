/*
 * Closes a season and later pays out its results in two separate steps. EndSeason ranks the
 * players by best layer, stores for each a "seasonOver" record with the reward, and clears the
 * season's own state, all in one transaction. AddDayState shows a waiting result to the client,
 * and SeasonOverGetAndReturnItem grants it and marks it settled. The "settled" flag in that record
 * links the steps: a player with an unsettled result is passed over by EndSeason, so no unpaid
 * reward is overwritten.
 */
#include "platform/backend_local/scripts/SeasonEnd.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/DeviceDataClass.h"
#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/DeviceRecords.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/RankBands.h"

namespace platform::local {

namespace seasonend {

namespace {

namespace read = backend::read;

constexpr const char* kScript = "SeasonOverGetAndReturnItem";
// {"result": the record the client shows, "settled": bool, "endedAt", "settledAt"}.
constexpr const char* kRecord = "seasonOver";
constexpr const char* kRewardTable = "DataRankReward_Season";
constexpr const char* kDeviceTable = "DataDevice(Cloud)";
constexpr const char* kContent = "season_end.json";
constexpr const char* kRankRecord = "rank.Rank_Season";
constexpr int kDiamond = 20;
// Second part of a device key, "line|quality|serial"; used both to build reward keys and to count
// the owned devices of that quality.
constexpr int kRewardQuality = 4;
// Last place reported as a rank in the result. Places beyond it show -1 but are still looked up in
// the reward bands.
constexpr std::int64_t kRankedPlaces = 1000;
constexpr long long kSeasonOwnLast = 54999;
// The own layers' level ids, "1|50000" to "1|54999".
constexpr const char* kOwnLayers = "1|5[0-4][0-9][0-9][0-9]";
// The season's wins and the milestones claimed by them start again with it.
constexpr const char* kSeasonDayRecord = "season";
constexpr const char* kSeasonWins = "weekCount";
constexpr const char* kAccountRecord = "account";
constexpr const char* kSeasonMilestones = "victorySeasonReward";
// Season devices take serials of their own, clear of merged and built ones.
constexpr std::int64_t kSeasonSerials = 2000000;

// One player's line in the final ranking; its index in the sorted list gives the place.
struct Standing {
  std::string player;
  long long layer = 0;
  std::int64_t at = 0;
};

// Best Season layer of every player with a Season clear; the better first, the
// earlier on the Season board among equals.
std::vector<Standing> Standings(LocalBackend& backend) {
  std::map<std::string, long long> best;
  // The LIKE pattern is only a rough filter that also lets through ids such as "1|55000"; Parse
  // and the diff check below settle which rows count.
  auto s = backend.db().Prepare("SELECT player_id, level_id FROM levels WHERE level_id LIKE '1|5%'");
  while (s.Step()) {
    const auto level = levels::Parse(s.Text(1), 1, levels::kSeasonBase, kSeasonOwnLast);
    if (!level || level->diff != 1) continue;
    // The first clear found creates the entry, and further ones can only raise it, so the order of
    // the rows does not matter.
    auto [it, fresh] = best.emplace(s.Text(0), level->number - levels::kSeasonBase);
    if (!fresh) it->second = std::max<long long>(it->second, level->number - levels::kSeasonBase);
  }
  std::vector<Standing> out;
  for (const auto& [player, layer] : best) {
    const auto board = records::Get(backend.db(), player, kRankRecord);
    // Off the board: last among equals.
    constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
    const std::int64_t at = board && board->is_object() ? levels::Member(*board, "at", kNever) : kNever;
    out.push_back({player, layer, at});
  }
  // Layers compare with a and b swapped, which sorts them downward, while time and player id sort
  // upward. Layer 12 at time 50 comes before layer 12 at time 100, and both before layer 9. The
  // player id makes the places repeatable when all else is equal.
  std::sort(out.begin(), out.end(), [](const Standing& a, const Standing& b) {
    return std::tie(b.layer, a.at, a.player) < std::tie(a.layer, b.at, b.player);
  });
  return out;
}

int OwnedTopQuality(CloudContext& ctx) {
  int n = 0;
  auto s = ctx.db.Prepare("SELECT dev_key FROM devices WHERE player_id = ?1");
  s.BindAll(ctx.playerId);
  while (s.Step()) {
    // The quality is read from the key itself, so the stored device data need not be parsed.
    const auto parts = SplitEntry(s.Text(0), '|');
    if (parts.size() >= 2 && CanonicalInteger(parts[1]) == kRewardQuality) ++n;
  }
  return n;
}

// The device lines the content gives the band holding the place.
std::vector<long long> BandDevices(const Json& content, std::int64_t place, std::int64_t deviceRows) {
  std::vector<long long> lines;
  const Json* bands = read::Member(content, "bands");
  if (!bands || !bands->is_array()) return lines;
  // The first band that holds the place decides alone, even when its device list is missing or
  // empty.
  for (const Json& band : *bands) {
    const Json* type = band.is_object() ? read::Member(band, "type") : nullptr;
    const auto text = type ? read::Text(*type) : std::nullopt;
    if (!text || !bands::RowHolds(*text, place)) continue;
    if (const Json* list = read::Member(band, "devices"); list && list->is_array())
      for (const Json& d : *list) {
        // Lines must index an existing table row. Without a device table deviceRows is 0, and each
        // line is logged and dropped.
        if (const auto line = read::Int64(d); line && *line >= 0 && *line < deviceRows) lines.push_back(*line);
        else engine::Debug::LogWarning("backend: season end: no device line " + d.dump() + " in band " + *text);
      }
    break;
  }
  return lines;
}

std::string FreeKey(CloudContext& ctx, long long line, std::set<std::string>& taken) {
  for (std::int64_t n = kSeasonSerials;; ++n) {
    std::string key = std::to_string(line) + "|" + std::to_string(kRewardQuality) + "|" + std::to_string(n);
    if (!taken.count(key) && !devices::Owned(ctx, key)) {
      taken.insert(key);
      return key;
    }
  }
}

std::optional<Json> Unsettled(CloudContext& ctx) {
  const auto stored = records::Get(ctx.db, ctx.playerId, kRecord);
  // A record without the flag counts as settled, so nothing is paid on incomplete data.
  if (!stored || !stored->is_object() || stored->value("settled", true)) return std::nullopt;
  const Json* result = read::Member(*stored, "result");
  if (!result || !result->is_object()) return std::nullopt;
  // The whole record is returned, not just its result, so that settlement can set the flag and
  // store it again with the other members intact.
  return *stored;
}

// "SeasonOverGetAndReturnItem" {rc_set: "get"}: the unsettled result's diamonds
// and devices granted once, {"deviceHas": {key: attributes}}; "0" when none waits.
Json SeasonOverGetAndReturnItem(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_set", {"get"});
  auto stored = Unsettled(ctx);
  if (!stored) return answer::Zero();
  const Json& result = (*stored)["result"];
  // A negative stored amount is raised to 0, so settling cannot take diamonds away.
  const std::int64_t diamonds = std::max<std::int64_t>(0, levels::Member(result, "rankReward", 0));
  const auto rows = ctx.tables.Rows<DeviceDataClass>(kDeviceTable);
  Json has = Json::object();
  // Keys used in this settlement, so a key that appears twice in the result gets a new serial the
  // second time.
  std::set<std::string> taken;
  if (const Json* list = read::Member(result, "deviceReward"); list && list->is_array())
    for (const Json& entry : *list) {
      const auto key = read::Text(entry);
      const auto parts = key ? SplitEntry(*key, '|') : std::vector<std::string>{};
      const auto line = parts.empty() ? std::nullopt : CanonicalInteger(parts[0]);
      // An entry is left out when its key has no readable line or the line has no table row; the
      // other entries are still granted.
      if (!line || !rows || *line < 0 || *line >= static_cast<long long>(rows->size())) {
        engine::Debug::LogWarning("backend: season end: device " + entry.dump() + " has no table line");
        continue;
      }
      // A key taken since the season ended gets a fresh serial.
      const std::string devKey = !devices::Owned(ctx, *key) && taken.insert(*key).second ? *key : FreeKey(ctx, *line, taken);
      const Json att = devices::NewAttributes(ctx, (*rows)[static_cast<std::size_t>(*line)], kRewardQuality);
      devices::Insert(ctx, devKey, *line, att);
      // The client is told the key really used, which may differ from the one shown in the result.
      has[devKey] = att;
    }
  grants::Apply(ctx, kScript, diamonds > 0 ? grants::ItemCounts{{kDiamond, diamonds}} : grants::ItemCounts{});
  (*stored)["settled"] = true;
  (*stored)["settledAt"] = ctx.now;
  // Storing the flag is what makes the grant happen once: the next call finds nothing unsettled
  // and answers zero.
  records::Put(ctx.db, ctx.playerId, kRecord, *stored);
  engine::Debug::Log("backend: season result settled, " + std::to_string(diamonds) + " diamonds, " +
                     std::to_string(has.size()) + " devices");
  return answer::JsonText(Json{{"deviceHas", has}});
}

}  // namespace

Outcome EndSeason(LocalBackend& backend) {
  Outcome out;
  Database& db = backend.db();
  // Results and clearing belong together: a result stored without the clearing would let the same
  // clears be ranked again, and clearing alone would lose the rewards.
  db.Transaction([&] {
    records::EnsureTables(db);
    // Read once, so that all results of this end carry the same time.
    const std::int64_t now = backend.clock();
    const auto content = records::ReadContent(backend.settings(), kContent).value_or(Json::object());
    const auto rows = backend.tables().Rows<DeviceDataClass>(kDeviceTable);
    const std::int64_t deviceRows = rows ? static_cast<std::int64_t>(rows->size()) : 0;
    // The ranking has to be complete before the deletions further down, since it is built from the
    // rows they remove.
    const auto standings = Standings(backend);
    // Players whose last result waits keep this season's clears for the end after the settlement.
    std::set<std::string> waiting;
    for (std::size_t i = 0; i < standings.size(); ++i) {
      const Standing& st = standings[i];
      CloudContext ctx{db, backend, backend.tables(), st.player, now};
      // A waiting player keeps the place in the ranking, so those behind do not move up, but gets
      // no new result.
      if (Unsettled(ctx)) {
        ++out.kept;
        waiting.insert(st.player);
        continue;
      }
      // Places count from 1 as the reward bands do, while "myRank" in the result counts from 0:
      // place 1 is stored as 0, place 1000 as 999 and place 1001 as -1.
      const std::int64_t place = static_cast<std::int64_t>(i) + 1;
      std::int64_t diamonds = 0;
      for (const auto& [item, count] : bands::RewardOf(ctx, kRewardTable, place))
        if (item == kDiamond) diamonds += count;
      Json deviceReward = Json::array();
      std::set<std::string> taken;
      // These keys are only reserved in the result, not inserted. The player may come to own one
      // before collecting, which is why settlement checks them again.
      for (long long line : BandDevices(content, place, deviceRows)) deviceReward.push_back(FreeKey(ctx, line, taken));
      const Json result = {{"higherLayer", st.layer},
                           {"myRank", place <= kRankedPlaces ? place - 1 : -1},
                           {"rankReward", diamonds},
                           {"haveQ4Device", OwnedTopQuality(ctx)},
                           {"deviceReward", deviceReward}};
      records::Put(db, st.player, kRecord, Json{{"result", result}, {"settled", false}, {"endedAt", now}});
      ++out.recorded;
    }
    // The season is settled: the next starts from none.
    std::set<std::string> players;
    // Two sources are needed because a player can have a board record without a season clear; such
    // a player gets no result but is still reset. The set removes duplicates.
    const std::pair<const char*, const char*> holders[] = {
        {"SELECT DISTINCT player_id FROM levels WHERE level_id GLOB ?1", kOwnLayers},
        {"SELECT DISTINCT player_id FROM player_records WHERE name = ?1", kRankRecord}};
    // The names are gathered in full before anything is deleted, so the deletions do not change
    // tables that are still being read.
    for (const auto& [sql, key] : holders) {
      auto q = db.Prepare(sql);
      q.Bind(1, std::string(key));
      while (q.Step()) players.insert(q.Text(0));
    }
    for (const std::string& player : players) {
      // Skips the whole reset, so the board record, win count and milestones stay together with
      // the clears they belong to.
      if (waiting.contains(player)) continue;
      // The pattern covers just the season's own layers, so the player's other level rows remain.
      db.Prepare("DELETE FROM levels WHERE player_id = ?1 AND level_id GLOB ?2").BindAll(player, kOwnLayers).Run();
      db.Prepare("DELETE FROM player_records WHERE player_id = ?1 AND name = ?2").BindAll(player, kRankRecord).Run();
      CloudContext ctx{db, backend, backend.tables(), player, now};
      Json season = levels::DayRecord(ctx, kSeasonDayRecord);
      // Writing back only when the count was present avoids storing a day record for players who
      // had none.
      if (season.contains(kSeasonWins)) {
        season.erase(kSeasonWins);
        levels::PutDayRecord(ctx, kSeasonDayRecord, season);
      }
      Json account = records::Get(db, player, kAccountRecord).value_or(Json::object());
      // The type check must come first, because erasing by key throws on JSON that is not an
      // object. The account is rewritten only if milestones were removed.
      if (account.is_object() && account.erase(kSeasonMilestones) > 0) records::Put(db, player, kAccountRecord, account);
    }
    return 0;
  });
  engine::Debug::Log("backend: season ended: " + std::to_string(out.recorded) + " results, " +
                     std::to_string(out.kept) + " unsettled kept");
  return out;
}

// Adds the waiting result to the state the client loads, without settling it, so it shows up on
// each load until it is collected. With nothing waiting, saveTime is left untouched.
void AddDayState(CloudContext& ctx, Json& saveTime) {
  const auto stored = Unsettled(ctx);
  if (!stored) return;
  Json& season = saveTime["season"];
  // A missing member was just created as null by the lookup above and has to become an object
  // before it can take the result.
  if (!season.is_object()) season = Json::object();
  season["seasonOver"] = (*stored)["result"];
}

}  // namespace seasonend

void RegisterSeasonEndScripts(CloudScriptRegistry& registry) {
  registry.Register("SeasonOverGetAndReturnItem", seasonend::SeasonOverGetAndReturnItem);
}

}  // namespace platform::local
