// Committed cloud-script calls per second through the loopback backend server
// at 1, 4 and 16 concurrent clients, each call's change durable before its
// answer, next to a bare SQLite loop of one upsert per commit with the same
// journal and sync settings.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/backend/BackendTypes.h"
#include "platform/backend_local/LocalBackendServer.h"

namespace {

namespace fs = std::filesystem;
using platform::backend::Json;
using Clock = std::chrono::steady_clock;

constexpr double kRunSeconds = 2.0;

fs::path TempFolder(const std::string& name) {
  fs::path p = fs::temp_directory_path() / ("varo-bench-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// Commits per second of one changing upsert per transaction, WAL with a full
// sync, as the backend opens its file. Measured right beside each server run:
// the disk's sync time drifts with whatever else the machine does.
double BareCommitsPerSecond() {
  fs::path folder = TempFolder("sqlite");
  sqlite3* db = nullptr;
  sqlite3_open((folder / "bare.sqlite").string().c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
               "CREATE TABLE t(player_id TEXT, name TEXT, value TEXT, PRIMARY KEY(player_id, name));",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO t(player_id, name, value) VALUES('p', ?1, ?2) "
                     "ON CONFLICT(player_id, name) DO UPDATE SET value = excluded.value",
                     -1, &st, nullptr);
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
  sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  const auto start = Clock::now();
  int rows = 0;
  while (std::chrono::duration<double>(Clock::now() - start).count() < kRunSeconds) {
    sqlite3_step(begin);
    sqlite3_reset(begin);
    // A new value every time: an upsert that changes nothing commits without a sync.
    sqlite3_bind_int(st, 1, rows % 16);
    sqlite3_bind_int(st, 2, rows);
    sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_step(commit);
    sqlite3_reset(commit);
    ++rows;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  sqlite3_finalize(st);
  sqlite3_finalize(begin);
  sqlite3_finalize(commit);
  sqlite3_close(db);
  fs::remove_all(folder);
  return rows / seconds;
}

void BM_SqliteCommitLoop(benchmark::State& state) {
  for (auto _ : state) state.counters["commits_per_s"] = BareCommitsPerSecond();
}
BENCHMARK(BM_SqliteCommitLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

// Each client: its own player, one new connection per call (as the client
// transport makes them), "saveNow" with a new request id each time, so every
// call commits a change (the kept answer) besides the player's timer row.
void BM_LoopbackCommittedCalls(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  fs::path folder = TempFolder("server-" + std::to_string(clients));
  platform::local::LocalBackendSettings settings;
  settings.dataFolder = folder.string();
  settings.passwordIterations = 1000;
  platform::local::LocalBackendServer server(settings);
  const int port = server.Start("127.0.0.1", 0);
  if (port < 0) {
    state.SkipWithError("cannot listen on loopback");
    return;
  }
  std::vector<std::string> tickets;
  for (int i = 0; i < clients; ++i) {
    httplib::Client c("127.0.0.1", port);
    auto login = c.Post("/Client/LoginWithCustomID",
                        Json{{"CustomId", "bench-" + std::to_string(i)}, {"CreateAccount", true}}.dump(), "application/json");
    if (!login || login->status != 200) {
      state.SkipWithError("login failed");
      return;
    }
    tickets.push_back(Json::parse(login->body)["data"]["SessionTicket"]);
  }

  for (auto _ : state) {
    const double bare = BareCommitsPerSecond();
    std::atomic<std::int64_t> calls{0};
    std::atomic<bool> failed{false};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
      threads.emplace_back([&, i] {
        httplib::Client c("127.0.0.1", port);
        c.set_keep_alive(false);
        c.set_tcp_nodelay(true);
        const httplib::Headers headers = {{"X-Authorization", tickets[static_cast<std::size_t>(i)]}};
        for (int n = 0; std::chrono::duration<double>(Clock::now() - start).count() < kRunSeconds; ++n) {
          const std::string body = Json{{"FunctionName", "GetSetTime"},
                                        {"FunctionParameter", {{"rc_getSetTimeData", "saveNow"}}},
                                        {"RequestId", "r" + std::to_string(n)}}
                                       .dump();
          auto res = c.Post("/Client/ExecuteCloudScript", headers, body, "application/json");
          if (!res || res->status != 200) {
            failed = true;
            return;
          }
          ++calls;
        }
      });
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (failed) state.SkipWithError("a call failed");
    const double perSecond = calls / seconds;
    state.counters["calls_per_s"] = perSecond;
    state.counters["bare_commits_per_s"] = bare;
    state.counters["ratio_to_bare"] = bare > 0 ? perSecond / bare : 0;
  }
  server.Stop();
  fs::remove_all(folder);
}
BENCHMARK(BM_LoopbackCommittedCalls)->ArgName("clients")->Arg(1)->Arg(4)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
