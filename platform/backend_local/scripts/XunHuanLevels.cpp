/*
 * Turns level ids into table rows and play order, and keeps the account of what one battle of the
 * idle loop may give. Parse and AtOrder build a LevelId, Row fetches its table line, and BoxUnits
 * and BossUnits count the enemies its waves can send. OpenAttempt turns those counts into
 * allowances, and CloseAttempt moves them from "open" to "answered". Both go through one stored
 * record of source names, so a battle's allowances outlive its result by one further result.
 */
#include "platform/backend_local/scripts/XunHuanLevels.h"

#include <algorithm>

#include "data/EnemyDataClass.h"
#include "data/WaveChildDataClass.h"
#include "data/WaveDataClass.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/Attempts.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/LevelDrops.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace platform::local::xunhuan {

namespace {

constexpr int kXunHuanMode = 5;
constexpr const char* kBoxGradesLevel = "1|40015";
constexpr int kBoxA = 55, kBoxS = 56, kBoxSS = 57;
// Keeps the cast of an item number to int in BossUnits lossless.
constexpr long long kLargestItemId = 32767;

// Indexed by variant, then by difficulty minus one, so the rows must stay in the order of the
// bases from kFirstBase upward.
const char* const kTables[kVariants][kDifficulties] = {
    {"DataLevelXunHuan(Cloud)", "DataLevelXunHuan_Hard(Cloud)", "DataLevelXunHuan_Mare(Cloud)"},
    {"DataLevelXunHuan_Mode100(Cloud)", "DataLevelXunHuan_Mode100_Hard(Cloud)", "DataLevelXunHuan_Mode100_Mare(Cloud)"},
    {"DataLevelXunHuan_Mode200(Cloud)", "DataLevelXunHuan_Mode200_Hard(Cloud)", "DataLevelXunHuan_Mode200_Mare(Cloud)"},
    {"DataLevelXunHuan_Mode300(Cloud)", "DataLevelXunHuan_Mode300_Hard(Cloud)", "DataLevelXunHuan_Mode300_Mare(Cloud)"}};

using drops::CellNumber;

}  // namespace

LevelId LevelId::AtOrder(int order) {
  const int group = order / kLines;
  return {group / kVariants + 1, kFirstBase + (group % kVariants) * kVariantStep, order % kLines};
}

bool IsBase(long long base) {
  return base >= kFirstBase && base < kFirstBase + kVariants * kVariantStep && (base - kFirstBase) % kVariantStep == 0;
}

std::optional<LevelId> Parse(const std::string& text) {
  const auto parts = SplitEntry(text, '|');
  if (parts.size() != 2) return std::nullopt;
  const auto diff = CanonicalInteger(parts[0]);
  const auto number = CanonicalInteger(parts[1]);
  if (!diff || !number || *diff < 1 || *diff > kDifficulties) return std::nullopt;
  const long long base = *number - (*number - kFirstBase) % kVariantStep;
  if (*number < kFirstBase || !IsBase(base) || *number - base >= kLines) return std::nullopt;
  return LevelId{static_cast<int>(*diff), static_cast<int>(base), static_cast<int>(*number - base)};
}

bool Cleared(CloudContext& ctx, const LevelId& level) { return levels::Cleared(ctx, level.Text()); }

// Goes by the furthest stored level, not the first gap, so a skipped earlier level is not
// returned. Ids of other modes do not parse and are passed over; with none left, furthest stays -1
// and the result is order 0.
std::optional<LevelId> NextNew(CloudContext& ctx) {
  auto s = ctx.db.Prepare("SELECT level_id FROM levels WHERE player_id = ?1");
  s.BindAll(ctx.playerId);
  int furthest = -1;
  while (s.Step())
    if (auto l = Parse(s.Text(0))) furthest = std::max(furthest, l->Order());
  if (furthest + 1 >= kLevelCount) return std::nullopt;
  return LevelId::AtOrder(furthest + 1);
}

bool Playable(CloudContext& ctx, const LevelId& level) {
  if (Cleared(ctx, level)) return true;
  const auto next = NextNew(ctx);
  return next && next->Order() == level.Order();
}

std::optional<LevelDataClass> Row(CloudContext& ctx, const LevelId& level) {
  const char* table = kTables[(level.base - kFirstBase) / kVariantStep][level.diff - 1];
  const auto rows = ctx.tables.Rows<LevelDataClass>(table);
  // A table may hold fewer rows than kLines, so the line is checked against its real size.
  if (!rows || level.line >= static_cast<int>(rows->size())) {
    engine::Debug::LogError(std::string("backend: no XunHuan row ") + level.Text() + " in " + table);
    return std::nullopt;
  }
  return (*rows)[static_cast<std::size_t>(level.line)];
}

grants::ItemCounts Drops(CloudContext& ctx, const LevelDataClass& row, int line, bool firstClear) {
  return drops::Roll(ctx, row, firstClear, drops::Factor(kXunHuanMode, firstClear), [line](long long item) {
    if (item == 1 || item == 2) return 5LL * line;
    return item == 45 ? 3LL * line : 0LL;
  });
}

namespace {

// A spawn group of a level's waves: the enemy lines one of which it draws, and its count.
struct Group {
  std::vector<long long> lines;
  std::int64_t count = 0;
};

// waveData must be two parts joined by "/"; the first part also locates each wave's child rows.
// Anything else, or unreadable waves, gives an empty list, and a wave without readable children is
// skipped alone.
std::vector<Group> Groups(CloudContext& ctx, const LevelDataClass& row) {
  std::vector<Group> out;
  const auto ref = SplitEntry(row.waveData, '/');
  if (ref.size() != 2) return out;
  const auto waves = ctx.tables.WaveRows<WaveDataClass>(ref[0], ref[1]);
  if (!waves) return out;
  for (const WaveDataClass& wave : *waves) {
    const auto groups = ctx.tables.WaveRows<WaveChildDataClass>(ref[0], wave.waveChildData.name);
    if (!groups) continue;
    for (const WaveChildDataClass& group : *groups) {
      // A negative count becomes 0, so one group cannot lower the sums made over all groups.
      Group g{{}, std::max(group._count, 0)};
      for (const std::string& piece : SplitEntry(group._enemyLines, '|'))
        if (!piece.empty()) g.lines.push_back(CellNumber(piece));
      // One line is drawn per group; of two or more the last is never drawn.
      if (g.lines.size() > 1) g.lines.pop_back();
      out.push_back(std::move(g));
    }
  }
  return out;
}

// The pointer reaches into the caller's vector and is valid only while that lives; null for a line
// outside the table.
const EnemyDataClass* Enemy(const std::vector<EnemyDataClass>& enemies, long long line) {
  return line >= 0 && line < static_cast<long long>(enemies.size()) ? &enemies[static_cast<std::size_t>(line)]
                                                                    : nullptr;
}

// Opens the allowance of one attempt under `prefix`, numbered after the ones before; its source.
std::string OpenNext(CloudContext& ctx, const std::string& prefix, const Json& caps, std::int64_t total,
                     const std::string& openedBy) {
  // The number is the count of sources found under the prefix plus one: after two, the next ends
  // in "3".
  const auto before = allowances::WithPrefix(ctx.db, ctx.playerId, prefix);
  const std::string source = prefix + std::to_string(before.size() + 1);
  allowances::Open(ctx, source, caps, total, openedBy);
  return source;
}

// The allowance sources of the open attempt and of the last answered one:
// {"open": [...], "answered": [...]}. A report drawn after a result (the
// client reports a battle's boxes once it is won) still finds its battle's.
constexpr const char* kSourcesRecord = "xunhuanAllowances";

// Both members are arrays in the result even when the record is absent or malformed, so callers
// index and append without checks.
Json Sources(CloudContext& ctx) {
  Json r = records::Get(ctx.db, ctx.playerId, kSourcesRecord).value_or(Json::object());
  if (!r.is_object()) r = Json::object();
  for (const char* member : {"open", "answered"})
    if (!r.contains(member) || !r[member].is_array()) r[member] = Json::array();
  return r;
}

bool Listed(const Json& list, const std::string& source) {
  for (const Json& s : list)
    if (s.is_string() && s.get<std::string>() == source) return true;
  return false;
}

void CloseListed(CloudContext& ctx, const Json& list) {
  for (const Json& s : list)
    if (s.is_string()) allowances::Close(ctx.db, ctx.playerId, s.get<std::string>());
}

// Drops an open attempt that another battle replaces, with what its
// allowances have not given (an answered battle's stay for its report).
void Replace(CloudContext& ctx, const std::string& level, const Json& sources) {
  // Abandoned before the id is parsed, so an attempt whose text is no valid level still goes; only
  // its allowances cannot be looked up then.
  attempts::Abandon(ctx, attempts::Mode::XunHuan, level);
  const auto parsed = Parse(level);
  if (!parsed) return;
  for (const std::string& prefix : {AttemptPrefix(*parsed), BossPrefix() + level + ":"})
    for (const auto& a : allowances::WithPrefix(ctx.db, ctx.playerId, prefix))
      if (!Listed(sources["answered"], a.source)) allowances::Close(ctx.db, ctx.playerId, a.source);
}

}  // namespace

// An upper bound: a group counts in full once any line it may draw is not a Normal enemy. Four
// spawns drawn from one Normal and one other line add 4.
std::int64_t BoxUnits(CloudContext& ctx, const LevelDataClass& row) {
  const auto enemies = ctx.tables.Rows<EnemyDataClass>("DataEnemy(RO)");
  if (!enemies) return 0;
  std::int64_t units = 0;
  for (const Group& g : Groups(ctx, row))
    if (std::any_of(g.lines.begin(), g.lines.end(), [&](long long line) {
          const EnemyDataClass* e = Enemy(*enemies, line);
          return e && e->type != EnemyType::Normal;
        }))
      units += g.count;
  return units;
}

BossItems BossUnits(CloudContext& ctx, const LevelDataClass& row) {
  BossItems out;
  const auto enemies = ctx.tables.Rows<EnemyDataClass>("DataEnemy(RO)");
  if (!enemies) return out;
  for (const Group& g : Groups(ctx, row)) {
    std::vector<int> items;
    bool boss = false;
    for (long long line : g.lines) {
      const EnemyDataClass* e = Enemy(*enemies, line);
      if (!e || !e->isBoss) continue;
      boss = true;
      // "item=percent" entries; "0" or empty: none.
      for (const std::string& entry : SplitEntry(e->bossItem, '|')) {
        const auto parts = SplitEntry(entry, '=');
        const long long item = parts.size() == 2 ? CellNumber(parts[0]) : 0;
        // An item is noted once per group, even when several bosses of the group list it, so its
        // cap cannot exceed the group's count.
        if (item > 0 && item <= kLargestItemId && std::find(items.begin(), items.end(), item) == items.end())
          items.push_back(static_cast<int>(item));
      }
    }
    if (!boss) continue;
    out.units += g.count;
    for (int item : items) {
      const std::string key = std::to_string(item);
      // Caps add up across groups: two boss groups of 2 and 3 that both list an item give it a cap
      // of 5, with 5 units in all.
      out.caps[key] = out.caps.value(key, std::int64_t{0}) + g.count;
    }
  }
  return out;
}

std::string AttemptPrefix(const LevelId& level) { return "xunhuan:" + level.Text() + ":"; }
std::string BossPrefix() { return std::string(allowances::kGrantOnly) + "xunhuanBoss:"; }

bool OpenAttempt(CloudContext& ctx, const LevelId& level, const std::string& openedBy,
                 std::optional<std::int64_t> since) {
  // Opening the same level again leaves its attempt and allowances as they are, so repeated calls
  // grant nothing extra.
  if (attempts::IsOpen(ctx, attempts::Mode::XunHuan, level.Text())) return false;
  // The loop fights one battle at a time: a new one replaces the open one.
  Json sources = Sources(ctx);
  // The sources are read before this loop because Replace spares those listed as "answered".
  for (const std::string& other : attempts::OpenLevels(ctx, attempts::Mode::XunHuan)) Replace(ctx, other, sources);
  CloseListed(ctx, sources["open"]);
  sources["open"] = Json::array();
  attempts::Open(ctx, attempts::Mode::XunHuan, level.Text(), openedBy, since);
  // Without a readable row the attempt is still open, only with no allowances.
  if (const auto row = Row(ctx, level)) {
    if (const std::int64_t units = BoxUnits(ctx, *row); units > 0) {
      const std::int64_t rare = levels::Cleared(ctx, kBoxGradesLevel) ? units : 0;
      // With 6 units and the rare grades unlocked each grade is capped at 6, and the total passed
      // along is also 6, not 18.
      const Json caps = {{std::to_string(kBoxA), units}, {std::to_string(kBoxS), rare}, {std::to_string(kBoxSS), rare}};
      sources["open"].push_back(OpenNext(ctx, AttemptPrefix(level), caps, units, openedBy));
    }
    if (const BossItems boss = BossUnits(ctx, *row); boss.units > 0 && !boss.caps.empty())
      sources["open"].push_back(OpenNext(ctx, BossPrefix() + level.Text() + ":", boss.caps, boss.units, openedBy));
  }
  // CloseAttempt finds the new sources only through this record, so it is written after both kinds
  // are appended.
  records::Put(ctx.db, ctx.playerId, kSourcesRecord, sources);
  return true;
}

void CloseAttempt(CloudContext& ctx, const LevelId& level) {
  attempts::Close(ctx, attempts::Mode::XunHuan, level.Text());
  Json sources = Sources(ctx);
  // The previous battle's sources must close before the list is overwritten, or their names would
  // be lost while they are still open. A second call in a row closes the sources the first one
  // kept.
  CloseListed(ctx, sources["answered"]);
  sources["answered"] = sources["open"];
  sources["open"] = Json::array();
  records::Put(ctx.db, ctx.playerId, kSourcesRecord, sources);
}

void OpenFirstAttempt(CloudContext& ctx, std::optional<std::int64_t> since) {
  if (const auto next = NextNew(ctx)) OpenAttempt(ctx, *next, "the account's start", since);
}

std::optional<LevelId> BattleAfterShown(CloudContext& ctx, const LevelId& shown) {
  if (shown.line == 0 && !Cleared(ctx, shown)) return shown;
  if (shown.Order() + 1 >= kLevelCount) return std::nullopt;
  return LevelId::AtOrder(shown.Order() + 1);
}

}  // namespace platform::local::xunhuan
