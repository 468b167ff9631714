/*
 * Runs the hero level reset and the soul sublimation of UI_TeamEdit against a scripted backend and
 * checks what they change in the save data. A test queues an answer on net_, calls the method
 * behind a button on edit_, lets frames pass until the answer has been handled, then compares
 * SaveManager's dictionaries and the requests that net_ recorded. The answer has to be queued
 * before the frames run. BackendClient's transport and the dialog hook outlive a single test, so
 * TearDown clears both.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backend/PlayFabManager.h"
#include "backend/tests/ScriptedTransport.h"
#include "data/TankDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_ChHead.h"
#include "heroes/UI_TeamEdit.h"
#include "platform/backend/BackendClient.h"
#include "platform/l10n/LocalizationManager.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"
#include "ui/UI_ResetTwoChoice.h"

namespace {

using backend_testing::ScriptedTransport;
using platform::backend::BackendClient;
using Json = platform::backend::Json;

constexpr int kHero = 1;

// One Q1 hero at level 3 (15 + 20 = 35 EXP spent), the backend answering from a script.
class TeamEditGrowthTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(platform::LocalizationManager::LoadSourceText(R"json({
      "languages": [{"name": "English", "code": "en"}],
      "terms": {"L_fanhuanEXPF1F2": ["[f1] EXP back ([f2])"]}})json"));
    platform::LocalizationManager::SetCurrentLanguage("English");
    auto t = std::make_unique<ScriptedTransport>();
    // The raw pointer is taken before the move, because BackendClient owns the transport from then
    // on; net_ may be used only until TearDown replaces it.
    net_ = t.get();
    BackendClient::Get().SetTransport(std::move(t));
    pf_ = engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
    s_ = SaveManager::EnsureHolder();
    // Two rows, so that heroes 0 and 1 both have data; one test levels hero 0 beside kHero.
    auto rows = std::make_shared<std::vector<TankDataClass>>(2);
    for (auto& r : *rows) {
      r.quality = Quality::Q1;
      // A level costs base plus growth times the level, and Q1 uses the first column: 10 + 5 * 1 =
      // 15 for level 1 and 10 + 5 * 2 = 20 for level 2.
      r.expBase = "10|500|800|900|950";
      r.expGrowing = "5|20|40|80|160";
    }
    auto table = std::make_shared<TankDataClassTable>();
    table->Rows = rows;
    s_->dataTankM = std::make_shared<TankDataClassObject>();
    s_->dataTankM->Table = table;
    s_->dic_ChKey_Level[kHero] = 3;
    // Item 1 is the gold, item 20 the diamonds and item 2 the hero EXP that a reset pays back.
    s_->dic_HaveItems[1] = 6000;
    s_->dic_HaveItems[20] = 200;
    s_->dic_HaveItems[2] = 0;
    edit_ = engine::GameObject::Create("TeamEdit")->AddComponent<UI_TeamEdit>();
    edit_->selectChKey = kHero;
    // Stands in for the dialog: it keeps both texts and both button actions, so a test can tell
    // from gold_ and diamonds_ whether an offer was made. It captures this, so it must be cleared
    // before the fixture goes away.
    UI_ResetTwoChoice::Ac_CallMe = [this](const std::string& d1, const std::string& d2, std::function<void()> a1,
                                          std::function<void()> a2) {
      des1_ = d1, des2_ = d2, gold_ = std::move(a1), diamonds_ = std::move(a2);
    };
  }
  void TearDown() override {
    UI_ResetTwoChoice::Ac_CallMe = nullptr;
    BackendClient::Get().SetTransport(nullptr);
    EngineTest::TearDown();
  }
  // Counts 60 frames to the second and adds five spare ones: the default of 4 seconds gives 245
  // frames, enough for the waits and resends of the tests here.
  void Settle(float seconds = 4) { Frames(static_cast<int>(seconds * 60) + 5); }

  ScriptedTransport* net_ = nullptr;
  PlayFabManager* pf_ = nullptr;
  SaveManager* s_ = nullptr;
  UI_TeamEdit* edit_ = nullptr;
  std::string des1_, des2_;
  std::function<void()> gold_, diamonds_;
};

TEST_F(TeamEditGrowthTest, TheDialogOffersSeventyFivePercentForGoldAndAllForDiamonds) {
  EXPECT_EQ(UI_TeamEdit::SpentExp(kHero), 35);
  edit_->BtnLevelRest();
  ASSERT_TRUE(gold_ && diamonds_);
  // 75% of 35 is 26.25, and the fraction is dropped.
  EXPECT_EQ(des1_, "26 EXP back (75%)");
  EXPECT_EQ(des2_, "35 EXP back (<color=#39fb3e>100%</color>)");
  // Emptied first, so that it can only be set again by a second offer.
  gold_ = nullptr;
  s_->dic_ChKey_Level[kHero] = 1;
  edit_->BtnLevelRest();
  EXPECT_FALSE(gold_) << "a hero at level 1 is offered nothing";
}

TEST_F(TeamEditGrowthTest, AResetAnswerGivesTheExperienceAndTakesThePrice) {
  struct Case {
    const char* what;
    Json answer;
    bool diamonds;
    // The values expected afterwards. The start is level 3 with 6000 gold, 200 diamonds and no
    // EXP, so a gold reset costs 5000 and a diamond reset 100. The EXP comes from the answer
    // itself; an answer of 0 or a text leaves all four values as they were.
    int level, exp, gold, diamondsLeft;
  } cases[] = {
      {"diamonds", 35, true, 1, 35, 6000, 100},
      {"gold", 26, false, 1, 26, 1000, 200},
      {"refused", 0, true, 3, 0, 6000, 200},
      {"no integer", "lots", true, 3, 0, 6000, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The save data is put back for each case, since a successful one before it has changed the
    // level and the items.
    s_->dic_ChKey_Level[kHero] = 3;
    s_->dic_HaveItems[1] = 6000;
    s_->dic_HaveItems[20] = 200;
    s_->dic_HaveItems[2] = 0;
    net_->Answer("RoleLevelReset", c.answer);
    edit_->GoReset(c.diamonds);
    Settle();
    EXPECT_EQ(s_->Get_ChKey_Level(kHero), c.level);
    EXPECT_EQ(s_->dic_HaveItems[2], c.exp);
    EXPECT_EQ(s_->dic_HaveItems[1], c.gold);
    EXPECT_EQ(s_->dic_HaveItems[20], c.diamondsLeft);
    EXPECT_FALSE(edit_->resetDoing);
  }
  const auto sent = net_->Of("RoleLevelReset");
  // Four cases, four requests: an answer of 0 or of the wrong type is final and is not sent again.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0]["FunctionParameter"]["rc_chKey"], kHero);
  EXPECT_EQ(sent[0]["FunctionParameter"]["rc_useDimaond"], true);
  EXPECT_EQ(sent[1]["FunctionParameter"]["rc_useDimaond"], false);
}

TEST_F(TeamEditGrowthTest, AHeroSelectedWhileTheResetWaitsKeepsItsLevel) {
  s_->dic_ChKey_Level[0] = 5;
  net_->Answer("RoleLevelReset", 35);
  edit_->GoReset(true);
  // The selection moves to hero 0 after GoReset but before any frame has run, so both the request
  // and the change of level must use the hero chosen at the call.
  edit_->SetLeftDetail_NoUIShow(0);
  Settle();
  const auto sent = net_->Of("RoleLevelReset");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["FunctionParameter"]["rc_chKey"], kHero);
  EXPECT_EQ(s_->Get_ChKey_Level(kHero), 1) << "the dialog's hero is reset";
  EXPECT_EQ(s_->Get_ChKey_Level(0), 5);
}

TEST_F(TeamEditGrowthTest, TheResetWaitsForARefusedLevelUploadToEnd) {
  // The level upload is refused: its change flag stays raised, yet the reset goes.
  net_->Answer("ChangeRoleLevels", "0");
  pf_->AddChkeyLevelToReadyDic(kHero, 3);
  net_->Answer("RoleLevelReset", 35);
  edit_->GoReset(true);
  Settle(6);
  // Both counts are asserted before the search below, because levels and reset start at 0 and mean
  // an index only if the names were found.
  ASSERT_EQ(net_->Of("ChangeRoleLevels").size(), 1u);
  ASSERT_EQ(net_->Of("RoleLevelReset").size(), 1u);
  std::size_t levels = 0, reset = 0;
  for (std::size_t i = 0; i < net_->sent.size(); ++i) {
    if (net_->sent[i].first == "ChangeRoleLevels") levels = i;
    if (net_->sent[i].first == "RoleLevelReset") reset = i;
  }
  EXPECT_LT(levels, reset);
  EXPECT_EQ(s_->Get_ChKey_Level(kHero), 1);
}

TEST_F(TeamEditGrowthTest, SublimationBadgeAndAnswer) {
  auto* button = engine::GameObject::Create("btn_soul");
  auto* badge = engine::GameObject::Create("redPoint");
  badge->transform()->SetParent(button->transform());
  auto* progress = engine::GameObject::Create("tx_soulProgress");
  progress->transform()->SetParent(button->transform());
  auto* text = progress->AddComponent<engine::Text>();
  // edit_ is handed just the button; the badge and the progress text hang below it as children
  // under their own names.
  edit_->btn_soulLevelUp = button;
  const int need = s_->SoulSublimeNeed(kHero);
  // Star 9 is the full star that sublimation asks for, and the chips match the need exactly, the
  // smallest count that lights the badge.
  s_->dic_ChKey_Star[kHero] = 9;
  s_->dic_ChKey_SoulChips[kHero] = need;
  edit_->SoulCheckShow();
  EXPECT_TRUE(button->activeSelf());
  EXPECT_TRUE(badge->activeSelf()) << "chips equal to the need";
  EXPECT_EQ(text->text(), std::to_string(need) + "/" + std::to_string(need));

  s_->haveChList = {kHero};
  engine::GameObject::Create("UI_ChBag")->AddComponent<UI_ChBag>();
  // The bag needs frames to build its heads before one can be looked up in chHeadDic.
  Frames(2);
  UI_ChHead* head = UI_ChBag::chHeadDic.Find(kHero)->get();
  ASSERT_EQ(head->tx_qualityName->text(), "L_name_q1");

  // A lost answer is sent again under the same request id; the answer applies once.
  net_->Fail("SoulLevelUp", 1);
  net_->Answer("SoulLevelUp", true);
  edit_->BtnSoulLevelUp();
  Settle(3);
  const auto sent = net_->Of("SoulLevelUp");
  ASSERT_EQ(sent.size(), 2u);
  // The two fallbacks differ, so requests without an id would not pass as equal.
  EXPECT_EQ(sent[0].value("RequestId", std::string("a")), sent[1].value("RequestId", std::string("b")));
  EXPECT_EQ(s_->GetSoulLevel(kHero), 1);
  // The chips equalled the need, so a remainder of 0 shows that the price was taken once although
  // two requests went out.
  EXPECT_EQ(s_->RemainSoul(kHero), 0);
  EXPECT_FALSE(UIManager::openWait);
  EXPECT_EQ(head->tx_qualityName->text(), "L_name_q3") << "a soul level wears the Q3 frame";
  EXPECT_TRUE(head->soulLevel->activeSelf());
  edit_->SoulCheckShow();
  EXPECT_FALSE(badge->activeSelf());

  // Either condition alone hides the button: first soul level 3 with full stars, then soul level 0
  // with star 8.
  s_->dic_ChKey_SoulLevel[kHero] = 3;
  edit_->SoulCheckShow();
  EXPECT_FALSE(button->activeSelf()) << "full soul: no button";
  s_->dic_ChKey_SoulLevel[kHero] = 0;
  s_->dic_ChKey_Star[kHero] = 8;
  edit_->SoulCheckShow();
  EXPECT_FALSE(button->activeSelf()) << "below full star: no button";
}

TEST_F(TeamEditGrowthTest, ASublimationAnswerGoesToTheHeroItWasSentFor) {
  const int need = s_->SoulSublimeNeed(kHero);
  s_->dic_ChKey_Star[kHero] = 9;
  s_->dic_ChKey_SoulChips[kHero] = need;
  // The first request fails, so the answer can only come with the resend, well after the selection
  // has changed below.
  net_->Fail("SoulLevelUp", 1);
  net_->Answer("SoulLevelUp", true);
  edit_->BtnSoulLevelUp();
  edit_->selectChKey = kHero + 1;  // another hero selected while the answer is on its way
  Settle(3);
  ASSERT_EQ(net_->Of("SoulLevelUp").size(), 2u);
  EXPECT_EQ(s_->GetSoulLevel(kHero), 1);
  EXPECT_EQ(s_->RemainSoul(kHero), 0);
  EXPECT_EQ(s_->GetSoulLevel(kHero + 1), 0);
}

}  // namespace
