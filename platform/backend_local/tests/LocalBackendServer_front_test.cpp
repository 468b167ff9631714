#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend_local/PasswordHasher.h"
#include "platform/backend_local/tests/LocalBackendServerFixture.h"

namespace platform::local {
namespace {

using Clock = std::chrono::steady_clock;

class LocalBackendServerFrontTest : public LocalBackendServerFixture {
 protected:
  static std::string Request(const std::string& path, const std::string& body, const std::string& ticket = "") {
    return "POST " + path + " HTTP/1.1\r\nHost: x\r\n" + (ticket.empty() ? "" : "X-Authorization: " + ticket + "\r\n") +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  }
  // The answers in `text`, each as its head and body.
  static std::vector<std::pair<std::string, std::string>> Answers(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n\r\n", at)) != std::string::npos;) {
      const std::string head = text.substr(at, end - at);
      const std::size_t lengthAt = Lower(head).find("content-length:");
      const std::size_t length = lengthAt == std::string::npos ? 0 : std::strtoul(head.c_str() + lengthAt + 15, nullptr, 10);
      out.emplace_back(head, text.substr(end + 4, length));
      at = end + 4 + length;
    }
    return out;
  }
  static std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }
  // One whole answer from a kept-alive connection.
  static std::string ReadAnswer(RawConnection& c) {
    std::string got;
    for (;;) {
      const auto answers = Answers(got);
      if (!answers.empty() && got.size() >= answers[0].first.size() + 4 + answers[0].second.size()) return got;
      const std::string more = c.ReadSome();
      if (more.empty()) return got;
      got += more;
    }
  }
  Answer Login(const std::string& email, const std::string& password) {
    return Call("LoginWithEmailAddress", {{"Email", email}, {"Password", password}});
  }
  // The status of an e-mail login sent from `address`.
  int LoginFrom(const char* address, const std::string& email, const std::string& password) {
    RawConnection c(port_, address);
    c.Send(Request("/Client/LoginWithEmailAddress", backend::Json{{"Email", email}, {"Password", password}}.dump()));
    return RawConnection::Status(ReadAnswer(c));
  }
  static int EnvOr(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
  }
};

TEST_F(LocalBackendServerFrontTest, QueryStringsAreIgnoredOnceThePathMatches) {
  StartServer();
  const Answer sdk = CallText("LoginWithCustomID?sdk=JavaScriptSDK-2.187.251205",
                              backend::Json{{"CustomId", "sdk"}, {"CreateAccount", true}}.dump());
  ASSERT_EQ(sdk.status, 200);
  const std::string ticket = sdk.body["data"]["SessionTicket"];
  EXPECT_EQ(CallText("GetTitleNews?a=1&b=2", "{}", ticket).status, 200);
  EXPECT_EQ(CallText("GetTitleNews?", "{}", ticket).status, 200);
  // The path rules stand: a query does not make an unknown or escaped name known.
  for (const char* path : {"NoSuchApi?sdk=1", "Login%57ithCustomID?sdk=1", "?LoginWithCustomID", "GetTitleNews/?x"}) {
    const Answer a = CallText(path, "{}", ticket);
    EXPECT_EQ(a.status, 404) << path;
    EXPECT_EQ(a.body.value("error", std::string()), "APINotFound") << path;
  }
}

// The connection's buffers are smaller than the library's default: a request
// whose headers come just under the limit is still read whole and answered.
TEST_F(LocalBackendServerFrontTest, HeadersUpToTheLimitAreAnsweredAndLongerOnesRefused) {
  StartServer();
  const std::string body = R"({"CustomId":"long-headers","CreateAccount":true})";
  const auto withHeaders = [&](std::size_t bytes) {
    std::string extra;
    for (int i = 0; extra.size() + 64 < bytes; ++i) extra += "X-Pad-" + std::to_string(i) + ": " + std::string(40, 'p') + "\r\n";
    return "POST /Client/LoginWithCustomID HTTP/1.1\r\nHost: x\r\n" + extra +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  };
  const std::size_t limit = HttpServerSettings{}.mostHeaderBytes;
  struct Case {
    std::size_t bytes;
    int status;
  };
  for (const Case c : {Case{limit - 512, 200}, Case{limit + 1024, 431}}) {
    RawConnection conn(port_, "127.0.0.1");
    ASSERT_TRUE(conn.Send(withHeaders(c.bytes)));
    EXPECT_EQ(RawConnection::Status(ReadAnswer(conn)), c.status) << c.bytes << " bytes of headers";
  }
}

TEST_F(LocalBackendServerFrontTest, TheLastAnswerOfAConnectionSaysItCloses) {
  HttpServerSettings http;
  http.mostRequestsPerConnection = 5;
  StartServer(http);
  const std::string ticket = Guest("piped");
  RawConnection c(port_);
  std::string piped;
  for (int i = 0; i < 7; ++i) piped += Request("/Client/GetTitleNews", "{}", ticket);
  ASSERT_TRUE(c.Send(piped));
  const auto answers = Answers(c.ReadAll());
  ASSERT_EQ(answers.size(), 5u);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    EXPECT_EQ(RawConnection::Status(answers[i].first), 200) << i;
    EXPECT_EQ(Lower(answers[i].first).find("connection: close") != std::string::npos, i == 4) << i;
  }
}

TEST_F(LocalBackendServerFrontTest, OneAddressHoldsNoMoreConnectionsThanItsLimit) {
  HttpServerSettings http;
  http.mostConnectionsPerAddress = 4;
  StartServer(http);
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 4; ++i) held.push_back(std::make_unique<RawConnection>(port_, "127.0.0.3"));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  RawConnection over(port_, "127.0.0.3");
  over.Send(Request("/Client/LoginWithCustomID", R"({"CustomId":"over","CreateAccount":true})"));
  EXPECT_EQ(over.ReadAll(), "");  // closed unanswered
  // Another address is served, and so is this one once a connection ends.
  EXPECT_EQ(Call("LoginWithCustomID", {{"CustomId", "elsewhere"}, {"CreateAccount", true}}).status, 200);
  held.pop_back();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  RawConnection again(port_, "127.0.0.3");
  again.Send(Request("/Client/LoginWithCustomID", R"({"CustomId":"again","CreateAccount":true})"));
  EXPECT_EQ(RawConnection::Status(ReadAnswer(again)), 200);
}

// Idle connections hold no worker, and neither do kept-alive ones that send a
// cheap call now and then: a normal client is answered beside them. Far fewer
// workers than connections, so a connection that held one would make the
// normal calls wait for the 30 s time-out; the bound below is far under that
// and far over a loaded machine's delays (latency itself is the bench's).
TEST_F(LocalBackendServerFrontTest, IdleAndDrippingConnectionsLeaveOthersAnsweredQuickly) {
  const int idleCount = EnvOr("VARO_FRONT_IDLE", 256);
  const int dripCount = EnvOr("VARO_FRONT_DRIPPING", 64);
  HttpServerSettings http;
  http.requestTimeoutMs = 30000;  // the idle ones stay for the whole test
  http.workers = 8;
  StartServer(http);
  const std::string ticket = Guest("normal");
  const std::string call = Request("/Client/GetTitleNews", "{}", ticket);

  // 32 connections per address, the default limit.
  int made = 0;
  const auto from = [&] { return "127.0.1." + std::to_string(1 + made++ / 32); };
  std::vector<std::unique_ptr<RawConnection>> idle, dripping;
  for (int i = 0; i < idleCount; ++i) idle.push_back(std::make_unique<RawConnection>(port_, from().c_str()));
  for (int i = 0; i < dripCount; ++i) {
    dripping.push_back(std::make_unique<RawConnection>(port_, from().c_str()));
    ASSERT_TRUE(dripping.back()->connected());
  }
  std::atomic<bool> done{false};
  std::atomic<int> dripAnswers{0}, dripFailures{0};
  std::thread dripper([&] {
    // Each dripping connection sends one call every 4.5 s, the calls spread evenly.
    const auto period = std::chrono::milliseconds(4500);
    const auto start = Clock::now();
    for (long n = 0; !done; ++n) {
      std::this_thread::sleep_until(start + period * n / dripCount);
      RawConnection& c = *dripping[static_cast<std::size_t>(n % dripCount)];
      if (!c.Send(call) || RawConnection::Status(ReadAnswer(c)) != 200)
        ++dripFailures;
      else
        ++dripAnswers;
    }
  });

  // Long enough for every dripping connection to call at least once more.
  const int calls = 300;
  std::vector<double> ms;
  for (int i = 0; i < calls; ++i) {
    const auto start = Clock::now();
    const Answer a = Call("GetTitleNews", backend::Json::object(), ticket);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    EXPECT_EQ(a.status, 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  done = true;
  dripper.join();
  std::sort(ms.begin(), ms.end());
  const double p99 = ms[static_cast<std::size_t>(calls * 99 / 100)];
  RecordProperty("p99_ms", std::to_string(p99));
  EXPECT_LE(p99, 3000.0) << "median " << ms[calls / 2] << " ms, slowest " << ms.back() << " ms";
  EXPECT_EQ(dripFailures, 0);
  EXPECT_GE(dripAnswers, dripCount);
}

TEST_F(LocalBackendServerFrontTest, ParallelGuessesAtOneAccountGetOnlyTheAllowedChecks) {
  StartServer();
  ASSERT_EQ(Call("RegisterPlayFabUser", {{"Email", "victim@example.com"}, {"Password", "right-one"}}).status, 200);
  ASSERT_EQ(Call("RegisterPlayFabUser", {{"Email", "neighbour@example.com"}, {"Password", "neighbour"}}).status, 200);

  const int guesses = 128;
  const std::uint64_t before = PasswordDerivations();
  std::vector<std::unique_ptr<RawConnection>> conns;
  for (int i = 0; i < guesses; ++i)
    conns.push_back(std::make_unique<RawConnection>(port_, ("127.0.2." + std::to_string(1 + i / 32)).c_str()));
  std::atomic<int> ready{0}, wrong{0}, refused{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < guesses; ++i)
    threads.emplace_back([&, i] {
      const std::string body = backend::Json{{"Email", "victim@example.com"}, {"Password", "guess" + std::to_string(i)}}.dump();
      ++ready;
      while (ready < guesses) std::this_thread::yield();
      RawConnection& c = *conns[static_cast<std::size_t>(i)];
      c.Send(Request("/Client/LoginWithEmailAddress", body));
      const auto answers = Answers(ReadAnswer(c));
      const int status = answers.empty() ? 0 : RawConnection::Status(answers[0].first);
      wrong += status == 400;
      refused += status == 429;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong + refused, guesses);
  // Per address: the free tries and the one that opened its window.
  EXPECT_LE(wrong, 4 * 6);
  EXPECT_LE(PasswordDerivations() - before, 4u * 6u);

  // The same address still logs in to an account that is not under attack.
  conns.clear();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  RawConnection right(port_, "127.0.2.1");
  right.Send(Request("/Client/LoginWithEmailAddress", R"({"Email":"neighbour@example.com","Password":"neighbour"})"));
  EXPECT_EQ(RawConnection::Status(ReadAnswer(right)), 200);
}

TEST_F(LocalBackendServerFrontTest, AnAddressPastItsHighMarkStillLetsRightPasswordsIn) {
  StartServer();
  // Failures spread over accounts, none of them throttled itself, far past
  // what one account allows.
  for (int a = 0; a < 22; ++a) {
    const std::string email = "user" + std::to_string(a) + "@example.com";
    ASSERT_EQ(Call("RegisterPlayFabUser", {{"Email", email}, {"Password", "secret-" + std::to_string(a)}}).status, 200);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Login(email, "wrong-guess").status, a * 5 + i < 101 ? 400 : 429) << a << " " << i;
  }
  EXPECT_EQ(Login("user21@example.com", "secret-21").status, 200);
  EXPECT_EQ(Login("user0@example.com", "secret-0").status, 200);
}

TEST_F(LocalBackendServerFrontTest, PasswordChecksOfAnAddressAreLimitedWhateverTheirOutcome) {
  LocalBackendSettings s;
  s.passwordChecksPerAddressPerHour = 20;
  StartServer({}, s);
  ASSERT_EQ(Call("RegisterPlayFabUser", {{"Email", "busy@example.com"}, {"Password", "right-one"}}).status, 200);
  // Right passwords and wrong ones alike, up to the address's checks of the hour.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(LoginFrom("127.0.4.1", "busy@example.com", i % 5 == 4 ? "wrong-one" : "right-one"), i % 5 == 4 ? 400 : 200)
        << i;
  const std::uint64_t before = PasswordDerivations();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(LoginFrom("127.0.4.1", "busy@example.com", "right-one"), 429) << i;
  EXPECT_EQ(PasswordDerivations(), before) << "refused before any hashing";
  EXPECT_EQ(LoginFrom("127.0.4.2", "busy@example.com", "right-one"), 200);
  // The allowance refills with the hour.
  SetClock(1714737600 + 3600);
  EXPECT_EQ(LoginFrom("127.0.4.1", "busy@example.com", "right-one"), 200);
  // The default is far above a person's pace.
  EXPECT_GE(LocalBackendSettings{}.passwordChecksPerAddressPerHour, 100);
}

TEST_F(LocalBackendServerFrontTest, AStrangerCannotLockTheOwnerOutOnlyTheFarHigherAccountMarkDoes) {
  StartServer();
  ASSERT_EQ(Call("RegisterPlayFabUser", {{"Email", "owner@example.com"}, {"Password", "right-one"}}).status, 200);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(LoginFrom("127.0.5.1", "owner@example.com", "guess"), 400) << i;
  EXPECT_EQ(LoginFrom("127.0.5.1", "owner@example.com", "right-one"), 429) << "the stranger's address is shut out";
  EXPECT_EQ(LoginFrom("127.0.5.2", "owner@example.com", "right-one"), 200) << "the owner's is not";
  // Failures from many addresses reach the account-wide mark (the owner's login started it afresh).
  const int mark = LocalBackendSettings{}.failedLoginsPerAccount;
  int failed = 0;
  for (int a = 0; failed <= mark; ++a) {
    const std::string from = "127.0.6." + std::to_string(1 + a);
    for (int i = 0; i < 5 && failed <= mark; ++i, ++failed) EXPECT_EQ(LoginFrom(from.c_str(), "owner@example.com", "guess"), 400);
  }
  EXPECT_EQ(LoginFrom("127.0.5.3", "owner@example.com", "right-one"), 429);
}

TEST_F(LocalBackendServerFrontTest, NoHashingBeforeTheTicketOrForATakenEmail) {
  StartServer();
  ASSERT_EQ(Call("RegisterPlayFabUser", {{"Email", "taken@example.com"}, {"Password", "password1"}}).status, 200);
  const std::string guest = Guest("binder");
  const backend::Json bind = {{"Email", "new@example.com"}, {"Password", "password2"}};
  const std::uint64_t before = PasswordDerivations();
  for (const std::string& ticket : {std::string(), std::string("forged-ticket")})
    EXPECT_EQ(Call("AddUsernamePassword", bind, ticket).status, 401) << ticket;
  EXPECT_EQ(Call("RegisterPlayFabUser", {{"Email", "taken@example.com"}, {"Password", "password3"}}).message(),
            errors::kEmailNotAvailable);
  EXPECT_EQ(Call("AddUsernamePassword", {{"Email", "taken@example.com"}, {"Password", "password3"}}, guest).message(),
            errors::kEmailNotAvailable);
  EXPECT_EQ(PasswordDerivations(), before);
  EXPECT_EQ(Call("AddUsernamePassword", bind, guest).status, 200);
  EXPECT_EQ(PasswordDerivations(), before + 1);
}

TEST_F(LocalBackendServerFrontTest, RegistrationsAndNewAccountsAreLimitedPerAddress) {
  LocalBackendSettings s;
  s.registrationsPerAddressPerHour = 3;
  s.accountsPerAddressPerHour = 4;
  StartServer({}, s);
  const auto registerFrom = [&](const char* from, const std::string& email) {
    RawConnection c(port_, from);
    c.Send(Request("/Client/RegisterPlayFabUser", backend::Json{{"Email", email}, {"Password", "password"}}.dump()));
    return RawConnection::Status(ReadAnswer(c));
  };
  const auto guestFrom = [&](const char* from, const std::string& id) {
    RawConnection c(port_, from);
    c.Send(Request("/Client/LoginWithCustomID", backend::Json{{"CustomId", id}, {"CreateAccount", true}}.dump()));
    return RawConnection::Status(ReadAnswer(c));
  };
  EXPECT_EQ(registerFrom("127.0.3.1", "a@example.com"), 200);
  EXPECT_EQ(registerFrom("127.0.3.1", "a@example.com"), 400);  // taken: counted too
  EXPECT_EQ(registerFrom("127.0.3.1", "b@example.com"), 200);
  const std::uint64_t before = PasswordDerivations();
  EXPECT_EQ(registerFrom("127.0.3.1", "c@example.com"), 429);
  EXPECT_EQ(PasswordDerivations(), before);
  EXPECT_EQ(registerFrom("127.0.3.2", "c@example.com"), 200);

  for (int i = 0; i < 4; ++i) EXPECT_EQ(guestFrom("127.0.3.3", "g" + std::to_string(i)), 200) << i;
  EXPECT_EQ(guestFrom("127.0.3.3", "g4"), 429);
  EXPECT_EQ(guestFrom("127.0.3.3", "g0"), 200);  // an existing account logs in
  EXPECT_EQ(guestFrom("127.0.3.4", "g4"), 200);
  SetClock(1714737600 + 3600);
  EXPECT_EQ(guestFrom("127.0.3.3", "g5"), 200);
}

TEST_F(LocalBackendServerFrontTest, DisplayNamesWithSpacesAtTheEndsOrInvisibleCharactersAreRefused) {
  StartServer();
  const std::string alice = Guest("alice");
  for (const char* bad : {"Alice ", " Alice", "Al\xC2\xADice", "Al\xCD\x8Fice", "Al\xE2\xA0\x80ice", "Al\xE3\x85\xA4ice"})
    EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", bad}}, alice).message(), errors::kInvalidParams) << bad;
  EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "Alice"}}, alice).status, 200);
}

}  // namespace
}  // namespace platform::local
