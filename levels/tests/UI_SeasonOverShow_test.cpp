/*
 * Tests the season result panel, from reading a record and showing rank, layer and reward, to
 * fetching returned devices from the server and moving them into the bag. A test hands a record to
 * CallMe, scripts failures or answers, starts the request and steps frames, because devices are
 * laid out over time. The saved state, the grid cells and the next button are then compared. The
 * request flow also covers resending, the wait display and the flag that marks the season as
 * collected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "heroes/UI_DeviceBag.h"
#include "heroes/UI_DeviceHead.h"
#include "heroes/tests/EquipmentFixture.h"
#include "levels/UI_SeasonOverShow.h"
#include "lobby/LobbySceneParts.h"

namespace {

using Json = platform::backend::Json;

// The season's result panel of scene 1 beside the device bag, over scripted answers.
class SeasonOverShowTest : public heroes_testing::EquipmentTest {
 protected:
  // The panel is built under the root that Build provides and gets one frame to start before me is
  // read. The two texts then receive templates, where [f1] marks the place of the number; the
  // first holds nothing else, so its result can be parsed as an integer.
  void SetUp() override {
    EquipmentTest::SetUp();
    Build();
    LobbySceneBuilder::BuildSeasonOver(root->transform());
    Frames(1);
    ASSERT_NE(panel(), nullptr);
    panel()->tx_highUserPer->SetText("[f1]");
    panel()->tx_getQ4DeviceBox->SetText("back [f1]");
  }
  static UI_SeasonOverShow* panel() { return UI_SeasonOverShow::me; }
  // Only the length of deviceReward matters here: three entries are shown as back 3, whatever the
  // strings say.
  static Json Record(int myRank, int higherLayer, int devices = 3) {
    return Json{{"higherLayer", higherLayer},
                {"myRank", myRank},
                {"rankReward", 400},
                {"haveQ4Device", 2},
                {"deviceReward", Json(std::vector<std::string>(static_cast<std::size_t>(devices), "k"))}};
  }
  // Mixes numbers and numeric strings, leaves _float2 out of the first device and gives
  // _oneFloat1Att to the second only. Reading must accept both forms and treat the two absent
  // fields differently.
  static Json ThreeDevices() {
    return Json{{"deviceHas",
                 {{"0|4|2000000", {{"_float1", "0.5"}, {"level", 1}}},
                  {"1|4|2000001", {{"_float1", 2}, {"_float2", "0.25"}, {"_oneFloat1Att", 0.1}, {"level", "1"}}},
                  {"2|4|2000002", {{"_float1", 20}, {"_float2", 150}, {"level", 1}}}}}}
        .dump();
  }
  // Lists key and status of the device cells in child order, so a comparison checks the layout
  // order too. Children without a UI_DeviceHead are passed over.
  static std::vector<std::string> Cells(engine::Transform* grid) {
    std::vector<std::string> out;
    for (engine::Transform* t : grid->children())
      if (auto* c = t->gameObject()->GetComponent<UI_DeviceHead>()) out.push_back(c->devKey + " " + c->status);
    return out;
  }
  std::vector<std::string> Laid() const { return Cells(panel()->grid_getDevice.get()); }
  bool NextShown() const { return panel()->btn_getDeviceOverToNext->activeSelf(); }
  int Diamonds() const { return s->dic_HaveItems[UI_SeasonOverShow::kDiamond]; }
};

TEST_F(SeasonOverShowTest, TheShareOfPlayersBeatenFollowsTheRankThenTheLayer) {
  struct Case {
    int myRank, higherLayer, low, high;
    const char* rankText;
  };
  // Ranks and layers count from 0 and are shown plus 1; rank -1 shows 1000+. Rank 99 gives 99
  // percent even at layer 4, while rank 100 falls back to the layer and gets 23 to 37. Rank 499
  // reaches 99 only through layer 120.
  const Case cases[] = {{-1, 0, 8, 20, "1000+"},  {150, 4, 23, 37, "151"}, {99, 4, 99, 99, "100"},
                        {100, 4, 23, 37, "101"}, {499, 120, 99, 99, "500"}, {-1, 120, 99, 99, "1000+"},
                        {-1, 19, 38, 49, "1000+"}, {-1, 99, 80, 89, "1000+"}};
  // A fixed seed makes the draws repeatable, so a range failure can be reproduced.
  engine::Random::InitState(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.myRank) + ", " + std::to_string(c.higherLayer));
    // The percentage is drawn anew on each call, so one record is shown forty times to test the
    // bounds of its range.
    for (int draw = 0; draw < 40; ++draw) {
      panel()->CallMe(Record(c.myRank, c.higherLayer));
      const int percent = std::stoi(panel()->tx_highUserPer->text());
      EXPECT_GE(percent, c.low);
      EXPECT_LE(percent, c.high);
    }
    EXPECT_EQ(panel()->tx_myRank->text(), c.rankText);
    EXPECT_EQ(panel()->tx_highLayer->text(), std::to_string(c.higherLayer + 1));
  }
  EXPECT_EQ(panel()->tx_rankRewardDiamond->text(), "400");
  EXPECT_EQ(panel()->tx_haveQ4DeviceCount->text(), "2");
  EXPECT_EQ(panel()->tx_getQ4DeviceBox->text(), "back 3") << "the template stays for the next record";
  EXPECT_TRUE(panel()->type0->activeSelf());
  EXPECT_FALSE(panel()->type1->activeSelf() || panel()->type5->activeSelf());
  // Both ends of the lowest row's draw come up.
  std::vector<bool> seen(21, false);
  // The 21 slots match the upper end of this row, 20. The 400 draws are spread over just the 13
  // values from 8 to 20, enough for both ends to turn up.
  for (int draw = 0; draw < 400; ++draw) seen[static_cast<std::size_t>(UI_SeasonOverShow::HighUserPercent(1, 0))] = true;
  EXPECT_TRUE(seen[8] && seen[20]);
}

TEST_F(SeasonOverShowTest, ThreeDevicesAreLaidOutHalfASecondApartThenMovedIntoTheBag) {
  panel()->CallMe(Record(2, 4));
  // Two lost requests and then an answer make three sends. The success must also put the reconnect
  // count back to 0 and close the wait display.
  net->Fail("SeasonOverGetAndReturnItem", 2);
  net->Answer("SeasonOverGetAndReturnItem", ThreeDevices());
  panel()->GetServer_GetDeviceAndDiamond();
  // Stops as soon as the first device is laid, so the frame counts below start from that moment
  // and not from the request.
  for (int i = 0; i < 10 && Laid().empty(); ++i) Frames(1);
  EXPECT_EQ(net->Of("SeasonOverGetAndReturnItem").size(), 3u);
  EXPECT_EQ(net->Arg("SeasonOverGetAndReturnItem", 2, "rc_set"), "get");
  EXPECT_EQ(pf->_networkReconnectCount, 0);
  EXPECT_FALSE(UIManager::openWait);
  EXPECT_TRUE(s->b_seasonGetOverIsOver);
  EXPECT_EQ(Laid(), std::vector<std::string>{"0|4|2000000 inAllBag"});
  // At 60 frames a second: the next one after 30 frames, the button 30 after the last.
  Frames(24);
  // Counted from the first device, the checks fall at frames 24, 34, 54 and 69, with the second
  // device due at 30 and the third at 60. The button is due at 90, so it is still hidden at 69 and
  // shown at 99.
  EXPECT_EQ(Laid().size(), 1u);
  Frames(10);
  EXPECT_EQ(Laid().size(), 2u);
  Frames(20);
  EXPECT_EQ(Laid().size(), 2u);
  Frames(15);
  EXPECT_EQ(Laid(), (std::vector<std::string>{"0|4|2000000 inAllBag", "1|4|2000001 inAllBag", "2|4|2000002 inAllBag"}));
  EXPECT_FALSE(NextShown()) << "the last device's half second is still running";
  Frames(30);
  EXPECT_TRUE(NextShown());
  EXPECT_EQ(s->list_HaveDevice, (std::vector<std::string>{"0|4|2000000", "1|4|2000001", "2|4|2000002"}));
  const auto& first = s->dic_DevKey_Att.at("0|4|2000000");
  EXPECT_FLOAT_EQ(first.at("_float1"), 0.5f);
  EXPECT_FLOAT_EQ(first.at("_float2"), 0.0f) << "absent: 0";
  EXPECT_FALSE(first.ContainsKey("_oneFloat1Att")) << "absent: not stored";
  EXPECT_FLOAT_EQ(s->dic_DevKey_Att.at("1|4|2000001").at("_oneFloat1Att"), 0.1f);
  EXPECT_FLOAT_EQ(s->dic_DevKey_Att.at("1|4|2000001").at("_float2"), 0.25f);
  // Moves the cells from the panel's grid to the bag's grid in the same order and changes their
  // status from inAllBag to inBag.
  panel()->BtnDeviceHeadRebackToBag();
  EXPECT_TRUE(Laid().empty());
  EXPECT_EQ(Cells(UI_DeviceBag::me->bagGrid.get()),
            (std::vector<std::string>{"0|4|2000000 inBag", "1|4|2000001 inBag", "2|4|2000002 inBag"}));
}

TEST_F(SeasonOverShowTest, TheDiamondButtonCreditsARecordOnce) {
  // Starting from 10, the first press adds the record's 400 and the second adds nothing. Another
  // CallMe arms the button again even though the record has the same values, which leads to 810.
  s->dic_HaveItems[UI_SeasonOverShow::kDiamond] = 10;
  panel()->CallMe(Record(2, 4));
  panel()->BtnGetDiamond();
  panel()->BtnGetDiamond();
  EXPECT_EQ(Diamonds(), 410);
  panel()->CallMe(Record(2, 4));
  panel()->BtnGetDiamond();
  EXPECT_EQ(Diamonds(), 810) << "a new record credits once more";
}

TEST_F(SeasonOverShowTest, ZeroIsNoResultAndAnAnswerWithoutDevicesEndsAtOnce) {
  panel()->CallMe(Record(2, 4, 0));
  // A plain 0 ends the wait but collects nothing: the flag stays false and the next button stays
  // hidden even after sixty frames.
  net->Answer("SeasonOverGetAndReturnItem", "0");
  panel()->GetServer_GetDeviceAndDiamond();
  Frames(60);
  EXPECT_FALSE(UIManager::openWait);
  EXPECT_FALSE(s->b_seasonGetOverIsOver);
  EXPECT_FALSE(NextShown());
  // No deviceHas, an empty one and an array in place of an object all count as a finished
  // collection with no devices. There is nothing to lay out, so the button appears within one
  // frame.
  for (const Json& answer : {Json("{}"), Json(R"({"deviceHas":{}})"), Json(R"({"deviceHas":[1]})")}) {
    SCOPED_TRACE(answer.dump());
    // The previous round left the flag true; without this reset a later answer could pass without
    // setting it.
    s->b_seasonGetOverIsOver = false;
    panel()->CallMe(Record(2, 4, 0));
    net->Answer("SeasonOverGetAndReturnItem", answer);
    panel()->GetServer_GetDeviceAndDiamond();
    Frames(1);
    EXPECT_TRUE(s->b_seasonGetOverIsOver);
    EXPECT_TRUE(NextShown());
    EXPECT_TRUE(Laid().empty());
  }
  // Text that is no JSON object changes nothing.
  s->b_seasonGetOverIsOver = false;
  net->Answer("SeasonOverGetAndReturnItem", "{broken");
  panel()->GetServer_GetDeviceAndDiamond();
  Frames(1);
  EXPECT_FALSE(s->b_seasonGetOverIsOver);
  EXPECT_FALSE(UIManager::openWait);
}

TEST_F(SeasonOverShowTest, AnOwnedKeyIsReplacedAndListedOnceAndAnUnreadableDeviceSkipped) {
  // The device is owned at level 7 before the answer brings the same key at level 1. Its values
  // are overwritten, the key stays listed once and it appears in the log. Key 9 lacks the three
  // parts and 0|4|2000003 lacks _float1, so both are skipped without stopping the readable one.
  Device("1|4|2000001", 7);
  panel()->CallMe(Record(2, 4));
  net->Answer("SeasonOverGetAndReturnItem",
              Json{{"deviceHas",
                    {{"1|4|2000001", {{"_float1", 2}, {"level", 1}}},
                     {"9", {{"_float1", 2}, {"level", 1}}},
                     {"0|4|2000003", {{"level", 1}}}}}}
                  .dump());
  panel()->GetServer_GetDeviceAndDiamond();
  Frames(120);
  EXPECT_EQ(s->list_HaveDevice, std::vector<std::string>{"1|4|2000001"});
  EXPECT_FLOAT_EQ(s->dic_DevKey_Att.at("1|4|2000001").at("level"), 1.0f);
  EXPECT_FALSE(s->dic_DevKey_Att.ContainsKey("0|4|2000003"));
  EXPECT_TRUE(engine::LogSink::Get().Contains("1|4|2000001"));
  EXPECT_EQ(Laid(), std::vector<std::string>{"1|4|2000001 inAllBag"});
  EXPECT_TRUE(NextShown());
}

TEST_F(SeasonOverShowTest, TheSixthFailureInARowShowsTheNetworkPopUp) {
  panel()->CallMe(Record(2, 4));
  // The first send and five resends all fail, and then the forced pop-up takes over instead of a
  // seventh send.
  net->Fail("SeasonOverGetAndReturnItem", 6);
  panel()->GetServer_GetDeviceAndDiamond();
  Frames(60);
  const auto sent = net->Of("SeasonOverGetAndReturnItem");
  ASSERT_EQ(sent.size(), 6u);
  // The two defaults differ on purpose: if RequestId were missing everywhere, an empty text would
  // be compared with x and the check would fail instead of passing.
  for (const Json& body : sent) EXPECT_EQ(body.value("RequestId", ""), sent[0].value("RequestId", "x"));
  EXPECT_TRUE(pop->b_isForce);
  EXPECT_FALSE(s->b_seasonGetOverIsOver);
}

TEST_F(SeasonOverShowTest, AMalformedRecordOpensNothing) {
  // The rejected records are an empty object, a layer that is no number, a null, a rank of 70000
  // and a deviceReward that is no array. The last two are otherwise complete, so the rejection
  // comes from that single field.
  for (const Json& record : {Json::object(), Json{{"higherLayer", "x"}}, Json(nullptr),
                             Json{{"higherLayer", 1}, {"myRank", 70000}, {"rankReward", 1}, {"haveQ4Device", 0},
                                  {"deviceReward", Json::array()}},
                             Json{{"higherLayer", 1}, {"myRank", 1}, {"rankReward", 1}, {"haveQ4Device", 0},
                                  {"deviceReward", 3}}}) {
    SCOPED_TRACE(record.dump());
    EXPECT_FALSE(UI_SeasonOverShow::ReadRecord(record));
  }
  // A layer sent as the text 4 is accepted and comes back as the number 4; rank -1 and an empty
  // device list are valid as well.
  EXPECT_EQ(UI_SeasonOverShow::ReadRecord(Json{{"higherLayer", "4"}, {"myRank", -1}, {"rankReward", 0},
                                               {"haveQ4Device", 0}, {"deviceReward", Json::array()}})
                .value()["higherLayer"],
            4);
}

}  // namespace
