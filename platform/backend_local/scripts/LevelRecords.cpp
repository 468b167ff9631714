/*
 * Answers what a player has cleared, what is open next and what was done today. Level ids are
 * texts of difficulty and number that pass through Parse, and scans of the levels table ignore
 * rows outside the wanted range. The rows RecordClear writes are what NormalOpen and PataOpen
 * judge by. Day records are named members under "saveTime" in one stored record, and TodaysPlays
 * tells by their playDay whether they still count.
 */
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/Periods.h"
#include "platform/backend_local/scripts/SocialRecords.h"

#include <algorithm>

#include "data/WaveDataClass.h"
#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace platform::local::levels {

namespace {
constexpr int kMaxDiff = 3;
constexpr const char* kDayRecord = "day";
constexpr const char* kPlayDay = "playDay";
}  // namespace

std::optional<LevelId> Parse(const std::string& text, int minDiff, long long low, long long high) {
  const auto parts = SplitEntry(text, '|');
  if (parts.size() != 2) return std::nullopt;
  const auto d = CanonicalInteger(parts[0]);
  const auto n = CanonicalInteger(parts[1]);
  // With minDiff 1 and numbers 0 to 9999, "2|15" is accepted, while "4|15" fails because the
  // difficulty may not exceed 3.
  if (!d || !n || *d < minDiff || *d > kMaxDiff || *n < low || *n > high) return std::nullopt;
  return LevelId{static_cast<int>(*d), static_cast<int>(*n)};
}

LevelId ReadLevel(const CloudArgs& args, const char* name, long long low, long long high) {
  const auto level = Parse(args.Text(name), 1, low, high);
  if (!level) throw ArgumentError(std::string(name) + " is not a level of its mode");
  return *level;
}

bool Cleared(CloudContext& ctx, const std::string& level) {
  auto s = ctx.db.Prepare("SELECT 1 FROM levels WHERE player_id = ?1 AND level_id = ?2");
  s.BindAll(ctx.playerId, level);
  return s.Step();
}

// The higher of two sources wins. 34 stars give 34 / 10 + 1 = 4, and a stored userLevel of 6
// raises that to 6, while a stored 2 leaves it at 4.
std::int64_t UserLevel(CloudContext& ctx) {
  constexpr std::int64_t kStarsALevel = 10;
  constexpr long long kNormalLast = 9999;
  std::int64_t stars = 0;
  auto s = ctx.db.Prepare("SELECT level_id, stars FROM levels WHERE player_id = ?1");
  s.BindAll(ctx.playerId);
  // Numbers above 9999 fail the parse, so stars earned there do not count. A negative star value
  // adds nothing.
  while (s.Step())
    if (Parse(s.Text(0), 0, 0, kNormalLast)) stars += std::max<std::int64_t>(0, s.Int(1));
  std::int64_t level = stars / kStarsALevel + 1;
  if (const auto account = records::Get(ctx.db, ctx.playerId, "account"); account && account->is_object())
    if (const Json* stored = backend::read::Member(*account, "userLevel"))
      level = std::max(level, backend::read::Int64(*stored).value_or(1));
  return level;
}

void RecordClear(CloudContext& ctx, const std::string& level, std::int64_t stars) {
  // Has to come before the insert: once the row exists, Cleared is true and the first clear would
  // go unnoticed. The upsert then keeps the best result, so 3 stars followed by 1 stay 3.
  if (!Cleared(ctx, level)) ranks::FirstClear(ctx, level);
  ctx.db.Prepare("INSERT INTO levels(player_id, level_id, stars) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(player_id, level_id) DO UPDATE SET stars = MAX(stars, excluded.stars)")
      .BindAll(ctx.playerId, level, stars)
      .Run();
}

// The result is the distance from `low`, not the level's number, and it is empty when nothing in
// the range is cleared.
std::optional<long long> FurthestCleared(CloudContext& ctx, int diff, long long low, long long high) {
  auto s = ctx.db.Prepare("SELECT level_id FROM levels WHERE player_id = ?1");
  s.BindAll(ctx.playerId);
  std::optional<long long> furthest;
  while (s.Step()) {
    const auto level = Parse(s.Text(0), diff, low, high);
    // Parse takes the difficulty only as a minimum, so higher ones get through and must be sorted
    // out here. The -1 lies below any distance, so the first match always wins.
    if (level && level->diff == diff) furthest = std::max(furthest.value_or(-1), level->number - low);
  }
  return furthest;
}

// The line is the 0-based index of the row; a missing table and a line outside it both give
// nullopt.
std::optional<LevelDataClass> Row(CloudContext& ctx, const char* table, long long line) {
  const auto rows = ctx.tables.Rows<LevelDataClass>(table);
  if (!rows || line < 0 || line >= static_cast<long long>(rows->size())) return std::nullopt;
  return (*rows)[static_cast<std::size_t>(line)];
}

std::int64_t RowCount(CloudContext& ctx, const char* table) {
  const auto rows = ctx.tables.Rows<LevelDataClass>(table);
  return rows ? static_cast<std::int64_t>(rows->size()) : 0;
}

std::optional<std::int64_t> WaveCount(CloudContext& ctx, const LevelDataClass& row) {
  const auto ref = SplitEntry(row.waveData, '/');
  const auto waves = ref.size() == 2 ? ctx.tables.WaveRows<WaveDataClass>(ref[0], ref[1]) : nullptr;
  // Reached for a reference that does not have exactly two parts as well as for a table that was
  // not found.
  if (!waves) {
    engine::Debug::LogError("backend: no wave table " + row.waveData);
    return std::nullopt;
  }
  return static_cast<std::int64_t>(waves->size());
}

// A level already cleared stays open. A new one needs the level before it and the same number one
// difficulty lower: 2|5 needs 2|4 and 1|5. Number 0 has none before it, and difficulty 1 has none
// below.
bool NormalOpen(CloudContext& ctx, const LevelId& level) {
  if (Cleared(ctx, level.Text())) return true;
  const bool inOrder = level.number == 0 || Cleared(ctx, LevelId{level.diff, level.number - 1}.Text());
  const bool lowerCleared = level.diff == 1 || Cleared(ctx, LevelId{level.diff - 1, level.number}.Text());
  return inOrder && lowerCleared;
}

bool PataOpen(CloudContext& ctx, const LevelId& level) {
  if (Cleared(ctx, level.Text())) return true;
  constexpr long long kPataLast = kPataBase + 9999;
  // With nothing cleared, -1 + 1 = 0 opens the level at kPataBase itself; with distance 7 as the
  // furthest, only 8 is newly open.
  const long long next = FurthestCleared(ctx, level.diff, kPataBase, kPataLast).value_or(-1) + 1;
  return level.number - kPataBase == next;
}

// Whatever is missing or malformed on the way gives an empty object, so callers can read members
// with a fallback and need no checks of their own.
Json DayRecord(CloudContext& ctx, const std::string& name) {
  const auto day = records::Get(ctx.db, ctx.playerId, kDayRecord);
  if (!day || !day->is_object()) return Json::object();
  const auto saveTime = day->find("saveTime");
  if (saveTime == day->end() || !saveTime->is_object()) return Json::object();
  const auto record = saveTime->find(name);
  return record != saveTime->end() && record->is_object() ? *record : Json::object();
}

// Reads the whole day record, changes one name and writes it back, so the other names survive.
// Parts that are not objects are replaced by empty ones.
void PutDayRecord(CloudContext& ctx, const std::string& name, const Json& value) {
  Json day = records::Get(ctx.db, ctx.playerId, kDayRecord).value_or(Json::object());
  if (!day.is_object()) day = Json::object();
  if (!day.contains("saveTime") || !day["saveTime"].is_object()) day["saveTime"] = Json::object();
  day["saveTime"][name] = value;
  records::Put(ctx.db, ctx.playerId, kDayRecord, day);
}

std::int64_t Member(const Json& record, const std::string& name, std::int64_t fallback) {
  const Json* v = backend::read::Member(record, name);
  const auto n = v ? backend::read::Int64(*v) : std::nullopt;
  return n ? *n : fallback;
}

std::int64_t Today(CloudContext& ctx) { return periods::Day(ctx.now); }

Json TodaysPlays(CloudContext& ctx, const std::string& name, Json fresh) {
  const std::int64_t today = Today(ctx);
  Json stored = DayRecord(ctx, name);
  // A record without a playDay reads as -1 and is taken as old.
  if (Member(stored, kPlayDay, -1) == today) return stored;
  // The stamp lets the record be recognised as today's once the caller stores it; this function
  // itself writes nothing.
  fresh[kPlayDay] = today;
  return fresh;
}

}  // namespace platform::local::levels
