// The ticket spend that opens a lobby battle's attempt, the failure reward that
// closes a lost one, and the daily BossFight result.
#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/Attempts.h"
#include "platform/backend_local/scripts/ChongTuRecords.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/LevelDrops.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/ModePlays.h"
#include "platform/backend_local/scripts/SocialRecords.h"

namespace platform::local {

namespace {

using levels::LevelId;

constexpr int kStamina = 47, kPataTicket = 19, kJinJiTicket = 18;
constexpr int kJinJiTicketNeed = 10;
constexpr int kLargestLine = 9999;
constexpr std::int64_t kLargestWave = 32767;
constexpr const char* kBossFightTable = "DataLevelBossFight(Cloud)";
constexpr std::int64_t kLargestPoints = 2147483647;

// A lobby battle of a ticket mode: its level id, its row, and what entering it costs.
struct Entry {
  std::string level;
  bool open = true;  // the level may be played
  std::optional<LevelDataClass> row;
  int item = 0;  // 0: one ChongTu attempt instead of an item
  std::int64_t need = 0;
};

std::optional<Entry> EntryOf(CloudContext& ctx, int mode, int diff, long long line) {
  switch (mode) {
    case levels::kTicketNormal: {
      auto row = levels::Row(ctx, levels::kNormalTable, line);
      if (!row) return std::nullopt;
      const LevelId level{diff, static_cast<int>(line)};
      return Entry{level.Text(), levels::NormalOpen(ctx, level), row, kStamina, row->_ticketNeed};
    }
    case levels::kTicketPata: {
      auto row = levels::Row(ctx, levels::kPataTable, line);
      if (!row) return std::nullopt;
      const LevelId level{diff, static_cast<int>(levels::kPataBase + line)};
      return Entry{level.Text(), levels::PataOpen(ctx, level), row, kPataTicket, row->_ticketNeed};
    }
    case levels::kTicketJinJi: {
      auto row = levels::Row(ctx, levels::kJinJiTable, line);
      if (!row) return std::nullopt;
      return Entry{LevelId{diff, static_cast<int>(levels::kJinJiBase + line)}.Text(), true, row, kJinJiTicket,
                   kJinJiTicketNeed};
    }
    case levels::kTicketChongTu: {
      auto row = levels::Row(ctx, levels::kChongTuTable, line);
      if (!row) return std::nullopt;
      return Entry{levels::kChongTuLevel, true, row, 0, 1};
    }
    default:
      return std::nullopt;
  }
}

// "CheckTickets": spends the ticket of a lobby battle (item 47 or 19 by the
// row's ticket need, 10 of item 18 for JinJi, one ChongTu attempt) and opens
// its attempt; "0" with nothing spent when the player is short, the row is
// missing, the level is not open or the mode has no ticket.
Json CheckTickets(CloudContext& ctx, const CloudArgs& args) {
  const auto mode = static_cast<int>(args.Int("rc_modeID", 0, 7));
  const auto diff = static_cast<int>(args.Int("rc_difficulty", 1, 3));
  const std::int64_t line = args.Int("rc_dataLine", 0, kLargestLine);
  const auto entry = EntryOf(ctx, mode, diff, line);
  if (!entry || entry->need < 0) return answer::Zero();
  if (!entry->open) {
    engine::Debug::LogWarning("backend: CheckTickets refused for " + entry->level + ": the level is not open (request " +
                              (ctx.requestId.empty() ? std::string("none") : ctx.requestId) + ")");
    return answer::Zero();
  }
  if (entry->item == 0) {
    Json chongTu = chongtu::TodaysRecord(ctx);
    const std::int64_t left = levels::Member(chongTu, "remainCount", 0);
    if (left < entry->need) return answer::Zero();
    chongTu["remainCount"] = left - entry->need;
    chongtu::PutRecord(ctx, chongTu);
  } else {
    if (items::Count(ctx.db, ctx.playerId, entry->item) < entry->need) return answer::Zero();
    if (entry->need > 0) items::AddCount(ctx.db, ctx.playerId, entry->item, -entry->need);
  }
  attempts::OpenOnly(ctx, *attempts::TicketMode(mode), entry->level, "CheckTickets " + ctx.requestId);
  return answer::One();
}

// The level of a failure reward's mode; nullopt when the text is none of its levels.
std::optional<std::pair<LevelId, LevelDataClass>> FailedLevel(CloudContext& ctx, int mode, const std::string& text) {
  const char* table = nullptr;
  int base = 0, minDiff = 1;
  switch (mode) {
    case levels::kTicketNormal: table = levels::kNormalTable; break;
    case levels::kTicketPata: table = levels::kPataTable, base = levels::kPataBase; break;
    case levels::kTicketJinJi: table = levels::kJinJiTable, base = levels::kJinJiBase; break;
    case levels::kTicketChongTu: table = levels::kChongTuTable, minDiff = 0; break;
    default: return std::nullopt;
  }
  const auto level = levels::Parse(text, minDiff, base, base + kLargestLine);
  if (!level || (mode == levels::kTicketChongTu) != (level->Text() == levels::kChongTuLevel)) return std::nullopt;
  const auto row = levels::Row(ctx, table, level->number - base);
  if (!row) return std::nullopt;
  return std::make_pair(*level, *row);
}

// "LevelFailureReward": a lost battle of Normal, ChongTu, PaTa or JinJi whose
// attempt may be answered; its plain drops (no marked entries) by the share of waves
// passed, halved. The wave count must be the level's own.
Json LevelFailureReward(CloudContext& ctx, const CloudArgs& args) {
  const auto mode = static_cast<int>(args.Int("rc_modeID", 0, 7));
  const std::string text = args.Text("rc_saveLevel");
  const std::int64_t now = args.Int("rc_waveNow", 0, kLargestWave);
  const std::int64_t max = args.Int("rc_waveMax", 0, kLargestWave);
  const auto failed = FailedLevel(ctx, mode, text);
  if (!failed) throw ArgumentError("rc_saveLevel is not a level of the mode");
  const auto& [level, row] = *failed;
  const auto waves = levels::WaveCount(ctx, row);
  const auto attemptMode = attempts::TicketMode(mode);
  // Answered no sooner than a win of the same attempt could be.
  if (!waves || max != *waves || max == 0 || now > max || !attemptMode ||
      !attempts::Answerable(ctx, *attemptMode, level.Text(), attempts::ShortestBattle(ctx, row), "LevelFailureReward"))
    return answer::JsonText(Json::array());
  grants::ItemCounts items;
  for (const std::string* cell : {&row.item1, &row.item2, &row.item3, &row.item4, &row.item5}) {
    const auto parts = SplitEntry(*cell, '|');
    if (parts.size() != 2) continue;
    const long long item = drops::CellNumber(parts[0]);
    const float share = static_cast<float>(now) / static_cast<float>(max) * 0.5f;
    const int count = engine::Mathf::RoundToInt(static_cast<float>(drops::CellNumber(parts[1])) * share);
    if (item > 0 && item <= 32767 && count > 0) items.emplace_back(static_cast<int>(item), count);
  }
  attempts::Close(ctx, *attemptMode, level.Text());
  grants::Apply(ctx, "LevelFailureReward", items);
  return answer::JsonText(grants::ItemRecords(items));
}

// The result names no boss row: the shortest battle of any of them.
std::int64_t ShortestBossFight(CloudContext& ctx) {
  const auto rows = ctx.tables.Rows<LevelDataClass>(kBossFightTable);
  if (!rows || rows->empty()) return 0;
  std::int64_t shortest = INT64_MAX;
  for (const LevelDataClass& row : *rows) shortest = std::min(shortest, attempts::ShortestBattle(ctx, row));
  return shortest;
}

// The points a fight could make in the time the server saw it run: a higher
// claim is capped, and logged.
std::int64_t FoughtPoints(CloudContext& ctx, std::int64_t claimed) {
  const auto& settings = ctx.backend.settings();
  const auto elapsed = attempts::Elapsed(ctx, attempts::Mode::BossFight, attempts::kNextBattle);
  if (settings.fastClients || !elapsed || settings.bossFightPointsPerSecond <= 0) return claimed;
  const std::int64_t most = std::max<std::int64_t>(*elapsed, 0) * settings.bossFightPointsPerSecond;
  if (claimed <= most) return claimed;
  engine::Debug::LogWarning("backend: SaveBossFight claimed " + std::to_string(claimed) + " points in " +
                            std::to_string(*elapsed) + " s; kept " + std::to_string(most) + " (request " +
                            (ctx.requestId.empty() ? std::string("none") : ctx.requestId) + ")");
  return most;
}

// "SaveBossFight": a BossFight result spends one of the day's plays and keeps
// the day's best points; false when no play is left.
Json SaveBossFight(CloudContext& ctx, const CloudArgs& args) {
  const std::int64_t claimed = args.Int("rc_point", 0, kLargestPoints);
  Json plays = modeplays::TodaysBossFight(ctx);
  const std::int64_t left = levels::Member(plays, "remainCount", 0);
  if (left <= 0 || !attempts::Answerable(ctx, attempts::Mode::BossFight, attempts::kNextBattle, ShortestBossFight(ctx),
                                         "SaveBossFight"))
    return answer::Boolean(false);
  const std::int64_t points = FoughtPoints(ctx, claimed);
  attempts::NextBattle(ctx, attempts::Mode::BossFight, "SaveBossFight");
  plays["remainCount"] = left - 1;
  plays["dayCount"] = levels::Member(plays, "dayCount", 0) + 1;
  plays["bestPoint"] = std::max(levels::Member(plays, "bestPoint", 0), points);
  levels::PutDayRecord(ctx, "bossFight", plays);
  ranks::Raise(ctx, ranks::kBossFight, points);
  return answer::Boolean(true);
}

}  // namespace

void RegisterLevelTicketScripts(CloudScriptRegistry& registry) {
  registry.Register("CheckTickets", CheckTickets);
  registry.Register("LevelFailureReward", LevelFailureReward);
  registry.Register("SaveBossFight", SaveBossFight);
}

}  // namespace platform::local
