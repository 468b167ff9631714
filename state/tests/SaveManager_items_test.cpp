/*
 * Drives the local item counts of SaveManager and the reports that carry item changes to the
 * backend. A change is applied to dic_HaveItems at once; changes meant for the server are queued
 * in dic_readyUpServerItems, and ClearAndUpload_ReadyToServerCoins empties that queue into one
 * report. While reports are unanswered the static flag b_upCoinDoing stays up, so the tests read
 * it before and after running frames. The server has the last word: it accepts gains up to what
 * AllowClientGain granted, and refused amounts are taken off the local counts again. The remaining
 * tests cover the zero-fill from the item table, the tip text and the delayed shows.
 */
#include <gtest/gtest.h>

#include "heroes/UI_Bag.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/FaultInjector.h"
#include "state/ItemManager.h"
#include "state/tests/StateFixture.h"
#include "ui/UI_GoldExpPannel.h"

namespace state_testing {
namespace {

using engine::LogSink;
using platform::backend::Fault;
using platform::backend::FaultKind;

class SaveManagerItemsTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    Login();
    s_ = MakeLoadedHolder();
    Frames(2);
    // The hook is static and records the item ids it receives, so a test can tell whether a change
    // reached the bag view and for which item.
    UI_Bag::Ac_CreatOneItem = [this](int id) { bagEvents_.push_back(id); };
  }

  // The lobby with the item refresh and its currency bar.
  void OpenLobby() {
    // All three components sit on one object, and the item manager is handed the bar explicitly;
    // through goldExpCom it has a currency bar to refresh.
    auto* lobby = engine::GameObject::Create("Lobby");
    lobby->AddComponent<LobbyManager>();
    bar_ = lobby->AddComponent<UI_GoldExpPannel>();
    auto* items = lobby->AddComponent<ItemManager>();
    items->goldExpCom = bar_;
  }

  // Frames until the reports in flight are answered.
  void Settle(int frames = 10) { Frames(frames); }

  SaveManager* s_ = nullptr;
  UI_GoldExpPannel* bar_ = nullptr;
  std::vector<int> bagEvents_;
};

TEST_F(SaveManagerItemsTest, LocalChangesFollowTheCountRules) {
  struct Case {
    const char* what;
    bool present;
    int start;
    int count;
    bool add;
    bool expectPresent;
    int expect;
  } cases[] = {
      {"subtract below zero stops at zero", true, 3, 5, false, true, 0},
      {"subtract exactly", true, 5, 5, false, true, 0},
      {"subtract some", true, 9, 4, false, true, 5},
      {"add to an existing count", true, 9, 4, true, true, 13},
      {"add creates the entry", false, 0, 6, true, true, 6},
      {"subtract from no entry changes nothing", false, 0, 2, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Map and log are both reset for each row, since the rows share item 33 and the log check
    // below would otherwise see the message of an earlier row.
    s_->dic_HaveItems.clear();
    if (c.present) s_->dic_HaveItems[33] = c.start;
    LogSink::Get().Clear();
    s_->SetItemToLocal(33, c.count, c.add, false);
    EXPECT_EQ(s_->dic_HaveItems.contains(33), c.expectPresent);
    // Counts are clamped at zero: 3 - 5 gives 0, not -2, and the entry stays in the map with the
    // value 0 instead of being erased.
    if (c.expectPresent) EXPECT_EQ(s_->dic_HaveItems.at(33), c.expect);
    // The "item does not exist" line is expected in the last row alone, where the entry is absent
    // and the change is a subtraction.
    EXPECT_EQ(LogSink::Get().Contains("要消耗的物品不存在"), !c.present && !c.add);
  }
}

TEST_F(SaveManagerItemsTest, ChangesRefreshTheOpenViewsOnlyInTheLobby) {
  // This change is counted although no view is open; its 5 reappear in the "7" checked at the end.
  s_->SetItemToLocal(20, 5, true, false);
  EXPECT_TRUE(bagEvents_.empty());  // no lobby yet

  OpenLobby();
  Frames(1);
  bagEvents_.clear();
  // A marker text that a refresh of the diamond slot would overwrite; finding it intact proves the
  // slot was left alone.
  bar_->tx_diamond.Set("stale");
  s_->SetItemToLocal(1, 300, true, false);
  EXPECT_EQ(bar_->tx_gold, "300");
  EXPECT_EQ(bar_->tx_diamond, "stale");  // gold refreshes the gold slot only
  EXPECT_TRUE(bagEvents_.empty());

  s_->SetItemToLocalNoTip(20, 2, true, true);
  // 5 from before the lobby opened plus 2 now. Item 20 refreshes the diamond slot and also reaches
  // the bag hook, unlike item 1 above.
  EXPECT_EQ(bar_->tx_diamond, "7");
  EXPECT_EQ(bagEvents_, std::vector<int>{20});
}

TEST_F(SaveManagerItemsTest, QueuedGainsReachTheBackendInOneReportInFirstQueuedOrder) {
  AllowClientGain(55, 2);
  AllowClientGain(1, 100);
  // Item 55 is queued twice with item 1 in between. The amounts merge into the first entry, 1 + 1
  // = 2, and 55 keeps its place ahead of 1.
  s_->SaveLocal_ReadyToServerCoins(55, 1);
  s_->SaveLocal_ReadyToServerCoins(1, 100);
  s_->SaveLocal_ReadyToServerCoins(55, 1);
  s_->ClearAndUpload_ReadyToServerCoins();
  EXPECT_TRUE(s_->dic_readyUpServerItems.empty());
  // The queue is emptied and the flag raised within the call itself, before any frame runs; the
  // flag falls when the answer arrives.
  EXPECT_TRUE(SaveManager::b_upCoinDoing);
  EXPECT_TRUE(LogSink::Get().Contains("同步货币! 被转换出来的【货币】数组是:55|2','1|100"));
  Settle();
  EXPECT_FALSE(SaveManager::b_upCoinDoing);
  EXPECT_TRUE(LogSink::Get().Contains("服务器[同步货币]成功!"));
  EXPECT_EQ(ServerCount(55), 2);
  EXPECT_EQ(ServerCount(1), 100);
}

TEST_F(SaveManagerItemsTest, ReportArgumentIsTheQuotedList) {
  std::string sent;
  // Registering under the same function name puts this handler in charge of the call, so the raw
  // argument text can be captured. The reference captures hold because the frames that run the
  // handler are all inside this test.
  backend().scripts().Register("UpLoadCoins", [&](platform::local::CloudContext&,
                                                  const platform::local::CloudArgs& a) {
    sent = a.Text("rc_coinArr");
    return platform::local::answer::One();
  });
  s_->SaveLocal_ReadyToServerCoins(1, 300);
  s_->SaveLocal_ReadyToServerCoins(20, 5);
  s_->ClearAndUpload_ReadyToServerCoins();
  Settle();
  // Each entry is item|count in single quotes, and the whole is bracketed. The backend receives
  // one string, not an array.
  EXPECT_EQ(sent, "['1|300','20|5']");
}

TEST_F(SaveManagerItemsTest, EmptyQueueSendsNothing) {
  // Lowered by hand because the flag is static and its value could otherwise come from elsewhere;
  // the check below then shows that the call did not raise it.
  SaveManager::b_upCoinDoing = false;
  s_->ClearAndUpload_ReadyToServerCoins();
  EXPECT_FALSE(SaveManager::b_upCoinDoing);
  EXPECT_EQ(client().InFlight(), 0u);
}

TEST_F(SaveManagerItemsTest, ServerRefusesGainsItNeverGranted) {
  AllowClientGain(1, 50);
  SetServerCount(20, 10);
  // The local counts take the full gains first, as in play, so that there is something to take
  // back: item 1 stands at 80 and item 20 at 1009.
  s_->SetItemToLocal(1, 80, true, false);
  s_->SetItemToLocal(20, 10 + 999, true, false);
  s_->SaveLocal_ReadyToServerCoins(1, 80);    // 30 more than granted
  s_->SaveLocal_ReadyToServerCoins(20, 999);  // nothing granted
  s_->SaveLocal_ReadyToServerCoins(2, -4);    // a spending lowers the count
  // Set after queueing but before the upload, which is early enough because the server count
  // matters only once the report is handled.
  SetServerCount(2, 3);
  s_->ClearAndUpload_ReadyToServerCoins();
  Settle();
  EXPECT_FALSE(SaveManager::b_upCoinDoing);
  EXPECT_EQ(ServerCount(1), 50);
  EXPECT_EQ(ServerCount(20), 10);
  // 3 - 4 stops at 0 on the server too. A spending needs no grant, unlike the gains beside it.
  EXPECT_EQ(ServerCount(2), 0);
  // The 50 granted are used up by the accepted part, so a later report cannot draw on them again.
  EXPECT_EQ(platform::local::items::AllowedClientGain(backend().db(), playerId_, 1), 0);
  // The refused gains are taken back from the local counts.
  EXPECT_EQ(s_->dic_HaveItems.at(1), 50);
  // The refused part is subtracted: 80 - 30 = 50 for item 1 and 1009 - 999 = 10 for item 20, which
  // matches the server.
  EXPECT_EQ(s_->dic_HaveItems.at(20), 10);
}

TEST_F(SaveManagerItemsTest, LostAnswerIsResentWithoutApplyingTheReportTwice) {
  AllowClientGain(1, 1000);
  // The report is handled and only its answer is lost, so the server already holds the 300 when
  // the client sends again.
  client().faults().Add(Fault{FaultKind::DropAnswer, "UpLoadCoins", 1, 0.5f});
  s_->SaveLocal_ReadyToServerCoins(1, 300);
  s_->ClearAndUpload_ReadyToServerCoins();
  Settle();
  EXPECT_TRUE(SaveManager::b_upCoinDoing);
  // Long enough for the lost answer to be noticed and the resend to be answered. The count below
  // is 300 and not 600, which is the proof that the repeat was recognised.
  engine::Engine::Get().StepSeconds(3.0f);
  EXPECT_TRUE(LogSink::Get().Contains("服务器保存[同步货币]失败！再试"));
  EXPECT_FALSE(SaveManager::b_upCoinDoing);
  EXPECT_EQ(ServerCount(1), 300);
}

TEST_F(SaveManagerItemsTest, FlagStaysUpUntilEveryReportIsAcknowledged) {
  AllowClientGain(1, 1000);
  client().faults().Add(Fault{FaultKind::Delay, "UpLoadCoins", 1, 2.0f});
  s_->SaveLocal_ReadyToServerCoins(1, 10);
  s_->ClearAndUpload_ReadyToServerCoins();  // answered late
  s_->SaveLocal_ReadyToServerCoins(1, 20);
  s_->ClearAndUpload_ReadyToServerCoins();  // answered at once
  Settle();
  // Both reports are applied, 10 + 20, though the first is still unanswered. The flag therefore
  // follows the number of reports in flight and not the latest answer; lowering it on the second
  // answer would hide the first.
  EXPECT_EQ(ServerCount(1), 30);
  EXPECT_TRUE(SaveManager::b_upCoinDoing);
  engine::Engine::Get().StepSeconds(2.5f);
  EXPECT_FALSE(SaveManager::b_upCoinDoing);
  EXPECT_EQ(s_->coinReportsInFlight(), 0);
}

TEST_F(SaveManagerItemsTest, EmptyAnswerIsRetriedAfterOneSecond) {
  int calls = 0;
  backend().scripts().Register("UpLoadCoins", [&](platform::local::CloudContext&, const platform::local::CloudArgs&) {
    // The first call gets an answer without a result, later ones a normal one; the counter shows
    // when the retry really went out.
    return ++calls == 1 ? platform::local::answer::None() : platform::local::answer::One();
  });
  s_->SaveLocal_ReadyToServerCoins(1, 10);
  s_->ClearAndUpload_ReadyToServerCoins();
  Settle();
  EXPECT_TRUE(LogSink::Get().Contains("服务器保存[同步货币]失败！time limit或者api调用过多? 1秒后重试"));
  EXPECT_EQ(calls, 1);
  // Slightly more than the one second pause, so exactly one retry fits and the second answer can
  // lower the flag.
  engine::Engine::Get().StepSeconds(1.2f);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(SaveManager::b_upCoinDoing);
}

TEST_F(SaveManagerItemsTest, DelayedShowsAreSummed) {
  s_->AddToDelayItemShow(4, 2);
  s_->AddToDelayItemShow(4, 3);
  EXPECT_EQ(s_->dic_delayItemShow.at(4), 5);
}

TEST_F(SaveManagerItemsTest, FixItemZeroFillsEveryItemOfTheTable) {
  s_->dataItemM = Holder<ItemDataClassObject>(std::vector<ItemDataClass>(120));
  BundleManager::b_getlocalDataOver = true;
  s_->dic_HaveItems[7] = 42;
  // An id beyond the 120 rows. The fill adds missing ids and removes nothing, so this entry makes
  // the final size 120 + 1 = 121.
  s_->dic_HaveItems[300] = 1;
  s_->FixItemZero();
  Frames(2);
  for (int id = 0; id < 120; ++id) ASSERT_TRUE(s_->dic_HaveItems.contains(id)) << id;
  EXPECT_EQ(s_->dic_HaveItems.at(7), 42);
  EXPECT_EQ(s_->dic_HaveItems.at(0), 0);
  EXPECT_EQ(s_->dic_HaveItems.size(), 121u);
}

TEST_F(SaveManagerItemsTest, FixItemZeroWaitsForTheItemTable) {
  BundleManager::b_getlocalDataOver = true;
  // The data flag is already up but the table handle is empty; the fill must wait for the handle
  // as well, and it continues by itself once the table is set.
  s_->dataItemM.reset();
  s_->FixItemZero();
  Frames(3);
  EXPECT_TRUE(s_->dic_HaveItems.empty());
  s_->dataItemM = Holder<ItemDataClassObject>(std::vector<ItemDataClass>(3));
  Frames(2);
  EXPECT_EQ(s_->dic_HaveItems.size(), 3u);
}

TEST_F(SaveManagerItemsTest, ItemTipNamesTheItemInItsQualityColour) {
  ItemDataClass row;
  row.name = "L_item_potion";
  row.quality = static_cast<ItemQuality>(2);
  // The row sits at index 2 because the item id is the row index. The two rows before it are only
  // padding.
  s_->dataItemM = Holder<ItemDataClassObject>({ItemDataClass{}, ItemDataClass{}, row});
  EXPECT_EQ(s_->GetItemTipText(2, 3), "L_huode<color=#5AB4ED>[L_item_potionx3]</color>");
}

TEST_F(SaveManagerItemsTest, TalentExperienceGoesThroughTheItemCounts) {
  s_->AddMiusTalentEXPToLocal(40, true);
  s_->AddMiusTalentEXPToLocal(15, false);
  // Talent experience is kept as item 7: 40 added, 15 taken away, 25 left.
  EXPECT_EQ(s_->dic_HaveItems.at(7), 25);
}

}  // namespace
}  // namespace state_testing
