// A leaderboard of 10,000 players ("GetPlayFabRankData": the top 100 and the
// caller's place, from the players' stored records) next to a bare SQLite
// top-100 query over the same scores in plain columns; the counter
// ratio_to_bare is the backend's time over the bare query's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/backend/BackendTypes.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace {

namespace fs = std::filesystem;
using platform::backend::Json;
using Clock = std::chrono::steady_clock;

constexpr int kPlayers = 10000;
constexpr int kRounds = 50;

// 7919 shares no factor with 100000, so all 10,000 players get different scores, in scattered
// order: player 13 gets 102947 % 100000 = 2947.
long long Score(int i) { return (i * 7919LL) % 100000; }

// Process ids get reused, so a folder left by an earlier run is removed first and the caller
// starts with an empty one.
fs::path TempFolder(const std::string& name) {
  fs::path p = fs::temp_directory_path() / ("varo-bench-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// Returns the mean seconds of one top-100 query over kRounds runs. The table is in memory and has
// no index, so each run scans all the rows and sorts for the top 100.
double BareSeconds() {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, "CREATE TABLE board(player_id TEXT, score INTEGER, at INTEGER)", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO board VALUES(?1, ?2, ?3)", -1, &put, nullptr);
  for (int i = 0; i < kPlayers; ++i) {
    const std::string id = "P" + std::to_string(i);
    // SQLITE_TRANSIENT makes SQLite take its own copy, as id is destroyed at the end of each pass.
    sqlite3_bind_text(put, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(put, 2, Score(i));
    sqlite3_bind_int64(put, 3, i);
    sqlite3_step(put);
    // A stepped statement must be reset before new values can be bound to it.
    sqlite3_reset(put);
  }
  sqlite3_finalize(put);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_stmt* top = nullptr;
  sqlite3_prepare_v2(db, "SELECT player_id, score FROM board ORDER BY score DESC, at ASC LIMIT 100", -1, &top, nullptr);
  // The clock starts after the inserts and the prepare, so only stepping, reading and resetting
  // are measured.
  const auto start = Clock::now();
  long long sum = 0;
  for (int r = 0; r < kRounds; ++r) {
    while (sqlite3_step(top) == SQLITE_ROW) sum += sqlite3_column_int64(top, 1);
    // Rewinds the statement so that the next round runs the query again from its first row.
    sqlite3_reset(top);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  benchmark::DoNotOptimize(sum);
  sqlite3_finalize(top);
  sqlite3_close(db);
  return seconds / kRounds;
}

void BM_Leaderboard10000(benchmark::State& state) {
  const fs::path folder = TempFolder("board");
  platform::local::LocalBackendSettings settings;
  settings.dataFolder = (folder / "db").string();
  settings.passwordIterations = 1000;
  settings.tablesFolder = std::string(VARO_SOURCE_DIR) + "/assets/tables";
  platform::local::LocalBackend backend(settings);
  // The calls are made as a separate "reader" account, whose session ticket authorises them. No
  // rank record is stored for it here; only the P accounts get one.
  auto login = backend.Handle("LoginWithCustomID", "", {{"CustomId", "reader"}, {"CreateAccount", true}});
  const std::string ticket = login.data["SessionTicket"];
  auto& db = backend.db();
  // One transaction covers all 20,000 writes, an account and a record per player, instead of a
  // commit for each.
  db.Exec("BEGIN");
  for (int i = 0; i < kPlayers; ++i) {
    const std::string id = "P" + std::to_string(i);
    db.Prepare("INSERT INTO accounts(player_id, title_id, display_name, created) VALUES(?1, ?2, ?3, '2024-05-01 00:00:00')")
        .BindAll(id, settings.titleId, "name" + std::to_string(i))
        .Run();
    // Score and "at" match the row that BareSeconds inserts for the same player, so both sides
    // rank the same data.
    platform::local::records::Put(db, id, "rank.Rank_BossFight", Json{{"score", Score(i)}, {"at", i}});
  }
  db.Exec("COMMIT");
  const Json call = {{"FunctionName", "GetPlayFabRankData"}, {"FunctionParameter", {{"rc_rankName", "Rank_BossFight"}}}};
  // Measured once, ahead of the loop, as the fixed yardstick for all the backend calls.
  const double bare = BareSeconds();
  double total = 0;
  long long calls = 0;
  for (auto _ : state) {
    // The loop keeps its own clock because the ratio needs seconds per call inside this function.
    const auto start = Clock::now();
    auto r = backend.Handle("ExecuteCloudScript", ticket, call);
    total += std::chrono::duration<double>(Clock::now() - start).count();
    ++calls;
    benchmark::DoNotOptimize(r);
  }
  // For example, 20 calls taking 0.4 s give 0.02 s each; against a bare query of 0.002 s the ratio
  // is 10. It is 0 when either side has no measurement.
  state.counters["ratio_to_bare"] = bare > 0 && calls > 0 ? (total / calls) / bare : 0;
  fs::remove_all(folder);
}
BENCHMARK(BM_Leaderboard10000)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
