/*
 * Keeps, per player and mode, which battles are open to be answered, and decides whether a result
 * comes late enough to be believed. Each mode has one JSON record that functions load through
 * Stored, change and write back whole. A result is meant to pass Answerable, which only reads, and
 * then Close or NextBattle, which write. Elapsed supplies the time for that check and
 * ShortestBattle can supply the minimum. Close also feeds the per-period counters.
 */
#include "platform/backend_local/scripts/Attempts.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "data/WaveChildDataClass.h"
#include "data/WaveDataClass.h"
#include "engine/core/Log.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/Periods.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace platform::local::attempts {

namespace {

// The game's fastest speed: its base time scale 2.3 with the largest speed-up of an auto-battle card, 1.0.
constexpr double kHighestGameSpeed = 3.3;
// Seconds at normal game speed; ShortestBattle sums them before dividing by the highest speed.
constexpr double kOpeningWait = 2, kGroupWait = 1, kLastWaveWait = 2;

// These strings become part of stored record names and period counters, so changing one cuts
// players off from their open attempts and counts.
const char* Name(Mode mode) {
  switch (mode) {
    case Mode::XunHuan: return "xunhuan";
    case Mode::Season: return "season";
    case Mode::Challenge: return "challenge";
    case Mode::BossFight: return "bossFight";
    case Mode::Normal: return "normal";
    case Mode::ChongTu: return "chongTu";
    case Mode::PaTa: return "pata";
    case Mode::JinJi: return "jinJi";
  }
  return "?";
}

std::optional<int> TicketNumber(Mode mode) {
  switch (mode) {
    case Mode::Normal: return levels::kTicketNormal;
    case Mode::ChongTu: return levels::kTicketChongTu;
    case Mode::PaTa: return levels::kTicketPata;
    case Mode::JinJi: return levels::kTicketJinJi;
    default: return std::nullopt;
  }
}

bool EnteredWithoutCall(Mode mode) { return mode == Mode::Season || mode == Mode::Challenge || mode == Mode::BossFight; }

std::string RecordName(Mode mode) { return std::string("attempts.") + Name(mode); }

// When the account was created; 0 when unknown.
std::int64_t AccountStart(CloudContext& ctx) {
  auto s = ctx.db.Prepare("SELECT created FROM accounts WHERE player_id = ?1");
  s.BindAll(ctx.playerId);
  if (!s.Step()) return 0;
  return ParseTime(s.Text(0)).value_or(0);
}

// {"open": {level: {"at": t, "by": call}}, "answered": t, "results": n}. A mode entered
// without a call that has no record yet has its next battle open since the start.
Json Stored(CloudContext& ctx, Mode mode) {
  // A record built below is only returned, not saved. Until some function stores it, each read
  // builds it again, so its contents must not depend on the moment of reading.
  auto r = records::Get(ctx.db, ctx.playerId, RecordName(mode));
  if (r && r->is_object() && r->contains("open") && (*r)["open"].is_object()) return *r;
  Json fresh = {{"open", Json::object()}, {"answered", 0}};
  // Opened at the account's start rather than now: with now, each read would restart the clock and
  // the first result would show 0 seconds elapsed.
  if (EnteredWithoutCall(mode)) fresh["open"][kNextBattle] = Json{{"at", AccountStart(ctx)}, {"by", "the account's start"}};
  // A ticket spent before attempts were kept per level still answers its battle.
  if (const auto ticket = TicketNumber(mode)) {
    // The older record holds just a level name. Its opening time of 0 lets the time check pass,
    // and once the new record is stored the old one is no longer read.
    const auto old = records::Get(ctx.db, ctx.playerId, "attempt." + std::to_string(*ticket));
    if (old && old->is_string()) fresh["open"][old->get<std::string>()] = Json{{"at", 0}, {"by", "an earlier ticket"}};
  }
  return fresh;
}

void Store(CloudContext& ctx, Mode mode, const Json& record) { records::Put(ctx.db, ctx.playerId, RecordName(mode), record); }

Json Opening(CloudContext& ctx, const std::string& openedBy) { return Json{{"at", ctx.now}, {"by", openedBy}}; }

void LogRefusal(CloudContext& ctx, const char* script, const std::string& level, const std::string& why) {
  engine::Debug::LogWarning(std::string("backend: ") + script + " refused for " + level + ": " + why + " (request " +
                            (ctx.requestId.empty() ? std::string("none") : ctx.requestId) + ")");
}

}  // namespace

std::optional<Mode> TicketMode(int ticketMode) {
  for (Mode m : {Mode::Normal, Mode::ChongTu, Mode::PaTa, Mode::JinJi})
    if (TicketNumber(m) == ticketMode) return m;
  return std::nullopt;
}

// An attempt already open keeps its opening time, so asking again neither restarts its clock nor
// writes anything.
bool Open(CloudContext& ctx, Mode mode, const std::string& level, const std::string& openedBy,
          std::optional<std::int64_t> since) {
  Json record = Stored(ctx, mode);
  if (record["open"].contains(level)) return false;
  record["open"][level] = Opening(ctx, openedBy);
  if (since) record["open"][level]["at"] = *since;
  Store(ctx, mode, record);
  return true;
}

void OpenOnly(CloudContext& ctx, Mode mode, const std::string& level, const std::string& openedBy) {
  Json record = Stored(ctx, mode);
  // Only the open list is replaced; the last answer time and the result count stay in the record.
  record["open"] = Json{{level, Opening(ctx, openedBy)}};
  Store(ctx, mode, record);
}

bool Kept(CloudContext& ctx, Mode mode) {
  // Reads the record directly, because Stored would hand back a fresh one and hide that none
  // exists.
  const auto r = records::Get(ctx.db, ctx.playerId, RecordName(mode));
  return r && r->is_object();
}

bool IsOpen(CloudContext& ctx, Mode mode, const std::string& level) { return Stored(ctx, mode)["open"].contains(level); }

std::vector<std::string> OpenLevels(CloudContext& ctx, Mode mode) {
  std::vector<std::string> out;
  // The record needs a name of its own: items() refers into it, and a temporary would be gone
  // before the loop ran.
  const Json record = Stored(ctx, mode);
  for (const auto& [level, opening] : record["open"].items()) out.push_back(level);
  return out;
}

void Abandon(CloudContext& ctx, Mode mode, const std::string& level) {
  Json record = Stored(ctx, mode);
  if (record["open"].erase(level) > 0) Store(ctx, mode, record);
}

std::optional<std::int64_t> Elapsed(CloudContext& ctx, Mode mode, const std::string& level) {
  const Json record = Stored(ctx, mode);
  const auto it = record["open"].find(level);
  if (it == record["open"].end()) return std::nullopt;
  // Opened at 100, with the mode's last result at 160 and now 200, this gives 40 rather than 100.
  return ctx.now - std::max(levels::Member(*it, "at", 0), levels::Member(record, "answered", 0));
}

bool Answerable(CloudContext& ctx, Mode mode, const std::string& level, std::int64_t shortestSeconds,
                const char* script) {
  const auto elapsed = Elapsed(ctx, mode, level);
  if (!elapsed) {
    LogRefusal(ctx, script, level, "no open attempt");
    return false;
  }
  // Fast clients skip only the waiting time; an attempt must still be open.
  if (ctx.backend.settings().fastClients) return true;
  if (*elapsed < shortestSeconds) {
    LogRefusal(ctx, script, level,
               "answered " + std::to_string(*elapsed) + " s after its attempt opened, the shortest battle is " +
                   std::to_string(shortestSeconds) + " s");
    return false;
  }
  return true;
}

// Does not check that the level was open: the result is counted and the answer time moves either
// way, so callers need to ask Answerable first.
void Close(CloudContext& ctx, Mode mode, const std::string& level) {
  Json record = Stored(ctx, mode);
  record["open"].erase(level);
  record["answered"] = ctx.now;
  record["results"] = levels::Member(record, "results", 0) + 1;
  Store(ctx, mode, record);
  periods::Count(ctx, ModeResults(mode), 1);
  // Level counters carry no mode in their name, so the shared "*" would mix the results of the
  // modes entered without a call.
  if (level != kNextBattle) periods::Count(ctx, LevelResults(level), 1);
}

std::string ModeResults(Mode mode) { return std::string("results.") + Name(mode); }
std::string LevelResults(const std::string& level) { return "results." + level; }

void NextBattle(CloudContext& ctx, Mode mode, const char* script) {
  // Closing has to come first, since Open leaves an existing attempt alone and the close would
  // then remove it, with no next battle open.
  Close(ctx, mode, kNextBattle);
  Open(ctx, mode, kNextBattle, std::string(script) + " " + ctx.requestId);
}

std::int64_t Answered(CloudContext& ctx, Mode mode) { return levels::Member(Stored(ctx, mode), "results", 0); }

std::int64_t ShortestBattle(CloudContext& ctx, const LevelDataClass& row) {
  static std::mutex lock;
  static std::map<std::string, std::int64_t> known;
  // The folder is part of the key because the cache is shared by the whole process, and another
  // set of tables may use the same wave reference.
  const std::string key = ctx.backend.settings().tablesFolder + "|" + row.waveData;
  {
    // The lock is released while the tables are read. Two threads may compute the same entry, and
    // both then store the same result.
    std::lock_guard<std::mutex> hold(lock);
    if (auto it = known.find(key); it != known.end()) return it->second;
  }
  std::int64_t shortest = 0;
  const auto ref = SplitEntry(row.waveData, '/');
  const auto waves = ref.size() == 2 ? ctx.tables.WaveRows<WaveDataClass>(ref[0], ref[1]) : nullptr;
  if (waves && !waves->empty()) {
    double seconds = kOpeningWait + kLastWaveWait;
    for (const WaveDataClass& wave : *waves) {
      const auto groups = ctx.tables.WaveRows<WaveChildDataClass>(ref[0], wave.waveChildData.name);
      // Groups that can't be read add no time, which only lowers the minimum and so does not
      // refuse an honest result.
      if (groups) seconds += kGroupWait * static_cast<double>(groups->size());
    }
    // Five waves of three groups give 2 + 2 + 15 = 19 seconds, and 19 / 3.3 = 5.75 becomes 5.
    shortest = static_cast<std::int64_t>(seconds / kHighestGameSpeed);
  }
  std::lock_guard<std::mutex> hold(lock);
  known[key] = shortest;
  return shortest;
}

}  // namespace platform::local::attempts
