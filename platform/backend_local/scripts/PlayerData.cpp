/*
 * Loads a JSON player document into the database, either as the one-time starting set of a new
 * account or in place of an existing account's state. Write does the storing for both: sections
 * with a table of their own become rows, and the members listed in kRecordMembers become named
 * records. GrantNewPlayer guards it with a marker record. SeedPlayer clears the old state first,
 * calls Write, and then adds first clears, comments and play-mode state, in that order, because
 * first clears are built from what Write has stored.
 */
#include "platform/backend_local/scripts/PlayerData.h"
#include "platform/backend_local/scripts/Periods.h"

#include "engine/core/Log.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/JinJiEvent.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/SocialRecords.h"
#include "platform/backend_local/scripts/TaskJudge.h"
#include "platform/backend_local/scripts/XunHuanLevels.h"

namespace platform::local::playerdata {

namespace {

// Marks that the starting set was given. ClearState spares it, so an account seeded later is not
// granted the starting set on top.
constexpr const char* kGrantedRecord = "newPlayerGranted";
constexpr const char* kSavedTime = "saveNow";

// Members kept as named records; everything else has a table.
constexpr const char* kRecordMembers[] = {"account", "technology", "forge",   "handbook", "useCount", "talentLines",
                                          "mail",    "day",        "xunhuan", "lineUp",   "store",
                                          "rank.Rank_BossFight",   "rank.Rank_Season", "autoIncome"};

// The social part of a demo player: first clears and comments, made from the
// stored state the way the result and comment scripts make them.
void WriteSocial(CloudContext& ctx, const Json& data) {
  // FirstClear copies the stored account's head and the player's team into its row, so the account
  // and heroes must be written before this runs. A level that already has its full list of
  // clearers gets no row.
  if (auto it = data.find("firstClears"); it != data.end() && it->is_array())
    for (const Json& level : *it)
      if (level.is_string()) ranks::FirstClear(ctx, level.get<std::string>());
  // The ids arrive as text because JSON object keys are strings; std::stoll throws on a key that
  // does not begin with a number.
  if (auto it = data.find("comments"); it != data.end() && it->is_object())
    for (auto c = it->begin(); c != it->end(); ++c)
      if (c.value().is_string()) social::KeepComment(ctx, std::stoll(c.key()), c.value().get<std::string>());
}

// Empties the player's rows so that Write, which replaces only what its document names, does not
// leave old entries mixed with new ones. The account row and the timers are not touched.
void ClearState(Database& db, const std::string& player) {
  for (const char* table : {"heroes", "weapons", "devices", "items", "levels", "tasks", "store_state"})
    db.Prepare(std::string("DELETE FROM ") + table + " WHERE player_id = ?1").Bind(1, player).Run();
  db.Prepare("DELETE FROM first_clears WHERE player_id = ?1").Bind(1, player).Run();
  db.Prepare("DELETE FROM score_talks WHERE author_id = ?1").Bind(1, player).Run();
  // The records table is created on first use, so it must exist before the DELETE below names it.
  records::EnsureTables(db);
  // Keeping 'random' lets the player's draws go on from where they were instead of repeating.
  db.Prepare("DELETE FROM player_records WHERE player_id = ?1 AND name NOT IN ('random', 'newPlayerGranted')")
      .Bind(1, player)
      .Run();
}

// A starting free-draw count is today's: without its day it would never renew.
Json StampedDays(const std::string& name, Json record, std::int64_t now) {
  if (name != "day" || !record.is_object()) return record;
  auto saveTime = record.find("saveTime");
  if (saveTime == record.end() || !saveTime->is_object()) return record;
  auto gacha = saveTime->find("gachaPoint");
  // A day the document states itself is kept.
  if (gacha != saveTime->end() && gacha->is_object() && !gacha->contains("_freeDay"))
    (*gacha)["_freeDay"] = periods::Day(now);
  return record;
}

}  // namespace

// Touches just the sections present in the document; rows and records it does not name stay as
// they are. A malformed entry throws with earlier sections already written, so calls belong inside
// a transaction that can undo them.
void Write(Database& db, const std::string& player, const Json& data, std::int64_t now) {
  if (!data.is_object()) throw std::runtime_error("player data is not an object");
  if (auto it = data.find("heroes"); it != data.end()) {
    for (const Json& hero : *it) {
      const int chKey = hero.at("tankLine").get<int>();
      db.Prepare("INSERT OR REPLACE INTO heroes(player_id, ch_key, data) VALUES(?1, ?2, ?3)")
          .BindAll(player, chKey, hero.dump())
          .Run();
    }
  }
  // Table and column names cannot be bound as SQL parameters, so they are joined into the text;
  // both come from this fixed list, while the document's own keys are bound.
  for (const char* table : {"weapons", "devices"}) {
    auto it = data.find(table);
    if (it == data.end()) continue;
    const std::string key = std::string(table) == "weapons" ? "wea_key" : "dev_key";
    for (auto r = it->begin(); r != it->end(); ++r)
      db.Prepare(std::string("INSERT OR REPLACE INTO ") + table + "(player_id, " + key + ", data) VALUES(?1, ?2, ?3)")
          .BindAll(player, r.key(), r.value().dump())
          .Run();
  }
  if (auto it = data.find("items"); it != data.end()) {
    for (auto r = it->begin(); r != it->end(); ++r)
      db.Prepare("INSERT OR REPLACE INTO items(player_id, item_id, count) VALUES(?1, ?2, ?3)")
          .BindAll(player, std::stoi(r.key()), r.value().get<std::int64_t>())
          .Run();
  }
  if (auto it = data.find("levels"); it != data.end()) {
    for (auto r = it->begin(); r != it->end(); ++r)
      db.Prepare("INSERT OR REPLACE INTO levels(player_id, level_id, stars) VALUES(?1, ?2, ?3)")
          .BindAll(player, r.key(), r.value().get<std::int64_t>())
          .Run();
  }
  if (auto it = data.find("tasks"); it != data.end()) {
    for (auto type = it->begin(); type != it->end(); ++type)
      for (auto line = type->begin(); line != type->end(); ++line) {
        auto s = db.Prepare(
            "INSERT OR REPLACE INTO tasks(player_id, task_type, line, over_count, status, period) "
            "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
        s.BindAll(player, type.key(), std::stoi(line.key()), line.value().value("overCount", 0));
        // A line without a status is stored as NULL, which stays distinct from an empty text.
        if (auto st = line.value().find("status"); st != line.value().end()) s.Bind(5, st->get<std::string>());
        else s.BindNull(5);
        // The seeded lines hold in the period the account is given them.
        s.Bind(6, tasks::CurrentPeriod(now, type.key()));
        s.Run();
      }
  }
  for (const char* name : kRecordMembers)
    if (auto it = data.find(name); it != data.end()) records::Put(db, player, name, StampedDays(name, *it, now));
  // The saved time is the moment of writing, not a time from the document, which only asks for it
  // with a true "startTime".
  if (data.value("startTime", false))
    db.Prepare("INSERT OR REPLACE INTO timers(player_id, name, value) VALUES(?1, ?2, ?3)")
        .BindAll(player, kSavedTime, FormatTime(now))
        .Run();
}

void GrantNewPlayer(Database& db, const LocalBackendSettings& settings, const std::string& player, std::int64_t now) {
  if (records::Get(db, player, kGrantedRecord)) return;
  const auto data = records::ReadContent(settings, "new_player.json");
  // Returning before the marker is written leaves the grant open, so a later call can still give
  // the set once the content file is there.
  if (!data) return;
  try {
    Write(db, player, *data, now);
  } catch (const std::exception& e) {
    // The account is not created without its starting set: the whole creation rolls back.
    throw std::runtime_error(std::string("new_player.json is malformed: ") + e.what());
  }
  records::Put(db, player, kGrantedRecord, FormatTime(now));
}

std::optional<std::string> SeedPlayer(LocalBackend& backend, const std::string& customId, const std::string& fileName) {
  // Reading the file first means that a missing one neither creates an account nor clears
  // anything.
  const auto data = records::ReadContent(backend.settings(), fileName);
  if (!data) return std::nullopt;
  // A missing account is made through the same login request a client would send. This happens
  // before the transaction below, so the account remains even if the seeding then fails.
  if (!backend.PlayerIdByCustomId(customId)) {
    Json body = {{"CustomId", customId}, {"CreateAccount", true}, {"TitleId", backend.settings().titleId}};
    backend::Reply r = backend.Handle("LoginWithCustomID", "", body);
    if (!r.ok) throw std::runtime_error("cannot create the account " + customId + ": " + r.error.ErrorMessage);
  }
  const std::string player = *backend.PlayerIdByCustomId(customId);
  Database& db = backend.db();
  db.Transaction([&] {
    // Clearing and rewriting share one transaction, so a document that throws halfway does not
    // leave the player with an emptied state.
    ClearState(db, player);
    Write(db, player, *data, backend.clock());
    CloudContext ctx{db, backend, backend.tables(), player, backend.clock()};
    WriteSocial(ctx, *data);
    jinji::Seed(ctx, data->value("jinjiDamage", Json::object()));
    xunhuan::OpenChosenAttempt(ctx);
    return 0;
  });
  return player;
}

}  // namespace platform::local::playerdata
