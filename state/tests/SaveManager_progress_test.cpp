/*
 * Checks the values SaveManager derives from the opened levels (star total, next layers, user
 * level, idle gold) and how tip pages and use counters are kept. The level cases overwrite
 * dic_levelOpen, whose keys read "difficulty|level", and then call the getters on the one holder
 * in s_. Some getters also store their result in a field of that holder, so the getter has to run
 * before the field is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/PlayerPrefs.h"
#include "state/tests/StateFixture.h"

namespace state_testing {
namespace {

using Levels = std::vector<std::pair<std::string, int>>;

class SaveManagerProgressTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    MakeBundleManager(false);
    s_ = SaveManager::EnsureHolder();
  }
  // Replaces the whole map, so a case sees only its own levels; an id given twice keeps the last
  // star count.
  void Open(const Levels& levels) {
    s_->dic_levelOpen.clear();
    for (const auto& [id, stars] : levels) s_->dic_levelOpen[id] = stars;
  }
  void PataRows(int n) { s_->dataLevelPataM = Holder<LevelDataClassObject>(std::vector<LevelDataClass>(n)); }
  SaveManager* s_ = nullptr;
};

TEST_F(SaveManagerProgressTest, StarsAndTheTowerLayer) {
  PataRows(10);
  // Only 2 + 3 count as stars. 1|20004 adds none, but it marks tower layer 4 as cleared, so 4 + 1
  // = 5 comes next while the table has 10 rows; with 4 rows the result is held at 4.
  Open({{"1|3", 2}, {"2|5", 3}, {"1|20004", 3}, {"junk", 7}, {"", 4}});
  EXPECT_EQ(s_->GetAllStar(), 5) << "keys without a level number are skipped";
  s_->GetNextPataLayer();
  EXPECT_EQ(s_->_pataNextLayer, 5);

  PataRows(4);
  s_->GetNextPataLayer();
  EXPECT_EQ(s_->_pataNextLayer, 4) << "every layer cleared: the last one stays";
  Open({{"2|20004", 3}});
  s_->GetNextPataLayer();
  EXPECT_EQ(s_->_pataNextLayer, 0) << "only difficulty 1 counts";
}

TEST_F(SaveManagerProgressTest, PlayerLevelRisesOnceAndNeverFalls) {
  // Eight levels with 3 stars and one with 1 give 8 * 3 + 1 = 25.
  Open({{"1|1", 3}, {"1|2", 3}, {"1|3", 3}, {"1|4", 3}, {"1|5", 3}, {"1|6", 3}, {"1|7", 3}, {"1|8", 3}, {"1|9", 1}});
  ASSERT_EQ(s_->GetAllStar(), 25);
  EXPECT_TRUE(s_->AwakeSetUserLevel());
  EXPECT_EQ(s_->_userLevel, 3);
  EXPECT_FALSE(s_->AwakeSetUserLevel());
  EXPECT_EQ(s_->GetReMainStar(2), 2 + 25 - 20);
  // The total drops from 25 to 9, but the stored level stays at 3 and the call reports no rise.
  Open({{"1|1", 9}});
  EXPECT_FALSE(s_->AwakeSetUserLevel());
  EXPECT_EQ(s_->_userLevel, 3);
}

TEST_F(SaveManagerProgressTest, LayerRulesByTable) {
  // In maxDiffLayer the difficulty outranks the layer: 3|40105 beats 1|40120, while 4|40500 is
  // passed over for 2|40010. nextXunHuan follows difficulty 1, so 1|40120 gives 121, yet 1|40000
  // alone still gives 0. A far layer on difficulty 1 alone, such as 1|40150, does not end the
  // guide time.
  struct Case {
    Levels levels;
    int nextXunHuan;
    int nextSeason;
    bool overSeason;
    bool guide;
    std::string maxDiffLayer;
  } cases[] = {
      {{}, 0, 0, false, true, "1|40000"},
      {{{"1|40000", 0}}, 0, 0, false, true, "1|40000"},
      {{{"1|40000", 0}, {"1|40007", 0}}, 8, 0, false, true, "1|40007"},
      {{{"1|50002", 0}, {"1|55010", 0}}, 0, 3, true, true, "1|40000"},
      {{{"2|50002", 0}}, 0, 0, false, true, "1|40000"},
      {{{"1|40120", 0}, {"2|40090", 0}, {"3|40105", 0}, {"1|40011", 0}}, 121, 0, false, false, "3|40105"},
      {{{"1|40150", 0}, {"x", 0}}, 151, 0, false, true, "1|40150"},
      {{{"2|40010", 0}, {"4|40500", 0}}, 0, 0, false, true, "2|40010"},
  };
  // The rows share one holder. The next layer has to fall from 8 to 0 between the third and fourth
  // row, so it is computed afresh and not kept as a maximum.
  for (const Case& c : cases) {
    Open(c.levels);
    const std::string where = c.levels.empty() ? "none" : c.levels.front().first;
    EXPECT_EQ(s_->GetNextXunHuanLayer(), c.nextXunHuan) << where;
    EXPECT_EQ(s_->_xunhuanNextLayer, c.nextXunHuan) << where;
    EXPECT_EQ(s_->GetNextSeasonLayer(), c.nextSeason) << where;
    EXPECT_EQ(s_->B_OverOneSeason(), c.overSeason) << where;
    EXPECT_EQ(s_->B_inNewGameGuideTime(), c.guide) << where;
    EXPECT_EQ(s_->GetNowXHMyMaxDiffLayer(), c.maxDiffLayer) << where;
  }
}

TEST_F(SaveManagerProgressTest, IdleGoldAndFirstClearMarks) {
  auto income = [](std::vector<std::pair<std::string, float>> rows) {
    std::vector<AutoIncomeDataClass> out;
    for (auto& [id, n] : rows) {
      AutoIncomeDataClass r{};
      r.levelID = id;
      r._count = n;
      out.push_back(r);
    }
    return Holder<AutoIncomeDataClassObject>(out);
  };
  EXPECT_EQ(s_->_NowOneMinutesGold(), 0) << "no table";
  Open({{"1|40000", 0}, {"1|40001", 0}});
  // Both results fit the sum of the opened rows divided by 3: (10 + 5) / 3 = 5, with the unopened
  // 1|40002 left out, and then 7.5 / 3 = 2.5.
  s_->dataAutoIncome = income({{"1|40000", 10}, {"1|40001", 5}, {"1|40002", 100}});
  EXPECT_EQ(s_->_NowOneMinutesGold(), 5);
  s_->dataAutoIncome = income({{"1|40000", 7.5f}, {"1|40001", 0}});
  EXPECT_EQ(s_->_NowOneMinutesGold(), 2) << "2.5 goes to the even neighbour";

  // A mark needs exactly three parts with 888 or 777 as the third; a fourth part makes it false
  // even after 888.
  struct Mark {
    std::vector<std::string> parts;
    bool first;
  } marks[] = {{{"3", "500", "888"}, true}, {{"3", "500", "777"}, true}, {{"3", "500"}, false},
               {{"3", "500", "0"}, false},  {{"3", "500", "888", "1"}, false}};
  for (const Mark& m : marks) EXPECT_EQ(SaveManager::B_ItemIsFirstItem(m.parts), m.first) << m.parts.size();
}

TEST_F(SaveManagerProgressTest, TipPagesOutliveTheHolderAndCountersAddUp) {
  s_->SaveNewGameInfoOver(4);
  s_->SaveNewGameInfoOver(4);
  s_->SaveNewGameInfoOver(9);
  EXPECT_EQ(s_->newGameInfoOver, (std::vector<int>{4, 9}));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("NewGameInfo4"), 4);

  // With the list emptied, the pages can come back only from PlayerPrefs, as they must for a new
  // holder.
  s_->newGameInfoOver.clear();
  engine::PlayerPrefs::SetInt("NewGameInfo10", 10);
  s_->LoadNewGameInfoOver();
  EXPECT_EQ(s_->newGameInfoOver, (std::vector<int>{4, 9})) << "pages 1 to 9 only";

  s_->SaveUseLocalCount("useDiamond", 5);
  s_->SaveUseLocalCount("useDiamond", 7);
  s_->SaveUseLocalCount("openBoxCount", 1);
  EXPECT_EQ(s_->dic_SaveUse_Count["useDiamond"], 12);
  EXPECT_EQ(s_->dic_SaveUse_Count["openBoxCount"], 1);
}

}  // namespace
}  // namespace state_testing
