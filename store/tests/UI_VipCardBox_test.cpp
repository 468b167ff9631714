/*
 * Checks when a VIP card's claim is due, and how the claim button and the idle-income object swap
 * places around it. The fixture fixes the server time, builds a box with one card and runs one
 * frame. The tests then write has_vipCardData by hand, and the second passes answers straight to
 * ClaimAnswered, so the answer handling is tested on its own.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "state/SaveManager.h"
#include "store/UI_StoreHead.h"
#include "store/UI_VipCardBox.h"
#include "ui/GoldActionManager.h"
#include "ui/UIManager.h"

namespace {

using Json = PlayFabManager::Json;

class VipCardBoxTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s_ = SaveManager::EnsureHolder();
    // The dates in the tests are measured against this fixed time, so changing it changes the
    // expected results.
    s_->serverNowTime = "2024-05-03 12:00:00";
    box_ = engine::GameObject::Create("box")->AddComponent<UI_VipCardBox>();
    box_->btn_canGetVipCardItems = engine::GameObject::Create("btn")->AddComponent<engine::Button>();
    box_->needHide_btn_callAutoIncome = engine::GameObject::Create("auto");
    card_ = engine::GameObject::Create("card")->AddComponent<UI_StoreHead>();
    card_->b_setMyCardOver = true;
    card_->b_cardIsActive = true;
    box_->cardHeads.emplace_back(card_);
    engine::Engine::Get().Step(1.0f / 60);
  }
  bool Shown() const { return box_->btn_canGetVipCardItems->gameObject()->activeSelf(); }
  SaveManager* s_ = nullptr;
  UI_VipCardBox* box_ = nullptr;
  UI_StoreHead* card_ = nullptr;
};

TEST_F(VipCardBoxTest, AClaimIsDueADayAfterTheLast) {
  const std::pair<const char*, bool> cases[] = {
      {"2024/05/02 12:00:00", true}, {"2024/05/02 12:01:00", false}, {"", true}};
  // Against noon on 3 May, a claim at 12:00 on 2 May is exactly 24 hours old and due, while one at
  // 12:01 is 23 h 59 min old and is not. The empty text builds a record with no getDate.
  for (const auto& [got, due] : cases) {
    s_->has_vipCardData = got[0] ? Json{{"0", {{"getDate", got}}}} : Json{{"0", Json::object()}};
    EXPECT_EQ(UI_VipCardBox::B_VipItemCanGet(*card_), due) << got;
  }
  // A card bought in this run and not yet in the data counts as due.
  s_->has_vipCardData = Json::object();
  EXPECT_TRUE(UI_VipCardBox::B_VipItemCanGet(*card_));
}

TEST_F(VipCardBoxTest, TheButtonTakesTheIdleIncomesPlaceUntilTheClaim) {
  s_->has_vipCardData = Json{{"0", {{"getDate", "2024/05/01 12:00:00"}}}};
  // Hidden first, so Shown() can only pass below if something after this line turns the button on.
  box_->btn_canGetVipCardItems->gameObject()->SetActive(false);
  UI_VipCardBox::Ac_MarkAutoIncomeAwakeOver();
  engine::Engine::Get().StepFrames(3);
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(box_->needHide_btn_callAutoIncome->activeSelf());
  s_->dic_HaveItems[20] = 10;
  std::vector<std::pair<int, int>> flown;
  GoldActionManager::Action_ShowOnlyOneItem = [&flown](int item, int count, engine::Vector2) {
    flown.emplace_back(item, count);
  };
  box_->ClaimAnswered(Json(R"({"item":[{"item":"20","count":50}],"vipCardData":{"0":{"getDate":"2024/05/03 12:00:00"}}})"));
  // The 10 held plus the 50 granted; the id arrives as the text "20" and is counted under the
  // integer key 20.
  EXPECT_EQ(s_->dic_HaveItems[20], 60);
  EXPECT_EQ(flown, (std::vector<std::pair<int, int>>{{20, 50}}));
  GoldActionManager::Action_ShowOnlyOneItem = nullptr;  // it holds this test's list
  EXPECT_EQ(s_->has_vipCardData["0"]["getDate"], "2024/05/03 12:00:00");
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(box_->needHide_btn_callAutoIncome->activeSelf());
  // A refusal: the overlay down, the button hidden, nothing added.
  UI_VipCardBox::Ac_ResetMyStatus();
  // Raised by hand, so the check below proves that a refusal lowers it.
  UIManager::openWait = true;
  box_->ClaimAnswered(std::nullopt);
  EXPECT_FALSE(UIManager::openWait);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(s_->dic_HaveItems[20], 60);
}

}  // namespace
