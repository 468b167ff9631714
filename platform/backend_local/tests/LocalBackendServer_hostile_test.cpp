#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend_local/tests/LocalBackendServerFixture.h"

namespace platform::local {
namespace {

class LocalBackendServerHostileTest : public LocalBackendServerFixture {};

TEST_F(LocalBackendServerHostileTest, DeepNestingIsRefusedBeforeParsing) {
  StartServer();
  const std::string ticket = Guest("deep");
  const int depth = 50000;
  const std::string deep = std::string(depth, '[') + std::string(depth, ']');
  const std::string body = R"({"FunctionName":"GetSetTime","FunctionParameter":{"rc_getSetTimeData":)" + deep + "}}";
  const Answer refused = CallText("ExecuteCloudScript", body, ticket);
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(refused.message(), errors::kInvalidParams);
  // Brackets inside texts are no nesting; a record of ordinary depth is read.
  const Answer quoted = Call("ExecuteCloudScript",
                             {{"FunctionName", "GetSetTime"}, {"FunctionParameter", {{"rc_getSetTimeData", deep}}}}, ticket);
  EXPECT_EQ(quoted.message(), errors::kBadArguments);
  EXPECT_EQ(Call("ExecuteCloudScript",
                 {{"FunctionName", "GetSetTime"}, {"FunctionParameter", {{"rc_getSetTimeData", "saveNow"}}}}, ticket)
                .status,
            200);
}

TEST_F(LocalBackendServerHostileTest, GoogleCodesAreRandomSingleUseShortLivedAndLinksStayPrivate) {
  StartServer();
  const std::string code = Code("g-victim");
  EXPECT_EQ(code.find("g-victim"), std::string::npos);
  const Answer victim = Call("LoginWithGoogleAccount", {{"ServerAuthCode", code}, {"CreateAccount", true}});
  ASSERT_EQ(victim.status, 200);
  const std::string victimId = victim.body["data"]["PlayFabId"];
  const std::string victimTicket = victim.body["data"]["SessionTicket"];

  // Another player learns nothing of the victim's links.
  const std::string attacker = Guest("attacker");
  const Answer info = Call("GetAccountInfo", {{"PlayFabId", victimId}}, attacker);
  ASSERT_EQ(info.status, 200);
  EXPECT_EQ(info.body["data"]["AccountInfo"]["PlayFabId"], victimId);
  EXPECT_FALSE(info.body["data"]["AccountInfo"].contains("GoogleInfo"));
  EXPECT_EQ(info.body.dump().find("g-victim"), std::string::npos);
  // The owner still sees their own link.
  EXPECT_EQ(Call("GetAccountInfo", backend::Json::object(), victimTicket).body["data"]["AccountInfo"]["GoogleInfo"]["GoogleId"],
            "g-victim");

  const std::string late = Code("g-victim");
  SetClock(1714737600 + GoogleSignInStandIn::kCodeLifetimeSeconds);
  for (const std::string& forged : {std::string("g-victim"), std::string("g-victim#1"), code, late}) {
    EXPECT_EQ(Call("LoginWithGoogleAccount", {{"ServerAuthCode", forged}, {"CreateAccount", true}}).message(),
              errors::kInvalidGoogleCode)
        << forged;
    EXPECT_EQ(Call("LinkGoogleAccount", {{"ServerAuthCode", forged}, {"ForceLink", true}}, attacker).message(),
              errors::kInvalidGoogleCode)
        << forged;
  }
  // A code redeems once, for the account it was issued for.
  const std::string fresh = Code("g-victim");
  EXPECT_EQ(Call("LoginWithGoogleAccount", {{"ServerAuthCode", fresh}}).body["data"]["PlayFabId"], victimId);
  EXPECT_EQ(Call("LoginWithGoogleAccount", {{"ServerAuthCode", fresh}}).message(), errors::kInvalidGoogleCode);
  EXPECT_EQ(Call("GetAccountInfo", backend::Json::object(), victimTicket).body["data"]["AccountInfo"]["GoogleInfo"]["GoogleId"],
            "g-victim");
}

TEST_F(LocalBackendServerHostileTest, OversizeAndChunkedBodiesAreRefusedUnread) {
  StartServer();
  {
    RawConnection c(port_);
    ASSERT_TRUE(c.connected());
    c.Send("POST /Client/LoginWithCustomID HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n");
    // Refused on the headers alone; the server stops reading long before 300 MB.
    EXPECT_EQ(RawConnection::Status(c.ReadSome()), 411);
    const std::string chunk = "100000\r\n" + std::string(0x100000, 'a') + "\r\n";
    int sent = 0;
    while (sent < 300 && c.Send(chunk)) ++sent;
    EXPECT_LT(sent, 300);
  }
  {
    RawConnection c(port_);
    c.Send("POST /Client/LoginWithCustomID HTTP/1.1\r\nHost: x\r\nContent-Length: 300000000\r\n\r\n");
    EXPECT_EQ(RawConnection::Status(c.ReadAll()), 413);
  }
  EXPECT_GE(LogCount("refused: 411"), 1);
  EXPECT_GE(LogCount("refused: 413"), 1);
  EXPECT_EQ(Call("LoginWithCustomID", {{"CustomId", "after"}, {"CreateAccount", true}}).status, 200);
}

TEST_F(LocalBackendServerHostileTest, SlowClientsAreCutOffAndOthersServed) {
  HttpServerSettings http;
  http.workers = 4;
  http.requestTimeoutMs = 800;
  StartServer(http);
  // Twice as many trickling clients as workers, each sending a header line
  // well within any per-read time-out.
  std::atomic<int> cutOff{0};
  std::vector<std::thread> slow;
  for (int i = 0; i < 8; ++i)
    slow.emplace_back([&] {
      RawConnection c(port_);
      c.Send("POST /Client/GetTitleNews HTTP/1.1\r\n");
      int line = 0;
      for (; line < 40; ++line) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!c.Send("X-Slow: " + std::to_string(line) + "\r\n")) break;
      }
      // Cut off while still trickling, long before its 4 s of header lines.
      if (line < 40) ++cutOff;
    });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(Call("LoginWithCustomID", {{"CustomId", "patient"}, {"CreateAccount", true}}).status, 200);
  for (auto& t : slow) t.join();
  EXPECT_EQ(cutOff, 8);
  EXPECT_GE(LogCount("refused: 408"), 1);
}

TEST_F(LocalBackendServerHostileTest, WrongPasswordFloodIsThrottledAndOthersLogIn) {
  StartServer();
  ASSERT_EQ(Call("RegisterPlayFabUser", {{"Email", "victim@example.com"}, {"Password", "right-one"}}).status, 200);
  ASSERT_EQ(Call("RegisterPlayFabUser", {{"Email", "other@example.com"}, {"Password", "other-one"}}).status, 200);

  // A flood from another address at one account, beside normal calls.
  std::vector<std::string> floodAnswers;
  std::thread flood([&] {
    for (int i = 0; i < 40; ++i) {
      RawConnection c(port_, "127.0.0.2");
      const std::string body = backend::Json{{"Email", "victim@example.com"}, {"Password", "guess" + std::to_string(i)}}.dump();
      c.Send("POST /Client/LoginWithEmailAddress HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: " +
             std::to_string(body.size()) + "\r\n\r\n" + body);
      const std::string answer = c.ReadAll();
      floodAnswers.push_back(answer.substr(answer.find("\r\n\r\n") + 4));
    }
  });
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Call("LoginWithCustomID", {{"CustomId", "bystander"}, {"CreateAccount", true}}).status, 200);
  flood.join();

  int wrong = 0, refused = 0;
  for (const auto& a : floodAnswers) {
    const std::string message = backend::Json::parse(a, nullptr, false).value("errorMessage", std::string());
    wrong += message == errors::kInvalidEmailOrPassword;
    refused += message != errors::kInvalidEmailOrPassword;
  }
  EXPECT_EQ(wrong + refused, 40);
  EXPECT_LE(wrong, 6);  // the free tries, and the one that opened the window
  // The flooding address waits out its window, even with the right password;
  // the owner from its own address, and another account, log in at once.
  RawConnection flooder(port_, "127.0.0.2");
  const std::string right = R"({"Email":"victim@example.com","Password":"right-one"})";
  flooder.Send("POST /Client/LoginWithEmailAddress HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: " +
               std::to_string(right.size()) + "\r\n\r\n" + right);
  EXPECT_EQ(RawConnection::Status(flooder.ReadAll()), 429);
  EXPECT_EQ(Call("LoginWithEmailAddress", {{"Email", "victim@example.com"}, {"Password", "right-one"}}).status, 200);
  EXPECT_EQ(Call("LoginWithEmailAddress", {{"Email", "other@example.com"}, {"Password", "other-one"}}).status, 200);
  SetClock(1714737600 + 3600);
  EXPECT_EQ(Call("LoginWithEmailAddress", {{"Email", "VICTIM@example.com"}, {"Password", "right-one"}}).status, 200);
  // The failures are logged, without the password tried.
  EXPECT_GE(LogCount("LoginWithEmailAddress failed: 400 InvalidEmailAddressOrPassword"), 1);
  EXPECT_GE(LogCount("from 127.0.0.2"), 1);
  EXPECT_EQ(LogCount("guess"), 0);
}

TEST_F(LocalBackendServerHostileTest, DisplayNamesWithControlOrFormatCharactersAreRefused) {
  StartServer();
  const std::string bob = Guest("bob");
  const std::string other = Guest("other");
  ASSERT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", std::string("Bob\0X", 5)}}, bob).message(),
            errors::kInvalidParams);
  for (const char* bad : {"Bob\tX", "Bob\x7FX", "Bob\xC2\x85X", "Bob\xE2\x80\x8BX", "Bob\xE2\x80\xAEX", "Bob\xE2\x81\xA0X",
                          "\xEF\xBB\xBF" "Bob"})
    EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", bad}}, bob).message(), errors::kInvalidParams) << bad;
  // Malformed UTF-8 (an overlong NUL, a lone surrogate) is no name either.
  for (const char* bad : {"Bob\xC0\x80", "Bob\xED\xA0\x80"})
    EXPECT_EQ(CallText("UpdateUserTitleDisplayName", std::string(R"({"DisplayName":")") + bad + "\"}", bob).status, 400)
        << bad;
  EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "Zo\xC3\xAB Bob"}}, bob).status, 200);
  EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "zo\xC3\xAB bob"}}, other).message(), errors::kNameNotAvailable);
}

TEST_F(LocalBackendServerHostileTest, FailedCallsAreLoggedWithoutTickets) {
  StartServer();
  const std::string ticket = Guest("logged");
  EXPECT_EQ(Call("ExecuteCloudScript", {{"FunctionName", "NoSuchScript"}, {"RequestId", "req-77"}}, ticket).status, 400);
  EXPECT_EQ(Call("GetTitleNews", backend::Json::object(), "forged-ticket").status, 401);
  EXPECT_EQ(LogCount("ExecuteCloudScript NoSuchScript failed: 400 CloudScriptNotFound"), 1);
  EXPECT_EQ(LogCount("request req-77"), 1);
  EXPECT_EQ(LogCount("GetTitleNews failed: 401"), 1);
  EXPECT_EQ(LogCount(ticket), 0);
  EXPECT_EQ(LogCount("forged-ticket"), 0);
}

}  // namespace
}  // namespace platform::local
