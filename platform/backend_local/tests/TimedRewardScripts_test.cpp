/*
 * Checks rewards that depend on server time: auto-battle cards, idle income, forge builds, video
 * speed-ups and random boxes. Tests move gNow, which the backend reads as its clock, and then
 * compare script answers with the stored counts and records. Some steps rewrite a record directly
 * to reach a state without playing up to it. A call repeated with the same request id must return
 * its first answer and change nothing more, while a call without an id is a new request.
 */
#include <atomic>
#include <string>

#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

// Lives outside the fixture so the clock lambda needs no capture, and is atomic because a backend
// served over HTTP may read it from another thread. It outlasts a single test, hence the reset in
// SetUp.
std::atomic<std::int64_t> gNow{kNow};

// A new account on a clock the test moves.
class TimedRewardScriptsTest : public TransportScriptsTest {
 protected:
  // The base SetUp creates the backend and logs in on its own clock, which also stands at kNow, so
  // time does not jump when the clock is replaced afterwards. From then on the base's SetNow,
  // Advance and Later no longer move the backend's time; tests here must change gNow.
  void SetUp() override {
    gNow = kNow;
    TransportScriptsTest::SetUp();
    WithBackend([](LocalBackend& b) { b.clock = [] { return gNow.load(); }; });
  }
  Json Add(int quality, int count, const std::string& id = {}) {
    return Answer("AutoBattleAddTime",
                  {{"rc_selectQuality", std::to_string(quality)}, {"rc_selectUseCount", std::to_string(count)}}, id);
  }
  // Keeps the result as sent, where Answer would parse the string "1" into the number 1. A reply
  // without a result becomes null, which is how the tests below recognise a refusal.
  Json Raw(const std::string& name, const Json& args) {
    const auto r = Call(name, args);
    EXPECT_TRUE(r.ok) << name << ": " << r.error.ErrorMessage;
    return r.data.value("FunctionResult", Json());
  }
};

// Qualities 0 and 1 are paid from items 5 and 6. A quality 0 card is worth 600 s, so two give
// 1200; one quality 1 card gives 1200 by itself.
TEST_P(TimedRewardScriptsTest, CardsAddOrReplaceFromTheStoredCounts) {
  SetCount(5, 3);
  SetCount(6, 1);
  EXPECT_EQ(Add(0, 2), Json::parse(R"({"error":false,"usingQuality":0,"remainSecond":1200})"));
  EXPECT_EQ(Count(5), 1);
  // Too few held: the error, nothing spent.
  EXPECT_EQ(Add(1, 2), Json::parse(R"({"error":true,"usingQuality":0,"remainSecond":1200})"));
  EXPECT_EQ(Count(6), 1);
  // Another quality replaces the running time.
  EXPECT_EQ(Add(1, 1)["remainSecond"], 1200);
  // The 1200 s of quality 0 are dropped, not added: a sum would have been 2400.
  EXPECT_EQ(Count(6), 0);
  // A use count of 0 answers the stored state.
  EXPECT_EQ(Add(0, 0), Json::parse(R"({"error":false,"usingQuality":1,"remainSecond":1200})"));
  // A repeated request gets its first answer and spends once.
  EXPECT_EQ(Add(0, 1, "r1")["remainSecond"], 600);
  EXPECT_EQ(Add(0, 1, "r1")["remainSecond"], 600);
  EXPECT_EQ(Count(5), 0);
  // An unknown quality or a negative count fails the request, unlike too few cards, which is a
  // successful reply with error set to true.
  for (const Json& args : {Json{{"rc_selectQuality", "3"}, {"rc_selectUseCount", "1"}},
                           Json{{"rc_selectQuality", "0"}, {"rc_selectUseCount", "-1"}}}) {
    const auto bad = Call("AutoBattleAddTime", args);
    EXPECT_FALSE(bad.ok) << args.dump();
    EXPECT_EQ(bad.error.Error, "CloudScriptArgumentError");
  }
  // The day data answers the record.
  const Json day = Answer("GetDay", {{"rc_get", "get"}});
  // The record holds these values as strings, while AutoBattleAddTime answers them as numbers.
  EXPECT_EQ(day["dailyPackage"]["saveTime"]["autoBattle"], Json::parse(R"({"usingQuality":"0","remainSecond":"600"})"));
}

// One quality 2 card, item 8, gives 1800 s. The first report counts at once and takes 300, the
// second falls in the same five minutes and takes nothing, which leaves 1500.
TEST_P(TimedRewardScriptsTest, TimeReportsTakeFiveMinutesOncePerFiveServerMinutes) {
  SetCount(8, 1);
  Add(2, 1);
  EXPECT_EQ(Raw("AutoBattleTimeUpdate", {{"rc_set", "go"}}), "1");
  EXPECT_EQ(Raw("AutoBattleTimeUpdate", {{"rc_set", "go"}}), "0");
  EXPECT_EQ(Add(2, 0)["remainSecond"], 1500);
  gNow += 300;
  EXPECT_EQ(Raw("AutoBattleTimeUpdate", {{"rc_set", "go"}}), "1");
  // The report at 300 s left 1200. The first pass repeats that moment and is refused; the next
  // five are each 300 s apart and ask for 1500 in all, so the time must stop at 0 and not go
  // negative.
  for (int i = 0; i < 6; ++i, gNow += 300) Raw("AutoBattleTimeUpdate", {{"rc_set", "go"}});
  EXPECT_EQ(Add(2, 0)["remainSecond"], 0);
}

TEST_P(TimedRewardScriptsTest, IncomeCountsFromTheLastCollectCappedAtEightHours) {
  Clear("1", 40000, 40003);  // the rows of 1|40000 and 1|40003: 90 and 135 gold a 3 minutes
  gNow += 10 * 60;
  Json d = Answer("GetSetTime", {{"rc_getSetTimeData", "getdiffer"}});
  // Ten minutes hold three full steps of 3 minutes, so the gold to collect is 225 * 3 = 675.
  EXPECT_EQ(d["_differMinutes"], 10);
  ASSERT_TRUE(d["getData"].is_object());
  const std::int64_t rate = d["getData"]["1"];
  EXPECT_EQ(rate, 225);
  EXPECT_EQ(d["canGetItem"][0], (Json{{"item", "1"}, {"count", rate * 3}}));
  // Reading did not restart the count: 10 + 590 = 600 minutes have passed, capped at 480, which is
  // 160 steps or 36000 gold.
  gNow += 590 * 60;
  d = Answer("GetSetTime", {{"rc_getSetTimeData", "getdiffer"}});
  EXPECT_EQ(d["_differMinutes"], 480);
  EXPECT_EQ(d["canGetItem"][0]["count"], rate * 160);
  const std::int64_t gold = Count(1);
  // The second call carries the same id, so it repeats the answer while the gold below rises by
  // one payment.
  EXPECT_EQ(Answer("GetAllAutoItem", {{"rc_getAllItem", "get"}}, "c1")[0]["count"], rate * 160);
  EXPECT_EQ(Answer("GetAllAutoItem", {{"rc_getAllItem", "get"}}, "c1")[0]["count"], rate * 160);
  EXPECT_EQ(Count(1), gold + rate * 160);
  // The count starts again: nothing yet to collect.
  EXPECT_EQ(Raw("GetAllAutoItem", {{"rc_getAllItem", "get"}}), "0");
  // The 120 minutes beyond the cap are lost and do not carry over to the next collect.
  EXPECT_EQ(Answer("GetSetTime", {{"rc_getSetTimeData", "getdiffer"}})["_differMinutes"], 0);
}

TEST_P(TimedRewardScriptsTest, APartStepOfIncomeCountsTowardTheNextCollect) {
  Clear("1", 40000, 40003);  // 225 gold a 3 minutes
  gNow += 10 * 60 + 30;
  // 10.5 minutes pay three steps, 9 minutes. The remaining 1.5 is kept to the second but reported
  // as 1, since the answer gives whole minutes.
  EXPECT_EQ(Answer("GetAllAutoItem", {{"rc_getAllItem", "get"}})[0]["count"], 225 * 3);
  // The 1.5 minutes left over and 1.5 more make one more step.
  EXPECT_EQ(Answer("GetSetTime", {{"rc_getSetTimeData", "getdiffer"}})["_differMinutes"], 1);
  gNow += 90;
  EXPECT_EQ(Answer("GetAllAutoItem", {{"rc_getAllItem", "get"}})[0]["count"], 225);
  EXPECT_EQ(Raw("GetAllAutoItem", {{"rc_getAllItem", "get"}}), "0");
}

TEST_P(TimedRewardScriptsTest, ABuildRunsFromItsBoxToTheTake) {
  const Json build = {{"rc_type", "device"}, {"rc_buildKey", "0|0|0|null|null"}, {"rc_inputCHJ", "0"}};
  EXPECT_TRUE(Raw("Build", build).is_null());  // no box held
  SetCount(13, 2);
  const Json made = Answer("Build", build);
  EXPECT_EQ(made["makeMinutes"], 60);
  EXPECT_EQ(Count(13), 1);
  const std::string overKey = made["overKey"];
  EXPECT_EQ(Record("forge")["device"]["0"]["overKey"], overKey);
  EXPECT_TRUE(Raw("Build", build).is_null());  // the line is busy
  const Json take = {{"rc_type", "device"}, {"rc_buiLineID", "0"}};
  EXPECT_TRUE(Raw("TakeBuildItem", take).is_null());  // not over yet
  // With rc_btnOver "true" the rest of the time is bought with item 20; with "false" the build
  // must already be due. Raw lets a refusal show up as null.
  auto finish = [&](const char* btn) {
    return Raw("BuildFinish", {{"rc_type", "device"}, {"rc_buiLineID", "0"}, {"rc_btnOver", btn}, {"rc_useDimaond", "0"}});
  };
  EXPECT_TRUE(finish("false").is_null());  // not due, not paid
  // 90, 150 and 210 s left cost 2, 2 and 4 diamonds.
  struct Case {
    int left, price;
  };
  // The prices match one diamond a minute with halves rounded to the even number: 1.5 gives 2, 2.5
  // gives 2, 3.5 gives 4. Rounding halves up would charge 3 for 150 s.
  for (const Case c : {Case{90, 2}, Case{150, 2}, Case{210, 4}}) {
    Json forge = Record("forge");
    forge["device"]["0"]["status"] = "making";
    // A 60-minute build with 90 s left started 3510 s ago. Status is set back as well, because the
    // previous case finished the build.
    forge["device"]["0"]["startTime"] = FormatTime(gNow - 3600 + c.left);
    PutRecord("forge", forge);
    SetCount(20, 10);
    EXPECT_FALSE(finish("true").is_null()) << c.left;
    EXPECT_EQ(Count(20), 10 - c.price) << c.left;
  }
  SetCount(20, 1);
  Json forge = Record("forge");
  // The start time is not rewritten, so the 210 s of the last case and their price of 4 still
  // apply.
  forge["device"]["0"]["status"] = "making";
  PutRecord("forge", forge);
  EXPECT_TRUE(finish("true").is_null());  // 4 needed, 1 held: nothing changes
  EXPECT_EQ(Count(20), 1);
  // An hour covers the 210 s left, so the build now finishes without payment.
  gNow += 3600;
  EXPECT_EQ(Answer("BuildFinish", {{"rc_type", "device"}, {"rc_buiLineID", "0"}, {"rc_btnOver", "false"}, {"rc_useDimaond", "0"}})
                ["device"]["0"]["status"],
            "over");
  const std::int64_t gold = Count(1);
  const Json reward = Answer("TakeBuildItem", take, "t1");
  EXPECT_EQ(Answer("TakeBuildItem", take, "t1"), reward);
  EXPECT_EQ(reward["item"], Json::parse(R"(["1|5000","46|5"])"));
  EXPECT_EQ(Count(1), gold + 5000);
  ASSERT_EQ(reward["device"].size(), 1u);
  const std::string devKey = reward["device"][0]["devKey"];
  EXPECT_EQ(reward["device"][0]["devAtt"]["level"], 1);
  // Looks in the table itself, since the answer alone would not prove that the device was stored.
  WithBackend([&](LocalBackend& b) {
    auto s = b.db().Prepare("SELECT data FROM devices WHERE player_id = ?1 AND dev_key = ?2");
    s.BindAll(player_, devKey);
    EXPECT_TRUE(s.Step());
  });
  EXPECT_TRUE(Raw("TakeBuildItem", take).is_null());
  EXPECT_EQ(Record("forge")["device"]["0"]["status"], "open");
  // The next box builds.
  EXPECT_FALSE(Raw("Build", build).is_null());
  EXPECT_EQ(Count(13), 0);
}

// The answer's baodi counts the builds from 1 to 10, and the tenth must have quality 4 or higher.
TEST_P(TimedRewardScriptsTest, EveryTenthBuildIsOfThePityQuality) {
  SetCount(14, 10);
  for (int i = 1; i <= 10; ++i) {
    const Json made = Answer("Build", {{"rc_type", "device"}, {"rc_buildKey", "1|0|0|null|null"}, {"rc_inputCHJ", "0"}});
    EXPECT_EQ(made["baodi"], i);
    if (i == 10) {
      EXPECT_GE(made["quality"].get<int>(), 4);
    }
    // Frees the line without finishing the build, as a busy line refuses the next one. The rest of
    // the forge record is written back as it was read.
    Json forge = Record("forge");
    forge["device"]["1"] = {{"status", "open"}};
    PutRecord("forge", forge);
  }
}

TEST_P(TimedRewardScriptsTest, VideoSpeedUpsWithinTheDaysCountAndFiveMinutesApart) {
  // playDay is the server day as whole days of 86400 s. It has to be today's, or the counts 2 and
  // 0 would be replaced by the daily 3.
  PutRecord("day", Json{{"saveTime", {{"ADBuildRemain", {{"0", "2"}, {"1", "0"}, {"playDay", gNow / 86400}}}}}});
  SetCount(13, 1);
  SetCount(14, 1);
  Answer("Build", {{"rc_type", "device"}, {"rc_buildKey", "0|0|0|null|null"}, {"rc_inputCHJ", "0"}});
  Answer("Build", {{"rc_type", "device"}, {"rc_buildKey", "1|0|0|null|null"}, {"rc_inputCHJ", "0"}});
  const Json up0 = {{"rc_type", "device"}, {"rc_buildLine", "0"}};
  // No recorded video: refused, nothing changed.
  const Json forge = Record("forge"), day = Record("day");
  EXPECT_TRUE(Raw("BuildTimeUp", up0).is_null());
  EXPECT_EQ(Record("forge"), forge);
  EXPECT_EQ(Record("day"), day);
  ASSERT_TRUE(RecordAdView("speed-1"));
  const Json a = Answer("BuildTimeUp", up0, "up-1");
  // The speed-up moves the start back by 1800 s and leaves the length at 60 minutes, so the build
  // ends half an hour earlier.
  EXPECT_EQ(a["newStartTime"], FormatTime(gNow - 1800));
  EXPECT_EQ(a["makeMinutes"], "60");
  EXPECT_EQ(Answer("BuildTimeUp", up0, "up-1"), a);  // resent: its first answer, no second view spent
  gNow += 15;  // a video's length later
  ASSERT_TRUE(RecordAdView("speed-2"));
  EXPECT_TRUE(Raw("BuildTimeUp", up0).is_null());  // within 5 minutes
  EXPECT_TRUE(Raw("BuildTimeUp", {{"rc_type", "device"}, {"rc_buildLine", "1"}}).is_null());  // none left
  // 15 + 285 makes exactly 300 s since the first speed-up, which is already enough.
  gNow += 285;
  // The refusals kept the view: it pays for this one.
  EXPECT_FALSE(Raw("BuildTimeUp", up0).is_null());
  gNow += 300;
  ASSERT_TRUE(RecordAdView("speed-3"));
  // Time and a new video are both in order here; the two speed-ups of the day are used up.
  EXPECT_TRUE(Raw("BuildTimeUp", up0).is_null());  // over the count
  EXPECT_EQ(Answer("GetDay", {{"rc_get", "get"}})["dailyPackage"]["saveTime"]["ADBuildRemain"]["0"], "0");
  // A record of an earlier server day: both lines have the day's count again.
  Json earlier = Record("day");
  earlier["saveTime"]["ADBuildRemain"]["playDay"] = gNow / 86400 - 1;
  PutRecord("day", earlier);
  const Json next = Answer("GetDay", {{"rc_get", "get"}})["dailyPackage"]["saveTime"]["ADBuildRemain"];
  EXPECT_EQ(next["0"], "3");
  EXPECT_EQ(next["1"], "3");
  gNow += 15;
  ASSERT_TRUE(RecordAdView("speed-4"));
  EXPECT_FALSE(Raw("BuildTimeUp", {{"rc_type", "device"}, {"rc_buildLine", "1"}}).is_null());
  EXPECT_EQ(Answer("GetDay", {{"rc_get", "get"}})["dailyPackage"]["saveTime"]["ADBuildRemain"]["1"], "2");
}

TEST_P(TimedRewardScriptsTest, RandomBoxesOpenHeldBoxesAndClaimWithinThePoints) {
  const Json data = Answer("EnemyRandomBox_GetData", {{"rc_isAwakeSet", true}});
  EXPECT_EQ(data["A_Data"], Json::array()) << "no content is sent before its box is opened";
  EXPECT_EQ(data["SS_Data"], Json::array());
  EXPECT_EQ(data["havePoint"], 0);
  EXPECT_EQ(data["_canGetChildID"], 0);
  // Points and child id are sent as 0 in each sync, so the progress seen below comes from the
  // server's own count and not from the client's figures.
  auto sync = [&](const std::string& a, const std::string& claims, const std::string& id = {}) {
    return Answer("EnemyRandomBox_UpAndGetNew", {{"rc_upA", a},
                                                  {"rc_upS", "['']"},
                                                  {"rc_upSS", "['']"},
                                                  {"rc_addedPoint", 0},
                                                  {"rc_usePoint", 0},
                                                  {"rc_canGetChildID", 0},
                                                  {"rc_getSliderBoxes", claims}},
                  id);
  };
  // An empty sync changes nothing; with no box held nothing opens and nothing is claimed.
  EXPECT_EQ(sync("['']", "['']"), data);
  EXPECT_EQ(sync("['3']", "['A']"), data);
  // Ten boxes held and asked for: ten opened, 50 points, the slider box claimed at once.
  SetCount(55, 10);
  const std::int64_t held = Count(1);
  // The list has one entry per box to open. Ten boxes at 5 points make 50, the claim uses them
  // all, and the child id moves from 0 to 1.
  const Json after = sync("['9','9','9','9','9','9','9','9','9','9']", "['A']", "s1");
  EXPECT_EQ(sync("['9','9','9','9','9','9','9','9','9','9']", "['A']", "s1"), after) << "the first answer";
  ASSERT_EQ(after["A_Data"].size(), 10u);
  std::int64_t gold = 0;
  // A box lists its contents as item and count, and may hold no gold, hence the default of 0.
  for (const Json& box : after["A_Data"]) gold += box.value("1", std::int64_t{0});
  EXPECT_EQ(after["havePoint"], 0);
  EXPECT_EQ(after["_canGetChildID"], 1);
  EXPECT_EQ(Count(55), 1);  // ten opened, the claimed one granted
  EXPECT_EQ(Count(1), held + gold);
  // A claim out of the cycle's order is not granted.
  EXPECT_EQ(sync("['']", "['A']")["_canGetChildID"], 1);
  EXPECT_EQ(Count(55), 1);
}

// Runs each test over both transports, with the transport's name as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Transports, TimedRewardScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
