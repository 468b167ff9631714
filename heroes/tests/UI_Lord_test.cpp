/*
 * Checks the texts and colours of the player's profile page: the name, the best cleared level of
 * three difficulties, and the places on two leaderboards. The page reads the level table, the
 * progress in SaveManager and the lists held by UI_Rank, so a test writes those first and then
 * lets time run or calls the page's method directly. Colours run from color_0 to color_3, the last
 * for the top.
 */
#include <gtest/gtest.h>

#include "backend/PlayFabManager.h"
#include "data/LevelDataClass.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "heroes/UI_Lord.h"
#include "social/UI_Rank.h"
#include "state/SaveManager.h"
#include "state/tests/StateFixture.h"

namespace {

using Json = platform::backend::Json;

// The profile page over a Normal table of 36 rows ("row 0" .. "row 35").
class UI_LordTest : public state_testing::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    s_ = MakeLoadedHolder();
    std::vector<LevelDataClass> rows(36);
    for (int i = 0; i < 36; ++i) rows[static_cast<std::size_t>(i)].name = "row " + std::to_string(i);
    s_->dataLevelM = Holder<LevelDataClassObject>(rows);
    auto* go = engine::GameObject::Create<engine::RectTransform>("UI_Lord");
    lord_ = go->AddComponent<UI_Lord>();
    // Each text slot gets an object of its own, since the page writes to them and this fixture
    // builds no scene to supply them.
    for (auto* slot : {&lord_->tx_id, &lord_->tx_userName, &lord_->tx_userNamePop, &lord_->tx_hard1, &lord_->tx_hard2,
                       &lord_->tx_hard3, &lord_->tx_pataMax, &lord_->tx_qumoMax, &lord_->tx_seasonMax})
      *slot = engine::GameObject::Create<engine::RectTransform>("tx", go->transform())->AddComponent<engine::Text>();
  }
  // Both sides of a colour check are compared as Color32, so the same rounding applies to both.
  engine::Color32 Colour(const engine::Ref<engine::TextBase>& tx) const { return tx->color; }
  engine::Color32 C(int n) const {
    const engine::Color* c[] = {&lord_->color_0, &lord_->color_1, &lord_->color_2, &lord_->color_3};
    return *c[n];
  }
  // A leaderboard of n entries named "p0" .. "p<n-1>".
  static Json Board(int n) {
    Json out = Json::array();
    for (int i = 0; i < n; ++i) out.push_back(Json{{"userName", "p" + std::to_string(i)}});
    return out;
  }

  SaveManager* s_ = nullptr;
  UI_Lord* lord_ = nullptr;
};

TEST_F(UI_LordTest, TheNameShownIsTheStoredOneOrLoardAndThePlayerIdsStart) {
  // When the stored name equals the player id, the shown name is Loard plus the first four
  // characters of the id; an id of three, A1B, is used whole.
  struct Case {
    const char* id;
    const char* input;
    const char* shown;
  } cases[] = {{"A1B2C3D4", "Veteran", "Veteran"}, {"A1B2C3D4", "A1B2C3D4", "LoardA1B2"}, {"A1B", "A1B", "LoardA1B"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    PlayFabManager::playfabID = c.id;
    ASSERT_TRUE(UI_Lord::action_GetSetUserName);
    UI_Lord::action_GetSetUserName(c.input);
    EXPECT_EQ(lord_->tx_id->text(), c.id);
    EXPECT_EQ(lord_->tx_userName->text(), c.shown);
    EXPECT_EQ(lord_->tx_userNamePop->text(), c.shown);
    EXPECT_EQ(PlayFabManager::userName, c.shown);
  }
}

TEST_F(UI_LordTest, BestProgressShowsTheHighestClearedRowOfEachDifficultyColouredByHowFar) {
  s_->dic_levelOpen["1|35"] = 3;
  s_->dic_levelOpen["1|20001"] = 3;  // another mode
  s_->dic_levelOpen["2|12"] = 1;
  s_->dic_levelOpen["2|x"] = 1;      // not two numbers: skipped
  s_->dic_levelOpen["3|4"] = 2;
  s_->dic_levelOpen["bad"] = 2;
  // The layer shown is the one before the next, so 31 gives 30. A next layer of 1 still shows 1,
  // not 0.
  s_->_pataNextLayer = 31;
  s_->_seasonNextLayer = 1;
  Frames(1);
  Frames(12, 0.3f);  // past the profile's 3.2 s
  EXPECT_EQ(lord_->tx_hard1->text(), "row 35");
  EXPECT_EQ(lord_->tx_hard2->text(), "row 12");
  EXPECT_EQ(lord_->tx_hard3->text(), "row 4");
  EXPECT_EQ(Colour(lord_->tx_hard1), C(3));  // 35 of 35
  EXPECT_EQ(Colour(lord_->tx_hard2), C(1));  // 12 of 35, above 0.3
  EXPECT_EQ(Colour(lord_->tx_hard3), C(0));
  EXPECT_EQ(lord_->tx_pataMax->text(), "30");
  EXPECT_EQ(Colour(lord_->tx_pataMax), C(1));  // 30 of 60
  EXPECT_EQ(lord_->tx_seasonMax->text(), "1");
  EXPECT_TRUE(Log().Contains("\"2|x\" is not two numbers"));
  EXPECT_EQ(lord_->shoujiNames, (std::vector<std::string>{"role", "weapon", "device", "talent"}));
}

TEST_F(UI_LordTest, ProgressColoursByShareOfTheTop) {
  // The cases sit on both sides of the steps: 27 of 35 is 0.77 and 26 of 35 is 0.74, 11 of 35 is
  // 0.31 and 10 of 35 is 0.29. A value above the top, 36 of 35, keeps the top colour.
  struct Case {
    int now, max, colour;
  } cases[] = {{35, 35, 3}, {36, 35, 3}, {27, 35, 2}, {26, 35, 1}, {11, 35, 1}, {10, 35, 0}, {0, 35, 0}, {1, 60, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.now) + " of " + std::to_string(c.max));
    lord_->SetColor(lord_->tx_hard1.get(), c.now, c.max);
    EXPECT_EQ(Colour(lord_->tx_hard1), C(c.colour));
  }
  // No cleared level of a difficulty: row 0's name.
  Frames(1);
  lord_->GetLevelDetail();
  EXPECT_EQ(lord_->tx_hard2->text(), "row 0");
  EXPECT_EQ(lord_->tx_pataMax->text(), "0");
  s_->_pataNextLayer = 1;
  lord_->GetLevelDetail();
  EXPECT_EQ(lord_->tx_pataMax->text(), "1");
}

TEST_F(UI_LordTest, BoardColoursByThePlayersPlaceOnBoardsOfThirtyOrMore) {
  auto* rank = engine::GameObject::Create("UI_Rank")->AddComponent<UI_Rank>();
  lord_->tx_userName->SetText("p10");
  // Without a fetched list the colour stays.
  lord_->tx_seasonMax->color = lord_->color_2;
  lord_->SetRankColor(lord_->tx_seasonMax.get(), UI_Lord::kSeasonRank);
  EXPECT_EQ(Colour(lord_->tx_seasonMax), C(2));
  // The place decides, not the share: p51 of 60 and p101 of 120 both stand about 85 percent down,
  // yet get colours 1 and 0. Size matters as a threshold, as p10 gets 0 on a board of 29 and 3 on
  // one of 30. In the last board two entries lack a usable name, and p20 is still found.
  struct Case {
    Json board;
    const char* me;
    int colour;
  } cases[] = {
      {Board(29), "p10", 0},  {Board(30), "p10", 3}, {Board(30), "p11", 2}, {Board(60), "p51", 1},
      {Board(120), "p101", 0}, {Board(30), "stranger", 0},  // not on the board: not its top
      {Json::object(), "p0", 0}, {[] { Json b = Board(40); b[3] = 7; b[4] = Json{{"userName", 5}}; return b; }(), "p20", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board.dump().substr(0, 40) + " " + c.me);
    lord_->tx_userName->SetText(c.me);
    rank->seasonRankData = c.board;
    rank->bossFightRankData = c.board;
    // Both fields start in color_3, so a different colour afterwards was set by the call.
    lord_->tx_seasonMax->color = lord_->color_3;
    lord_->tx_qumoMax->color = lord_->color_3;
    lord_->SetRankColor(lord_->tx_seasonMax.get(), UI_Lord::kSeasonRank);
    lord_->SetRankColor(lord_->tx_qumoMax.get(), UI_Lord::kBossFightRank);
    EXPECT_EQ(Colour(lord_->tx_seasonMax), C(c.colour));
    EXPECT_EQ(Colour(lord_->tx_qumoMax), C(c.colour));
  }
  EXPECT_TRUE(Log().Contains("has no user name"));
}

}  // namespace
