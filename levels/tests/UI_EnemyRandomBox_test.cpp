/*
 * Opens random boxes of three qualities against reward lists that the server hands out in advance.
 * Opening a box uses up the last ready entry, grants its items, adds points toward a claimable
 * bonus box and records the used position. A later sync reports those positions and points and
 * brings new lists. The fixture loads the first lists before a test begins, with just 3 entries
 * for S, so that the path of a short list can be reached.
 */
#include <string>

#include "levels/UI_EnemyRandomBox.h"
#include "levels/tests/TimedFixture.h"

namespace {

using timed_testing::Json;

// Ready lists of n entries per quality, entry i holding item 1 x(i+1); the answer's text.
std::string Lists(int a, int sCount, int ss, int points = 0) {
  Json out = {{"havePoint", points}, {"_canGetChildID", 0}};
  const int counts[3] = {a, sCount, ss};
  const char* names[3] = {"A_Data", "S_Data", "SS_Data"};
  for (int q = 0; q < 3; ++q) {
    Json list = Json::array();
    for (int i = 0; i < counts[q]; ++i) list.push_back(Json{{"1", i + 1}});
    out[names[q]] = list;
  }
  return out.dump();
}

class EnemyRandomBoxTest : public timed_testing::TimedTest {
 protected:
  void SetUp() override {
    TimedTest::SetUp();
    AnswerText("EnemyRandomBox_GetData", Lists(20, 3, 20));
    box = Make<UI_EnemyRandomBox>("UI_EnemyRandomBox");
    Frames(3);
    ASSERT_TRUE(box->b_awakeSetOver);
  }
  // One press of the open button on a page, run to its end.
  void Open(int page) {
    // Pages 0, 1 and 2 stand for A, S and SS, whose boxes are items 55, 56 and 57.
    box->BtnSelectPage(page);
    box->OpenBox();
    Frames(2);
  }
  UI_EnemyRandomBox* box = nullptr;
};

TEST_F(EnemyRandomBoxTest, PressesOpenAtMostTenAndEachBoxAddsItsPoints) {
  s->dic_HaveItems[55] = 25;
  box->BtnOpenSet();
  int opened[3];
  for (int& n : opened) {
    n = Held(55);
    Open(0);
    n -= Held(55);
    // Refill what the press took, so every press finds its entries.
    auto& ready = box->serverDic_boxQ_CanGetList["A"];
    while (ready.size() < 20) ready.push_back("1|1");
  }
  EXPECT_EQ(opened[0], 10);
  EXPECT_EQ(opened[1], 10);
  EXPECT_EQ(opened[2], 5);
  // 25 A boxes give 5 points each; the second counter equals the first because nothing has been
  // reported or claimed yet.
  EXPECT_EQ(box->_havePoint, 125);
  EXPECT_EQ(box->_serverSave_addedPoint, 125);
  ASSERT_FALSE(box->dic_GetOverID["A"].empty());
  EXPECT_EQ(box->dic_GetOverID["A"].front(), 19) << "the last entry first";
  EXPECT_TRUE(box->b_needToUpData);
}

TEST_F(EnemyRandomBoxTest, TenABoxesFillTheBarAndTheClaimWalksTheCycle) {
  s->dic_HaveItems[55] = 10;
  Open(0);
  EXPECT_EQ(box->_havePoint, 50);
  EXPECT_EQ(box->canGetSliderQuality, "A");
  box->GetSliderBox();
  EXPECT_EQ(box->_havePoint, 0);
  EXPECT_EQ(box->_canGetChildID, 1);
  // Ten boxes were opened and the claim gave one back, so one is held.
  EXPECT_EQ(Held(55), 1);
  EXPECT_EQ(box->serverSave_sliderBoxGetList, (std::vector<std::string>{"A"}));
  // At the last position ("SS", 300 points) the claim goes back to the first.
  box->_canGetChildID = 9;
  box->_havePoint = 300;
  // The two fields were set by hand, so the bar is brought in line with them before the claim.
  box->RefeshSlider();
  box->GetSliderBox();
  EXPECT_EQ(box->_canGetChildID, 0);
  EXPECT_EQ(Held(57), 1);
  // A claimed box is granted by the sync, never reported as a gain.
  EXPECT_EQ(s->dic_readyUpServerItems.Find(57), nullptr);
}

TEST_F(EnemyRandomBoxTest, EnemyBoxesDroppedWhileOpenCountAtClose) {
  box->BtnOpenSet();
  UI_EnemyRandomBox::Ac_AddBox("S", true, false);
  EXPECT_EQ(Held(56), 0);
  AnswerText("EnemyRandomBox_UpAndGetNew", Lists(20, 20, 20));
  box->BtnCloseSet();
  EXPECT_EQ(Held(56), 1);
  UI_EnemyRandomBox::Ac_AddBox("S", true, false);
  EXPECT_EQ(Held(56), 2);
}

TEST_F(EnemyRandomBoxTest, AnEmptySyncSendsEmptyListsAndZeroPoints) {
  AnswerText("EnemyRandomBox_UpAndGetNew", Lists(20, 20, 20));
  box->SaveToServer_UpDataAndGetNewData();
  Frames(3);
  ASSERT_EQ(net->Of("EnemyRandomBox_UpAndGetNew").size(), 1u);
  // An empty list goes out as one empty string in brackets, not as bare brackets.
  for (const char* arg : {"rc_upA", "rc_upS", "rc_upSS", "rc_getSliderBoxes"})
    EXPECT_EQ(net->Arg("EnemyRandomBox_UpAndGetNew", 0, arg), "['']") << arg;
  const Json p = net->Of("EnemyRandomBox_UpAndGetNew")[0]["FunctionParameter"];
  EXPECT_EQ(p["rc_addedPoint"], 0);
  EXPECT_EQ(p["rc_usePoint"], 0);
  EXPECT_FALSE(box->b_serverGetDataDoing);
}

TEST_F(EnemyRandomBoxTest, TooFewReadyEntriesSyncWaitASecondAndOpenFromTheNewList) {
  s->dic_HaveItems[56] = 5;
  AnswerText("EnemyRandomBox_UpAndGetNew", Lists(20, 20, 20));
  box->BtnSelectPage(1);
  box->OpenBox();
  Frames(3);
  EXPECT_EQ(net->Of("EnemyRandomBox_UpAndGetNew").size(), 1u);
  EXPECT_EQ(Held(56), 5) << "still waiting the second";
  // Seventy frames carry the wait past its one second, and then the boxes are taken.
  Frames(70);
  EXPECT_EQ(Held(56), 0);
  // Entries 20 down to 16 of the new list, item 1 x20..x16.
  EXPECT_EQ(Held(1), 20 + 19 + 18 + 17 + 16);
  EXPECT_EQ(box->dic_GetOverID["S"], (std::vector<int>{19, 18, 17, 16, 15}));
}

TEST_F(EnemyRandomBoxTest, ANullSyncKeepsTheUsedPositionsForTheNext) {
  s->dic_HaveItems[55] = 2;
  Open(0);
  net->Answer("EnemyRandomBox_UpAndGetNew", Json("0"));
  box->SaveToServer_UpDataAndGetNewData();
  Frames(3);
  // Positions go out in the order they were used, from the end of the list: 19 and then 18.
  EXPECT_EQ(net->Arg("EnemyRandomBox_UpAndGetNew", 0, "rc_upA"), "['19','18']");
  EXPECT_TRUE(box->b_needToUpData);
  AnswerText("EnemyRandomBox_UpAndGetNew", Lists(20, 20, 20));
  box->SaveToServer_UpDataAndGetNewData();
  Frames(3);
  EXPECT_EQ(net->Arg("EnemyRandomBox_UpAndGetNew", 1, "rc_upA"), "['19','18']");
  // Two A boxes at 5 points; the amount is sent in full again because the failed sync cleared
  // nothing.
  EXPECT_EQ(net->Of("EnemyRandomBox_UpAndGetNew")[1]["FunctionParameter"]["rc_addedPoint"], 10);
  EXPECT_TRUE(box->dic_GetOverID.empty());
  EXPECT_FALSE(box->b_needToUpData);
}

TEST_F(EnemyRandomBoxTest, StillTooFewAfterTheSyncOpensWhatIsReady) {
  s->dic_HaveItems[56] = 5;
  // The new list has 2 S entries for 5 boxes, so two open at 10 points each, which makes the 20
  // below.
  AnswerText("EnemyRandomBox_UpAndGetNew", Lists(20, 2, 20));
  box->BtnSelectPage(1);
  box->OpenBox();
  Frames(80);
  EXPECT_EQ(Held(56), 3) << "two opened, three kept";
  EXPECT_EQ(box->_havePoint, 20);
  EXPECT_TRUE(box->readyUpList.empty());
}

TEST_F(EnemyRandomBoxTest, AnEntryNamingAnItemTwiceIsSummed) {
  s->dic_HaveItems[57] = 1;
  // An entry is a row of item and count pairs joined by an equals sign. Item 20 comes up twice,
  // with 5 and 7, so 12 are granted and shown once, at the place of its first mention.
  box->serverDic_boxQ_CanGetList["SS"] = {"20|5=1|100=20|7"};
  Open(2);
  EXPECT_EQ(Held(20), 12);
  EXPECT_EQ(Held(1), 100);
  EXPECT_EQ(box->showKeys, (std::vector<std::string>{"20|12", "1|100"}));
}

}  // namespace
