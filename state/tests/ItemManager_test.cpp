/*
 * Checks how ItemManager carries the backend's item counts into SaveManager's dic_HaveItems, the
 * bag and the currency bar. The fixture logs in, loads a holder and hooks the bag's static
 * callback, so tests can compare the reported ids and their order. Requests need frames to be
 * answered, so the tests step frames before they look at results.
 */
#include <gtest/gtest.h>

#include "heroes/UI_Bag.h"
#include "lobby/LobbyManager.h"
#include "state/ItemManager.h"
#include "state/tests/StateFixture.h"
#include "ui/UI_GoldExpPannel.h"

namespace state_testing {
namespace {

class ItemManagerTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    Login();
    s_ = MakeLoadedHolder();
    // The callback captures the fixture, so it is valid only while the running test object lives.
    UI_Bag::Ac_CreatOneItem = [this](int id) { bagEvents_.push_back(id); };
  }
  ItemManager* OpenLobby() {
    auto* lobby = engine::GameObject::Create("Lobby");
    lobby->AddComponent<LobbyManager>();
    bar_ = lobby->AddComponent<UI_GoldExpPannel>();
    auto* items = lobby->AddComponent<ItemManager>();
    // The bar is handed over before the first frame is stepped, so the start-up copy has somewhere
    // to write.
    items->goldExpCom = bar_;
    return items;
  }

  SaveManager* s_ = nullptr;
  UI_GoldExpPannel* bar_ = nullptr;
  std::vector<int> bagEvents_;
};

TEST_F(ItemManagerTest, StartCopiesTheServerCountsExceptTheBarCurrencies) {
  SetServerCount(1, 1500);
  SetServerCount(20, 8);
  SetServerCount(51, 3);
  s_->dic_HaveItems[33] = 4;  // not on the server: kept
  OpenLobby();
  Frames(3);
  EXPECT_EQ(bar_->tx_gold, "1.5K");  // the bar writes K/M form
  EXPECT_EQ(bar_->tx_pijiu51, "3");
  EXPECT_FALSE(s_->dic_HaveItems.contains(1));
  EXPECT_EQ(s_->dic_HaveItems.at(20), 8);
  // Item 51 is shown in the bar and still kept among the counts, unlike item 1.
  EXPECT_EQ(s_->dic_HaveItems.at(51), 3);
  EXPECT_EQ(s_->dic_HaveItems.at(33), 4);
  // Item 33 is missing because its count was not copied from the server.
  EXPECT_EQ(bagEvents_, (std::vector<int>{20, 51}));
}

TEST_F(ItemManagerTest, RecordsThatCannotBeCountsAreSkipped) {
  ItemManager* m = OpenLobby();
  Frames(2);
  s_->dic_HaveItems[9] = 5;
  // Opening the lobby may already have reported items; cleared so that just the ids of the reset
  // below are compared.
  bagEvents_.clear();
  m->saveHaveItemHash = nlohmann::ordered_json::parse(R"([
    {"item": "300", "count": 4},
    {"item": 0, "count": 6},
    {"item": "9", "count": "NaN"},
    {"item": "x1", "count": 2},
    {"item": "2", "count": 70},
    {"item": "12", "count": "11"},
    {"count": 1},
    "junk"
  ])");
  m->ResetHasItemCount();
  // Two rows survive: item 0, given as a number, and item 12, given as text. The "NaN" count
  // leaves item 9 at its 5, and item 2 stays out of the counts although its row is readable.
  EXPECT_FALSE(s_->dic_HaveItems.contains(300));
  EXPECT_EQ(s_->dic_HaveItems.at(0), 6);
  EXPECT_EQ(s_->dic_HaveItems.at(9), 5);
  EXPECT_FALSE(s_->dic_HaveItems.contains(2));
  EXPECT_EQ(s_->dic_HaveItems.at(12), 11);
  EXPECT_EQ(bagEvents_, (std::vector<int>{0, 12}));
}

TEST_F(ItemManagerTest, MalformedOrFailedRefreshChangesNothing) {
  ItemManager* m = OpenLobby();
  Frames(2);
  s_->dic_HaveItems[20] = 5;
  // Covers no answer, an object where a list is expected, text that is not JSON, and an empty
  // list. The local count of 5 must outlast them all.
  for (auto answer : {platform::local::answer::None(), platform::local::answer::JsonText({{"a", 1}}),
                      platform::local::Json("not json"), platform::local::answer::JsonText(nlohmann::ordered_json::array())}) {
    backend().scripts().Register("GetUserItems",
                                 [answer](platform::local::CloudContext&, const platform::local::CloudArgs&) {
                                   return answer;
                                 });
    m->Cloud_ResetItemsAndGoldExp();
    Frames(2);
    EXPECT_EQ(s_->dic_HaveItems.at(20), 5);
  }
  // A script that throws takes the error path instead of the answer path.
  backend().scripts().Register("GetUserItems", [](platform::local::CloudContext&, const platform::local::CloudArgs&)
                                                   -> platform::local::Json {
    throw platform::local::ArgumentError("refused");
  });
  m->Cloud_ResetItemsAndGoldExp();
  Frames(2);
  EXPECT_EQ(s_->dic_HaveItems.at(20), 5);
}

TEST_F(ItemManagerTest, LocalBagRefreshSkipsGold) {
  ItemManager* m = OpenLobby();
  Frames(2);
  bagEvents_.clear();
  m->LocalResetItemsShow(1, true);
  m->LocalResetItemsShow(20, false);
  EXPECT_EQ(bagEvents_, std::vector<int>{20});
}

TEST_F(ItemManagerTest, ItemListCarriesTheServerTime) {
  std::optional<nlohmann::ordered_json> got;
  platform::backend::ExecuteCloudScriptRequest r;
  r.FunctionName = "GetUserItems";
  r.FunctionParameter = {{"itemType", "all"}};
  client().ExecuteCloudScript(
      r, [&](const platform::backend::ExecuteCloudScriptResult& res) { got = res.FunctionResult; }, nullptr);
  Frames(2);
  ASSERT_TRUE(got.has_value());
  auto list = nlohmann::ordered_json::parse(got->get<std::string>());
  // An assertion rather than an expectation, because index 14 is read next.
  ASSERT_GE(list.size(), 15u);
  EXPECT_EQ(list[14]["nowTime"], "2024/05/03 12:00:00");
  s_->SetServerNowTime(list[14]["nowTime"].get<std::string>());
  EXPECT_EQ(s_->jetLagMinutes, 480);  // the device clock runs 8 hours ahead
}

}  // namespace
}  // namespace state_testing
