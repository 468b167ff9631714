// Cloud-script calls through the loopback backend server, every change
// committed before its answer, against a bare SQLite insert-and-commit loop.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/backend/BackendTypes.h"
#include "platform/backend_local/LocalBackendServer.h"

namespace {

namespace fs = std::filesystem;
using platform::backend::Json;

fs::path TempFolder(const std::string& name) {
  fs::path p = fs::temp_directory_path() / ("varo-bench-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// Inserts per second of one row per transaction, with the backend's pragmas.
double BareInsertsPerSecond(int rows) {
  fs::path folder = TempFolder("sqlite");
  sqlite3* db = nullptr;
  sqlite3_open((folder / "bare.sqlite").string().c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
               "CREATE TABLE t(player_id TEXT, name TEXT, value TEXT, PRIMARY KEY(player_id, name));",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO t(player_id, name, value) VALUES('p', ?1, '2024-05-03 12:00:00') "
                     "ON CONFLICT(player_id, name) DO UPDATE SET value = excluded.value",
                     -1, &st, nullptr);
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rows; ++i) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_int(st, 1, i % 16);
    sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  sqlite3_finalize(st);
  sqlite3_close(db);
  fs::remove_all(folder);
  return rows / seconds;
}

void BM_SqliteInsertCommit(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BareInsertsPerSecond(100));
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SqliteInsertCommit)->Unit(benchmark::kMillisecond);

void BM_LoopbackCloudScript(benchmark::State& state) {
  fs::path folder = TempFolder("server");
  platform::local::LocalBackendSettings settings;
  settings.dataFolder = folder.string();
  settings.passwordIterations = 1000;
  platform::local::LocalBackendServer server(settings);
  const int port = server.Start("127.0.0.1", 0);
  if (port < 0) {
    state.SkipWithError("cannot listen on loopback");
    return;
  }
  httplib::Client client("127.0.0.1", port);
  // One connection per call, as the client transport makes them.
  client.set_keep_alive(false);
  client.set_tcp_nodelay(true);
  auto login = client.Post("/Client/LoginWithCustomID", Json{{"CustomId", "bench"}, {"CreateAccount", true}}.dump(),
                           "application/json");
  if (!login || login->status != 200) {
    state.SkipWithError("login failed");
    return;
  }
  const std::string ticket = Json::parse(login->body)["data"]["SessionTicket"];
  const httplib::Headers headers = {{"X-Authorization", ticket}};
  // "saveNow" writes the player's timer row: one committed change per call.
  const std::string body =
      Json{{"FunctionName", "GetSetTime"}, {"FunctionParameter", {{"rc_getSetTimeData", "saveNow"}}}}.dump();

  auto start = std::chrono::steady_clock::now();
  std::int64_t calls = 0;
  for (auto _ : state) {
    auto res = client.Post("/Client/ExecuteCloudScript", headers, body, "application/json");
    if (!res || res->status != 200) {
      state.SkipWithError("call failed");
      break;
    }
    ++calls;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double callsPerSecond = seconds > 0 ? calls / seconds : 0;
  const double insertsPerSecond = BareInsertsPerSecond(300);
  state.SetItemsProcessed(calls);
  state.counters["calls_per_s"] = callsPerSecond;
  state.counters["bare_inserts_per_s"] = insertsPerSecond;
  state.counters["ratio"] = insertsPerSecond > 0 ? callsPerSecond / insertsPerSecond : 0;
  server.Stop();
  fs::remove_all(folder);
}
BENCHMARK(BM_LoopbackCloudScript)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
