/*
 * Calls the login-time scripts straight through the backend's Handle: device registration,
 * notices, age, version reports and the registration quota. Guest logs in by custom ID and yields
 * a ticket, Call runs a script under that ticket, and Answer also requires success and unwraps the
 * result. Title data and the clock are changed in the middle of a test to show which answers
 * follow them.
 */
#include <gtest/gtest.h>

#include "platform/backend_local/tests/ScriptsFixture.h"

namespace platform::local {
namespace {

using testing::kNow;

// Several players at once: each helper takes the ticket it acts with.
class LoginScriptsTest : public testing::ScriptsTest {
 protected:
  // A second call with the same id logs in to the same account, because CreateAccount matters only
  // when none exists. The age test uses this to log in again after moving the clock.
  std::string Guest(const std::string& id) {
    auto r = b().Handle("LoginWithCustomID", "", {{"CustomId", id}, {"CreateAccount", true}});
    EXPECT_TRUE(r.ok) << r.error.ErrorMessage;
    return r.data.value("SessionTicket", "");
  }
  backend::Reply Call(const std::string& ticket, const std::string& name, const Json& args) {
    return b().Handle("ExecuteCloudScript", ticket, {{"FunctionName", name}, {"FunctionParameter", args}});
  }
  // A string result is parsed as JSON, so the text "7" would come back as the number 7. Tests that
  // must see the raw text use Call instead. A reply without FunctionResult gives null.
  Json Answer(const std::string& ticket, const std::string& name, const Json& args) {
    auto r = Call(ticket, name, args);
    EXPECT_TRUE(r.ok) << name << ": " << r.error.ErrorMessage;
    if (!r.data.contains("FunctionResult")) return nullptr;
    const Json& v = r.data["FunctionResult"];
    if (!v.is_string()) return v;
    // The last argument turns parse exceptions off: plain text gives a discarded value, and the
    // string itself is then returned.
    Json parsed = Json::parse(v.get<std::string>(), nullptr, false);
    return parsed.is_discarded() ? v : parsed;
  }
};

TEST_F(LoginScriptsTest, DeviceRegistrationAnswersThePatchVersionAndThePollReadsIt) {
  const std::string t = Guest("p1");
  // The version travels as text, whatever form the title data give it.
  // The demo content's own version until the title data set one.
  EXPECT_EQ(Call(t, "SetLocalDeviceID", {{"rc_deviceID", "dev-A"}}).data["FunctionResult"], "2");
  b().SetTitleData("codeFixVersion", "7");
  EXPECT_EQ(Call(t, "SetLocalDeviceID", {{"rc_deviceID", "dev-B"}}).data["FunctionResult"], "7");
  const Json poll = Answer(t, "GetLocalDeviceID", {{"rc_deviceID", 0}});
  // One device is kept per player: dev-B has replaced dev-A.
  EXPECT_EQ(poll["cloudDeviceID"], "dev-B");
  EXPECT_EQ(poll["nowTime"], "2024-05-03 12:00:00");
  EXPECT_EQ(poll["severType"], 1);
  for (const Json& bad : {Json{{"rc_deviceID", ""}}, Json{{"rc_deviceID", std::string(201, 'x')}}, Json::object()})
    EXPECT_FALSE(Call(t, "SetLocalDeviceID", bad).ok) << bad.dump();
  // The poll expects 0 as its argument; a 1 is refused although the registration itself takes a
  // device ID.
  EXPECT_FALSE(Call(t, "GetLocalDeviceID", {{"rc_deviceID", 1}}).ok);
  EXPECT_EQ(Answer(Guest("p2"), "GetLocalDeviceID", {{"rc_deviceID", 0}})["cloudDeviceID"], "");
}

TEST_F(LoginScriptsTest, DeviceRegistrationAnswersThePatchDigestOnlyWhenAsked) {
  const std::string t = Guest("p1");
  auto answer = [&](const Json& args) { return Call(t, "SetLocalDeviceID", args).data["FunctionResult"]; };
  // The demo content publishes its patch's digest.
  EXPECT_EQ(answer({{"rc_deviceID", "d"}, {"rc_digest", "1"}}),
            "2|c87c25dc715b8384696fc4ddb3d0028b8db53643f71f12e40aad26282d3ee7e2");
  b().SetTitleData("codeFixVersion", "2");
  b().SetTitleData("codeFixDigest", "");
  EXPECT_EQ(answer({{"rc_deviceID", "d"}, {"rc_digest", "1"}}), "2");  // none published
  b().SetTitleData("codeFixDigest", std::string(64, 'a'));
  // The digest follows the version after a bar, and only for rc_digest "1". The same title data
  // without that argument give the plain "2".
  EXPECT_EQ(answer({{"rc_deviceID", "d"}, {"rc_digest", "1"}}), "2|" + std::string(64, 'a'));
  EXPECT_EQ(answer({{"rc_deviceID", "d"}}), "2");
  EXPECT_FALSE(Call(t, "SetLocalDeviceID", {{"rc_deviceID", "d"}, {"rc_digest", "yes"}}).ok);
}

TEST_F(LoginScriptsTest, ServerStateAndNoticeComeFromTheTitleData) {
  const std::string t = Guest("p1");
  Json post = Answer(t, "GetPost", {{"rc_get", "get"}});
  EXPECT_EQ(post["severType"], 1);
  EXPECT_EQ(post["postContent"]["English"], "Welcome, commander!");
  EXPECT_TRUE(post["pub_talentBoxPer"].contains("English"));
  b().SetTitleData("severType", "0");
  // The Chinese entry is a number, not a text, so only the English one may reach the client.
  b().SetTitleData("postContent", R"({"English":"Maintenance","Chinese":7})");
  post = Answer(t, "GetPost", {{"rc_get", "get"}});
  EXPECT_EQ(post["severType"], 0);
  EXPECT_EQ(post["postContent"], (Json{{"English", "Maintenance"}}));  // texts only
  EXPECT_FALSE(Call(t, "GetPost", {{"rc_get", "set"}}).ok);
}

TEST_F(LoginScriptsTest, AgeIsStoredAloneAndTheGroupIsDrawnOnce) {
  const std::string t = Guest("p1");
  const Json first = Answer(t, "GetUserAge", {{"rc_get", "get"}});
  EXPECT_EQ(first["age"], -1);
  EXPECT_EQ(first["loginTime"], "2024-05-03 12:00:00");
  // Either group is a valid draw, so the first answer is kept and the later one compared with it.
  ASSERT_TRUE(first["ABTestID"] == 0 || first["ABTestID"] == 1);
  // The age goes out as text and is read back below as the number 20.
  EXPECT_TRUE(Call(t, "SetUserAge", {{"rc_age", "20"}, {"rc_abTestID", 5}}).ok);
  const Json second = Answer(t, "GetUserAge", {{"rc_get", "get"}});
  EXPECT_EQ(second["age"], 20);
  EXPECT_EQ(second["ABTestID"], first["ABTestID"]);  // the client's figure is not taken
  // The last case leaves rc_abTestID out, which is refused just like an age of 0, 151 or "x".
  for (const Json& bad : {Json{{"rc_age", 0}, {"rc_abTestID", 0}}, Json{{"rc_age", 151}, {"rc_abTestID", 0}},
                          Json{{"rc_age", "x"}, {"rc_abTestID", 0}}, Json{{"rc_age", 20}}})
    EXPECT_FALSE(Call(t, "SetUserAge", bad).ok) << bad.dump();
}

TEST_F(LoginScriptsTest, AnAgeIsRecordedOnceAndGrowsWithTheYears) {
  const std::string t = Guest("p1");
  ASSERT_TRUE(Call(t, "SetUserAge", {{"rc_age", "15"}, {"rc_abTestID", 0}}).ok);
  // A second claim (an adult's age to pass the curfew) changes nothing.
  EXPECT_TRUE(Call(t, "SetUserAge", {{"rc_age", "30"}, {"rc_abTestID", 0}}).ok);
  EXPECT_EQ(Answer(t, "GetUserAge", {{"rc_get", "get"}})["age"], 15);
  // Each case adds seconds to the time at which 15 was recorded. After 364 days the age is still
  // 15, after 366 days a full year has passed and it is 16, and 3 * 366 = 1098 days add three
  // years, giving 18.
  struct Case {
    std::int64_t later;
    int age;
  } cases[] = {{364LL * 86400, 15}, {366LL * 86400, 16}, {3LL * 366 * 86400, 18}};
  for (const Case& c : cases) {
    // The lambda copies c because the backend keeps the clock after this loop step has ended. The
    // clock is moved before Guest, so the login and its ticket belong to the later time.
    b().clock = [c] { return kNow + c.later; };
    EXPECT_EQ(Answer(Guest("p1"), "GetUserAge", {{"rc_get", "get"}})["age"], c.age) << c.later;
  }
}

TEST_F(LoginScriptsTest, VersionReportIsRecordedWithinItsLimits) {
  const std::string t = Guest("p1");
  Json args = {{"rc_version", "AB=1 Client=1.55.0"}, {"rc_checklog", ""}, {"rc_updatelog", "u"}, {"rc_fixtime", "f"}};
  EXPECT_TRUE(Call(t, "SetLocalVersion", args).ok);
  // A log of 2001 characters is refused, and so is a report that lacks the member altogether.
  args["rc_checklog"] = std::string(2001, 'x');
  EXPECT_FALSE(Call(t, "SetLocalVersion", args).ok);
  args.erase("rc_checklog");
  EXPECT_FALSE(Call(t, "SetLocalVersion", args).ok);
}

TEST_F(LoginScriptsTest, QuotaCountsOncePerAccountAndNeverBelowZero) {
  // From 2, the first minus of a leaves 1 and its second changes nothing. The minus of c leaves 0,
  // and d, though it has not counted yet, finds 0 and stays there.
  b().SetTitleData("limitRegisterRemain", "2");
  const std::string a = Guest("a"), c = Guest("c"), d = Guest("d");
  EXPECT_EQ(Answer(a, "GetSetLimitRegisterRemain", {{"rc_type", "get"}}), 2);
  EXPECT_EQ(Answer(a, "GetSetLimitRegisterRemain", {{"rc_type", "minus"}}), 1);
  EXPECT_EQ(Answer(a, "GetSetLimitRegisterRemain", {{"rc_type", "minus"}}), 1);
  EXPECT_EQ(Answer(c, "GetSetLimitRegisterRemain", {{"rc_type", "minus"}}), 0);
  EXPECT_EQ(Answer(d, "GetSetLimitRegisterRemain", {{"rc_type", "minus"}}), 0);
  EXPECT_EQ(Answer(d, "GetSetLimitRegisterRemain", {{"rc_type", "get"}}), 0);
  EXPECT_FALSE(Call(d, "GetSetLimitRegisterRemain", {{"rc_type", "plus"}}).ok);
}

}  // namespace
}  // namespace platform::local
