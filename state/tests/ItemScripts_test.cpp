#include <gtest/gtest.h>

#include "state/tests/StateFixture.h"

namespace state_testing {
namespace {

using Json = nlohmann::ordered_json;

// The backend side of the item report, called as the client calls it.
class ItemScriptsTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    Login();
  }
  // The decoded answer, or nullopt on an error answer.
  std::optional<Json> Report(const std::string& coinArr) {
    std::optional<Json> answer;
    bool failed = false;
    platform::backend::ExecuteCloudScriptRequest r;
    r.FunctionName = "UpLoadCoins";
    r.FunctionParameter = {{"rc_coinArr", coinArr}};
    client().ExecuteCloudScript(
        r, [&](const platform::backend::ExecuteCloudScriptResult& res) { answer = res.FunctionResult; },
        [&](const platform::backend::BackendError&) { failed = true; });
    Frames(2);
    if (failed || !answer) return std::nullopt;
    return Json::parse(answer->get<std::string>());
  }
};

TEST_F(ItemScriptsTest, MalformedReportsChangeNothing) {
  AllowClientGain(1, 100);
  SetServerCount(1, 5);
  for (const char* bad : {"['1|5','bad']", "['1|5|6']", "['300|1']", "['-1|1']", "['1|99999999999']",
                          "1|5", "['1|5'", "['1|2.5']", "[' 1| 5']", "['+1|+5']", "['01|5']", "['1|05']", "['1|-0']",
                          "['1|']"}) {
    EXPECT_FALSE(Report(bad).has_value()) << bad;
    EXPECT_EQ(ServerCount(1), 5) << bad;
    EXPECT_EQ(platform::local::items::AllowedClientGain(backend().db(), playerId_, 1), 100) << bad;
  }
  const auto empty = Report("['']");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE((*empty)["items"].empty());
}

TEST_F(ItemScriptsTest, AnswerListsNewCountsAndWhatWasRefused) {
  AllowClientGain(1, 100);
  const auto a = Report("['1|60','1|60','7|3']");  // one id twice: summed
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ((*a)["items"], Json::parse(R"([{"item":"1","count":100},{"item":"7","count":0}])"));
  EXPECT_EQ((*a)["refused"], Json::parse(R"([{"item":"1","count":20},{"item":"7","count":3}])"));
  // What was allowed is used up: the same report again gains nothing.
  Report("['1|60']");
  EXPECT_EQ(ServerCount(1), 100);
}

}  // namespace
}  // namespace state_testing
