/*
 * Keeps one shared event as a JSON state in a single database row and moves it forward by the
 * clock whenever it is loaded. Load compares the event file's text with the text stored beside the
 * state: a changed text that reads well starts a new serial, otherwise the stored state goes on.
 * Advance then applies the arrivals that have fallen due, and View builds the client's form from
 * the result. Code that alters a loaded state, through Monster or Log, has to call Save itself,
 * and Save writes only while the stored row still has the same serial.
 */
#include "platform/backend_local/scripts/JinJiEvent.h"

#include <algorithm>
#include <set>
#include <vector>

#include "data/LevelStageRewardDataClass.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/RankBands.h"

namespace platform::local::jinji {

namespace {

namespace read = backend::read;

constexpr const char* kDeadBoxTable = "DataJinJiMoWu_DeadBoxReward(Cloud)";
// The event file counts minutes from its start; the state holds absolute times in seconds.
constexpr std::int64_t kMinute = 60;
// Points are anchors of the map; levels, hit points and damage stay within what the client reads.
constexpr std::int64_t kLargestPoint = 1000, kLargestNumber = 2000000000, kLargestMinutes = 1000000;
// The log the client reads is short: older entries are dropped.
constexpr std::size_t kMostLogEntries = 100;
// The _typeID values Advance writes when a monster reaches home: 4 for a point that IsBig accepts,
// 3 for the rest. Strike writes 1 for a kill and 0 for a hit that leaves the monster alive.
constexpr int kArrivalLog = 3, kBigArrivalLog = 4;

// The CHECK on id holds the table to one row, so a new event replaces the one before it.
// ReadStored and Save both call this first, and IF NOT EXISTS makes the repeat harmless.
void EnsureTable(Database& db) {
  db.Exec("CREATE TABLE IF NOT EXISTS jinji_event("
          "id INTEGER PRIMARY KEY CHECK(id = 1), serial INTEGER NOT NULL, source TEXT NOT NULL, "
          "state TEXT NOT NULL)");
}

// A member read strictly: a whole number in [low, high].
std::int64_t Need(const Json& record, const char* name, std::int64_t low, std::int64_t high, const std::string& where) {
  const Json* v = read::Member(record, name);
  const auto n = v ? read::Int64(*v) : std::nullopt;
  // The message carries the member's path, such as "mowu[2]._level", up to ReadEventFile, which
  // hands it out as `why`. One bad member therefore rejects the whole file.
  if (!n) throw std::runtime_error(where + "." + name + " is missing or not a whole number");
  if (*n < low || *n > high) throw std::runtime_error(where + "." + name + " is out of range");
  return *n;
}

// The fallback stands in only for a member that is not found; one that is found but malformed or
// out of range still throws.
std::int64_t Optional(const Json& record, const char* name, std::int64_t low, std::int64_t high, std::int64_t fallback,
                      const std::string& where) {
  return read::Member(record, name) ? Need(record, name, low, high, where) : fallback;
}

std::string NeedText(const Json& record, const char* name, const std::string& where) {
  const Json* v = read::Member(record, name);
  if (!v || !v->is_string()) throw std::runtime_error(where + "." + name + " is not a text");
  return v->get<std::string>();
}

// The rank is optional and keyed by player id, the same key Credit adds damage under later. Each
// entry is rebuilt from its two known members, so anything else written there does not reach the
// state.
Json ReadRank(const Json& monster, const std::string& where) {
  Json rank = Json::object();
  const Json* r = read::Member(monster, "rank");
  if (!r) return rank;
  if (!r->is_object()) throw std::runtime_error(where + ".rank is not an object");
  for (auto it = r->begin(); it != r->end(); ++it) {
    const std::string at = where + ".rank." + it.key();
    if (it.key().empty() || !it.value().is_object()) throw std::runtime_error(at + " is not a ranked player");
    rank[it.key()] = {{"allDamage", Need(it.value(), "allDamage", 0, kLargestNumber, at)},
                      {"username", NeedText(it.value(), "username", at)}};
  }
  return rank;
}

Json ReadMonster(const Json& m, std::int64_t start, const std::string& where) {
  if (!m.is_object()) throw std::runtime_error(where + " is not an object");
  // Read first because it is the upper bound and the default of _remainHp: a monster without that
  // member starts at full health, and one with more than _allHp is refused.
  const std::int64_t allHp = Need(m, "_allHp", 1, kLargestNumber, where);
  // Negative minutes are allowed and mean an arrival before the start. With start 10000, -5 gives
  // _arriveAt 10000 - 300 = 9700, which is due at once when Load calls Advance.
  const std::int64_t arrive = Need(m, "_arriveMinutes", -kLargestMinutes, kLargestMinutes, where);
  return Json{{"_point", Need(m, "_point", 0, kLargestPoint, where)},
              {"_remainHp", Optional(m, "_remainHp", 0, allHp, allHp, where)},
              {"_allHp", allHp},
              {"_level", Need(m, "_level", 0, kLargestNumber, where)},
              {"_headID", Need(m, "_headID", 0, kLargestNumber, where)},
              {"_dataLine", Need(m, "_dataLine", 0, kLargestNumber, where)},
              {"_damage", Need(m, "_damage", 0, kLargestNumber, where)},
              {"_arriveAt", start + arrive * kMinute},
              {"arrived", false},
              {"rank", ReadRank(m, where)}};
}

// The date is turned into text here, once, so an entry keeps its time however much later it is
// shown. A missing username becomes an empty text and a missing _hit becomes 0.
Json ReadLogEntry(const Json& e, std::int64_t start, const std::string& where) {
  if (!e.is_object()) throw std::runtime_error(where + " is not an object");
  const std::int64_t at = Need(e, "_atMinute", -kLargestMinutes, kLargestMinutes, where);
  return Json{{"_typeID", Need(e, "_typeID", -1000, 1000, where)},
              {"username", read::Member(e, "username") ? NeedText(e, "username", where) : std::string()},
              {"_pointID", Need(e, "_pointID", 0, kLargestPoint, where)},
              {"_hit", Optional(e, "_hit", 0, kLargestNumber, 0, where)},
              {"date", FormatTime(start + at * kMinute)}};
}

// A path in the settings wins over the default file in the content folder. Load treats an empty
// result like a missing file.
std::string EventFilePath(const LocalBackendSettings& settings) {
  return settings.jinjiEventFile.empty() ? records::ContentPath(settings, kEventFile) : settings.jinjiEventFile;
}

// The stored event: serial, the file text it came from, its state.
struct Stored {
  std::int64_t serial = 0;
  // Kept whole so that Load can detect a change by plain comparison; even an edit of white space
  // starts a new event.
  std::string source;
  Json state;
};

std::optional<Stored> ReadStored(Database& db) {
  EnsureTable(db);
  auto s = db.Prepare("SELECT serial, source, state FROM jinji_event WHERE id = 1");
  if (!s.Step()) return std::nullopt;
  // Parsing with exceptions off yields a discarded value on bad text, which the object check below
  // catches.
  Stored out{s.Int(0), s.Text(1), Json::parse(s.Text(2), nullptr, false)};
  if (!out.state.is_object()) {
    engine::Debug::LogError("backend: the stored JinJi event is unreadable; the event file starts a new one");
    // A null state marks the row as unusable but keeps its serial. The next event then gets a
    // higher number, so claims that players hold under the old serial cannot match it.
    out.state = nullptr;
  }
  return out;
}

}  // namespace

std::optional<Json> ReadEventFile(const std::string& text, std::int64_t start, std::string& why) {
  // Bad JSON gives a discarded value instead of an exception, and the first check in the try block
  // reports it like the other errors.
  const Json file = Json::parse(text, nullptr, false);
  try {
    if (!file.is_object()) throw std::runtime_error("it is not a JSON object");
    const Json* home = read::Member(file, "home");
    if (!home || !home->is_object()) throw std::runtime_error("home is not an object");
    const std::int64_t allHp = Need(*home, "_allHp", 1, kLargestNumber, "home");
    // A home may start damaged, even at 0, in which case Ended is true from the first load.
    Json homeState = {{"_allHp", allHp}, {"_remainHp", Optional(*home, "_remainHp", 0, allHp, allHp, "home")}};
    if (read::Member(*home, "_nextStartMinutes"))
      homeState["nextStartDate"] =
          FormatTime(start + Need(*home, "_nextStartMinutes", 0, kLargestMinutes, "home") * kMinute);
    const Json* mowu = read::Member(file, "mowu");
    if (!mowu || !mowu->is_array()) throw std::runtime_error("mowu is not an array");
    Json monsters = Json::array();
    std::set<std::int64_t> points;
    for (std::size_t i = 0; i < mowu->size(); ++i) {
      Json m = ReadMonster((*mowu)[i], start, "mowu[" + std::to_string(i) + "]");
      // Monster finds by point, and death box claims are keyed by point, so two monsters on one
      // point could not be told apart.
      if (!points.insert(m["_point"].get<std::int64_t>()).second)
        throw std::runtime_error("mowu[" + std::to_string(i) + "] stands on a point taken before");
      monsters.push_back(std::move(m));
    }
    Json log = Json::array();
    if (const Json* rizhi = read::Member(file, "rizhi")) {
      if (!rizhi->is_array()) throw std::runtime_error("rizhi is not an array");
      for (std::size_t i = 0; i < rizhi->size() && i < kMostLogEntries; ++i)
        log.push_back(ReadLogEntry((*rizhi)[i], start, "rizhi[" + std::to_string(i) + "]"));
    }
    return Json{{"home", homeState}, {"mowu", monsters}, {"rizhi", log}};
  } catch (const std::exception& e) {
    why = e.what();
    return std::nullopt;
  }
}

// A member that is present but not a whole number also reads as 0, so a monster without a readable
// _remainHp counts as dead.
std::int64_t Number(const Json& record, const char* name) { return levels::Member(record, name, 0); }

bool Alive(const Json& monster) { return Number(monster, "_remainHp") > 0; }
bool Arrived(const Json& monster) { return monster.value("arrived", false); }
bool IsBig(std::int64_t point) { return point >= 25 && point <= 55 && point % 5 == 0; }

// The pointer reaches into the state's own array: changes made through it are part of the state,
// and it must not be used after the array changes or the state is moved.
Json* Monster(Json& state, std::int64_t point) {
  if (!state.contains("mowu") || !state["mowu"].is_array()) return nullptr;
  for (Json& m : state["mowu"])
    if (Number(m, "_point") == point) return &m;
  return nullptr;
}

void Log(Json& state, int type, const std::string& username, std::int64_t point, std::int64_t hit, std::int64_t now) {
  Json& log = state["rizhi"];
  if (!log.is_array()) log = Json::array();
  log.push_back(Json{{"_typeID", type}, {"username", username}, {"_pointID", point}, {"_hit", hit}, {"date", FormatTime(now)}});
  // New entries go to the end, so the surplus is cut from the front: at 101 entries the first one
  // goes.
  if (log.size() > kMostLogEntries) log.erase(log.begin(), log.begin() + (log.size() - kMostLogEntries));
}

// Each monster is handled once, because its arrived flag takes it out of later calls; a second
// call with the same `now` returns false. The order of arrival decides which hits still find the
// home standing. With home at 100, hits of 60, 70 and 10 leave 40, then 0, and the third is only
// marked as arrived, without a log entry.
bool Advance(Json& state, std::int64_t now) {
  Json& mowu = state["mowu"];
  if (!mowu.is_array()) return false;
  // Indexes are sorted instead of the monsters, so mowu keeps the order of the file. The stable
  // sort lets monsters due at the same second strike in that order.
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < mowu.size(); ++i)
    if (!Arrived(mowu[i]) && Number(mowu[i], "_arriveAt") <= now) due.push_back(i);
  std::stable_sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
    return Number(mowu[a], "_arriveAt") < Number(mowu[b], "_arriveAt");
  });
  Json& home = state["home"];
  for (std::size_t i : due) {
    Json& m = mowu[i];
    // Set before the skip below, so that a dead monster, or one that comes after the home has
    // fallen, does not fall due again.
    m["arrived"] = true;
    const std::int64_t homeHp = Number(home, "_remainHp");
    if (!Alive(m) || homeHp <= 0) continue;
    const std::int64_t damage = Number(m, "_damage");
    const std::int64_t point = Number(m, "_point");
    home["_remainHp"] = std::max<std::int64_t>(0, homeHp - damage);
    // Dated with the arrival and not with `now`, since the next load may come long after. The
    // logged hit is the monster's full damage, even when the home had less left.
    Log(state, IsBig(point) ? kBigArrivalLog : kArrivalLog, "", point, damage, Number(m, "_arriveAt"));
  }
  // Also true when only flags changed, because those have to be saved too.
  return !due.empty();
}

bool Ended(const Json& state) {
  // A state without a readable home counts as 0 hit points, hence as ended.
  if (Number(state.value("home", Json::object()), "_remainHp") <= 0) return true;
  const Json mowu = state.value("mowu", Json::array());
  // Dead monsters and arrived ones are both done with; an empty mowu ends the event at once.
  return std::none_of(mowu.begin(), mowu.end(), [](const Json& m) { return Alive(m) && !Arrived(m); });
}

// Ends in one of three ways: a new event from a new or changed file, the stored event brought up
// to date, or none. It can write to the database even when the caller only wants to read.
std::optional<Event> Load(CloudContext& ctx) {
  auto stored = ReadStored(ctx.db);
  const std::string path = EventFilePath(ctx.backend.settings());
  const auto text = path.empty() ? std::nullopt : engine::Files::ReadAllBytes(path);
  const bool usable = stored && !stored->state.is_null();
  Event event;
  // An unusable row takes the file again even if its text has not changed. Otherwise equal text
  // means the event is already running and must not restart.
  if (text && (!usable || stored->source != *text)) {
    std::string why;
    // The file's minutes count from this moment, the first load that sees the new text.
    if (auto state = ReadEventFile(*text, ctx.now, why)) {
      event = Event{stored ? stored->serial + 1 : 1, std::move(*state)};
      if (usable) engine::Debug::Log("backend: the JinJi event file changed; event " + std::to_string(event.serial) + " starts");
      // Arrivals set before the start are applied ahead of the insert, so the first stored state
      // already has them. The result is not needed, as the row is written anyway.
      Advance(event.state, ctx.now);
      ctx.db.Prepare("INSERT OR REPLACE INTO jinji_event(id, serial, source, state) VALUES(1, ?1, ?2, ?3)")
          .BindAll(event.serial, *text, event.state.dump())
          .Run();
      return event;
    }
    // The text of a bad file is not stored, so each later load tries it again and logs again until
    // the file changes.
    engine::Debug::LogError("backend: the JinJi event file " + path + " is unusable (" + why + ")" +
                            (usable ? "; the stored event goes on" : "; there is no event"));
  } else if (!text && !usable) {
    engine::Debug::LogWarning("backend: no JinJi event: the event file " + path + " is missing");
  }
  if (!usable) return std::nullopt;
  event = Event{stored->serial, std::move(stored->state)};
  // The row is rewritten only when something fell due, so other loads leave it alone.
  if (Advance(event.state, ctx.now)) Save(ctx, event);
  return event;
}

// With the serial in the condition, a save for an event that has since been replaced matches no
// row and changes nothing.
void Save(CloudContext& ctx, const Event& event) {
  EnsureTable(ctx.db);
  ctx.db.Prepare("UPDATE jinji_event SET state = ?2 WHERE id = 1 AND serial = ?1")
      .BindAll(event.serial, event.state.dump())
      .Run();
}

// The point itself is the 0-based row of the table. A missing table or a point beyond its last row
// gives an empty box, and cells that ItemCell does not accept are left out.
grants::ItemCounts DeadBox(CloudContext& ctx, std::int64_t point) {
  grants::ItemCounts items;
  const auto rows = ctx.tables.Rows<LevelStageRewardDataClass>(kDeadBoxTable);
  if (!rows || point < 0 || point >= static_cast<std::int64_t>(rows->size())) return items;
  const LevelStageRewardDataClass& row = (*rows)[static_cast<std::size_t>(point)];
  for (const std::string* cell : {&row.item1, &row.item2, &row.item3, &row.item4, &row.item5})
    if (const auto item = bands::ItemCell(*cell)) items.push_back(*item);
  return items;
}

Json View(CloudContext& ctx, const Json& state) {
  const Json home = state.value("home", Json::object());
  Json homeView = {{"_remainHp", Number(home, "_remainHp")}, {"_allHp", Number(home, "_allHp")}};
  if (home.contains("nextStartDate")) homeView["nextStartDate"] = home["nextStartDate"];
  Json mowu = Json::array();
  for (const Json& m : state.value("mowu", Json::array())) {
    // With 61 seconds left the result is (61 + 59) / 60 = 2 minutes; 90 seconds after arrival it
    // is -(90 / 60) = -1.
    const std::int64_t left = Number(m, "_arriveAt") - ctx.now;
    // Whole minutes still to walk, rounded up: 0 or less only once it has arrived.
    const std::int64_t minutes = left > 0 ? (left + kMinute - 1) / kMinute : -(-left / kMinute);
    Json v = Json::object();
    // Members are copied by name, so backend ones such as _arriveAt and arrived do not reach the
    // client.
    for (const char* name : {"_point", "_remainHp", "_allHp", "_level", "_headID", "_dataLine"}) v[name] = Number(m, name);
    v["_remainMinutes"] = minutes;
    v["_damage"] = Number(m, "_damage");
    // An empty rank is left out altogether instead of being sent as an empty text.
    if (const Json rank = m.value("rank", Json::object()); rank.is_object() && !rank.empty()) v["rank"] = rank.dump();
    const grants::ItemCounts box = DeadBox(ctx, Number(m, "_point"));
    // The box is shown for a living monster as well as a dead one; whether it may be claimed is
    // decided by the script, not here.
    if (!box.empty()) {
      Json items = Json::object();
      for (const auto& [item, count] : box) items[std::to_string(item)] = count;
      v["deadbox"] = items.dump();
    }
    mowu.push_back(std::move(v));
  }
  return Json{{"home", Json::array({homeView})}, {"mowu", mowu}, {"rizhi", state.value("rizhi", Json::array())}};
}

std::optional<std::string> EventBody(LocalBackend& backend) {
  // The event is shared, so the context needs no player: Load, View and DeadBox do not read
  // playerId.
  const std::string nobody;
  return backend.db().Transaction([&]() -> std::optional<std::string> {
    CloudContext ctx{backend.db(), backend, backend.tables(), nobody, backend.clock()};
    const auto event = Load(ctx);
    if (!event) return std::nullopt;
    // With the replace handler, invalid UTF-8 becomes a replacement character here instead of
    // making dump throw.
    return View(ctx, event->state).dump(-1, ' ', false, Json::error_handler_t::replace);
  });
}

}  // namespace platform::local::jinji
