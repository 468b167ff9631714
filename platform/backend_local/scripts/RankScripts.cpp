// Leaderboards from the server's own records: a player's best on each board,
// and the first clearers of each level with the team they cleared it with.
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/SocialRecords.h"

namespace platform::local {

namespace {

namespace read = backend::read;

constexpr int kBoardTop = 100;
constexpr int kFirstClearers = 10;

// The boards live among the player's named records, so this prefix must match the "rank." names
// that seeding and the season's end use directly.
std::string RecordName(const std::string& board) { return "rank." + board; }

std::optional<std::string> DisplayName(CloudContext& ctx, const std::string& player) {
  auto s = ctx.db.Prepare("SELECT display_name FROM accounts WHERE player_id = ?1");
  s.BindAll(player);
  // A missing account and an account without a name look the same to callers, which then leave the
  // name out of their answer.
  if (!s.Step() || s.IsNull(0)) return std::nullopt;
  return s.Text(0);
}

// The board's order: the higher score first, the earlier one among equals.
constexpr const char* kBoardRows =
    "SELECT player_id, CAST(json_extract(data, '$.score') AS INTEGER) AS score, "
    "CAST(IFNULL(json_extract(data, '$.at'), 0) AS INTEGER) AS at FROM player_records "
    "WHERE name = ?1 AND json_valid(data) AND json_type(data, '$.score') = 'integer'";

// Answers with the top of one board and the caller's own position, which is found separately so
// that a player below the listed places still gets one.
Json GetPlayFabRankData(CloudContext& ctx, const CloudArgs& args) {
  const std::string board = args.OneOf("rc_rankName", {ranks::kBossFight, ranks::kSeason, "Rank_ChongTu",
                                                       ranks::kJinJiLow, ranks::kJinJiMiddle, ranks::kJinJiHigh});
  records::EnsureTables(ctx.db);
  const std::string name = RecordName(board);
  // kBoardRows ends inside its WHERE clause, so an ORDER BY or a further AND can be added to it.
  // The player id as last key keeps the order fixed when score and time are equal.
  auto s = ctx.db.Prepare(std::string(kBoardRows) + " ORDER BY score DESC, at ASC, player_id ASC LIMIT ?2");
  s.Bind(1, name).Bind(2, static_cast<std::int64_t>(kBoardTop));
  Json list = Json::array();
  while (s.Step()) {
    Json profile = {{"PlayerId", s.Text(0)}};
    if (auto shown = DisplayName(ctx, s.Text(0))) profile["DisplayName"] = *shown;
    list.push_back({{"StatValue", s.Int(1)}, {"Profile", profile}});
  }
  Json out = {{"data", {{"Leaderboard", list}}}};
  auto mine = ctx.db.Prepare(std::string(kBoardRows) + " AND player_id = ?2");
  mine.BindAll(name, ctx.playerId);
  // A player without a whole-number score on this board gets no "myPosition" at all.
  if (mine.Step()) {
    const std::int64_t score = mine.Int(1), at = mine.Int(2);
    // Counts the players ahead by the same three keys as the list's ORDER BY; the two must change
    // together or the position will disagree with the list. The result counts from 0: with 50,
    // then 40 at time 100 and 40 at time 200, the last player has two ahead and gets 2.
    auto ahead = ctx.db.Prepare("SELECT COUNT(*) FROM (" + std::string(kBoardRows) +
                                ") WHERE score > ?2 OR (score = ?2 AND (at < ?3 OR (at = ?3 AND player_id < ?4)))");
    ahead.Bind(1, name).Bind(2, score).Bind(3, at).Bind(4, ctx.playerId);
    if (ahead.Step()) out["myPosition"] = ahead.Int(0);
  }
  return answer::JsonText(out);
}

Json GetRankData(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_get", {"get"});
  Json tongguan = Json::object();
  // Ordering by time within a level puts the earliest clearer first in each list.
  auto s = ctx.db.Prepare("SELECT level_id, record FROM first_clears ORDER BY level_id, at, player_id");
  while (s.Step()) {
    Json record = Json::parse(s.Text(1), nullptr, false);
    // Skipping here, before the level's entry is made, keeps a level with nothing but damaged
    // records out of the answer.
    if (!record.is_object()) continue;
    Json& list = tongguan[s.Text(0)];
    if (!list.is_array()) list = Json::array();
    list.push_back(std::move(record));
  }
  return answer::JsonText(Json{{"tongguan", tongguan}});
}

}  // namespace

namespace ranks {

// For boards that keep a player's best score; totals that grow go through Add.
void Raise(CloudContext& ctx, const std::string& board, std::int64_t score) {
  const std::string name = RecordName(board);
  Json record = records::Get(ctx.db, ctx.playerId, name).value_or(Json::object());
  if (!record.is_object()) record = Json::object();
  const Json* best = read::Member(record, "score");
  const auto had = best ? read::Int64(*best) : std::nullopt;
  // An equal score returns as well, so the time of first reaching it stands and keeps the player's
  // place among equals.
  if (had && *had >= score) return;
  record["score"] = score;
  record["at"] = ctx.now;
  records::Put(ctx.db, ctx.playerId, name, record);
}

// The lower bounds belong to the higher board: level 29 is low, 30 and 59 are middle, 60 is high.
const char* JinJiBoard(std::int64_t monsterLevel) {
  if (monsterLevel < 30) return kJinJiLow;
  return monsterLevel < 60 ? kJinJiMiddle : kJinJiHigh;
}

// For boards that sum up within a round. With 300 stored for round 7, adding 50 in round 7 gives
// 350, while adding 50 in round 8 gives 50.
void Add(CloudContext& ctx, const std::string& board, std::int64_t amount, std::int64_t round) {
  const std::string name = RecordName(board);
  Json record = records::Get(ctx.db, ctx.playerId, name).value_or(Json::object());
  if (!record.is_object() || levels::Member(record, "round", -1) != round) record = Json{{"score", 0}};
  record["score"] = levels::Member(record, "score", 0) + amount;
  record["round"] = round;
  // The time moves with each addition, so among equal totals the player whose last addition came
  // earlier stands ahead.
  record["at"] = ctx.now;
  records::Put(ctx.db, ctx.playerId, name, record);
}

// Records the current player as a clearer of the level unless the list is full or already names
// them, so calling it again for the same level changes nothing.
void FirstClear(CloudContext& ctx, const std::string& level) {
  // The comparison yields 1 or 0 per row, so the sum tells whether this player is already listed.
  auto count = ctx.db.Prepare("SELECT COUNT(*), SUM(player_id = ?2) FROM first_clears WHERE level_id = ?1");
  count.BindAll(level, ctx.playerId);
  if (!count.Step() || count.Int(0) >= kFirstClearers || count.Int(1) > 0) return;
  const auto account = records::Get(ctx.db, ctx.playerId, "account");
  Json record = {{"teamLevel", levels::UserLevel(ctx)}, {"allDamage", 0}, {"lordHead", "0"}};
  if (account && account->is_object())
    if (const Json* h = read::Member(*account, "lordHead")) record["lordHead"] = *h;
  if (auto shown = DisplayName(ctx, ctx.playerId)) record["userName"] = *shown;
  // The team is stored as it is at this moment; later changes to the player's heroes do not alter
  // the row.
  record["role"] = TeamHeroSet(ctx, ctx.playerId, true);
  ctx.db.Prepare("INSERT INTO first_clears(level_id, player_id, at, record) VALUES(?1, ?2, ?3, ?4)")
      .BindAll(level, ctx.playerId, ctx.now, record.dump())
      .Run();
}

}  // namespace ranks

void RegisterRankScripts(CloudScriptRegistry& registry) {
  registry.Register("GetPlayFabRankData", GetPlayFabRankData);
  registry.Register("GetRankData", GetRankData);
}

}  // namespace platform::local
