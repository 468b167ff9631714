// Task progress reported by the client, judged from the server's own tables
// and records.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>

#include "data/TaskDataClass.h"
#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/AdViews.h"
#include "platform/backend_local/scripts/Attempts.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/Periods.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/TalentBooks.h"
#include "platform/backend_local/scripts/TaskJudge.h"

namespace platform::local {

namespace tasks {

namespace {

namespace read = backend::read;
using Rows = std::shared_ptr<const std::vector<TaskDataClass>>;

struct Kind {
  const char* name;
  const char* table;
};
constexpr Kind kKinds[] = {{"main", "DataTaskMain(Cloud)"},
                           {"branch", "DataTaskBranch(Cloud)"},
                           {"daily", "DataTaskDaily(Cloud)"},
                           {"week", "DataTaskWeek(Cloud)"}};

const Kind* FindKind(const std::string& name) {
  for (const Kind& k : kKinds)
    if (name == k.name) return &k;
  return nullptr;
}

bool Daily(const std::string& kind) { return kind == "daily"; }
bool Weekly(const std::string& kind) { return kind == "week"; }

// Daily lines renew at the server's day change, weekly ones at its week change, the others never.
std::int64_t CurrentPeriod(CloudContext& ctx, const std::string& kind) { return tasks::CurrentPeriod(ctx.now, kind); }

struct StoredLine {
  std::int64_t count = 0;
  std::optional<std::string> status;  // absent while in progress
};

// A line of an ended period reads as not stored: it starts again from none.
std::optional<StoredLine> Stored(CloudContext& ctx, const std::string& kind, int line) {
  auto s = ctx.db.Prepare(
      "SELECT over_count, status, period FROM tasks WHERE player_id = ?1 AND task_type = ?2 AND line = ?3");
  s.BindAll(ctx.playerId, kind, line);
  if (!s.Step() || s.Int(2) != CurrentPeriod(ctx, kind)) return std::nullopt;
  StoredLine out{s.Int(0), std::nullopt};
  if (!s.IsNull(1)) out.status = s.Text(1);
  return out;
}

void Store(CloudContext& ctx, const std::string& kind, int line, std::int64_t count, const char* status) {
  auto s = ctx.db.Prepare(
      "INSERT OR REPLACE INTO tasks(player_id, task_type, line, over_count, status, period) "
      "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
  s.BindAll(ctx.playerId, kind, line, count);
  if (status) s.Bind(5, std::string(status));
  else s.BindNull(5);
  s.Bind(6, CurrentPeriod(ctx, kind));
  s.Run();
}

// The highest "level" of the records of one player table.
std::int64_t HighestLevel(CloudContext& ctx, const char* table) {
  auto s = ctx.db.Prepare(std::string("SELECT data FROM ") + table + " WHERE player_id = ?1");
  s.BindAll(ctx.playerId);
  std::int64_t best = 0;
  while (s.Step()) {
    const Json d = Json::parse(s.Text(0), nullptr, false);
    if (!d.is_object()) continue;
    if (const Json* level = read::Member(d, "level"))
      if (auto v = read::Int64(*level)) best = std::max(best, *v);
  }
  return best;
}

// What the server itself knows of a "keep the highest" task: the level reached.
std::int64_t ServerFigure(CloudContext& ctx, TaskType type) {
  switch (type) {
    case TaskType::roleLevelTo: return HighestLevel(ctx, "heroes");
    case TaskType::weaponLevelTo: return HighestLevel(ctx, "weapons");
    case TaskType::techLevelTo: {
      std::int64_t best = 0;
      const auto tech = records::Get(ctx.db, ctx.playerId, "technology");
      if (tech && tech->is_object())
        for (const auto& [line, level] : tech->items())
          if (auto v = read::Int64(level)) best = std::max(best, *v);
      return best;
    }
    case TaskType::userLevelTo: return levels::UserLevel(ctx);
    default: return 0;
  }
}

// The modes by the base number a "levels of a type" task names.
std::optional<attempts::Mode> ModeOfBase(const std::string& id) {
  if (id == "0") return attempts::Mode::Normal;
  if (id == "10000") return attempts::Mode::Challenge;
  if (id == "20000") return attempts::Mode::PaTa;
  if (id == "30000") return attempts::Mode::BossFight;
  if (id == "40000") return attempts::Mode::XunHuan;
  if (id == "50000") return attempts::Mode::Season;
  if (id == "60000") return attempts::Mode::JinJi;
  return std::nullopt;
}

// The hero is in the stored normal line-up or the Season team.
bool InLineUp(CloudContext& ctx, const std::string& hero) {
  const auto lineUp = records::Get(ctx.db, ctx.playerId, "lineUp");
  if (!lineUp || !lineUp->is_object()) return false;
  if (const Json* place = read::Member(*lineUp, "normal_place"); place && place->is_array())
    for (const Json& e : *place)
      if (e.is_string()) {
        const auto parts = SplitEntry(e.get<std::string>(), '=');
        if (parts.size() == 2 && parts[1] == hero) return true;
      }
  if (const Json* team = read::Member(*lineUp, "season_team"); team && team->is_array())
    for (const Json& e : *team)
      if (auto v = read::Int64(e); v && std::to_string(*v) == hero) return true;
  return false;
}

// The talents set in the stored heroes' slots.
std::int64_t TalentsSet(CloudContext& ctx) {
  auto s = ctx.db.Prepare("SELECT data FROM heroes WHERE player_id = ?1");
  s.BindAll(ctx.playerId);
  std::int64_t n = 0;
  while (s.Step()) {
    const Json d = Json::parse(s.Text(0), nullptr, false);
    if (!d.is_object()) continue;
    for (long long line : talents::Slots(d))
      if (line >= 0) ++n;
  }
  return n;
}

// The genius points taken, from the stored account state.
std::int64_t GeniusSet(CloudContext& ctx) {
  const auto account = records::Get(ctx.db, ctx.playerId, "account");
  const Json* genius = account && account->is_object() ? read::Member(*account, "genius") : nullptr;
  return genius && genius->is_array() ? static_cast<std::int64_t>(genius->size()) : 0;
}

// A count the server keeps by period, within the line's period (all time for
// main and branch lines, whose `allTime` is given).
std::int64_t InPeriod(CloudContext& ctx, const std::string& kind, const std::string& counted, std::int64_t allTime) {
  if (Daily(kind)) return periods::CountedToday(ctx, counted);
  if (Weekly(kind)) return periods::CountedThisWeek(ctx, counted);
  return allTime;
}

// The start of the line's period; 0 for main and branch lines.
std::int64_t PeriodStart(CloudContext& ctx, const std::string& kind) {
  if (Daily(kind)) return periods::DayStart(periods::Day(ctx.now));
  if (Weekly(kind)) return periods::WeekStart(periods::Week(ctx.now));
  return 0;
}

// What the server's own records count of an event task, within the line's
// period. The other event types (buying, building, upgrading, ...) leave no
// record the server could count them by: their reported counts are not trusted.
std::int64_t EventFigure(CloudContext& ctx, const std::string& kind, const TaskDataClass& row) {
  constexpr std::int64_t kAny = INT64_MAX;
  switch (row.type) {
    case TaskType::assignLevelOver: {
      if (!levels::Cleared(ctx, row.id)) return 0;
      return InPeriod(ctx, kind, attempts::LevelResults(row.id), kAny);
    }
    case TaskType::typeLevelOver: {
      const auto mode = ModeOfBase(row.id);
      return mode ? InPeriod(ctx, kind, attempts::ModeResults(*mode), attempts::Answered(ctx, *mode)) : 0;
    }
    case TaskType::ADCount: return adviews::ViewsSince(ctx.db, ctx.playerId, PeriodStart(ctx, kind));
    case TaskType::talentUpLevelCount:
      return InPeriod(ctx, kind, talents::kLevelsRaised, periods::CountedAllTime(ctx, talents::kLevelsRaised));
    case TaskType::roleToTeam:
    case TaskType::teamHaveRole: return InLineUp(ctx, row.id) ? 1 : 0;
    case TaskType::setTalent: return TalentsSet(ctx);
    case TaskType::setGenius: return GeniusSet(ctx);
    default: return 0;
  }
}

// The count the server accepts of a stored one: at most what its own records show.
std::int64_t Judged(CloudContext& ctx, const std::string& kind, const TaskDataClass& row, std::int64_t stored) {
  if (TaskKeepsHighest(row)) return std::min(stored, ServerFigure(ctx, row.type));
  return std::min(stored, EventFigure(ctx, kind, row));
}

constexpr const char* kRewardPrefix = "task:";

// A done line's whole reward ("id|count" cells) may now be reported by the
// client, once per line and period, whatever the line's kind.
void OpenRewardAllowance(CloudContext& ctx, const std::string& kind, int line, const TaskDataClass& row) {
  Json caps = Json::object();
  std::int64_t total = 0;
  for (const std::string* item : {&row.item1, &row.item2, &row.item3}) {
    const auto parts = SplitEntry(*item, '|');
    if (parts.size() != 2) continue;
    const auto id = CanonicalInteger(parts[0]);
    const auto count = CanonicalInteger(parts[1]);
    if (!id || !count || *id < 0 || *id > INT_MAX || *count <= 0) continue;
    const std::string key = std::to_string(*id);
    caps[key] = caps.value(key, std::int64_t{0}) + *count;
    total += *count;
  }
  if (total <= 0) return;
  const std::string source =
      kRewardPrefix + kind + "|" + std::to_string(line) + "|" + std::to_string(CurrentPeriod(ctx, kind));
  allowances::Open(ctx, source, caps, total, "task");
}

// Marks an in-progress line done when its judged count reaches the target.
bool JudgeLine(CloudContext& ctx, const Kind& kind, int line, const TaskDataClass& row, std::int64_t stored) {
  if (Judged(ctx, kind.name, row, stored) < row._needCoun) return false;
  Store(ctx, kind.name, line, stored, "1");
  OpenRewardAllowance(ctx, kind.name, line, row);
  return true;
}

struct Entry {
  const Kind* kind;
  int line;
  std::int64_t count;
};

Entry ReadEntry(CloudContext& ctx, const std::string& text) {
  const auto parts = SplitEntry(text, '|');
  if (parts.size() != 3) throw ArgumentError("rc_taskID: entry is not kind|line|count: " + text);
  const Kind* kind = FindKind(parts[0]);
  if (!kind) throw ArgumentError("rc_taskID: unknown task kind: " + text);
  const auto line = CanonicalInteger(parts[1]);
  const auto count = CanonicalInteger(parts[2]);
  const Rows rows = ctx.tables.Rows<TaskDataClass>(kind->table);
  if (!line || !rows || *line < 0 || *line >= static_cast<long long>(rows->size()))
    throw ArgumentError("rc_taskID: no such task line: " + text);
  if (!count || *count < 1) throw ArgumentError("rc_taskID: count is not a positive whole number: " + text);
  return {kind, static_cast<int>(*line), *count};
}

// "SaveTaskMain": the client's progress entries "kind|line|n". The whole list
// is read before anything changes; lines held as done or claimed gain nothing.
Json SaveTaskMain(CloudContext& ctx, const CloudArgs& args) {
  std::vector<Entry> entries;
  for (const std::string& e : args.List("rc_taskID")) entries.push_back(ReadEntry(ctx, e));
  for (const Entry& e : entries) {
    const TaskDataClass& row = (*ctx.tables.Rows<TaskDataClass>(e.kind->table))[static_cast<std::size_t>(e.line)];
    const auto have = Stored(ctx, e.kind->name, e.line);
    if (have && have->status == std::optional<std::string>("1")) OpenRewardAllowance(ctx, e.kind->name, e.line, row);
    if (have && have->status) continue;
    const std::int64_t before = have ? have->count : 0;
    const std::int64_t n = std::min<std::int64_t>(e.count, row._needCoun);
    const std::int64_t now = TaskKeepsHighest(row) ? std::max(before, n) : std::min<std::int64_t>(before + n, row._needCoun);
    Store(ctx, e.kind->name, e.line, now, nullptr);
    JudgeLine(ctx, *e.kind, e.line, row, now);
  }
  return answer::None();
}

// The claimed status; the client reads any status but "1" as claimed.
constexpr const char* kClaimed = "0";

// "OverTaskMain": the client's claims "kind|line", all sent when the task
// screen closes. The whole list is read before anything changes. A line the
// server judges done becomes claimed; a claimed line stays so; a line not yet
// done is left as it is (its progress may still be on its way). The reward's
// allowance opened when the line was judged done: claiming neither opens nor
// spends it, so the reward reported before or after the claim counts once.
Json OverTaskMain(CloudContext& ctx, const CloudArgs& args) {
  struct Claim {
    const Kind* kind;
    int line;
  };
  std::vector<Claim> claims;
  for (const std::string& e : args.List("rc_taskID")) {
    const auto parts = SplitEntry(e, '|');
    if (parts.size() != 2) throw ArgumentError("rc_taskID: entry is not kind|line: " + e);
    const Kind* kind = FindKind(parts[0]);
    if (!kind) throw ArgumentError("rc_taskID: unknown task kind: " + e);
    const auto line = CanonicalInteger(parts[1]);
    const Rows rows = ctx.tables.Rows<TaskDataClass>(kind->table);
    if (!line || !rows || *line < 0 || *line >= static_cast<long long>(rows->size()))
      throw ArgumentError("rc_taskID: no such task line: " + e);
    claims.push_back({kind, static_cast<int>(*line)});
  }
  for (const Claim& c : claims) {
    const TaskDataClass& row = (*ctx.tables.Rows<TaskDataClass>(c.kind->table))[static_cast<std::size_t>(c.line)];
    const auto have = Stored(ctx, c.kind->name, c.line);
    const std::int64_t count = have ? have->count : 0;
    bool done = have && have->status == std::optional<std::string>("1");
    if (have && have->status && !done) continue;  // claimed already
    if (done) OpenRewardAllowance(ctx, c.kind->name, c.line, row);
    else done = JudgeLine(ctx, *c.kind, c.line, row, count);
    if (!done) {
      engine::Debug::LogWarning(std::string("backend: OverTaskMain: ") + c.kind->name + " line " +
                                std::to_string(c.line) + " is not done; left unclaimed");
      continue;
    }
    Store(ctx, c.kind->name, c.line, count, kClaimed);
  }
  return answer::One();
}

}  // namespace

Json JudgedTaskData(CloudContext& ctx) {
  Json out = {{"main", Json::object()}, {"branch", Json::object()}, {"daily", Json::object()}, {"week", Json::object()}};
  struct Line {
    std::string kind;
    int line;
    StoredLine stored;
  };
  std::vector<Line> lines;
  {
    auto s = ctx.db.Prepare(
        "SELECT task_type, line, over_count, status, period FROM tasks WHERE player_id = ?1 ORDER BY task_type, line");
    s.BindAll(ctx.playerId);
    while (s.Step()) {
      // A line of an ended period is in progress from none again: not listed.
      if (s.Int(4) != CurrentPeriod(ctx, s.Text(0))) continue;
      Line l{s.Text(0), static_cast<int>(s.Int(1)), {s.Int(2), std::nullopt}};
      if (!s.IsNull(3)) l.stored.status = s.Text(3);
      lines.push_back(std::move(l));
    }
  }
  for (Line& l : lines) {
    if (!out.contains(l.kind)) continue;
    Json line = {{"overCount", l.stored.count}};
    const Kind* kind = FindKind(l.kind);
    const Rows rows = ctx.tables.Rows<TaskDataClass>(kind->table);
    if (!l.stored.status && rows && l.line >= 0 && l.line < static_cast<int>(rows->size())) {
      const TaskDataClass& row = (*rows)[static_cast<std::size_t>(l.line)];
      if (JudgeLine(ctx, *kind, l.line, row, l.stored.count)) l.stored.status = "1";
      else line["overCount"] = Judged(ctx, l.kind, row, l.stored.count);
    } else if (l.stored.status == std::optional<std::string>("1") && rows && l.line >= 0 &&
               l.line < static_cast<int>(rows->size())) {
      OpenRewardAllowance(ctx, l.kind, l.line, (*rows)[static_cast<std::size_t>(l.line)]);
    }
    // A line in progress carries no status: the client reads any status but "1" as claimed.
    if (l.stored.status) line["status"] = *l.stored.status;
    out[l.kind][std::to_string(l.line)] = std::move(line);
  }
  return out;
}

std::int64_t CurrentPeriod(std::int64_t now, const std::string& kind) {
  if (Daily(kind)) return periods::Day(now);
  if (Weekly(kind)) return periods::Week(now);
  return 0;
}

void EndPastRewards(CloudContext& ctx) {
  for (const char* kind : {"daily", "week"}) {
    const std::string prefix = kRewardPrefix + std::string(kind) + "|";
    const std::string current = "|" + std::to_string(CurrentPeriod(ctx, kind));
    for (const auto& a : allowances::WithPrefix(ctx.db, ctx.playerId, prefix))
      if (a.total > 0 && !a.source.ends_with(current)) allowances::Close(ctx.db, ctx.playerId, a.source);
  }
}

}  // namespace tasks

void RegisterTaskScripts(CloudScriptRegistry& registry) {
  registry.Register("SaveTaskMain", tasks::SaveTaskMain);
  registry.Register("OverTaskMain", tasks::OverTaskMain);
}

}  // namespace platform::local
