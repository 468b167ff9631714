// Won levels of the lobby and battle-field modes, judged from the backend's own
// tables and records. Each grant is applied and recorded in the grant ledger
// in the call's transaction; a refused result changes nothing and answers the
// mode's empty answer.
#include <optional>
#include <stdexcept>
#include <string>

#include "data/LevelDataClass.h"
#include "data/SeasonLayerBonus.h"
#include "engine/core/Log.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/AdViews.h"
#include "platform/backend_local/scripts/Attempts.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/JinJiEvent.h"
#include "platform/backend_local/scripts/LevelDrops.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/ModePlays.h"
#include "platform/backend_local/scripts/SocialRecords.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/XunHuanLevels.h"

namespace platform::local {

namespace {

using levels::LevelId;

// The drop factors follow the battle modes (Normal 0, Challenge 2, PaTa 4, Season 6, JinJi 7).
constexpr int kNormalMode = 0, kChallengeMode = 2, kPataMode = 4, kSeasonMode = 6, kJinJiMode = 7;
constexpr int kNormalLast = 9999;
constexpr int kMaxStars = 3;
// The client sends 1 for every victory (0 for a sweep): more cannot be earned.
constexpr int kVictoryStars = 1;
constexpr std::int64_t kLargestNumber = 32767;

// Challenge: three plays a type each day, types 0 to 2; a watched ad grants the last win again, once.
using modeplays::kChallengeTypes;
constexpr const char* kChallengeAdRecord = "challengeAd";

// PaTa sweeps spend item 19, the row's ticket need per sweep.
constexpr int kPataTicket = 19;
constexpr std::int64_t kLargestSweep = 100;

// Season layers 50000 to 54999; from 55000 a Season battle of the idle loop,
// numbered 55000 + the furthest line cleared there.
constexpr int kSeasonOwnLast = 54999, kSeasonFromLoop = 55000, kSeasonLast = 59999;
constexpr int kLoopBase = 40000, kLoopLast = 49999;

Json Empty() { return answer::JsonText(Json::array()); }

Json Grant(CloudContext& ctx, const char* script, const grants::ItemCounts& items) {
  grants::Apply(ctx, script, items);
  return answer::JsonText(grants::ItemRecords(items));
}

// The stars a result may record: a claim above what the client's own rule
// gives is capped, and logged.
std::int64_t VictoryStars(CloudContext& ctx, const char* script, const std::string& level, std::int64_t claimed) {
  if (claimed <= kVictoryStars) return claimed;
  engine::Debug::LogWarning(std::string("backend: ") + script + " for " + level + " claimed " +
                            std::to_string(claimed) + " stars; kept " + std::to_string(kVictoryStars) + " (request " +
                            (ctx.requestId.empty() ? std::string("none") : ctx.requestId) + ")");
  return kVictoryStars;
}

// The open attempt of a lobby battle may be answered now.
bool Answerable(CloudContext& ctx, attempts::Mode mode, const std::string& level, const LevelDataClass& row,
                const char* script) {
  return attempts::Answerable(ctx, mode, level, attempts::ShortestBattle(ctx, row), script);
}

// "SaveLevelNormal": a won Normal level that is open (line 0, a cleared one, or
// the one after a cleared one; a higher difficulty once the lower one is
// cleared) with its attempt opened by the ticket spend.
Json SaveLevelNormal(CloudContext& ctx, const CloudArgs& args) {
  const LevelId level = levels::ReadLevel(args, "rc_saveLevel", 0, kNormalLast);
  const std::int64_t claimed = args.Int("rc_saveLevelStar", 0, kMaxStars);
  const auto row = levels::Row(ctx, levels::kNormalTable, level.number);
  const std::string id = level.Text();
  if (!row || !levels::NormalOpen(ctx, level) || !Answerable(ctx, attempts::Mode::Normal, id, *row, "SaveLevelNormal"))
    return Empty();
  const bool first = !levels::Cleared(ctx, id);
  const grants::ItemCounts items = drops::Roll(ctx, *row, first, drops::Factor(kNormalMode, first));
  levels::RecordClear(ctx, id, VictoryStars(ctx, "SaveLevelNormal", id, claimed));
  attempts::Close(ctx, attempts::Mode::Normal, id);
  return Grant(ctx, "SaveLevelNormal", items);
}

// "SaveLevelChallenge": a won Challenge line that is open (line 0, or the line
// before cleared at difficulty 1) and of the named type, spending one of the
// type's plays of the day. A watched ad (rc_lookAD, a recorded view) grants the last win again, once.
Json SaveLevelChallenge(CloudContext& ctx, const CloudArgs& args) {
  const LevelId level = levels::ReadLevel(args, "rc_saveLevel", levels::kChallengeBase,
                                          levels::kChallengeBase + kNormalLast - 1);
  const std::int64_t type = args.Int("rc_levelTye", 0, kChallengeTypes - 1);
  const bool ad = args.Bool("rc_lookAD");
  const std::string id = level.Text();
  if (ad) {
    const auto last = records::Get(ctx.db, ctx.playerId, kChallengeAdRecord);
    if (!last || !last->is_object() || last->value("level", std::string()) != id) return Empty();
    if (!adviews::TakeCredit(ctx, "SaveLevelChallenge")) return Empty();
    grants::ItemCounts items;
    for (const Json& e : last->value("items", Json::array()))
      if (e.is_array() && e.size() == 2 && e[0].is_number_integer() && e[1].is_number_integer())
        items.emplace_back(e[0].get<int>(), e[1].get<std::int64_t>());
    records::Put(ctx.db, ctx.playerId, kChallengeAdRecord, nullptr);
    return Grant(ctx, "SaveLevelChallenge", items);
  }
  const long long line = level.number - levels::kChallengeBase;
  const auto row = levels::Row(ctx, levels::kChallengeTable, line);
  const bool open = line == 0 || levels::Cleared(ctx, LevelId{1, level.number - 1}.Text());
  if (!row || !open || row->_ticketNeed != type ||
      !Answerable(ctx, attempts::Mode::Challenge, attempts::kNextBattle, *row, "SaveLevelChallenge"))
    return Empty();
  const std::string playsKey = "remainCountType_" + std::to_string(type);
  Json plays = modeplays::TodaysChall(ctx);
  const std::int64_t left = levels::Member(plays, playsKey, 0);
  if (left <= 0) return Empty();
  plays[playsKey] = left - 1;
  levels::PutDayRecord(ctx, "chall", plays);
  // The result answers this battle; the mode's next one starts now.
  attempts::NextBattle(ctx, attempts::Mode::Challenge, "SaveLevelChallenge");
  const bool first = !levels::Cleared(ctx, id);
  const grants::ItemCounts items = drops::Roll(ctx, *row, first, drops::Factor(kChallengeMode, first));
  levels::RecordClear(ctx, id, 0);
  Json kept = Json::array();
  for (const auto& [item, count] : items) kept.push_back(Json::array({item, count}));
  records::Put(ctx.db, ctx.playerId, kChallengeAdRecord, Json{{"level", id}, {"items", kept}});
  return Grant(ctx, "SaveLevelChallenge", items);
}

// The Season row of a layer, by bands; from layer 100 one of rows 5 to 7 at random.
long long SeasonRow(CloudContext& ctx, long long layer) {
  if (layer == 0) return 29;
  if (layer < 100) return layer / 20;
  return 5 + static_cast<long long>(records::NextRandom(ctx.db, ctx.playerId, 3));
}

// "SaveLevelSeason": the next Season layer or a cleared one; a Season battle of
// the idle loop for its furthest cleared line. Answered {"item": items}.
Json SaveLevelSeason(CloudContext& ctx, const CloudArgs& args) {
  const auto level = levels::Parse(args.Text("rc_saveLevel"), 1, levels::kSeasonBase, kSeasonLast);
  if (!level || (level->number <= kSeasonOwnLast && level->diff != 1))
    throw ArgumentError("rc_saveLevel is not a Season level");
  const std::string id = level->Text();
  const bool first = !levels::Cleared(ctx, id);
  const Json refused = answer::JsonText(Json{{"item", Json::array()}});
  const bool ownLayer = level->number <= kSeasonOwnLast;
  // A Season battle reached from the loop counts against the same plays of
  // the day as the own layers; a play must be left beside the wins not yet
  // counted against one.
  {
    const Json season = modeplays::TodaysSeason(ctx);
    const std::int64_t free = levels::Member(season, "remainCount", 0) - levels::Member(season, "uncountedWins", 0);
    if (free <= 0) {
      engine::Debug::LogWarning("backend: SaveLevelSeason refused: no Season play left for " + id);
      return refused;
    }
  }
  long long rowLine = 0, layer = 0;
  if (ownLayer) {
    layer = level->number - levels::kSeasonBase;
    const long long next = levels::FurthestCleared(ctx, 1, levels::kSeasonBase, kSeasonOwnLast).value_or(-1) + 1;
    if (first && layer != next) return refused;
    rowLine = SeasonRow(ctx, layer);
  } else {
    // The loop's level row names the Season row.
    const long long line = level->number - kSeasonFromLoop;
    const long long furthest = levels::FurthestCleared(ctx, 1, kLoopBase, kLoopLast).value_or(0);
    const auto loopLevel = xunhuan::Parse(LevelId{level->diff, static_cast<int>(kLoopBase + line)}.Text());
    const auto loopRow = loopLevel ? xunhuan::Row(ctx, *loopLevel) : std::nullopt;
    if ((first && line != furthest) || !loopRow) return refused;
    rowLine = loopRow->sceneID;
    layer = loopLevel->line;
  }
  const auto row = levels::Row(ctx, levels::kSeasonTable, rowLine);
  if (!row) throw std::runtime_error("no Season row " + std::to_string(rowLine) + " for " + id);
  if (!Answerable(ctx, attempts::Mode::Season, attempts::kNextBattle, *row, "SaveLevelSeason")) return refused;
  // The layer's gems and coins grow as the level pop-up shows them.
  const grants::ItemCounts items =
      drops::Roll(ctx, *row, first, drops::Factor(kSeasonMode, first),
                  [layer](long long item) { return SeasonLayerBonus(item, layer); });
  levels::RecordClear(ctx, id, 0);
  // The result answers this layer's battle; the next layer starts now.
  attempts::NextBattle(ctx, attempts::Mode::Season, "SaveLevelSeason");
  Json season = modeplays::TodaysSeason(ctx);
  if (ownLayer) {
    season["weekCount"] = levels::Member(season, "weekCount", 0) + 1;
    modeplays::CountSeasonWin(season);
    // The board counts layers cleared: layer 0 is the first.
    ranks::Raise(ctx, ranks::kSeason, layer + 1);
  } else {
    // The client spends no play for a loop battle ("MinusModeCount"): its win spends it here.
    season["remainCount"] = levels::Member(season, "remainCount", 0) - 1;
  }
  levels::PutDayRecord(ctx, "season", season);
  grants::Apply(ctx, "SaveLevelSeason", items);
  return answer::JsonText(Json{{"item", grants::ItemRecords(items)}});
}

// "SaveLevelPata": sweep 0 is a won battle and closes its attempt (the next or
// a cleared layer); a sweep of n needs a cleared layer, spends item 19 n times
// the row's ticket need and grants the drops n times.
Json SaveLevelPata(CloudContext& ctx, const CloudArgs& args) {
  const LevelId level = levels::ReadLevel(args, "rc_saveLevel", levels::kPataBase, levels::kPataBase + kNormalLast);
  const std::int64_t stars = args.Int("rc_saveLevelStar", 0, kMaxStars);
  const std::int64_t sweeps = args.Int("rc_saoDang", 0, kLargestSweep);
  const std::string id = level.Text();
  const auto row = levels::Row(ctx, levels::kPataTable, level.number - levels::kPataBase);
  if (!row) return Empty();
  const bool first = !levels::Cleared(ctx, id);
  const float factor = drops::Factor(kPataMode, first);
  if (sweeps > 0) {
    const std::int64_t cost = sweeps * row->_ticketNeed;
    if (first || row->_ticketNeed < 0 || items::Count(ctx.db, ctx.playerId, kPataTicket) < cost) return Empty();
    items::AddCount(ctx.db, ctx.playerId, kPataTicket, -cost);
    grants::ItemCounts got;
    for (std::int64_t n = 0; n < sweeps; ++n) got = grants::Merge(std::move(got), drops::Roll(ctx, *row, false, factor));
    return Grant(ctx, "SaveLevelPata", got);
  }
  if (!levels::PataOpen(ctx, level) || !Answerable(ctx, attempts::Mode::PaTa, id, *row, "SaveLevelPata"))
    return Empty();
  const grants::ItemCounts items = drops::Roll(ctx, *row, first, factor);
  levels::RecordClear(ctx, id, VictoryStars(ctx, "SaveLevelPata", id, stars));
  attempts::Close(ctx, attempts::Mode::PaTa, id);
  return Grant(ctx, "SaveLevelPata", items);
}

// "SaveLevelJinJi": closes the open attempt of the level. The monster level
// the client sends is not trusted: the drops come from the level's row, and
// the point fought loses what the event's own record of it allows.
Json SaveLevelJinJi(CloudContext& ctx, const CloudArgs& args) {
  const LevelId level = levels::ReadLevel(args, "rc_saveLevel", levels::kJinJiBase, levels::kJinJiBase + kNormalLast);
  const std::int64_t stars = args.Int("rc_saveLevelStar", 0, kMaxStars);
  args.Int("rc_monsterLevel", 0, kLargestNumber);
  const std::int64_t point = args.Int("rc_enemyPoint", 0, kLargestNumber);
  const std::string id = level.Text();
  const auto row = levels::Row(ctx, levels::kJinJiTable, level.number - levels::kJinJiBase);
  if (!row || !Answerable(ctx, attempts::Mode::JinJi, id, *row, "SaveLevelJinJi")) return Empty();
  const bool first = !levels::Cleared(ctx, id);
  const grants::ItemCounts items = drops::Roll(ctx, *row, first, drops::Factor(kJinJiMode, first));
  const std::int64_t kept = VictoryStars(ctx, "SaveLevelJinJi", id, stars);
  levels::RecordClear(ctx, id, kept);
  attempts::Close(ctx, attempts::Mode::JinJi, id);
  jinji::Strike(ctx, point, level.number - levels::kJinJiBase, kept);
  return Grant(ctx, "SaveLevelJinJi", items);
}

// The ChongTu board's record: {"score": wins counted, "wonResult": the
// ChongTu result number of the last win}.
constexpr const char* kChongTuRank = "rank.Rank_ChongTu";

// "SaveLevelChongTu": closes the open ChongTu attempt and counts the win on
// "Rank_ChongTu" here, so a rank call lost on the way loses nothing; "1", or
// "0" without an open attempt.
Json SaveLevelChongTu(CloudContext& ctx, const CloudArgs& args) {
  if (args.Text("rc_saveLevel") != levels::kChongTuLevel) throw ArgumentError("rc_saveLevel is not the ChongTu level");
  // The duel is fought on the waves of the ChongTu level's row.
  const auto row = levels::Row(ctx, levels::kChongTuTable, 0);
  if (!row || !Answerable(ctx, attempts::Mode::ChongTu, levels::kChongTuLevel, *row, "SaveLevelChongTu"))
    return answer::Zero();
  attempts::Close(ctx, attempts::Mode::ChongTu, levels::kChongTuLevel);
  const Json rank = records::Get(ctx.db, ctx.playerId, kChongTuRank).value_or(Json::object());
  records::Put(ctx.db, ctx.playerId, kChongTuRank,
               Json{{"score", levels::Member(rank, "score", 0) + 1},
                    {"wonResult", attempts::Answered(ctx, attempts::Mode::ChongTu)},
                    {"at", ctx.now}});
  return answer::One();
}

// "SaveChongTuRank": true when the client reports a victory and the last
// ChongTu attempt was won; the win was counted by its result, so this changes nothing.
Json SaveChongTuRank(CloudContext& ctx, const CloudArgs& args) {
  if (!args.Bool("rc_victory")) return answer::Boolean(false);
  if (attempts::IsOpen(ctx, attempts::Mode::ChongTu, levels::kChongTuLevel)) return answer::Boolean(false);
  const auto rank = records::Get(ctx.db, ctx.playerId, kChongTuRank);
  const std::int64_t results = attempts::Answered(ctx, attempts::Mode::ChongTu);
  return answer::Boolean(rank && results > 0 && levels::Member(*rank, "wonResult", 0) == results);
}

}  // namespace

void RegisterLevelScripts(CloudScriptRegistry& registry) {
  registry.Register("SaveLevelNormal", SaveLevelNormal);
  registry.Register("SaveLevelChallenge", SaveLevelChallenge);
  registry.Register("SaveLevelSeason", SaveLevelSeason);
  registry.Register("SaveLevelPata", SaveLevelPata);
  registry.Register("SaveLevelJinJi", SaveLevelJinJi);
  registry.Register("SaveLevelChongTu", SaveLevelChongTu);
  registry.Register("SaveChongTuRank", SaveChongTuRank);
}

}  // namespace platform::local
