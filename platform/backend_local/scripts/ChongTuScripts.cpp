// The ChongTu mode's server side: the day's plays and bought plays, the
// opponents nearest the player's place on "Rank_ChongTu", and the weekly
// ranking reward, each paid once.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/ChongTuRecords.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/Periods.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/RankBands.h"

namespace platform::local {

namespace chongtu {

namespace {

namespace read = backend::read;

constexpr const char* kRecord = "chongTu";
constexpr const char* kRankRecord = "rank.Rank_ChongTu";
// {"rewardedWeek": the last ranking week whose reward was paid}.
constexpr const char* kRewardRecord = "chongTuReward";
constexpr const char* kRewardTable = "DataRankReward_ChongTu";
constexpr const char* kRobotTable = "DataChongTuEnemy(Cloud)";
constexpr std::int64_t kDailyPlays = 5;
constexpr int kDiamond = 20, kGold = 1;
constexpr std::size_t kMostOpponents = 2;
// The robot rows of the three hardnesses.
constexpr int kRobotLines[] = {1, 2, 3};

using periods::Week;
std::int64_t WeekEnd(std::int64_t week) { return periods::WeekStart(week + 1); }

// Price of the next bought play, n bought with that currency today.
std::int64_t Price(bool diamond, std::int64_t n) {
  if (diamond) return n <= 5 ? 20 * n + 20 : 60 * n - 180;
  return n <= 5 ? 1000 * n + 1000 : 3000 * n - 9000;
}

struct Standing {
  std::int64_t score = 0, at = 0;
};

std::optional<Standing> StandingOf(CloudContext& ctx, const std::string& player) {
  const auto r = records::Get(ctx.db, player, kRankRecord);
  if (!r || !r->is_object()) return std::nullopt;
  return Standing{levels::Member(*r, "score", 0), levels::Member(*r, "at", 0)};
}

// The player's place on the board, from 1: the higher score first, the earlier among equals.
std::int64_t Place(CloudContext& ctx, const Standing& mine) {
  auto s = ctx.db.Prepare(
      "SELECT COUNT(*) FROM player_records WHERE name = ?1 AND json_valid(data) AND player_id <> ?2 AND "
      "(CAST(IFNULL(json_extract(data, '$.score'), 0) AS INTEGER) > ?3 OR "
      "(CAST(IFNULL(json_extract(data, '$.score'), 0) AS INTEGER) = ?3 AND "
      "CAST(IFNULL(json_extract(data, '$.at'), 0) AS INTEGER) < ?4))");
  s.BindAll(std::string(kRankRecord), ctx.playerId, mine.score, mine.at);
  return s.Step() ? s.Int(0) + 1 : 1;
}

// The week whose reward is due: the week of the player's last counted win when
// it is over and was not paid; nullopt otherwise.
std::optional<std::int64_t> DueWeek(CloudContext& ctx, const std::optional<Standing>& mine) {
  if (!mine || mine->score <= 0) return std::nullopt;
  const std::int64_t week = Week(mine->at);
  if (week >= Week(ctx.now)) return std::nullopt;
  const auto paid = records::Get(ctx.db, ctx.playerId, kRewardRecord);
  if (paid && paid->is_object() && levels::Member(*paid, "rewardedWeek", -1) >= week) return std::nullopt;
  return week;
}

// A player's battle-field line-up as the opponent record shows it:
// {"DisplayName": name, "<line>|<cell>": hero level}; nullopt without heroes.
std::optional<Json> TeamOf(CloudContext& ctx, const std::string& player, const Json& lineUp) {
  const Json* place = read::Member(lineUp, "normal_place");
  if (!place || !place->is_array()) return std::nullopt;
  Json team = Json::object();
  auto name = ctx.db.Prepare("SELECT display_name FROM accounts WHERE player_id = ?1");
  name.BindAll(player);
  team["DisplayName"] = name.Step() && !name.IsNull(0) ? name.Text(0) : std::string();
  bool any = false;
  for (const Json& entry : *place) {
    const auto text = read::Text(entry);
    const auto parts = text ? SplitEntry(*text, '=') : std::vector<std::string>{};
    const auto cell = parts.size() == 2 ? CanonicalInteger(parts[0]) : std::nullopt;
    const auto line = parts.size() == 2 ? CanonicalInteger(parts[1]) : std::nullopt;
    if (!cell || !line) continue;
    auto hero = ctx.db.Prepare("SELECT data FROM heroes WHERE player_id = ?1 AND ch_key = ?2");
    hero.BindAll(player, static_cast<std::int64_t>(*line));
    if (!hero.Step()) continue;
    const Json data = Json::parse(hero.Text(0), nullptr, false);
    const std::int64_t level = data.is_object() ? levels::Member(data, "level", 1) : 1;
    team[std::to_string(*line) + "|" + std::to_string(*cell)] = level;
    any = true;
  }
  if (!any) return std::nullopt;
  return team;
}

// "GetEnemyUserData" {rc_rankName "Rank_ChongTu"}: at most two other players
// with a line-up, nearest the caller's score on the board; with a due weekly
// reward, "rankItemArr" granted once.
Json GetEnemyUserData(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_rankName", {"Rank_ChongTu"});
  records::EnsureTables(ctx.db);
  const auto mine = StandingOf(ctx, ctx.playerId);
  const std::int64_t myScore = mine ? mine->score : 0;
  struct Candidate {
    std::int64_t distance, score, at;
    std::string player;
    Json team;
  };
  std::vector<Candidate> found;
  auto s = ctx.db.Prepare(
      "SELECT player_id, data FROM player_records WHERE name = 'lineUp' AND player_id <> ?1 ORDER BY player_id");
  s.BindAll(ctx.playerId);
  while (s.Step()) {
    const std::string player = s.Text(0);
    const Json lineUp = Json::parse(s.Text(1), nullptr, false);
    if (!lineUp.is_object()) continue;
    auto team = TeamOf(ctx, player, lineUp);
    if (!team) continue;
    const Standing standing = StandingOf(ctx, player).value_or(Standing{});
    found.push_back({std::llabs(standing.score - myScore), standing.score, standing.at, player, std::move(*team)});
  }
  std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(a.distance, b.score, a.at, a.player) < std::tie(b.distance, a.score, b.at, b.player);
  });
  Json teams = Json::object();
  for (std::size_t i = 0; i < found.size() && i < kMostOpponents; ++i) teams[found[i].player] = found[i].team;
  Json out = {{"playerTeamDate", teams}};
  if (const auto week = DueWeek(ctx, mine)) {
    const std::int64_t place = Place(ctx, *mine);
    const grants::ItemCounts items = bands::RewardOf(ctx, kRewardTable, place);
    records::Put(ctx.db, ctx.playerId, kRewardRecord, Json{{"rewardedWeek", *week}});
    grants::Apply(ctx, "GetEnemyUserData", items);
    engine::Debug::Log("backend: ChongTu week " + std::to_string(*week) + " rewarded at place " + std::to_string(place));
    if (!items.empty()) out["rankItemArr"] = grants::ItemRecords(items);
  }
  return answer::JsonText(out);
}

// "BuyChongTuCount" {rc_buy "buy", rc_useDimaond "true"|"false"}: one more play
// today for the next price of that currency; "20|price" or "1|price", or "" with
// nothing changed when the player holds too little.
Json BuyChongTuCount(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_buy", {"buy"});
  const bool diamond = args.OneOf("rc_useDimaond", {"true", "false"}) == "true";
  Json record = TodaysRecord(ctx);
  const char* bought = diamond ? "useDiamondCount" : "useGoldCount";
  const std::int64_t n = levels::Member(record, bought, 0);
  const std::int64_t price = Price(diamond, n);
  const int item = diamond ? kDiamond : kGold;
  if (items::Count(ctx.db, ctx.playerId, item) < price) return Json("");
  items::AddCount(ctx.db, ctx.playerId, item, -price);
  record[bought] = n + 1;
  record["remainCount"] = levels::Member(record, "remainCount", 0) + 1;
  PutRecord(ctx, record);
  return Json(std::to_string(item) + "|" + std::to_string(price));
}

}  // namespace

Json TodaysRecord(CloudContext& ctx) {
  return levels::TodaysPlays(ctx, kRecord,
                             Json{{"remainCount", kDailyPlays}, {"useDiamondCount", 0}, {"useGoldCount", 0}});
}

void PutRecord(CloudContext& ctx, const Json& record) { levels::PutDayRecord(ctx, kRecord, record); }

Json DayState(CloudContext& ctx) {
  Json out = TodaysRecord(ctx);
  const nlohmann::json* robotRows = ctx.tables.Asset(kRobotTable);
  const std::int64_t robots = robotRows && robotRows->is_array() ? static_cast<std::int64_t>(robotRows->size()) : 0;
  const char* hardness[] = {"easy", "normal", "hard"};
  for (int i = 0; i < 3; ++i) {
    out[std::string("teamLine_") + hardness[i]] = std::min<std::int64_t>(kRobotLines[i], std::max<std::int64_t>(0, robots - 1));
    out[std::string("levelLine_") + hardness[i]] = 0;
  }
  out["remainTime"] = FormatTime(WeekEnd(Week(ctx.now)));
  const auto mine = StandingOf(ctx, ctx.playerId);
  if (DueWeek(ctx, mine)) out["lastRank"] = Place(ctx, *mine);
  return out;
}

}  // namespace chongtu

void RegisterChongTuScripts(CloudScriptRegistry& registry) {
  registry.Register("GetEnemyUserData", chongtu::GetEnemyUserData);
  registry.Register("BuyChongTuCount", chongtu::BuyChongTuCount);
}

}  // namespace platform::local
