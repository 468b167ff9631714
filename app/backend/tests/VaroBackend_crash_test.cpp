/*
 * Starts varo-backend as a child process, kills it with SIGKILL while four client threads are
 * sending item reports, and starts it again on the same data folder. The accounts are first
 * created in-process, so both server runs work on a database that already knows them. Each report
 * has a request id built from client and call number, which lets the test send the same call again
 * later. The counts that came back before the kill are then compared with what the restarted
 * server holds, and a full resend shows that a known request id is not applied twice.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "engine/tests/EngineFixture.h"
#include "platform/backend/ListText.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/ItemLedger.h"

extern char** environ;

namespace {

using platform::backend::Json;
namespace local = platform::local;

// varo-backend as its own process, on a data folder that outlives it.
class BackendProcess {
 public:
  // Spawns the server with its stdout on a pipe and blocks until the first line arrives, since
  // only that line tells which port was picked for "--port 0". When the pipe, the spawn or the
  // line fails, port() stays 0, which the test asserts on.
  BackendProcess(const std::string& data, const std::string& tables) {
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {VARO_BACKEND_PROGRAM, "--data", data, "--tables", tables, "--port", "0",
                                     "--password-iterations", "1000"};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must neither change nor go away before
    // posix_spawn has returned.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, VARO_BACKEND_PROGRAM, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // "varo-backend listening on 127.0.0.1:<port>, ..."
    std::string line;
    char c;
    pollfd p{out[0], POLLIN, 0};
    // Reads byte by byte up to the newline and waits at most 20 seconds for each byte. The parent
    // has closed its own write end by now, so a child that exits early gives end of file here
    // instead of a wait.
    while (pid_ > 0 && line.find('\n') == std::string::npos && ::poll(&p, 1, 20000) > 0 && ::read(out[0], &c, 1) == 1)
      line += c;
    ::close(out[0]);
    const auto colon = line.find("127.0.0.1:");
    if (colon != std::string::npos) port_ = std::atoi(line.c_str() + colon + 10);
  }
  ~BackendProcess() { Kill(); }
  // Can be called twice, as the test and the destructor do, because pid_ is reset. The waitpid
  // makes sure the old process is gone before another one opens the same data folder.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

class VaroBackendCrashTest : public engine::testing::EngineTest {
 protected:
  static constexpr int kClients = 4;

  static std::string ReportBody(int client, int n) {
    // The same client and n give the same body and the same id: client 0 with n 5 reports "1|1"
    // under "c0-5". The resend at the end of the test depends on that.
    return Json{{"FunctionName", "UpLoadCoins"},
                {"FunctionParameter", {{"rc_coinArr", platform::backend::EncodeListText({std::to_string(client + 1) + "|1"})}}},
                {"RequestId", "c" + std::to_string(client) + "-" + std::to_string(n)}}
        .dump();
  }
  // The count the answer of an item report gives for the client's item.
  static int AnsweredCount(const std::string& text) {
    // FunctionResult is JSON text inside the JSON answer, hence the second parse. Parsing without
    // exceptions turns a broken answer into -1, a value no correct count can have.
    const Json res = Json::parse(text, nullptr, false);
    if (res.is_discarded() || !res.contains("data")) return -1;
    const Json answer = Json::parse(res["data"].value("FunctionResult", std::string("null")), nullptr, false);
    return answer.is_object() ? answer["items"][0]["count"].get<int>() : -1;
  }
  static std::string Ticket(httplib::Client& c, int client) {
    auto res = c.Post("/Client/LoginWithCustomID", Json{{"CustomId", "crash-" + std::to_string(client)}}.dump(),
                      "application/json");
    return res && res->status == 200 ? Json::parse(res->body)["data"]["SessionTicket"].get<std::string>() : "";
  }
};

TEST_F(VaroBackendCrashTest, KilledServerKeepsEveryAnsweredCallAndAppliesResendsOnce) {
  const std::string data = (root_ / "data").string();
  const std::string tables = (root_ / "tables").string();
  std::filesystem::create_directories(tables);
  {
    // The accounts may report far more than the run will send.
    local::LocalBackendSettings s;
    s.dataFolder = data;
    // This backend lives only in the enclosing block, so it is closed before the server process
    // opens the same folder.
    local::LocalBackend b(s);
    for (int k = 0; k < kClients; ++k) {
      const std::string player =
          b.Handle("LoginWithCustomID", "", {{"CustomId", "crash-" + std::to_string(k)}, {"CreateAccount", true}})
              .data["PlayFabId"];
      local::items::AllowClientGain(b.db(), player, k + 1, 1000000);
    }
  }

  std::vector<int> attempted(kClients, 0);        // request ids sent: 0 .. attempted-1
  std::vector<std::vector<int>> answers(kClients);  // counts answered, by request number
  {
    BackendProcess server(data, tables);
    ASSERT_GT(server.port(), 0);
    std::atomic<int> ready{0};
    std::vector<std::thread> clients;
    for (int k = 0; k < kClients; ++k)
      clients.emplace_back([&, k] {
        httplib::Client c("127.0.0.1", server.port());
        c.set_keep_alive(false);
        c.set_read_timeout(10, 0);
        const httplib::Headers h = {{"X-Authorization", Ticket(c, k)}};
        for (int n = 0;; ++n) {
          // Counted before the call is sent, so a request that is in flight at the kill is
          // included. Each thread touches only its own element k, and the main thread reads them
          // after the joins, so no lock is needed.
          attempted[k] = n + 1;
          auto res = c.Post("/Client/ExecuteCloudScript", h, ReportBody(k, n), "application/json");
          if (!res) break;  // the server is gone
          answers[k].push_back(res->status == 200 ? AnsweredCount(res->body) : -1);
          // At n == 30 the client has 31 entries in answers, which is why the test may later
          // demand more than 30.
          if (n == 30) ++ready;
        }
      });
    while (ready < kClients) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The clients are still sending at this point. Their loops have no other exit than a call
    // without an answer, so the joins come after the kill.
    server.Kill();
    for (auto& t : clients) t.join();
  }

  BackendProcess restarted(data, tables);
  ASSERT_GT(restarted.port(), 0);
  httplib::Client c("127.0.0.1", restarted.port());
  // Gives -1 when the call fails and 0 when the item is not in the list, so a failed request can't
  // pass for an empty bag.
  const auto itemCount = [&](const httplib::Headers& h, int item) {
    auto res = c.Post("/Client/ExecuteCloudScript", h,
                      Json{{"FunctionName", "GetUserItems"}, {"FunctionParameter", {{"itemType", "all"}}}}.dump(),
                      "application/json");
    if (!res || res->status != 200) return -1;
    const Json all = Json::parse(Json::parse(res->body)["data"]["FunctionResult"].get<std::string>());
    for (const auto& r : all[0])
      if (r["item"] == std::to_string(item)) return r["count"].get<int>();
    return 0;
  };
  for (int k = 0; k < kClients; ++k) {
    SCOPED_TRACE("client " + std::to_string(k));
    const httplib::Headers h = {{"X-Authorization", Ticket(c, k)}};
    const int answered = static_cast<int>(answers[k].size());
    ASSERT_GT(answered, 30);
    // Every answer was the next count, and every answered call survived the kill.
    for (int n = 0; n < answered; ++n) ASSERT_EQ(answers[k][static_cast<std::size_t>(n)], n + 1);
    // The last call may have been stored without its answer getting out. With 57 answers and 58
    // attempts, both 57 and 58 are right.
    const int kept = itemCount(h, k + 1);
    EXPECT_GE(kept, answered);
    EXPECT_LE(kept, attempted[k]);
    // Sending every call again with its request id: the answered ones give
    // their first answers, the one lost in flight is applied now, nothing twice.
    for (int round = 0; round < 2; ++round)
      for (int n = 0; n < attempted[k]; ++n) {
        auto res = c.Post("/Client/ExecuteCloudScript", h, ReportBody(k, n), "application/json");
        ASSERT_TRUE(res && res->status == 200);
        // Call n was the client's report number n + 1, each for one piece, so its answer must be n
        // + 1 in both rounds, even though the stored total is higher by then.
        EXPECT_EQ(AnsweredCount(res->body), n + 1) << n;
      }
    EXPECT_EQ(itemCount(h, k + 1), attempted[k]);
  }
}

}  // namespace
