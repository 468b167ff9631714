/*
 * Checks the talent book arithmetic against tables of literal values: level-up prices, stars
 * earned from copies, and the text formats that decide hero matches and break-through values. Each
 * test calls free functions with plain arguments, so the cases share no state and their order
 * doesn't matter.
 */
#include <gtest/gtest.h>

#include "data/TalentBookRules.h"

namespace {

// One level-up's price is the whole sum for the new level.
TEST(TalentBookRulesTest, LevelUpPrices) {
  struct Case {
    int quality, from, exp, gold;
  };
  const Case cases[] = {
      {0, 1, 0, 1000},          {0, 4, 50, 4000},       {0, 5, 0, 7000},  {0, 10, 0, 25000},
      {4, 19, 48500, 2320000},  {7, 19, 0, 2320000},    {3, 14, 6900, 0}, {2, 9, 250, 0},
      {-1, 4, 0, 4 * 30000},    {1, 1, 0, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "quality " << c.quality << " from " << c.from);
    // Rows hold the level before the step, while the functions take the level being reached:
    // quality 0 from 4 asks for level 5 and expects 50 exp and 4000 gold.
    EXPECT_EQ(TalentLevelUpNeedExp(c.from + 1, c.quality), c.exp);
    // A gold of 0 in a row means the price is not checked, as in the row for quality 3 from 14.
    if (c.gold) EXPECT_EQ(TalentLevelUpNeedGold(c.from + 1, c.quality), c.gold);
  }
  EXPECT_EQ(TalentLevelUpNeedGold(1, 0), 0);
  EXPECT_EQ(TalentLevelUpNeedGold(-5, 0), 0);
  EXPECT_GT(TalentLevelUpNeedGold(2000000000, 4), 0) << "no overflow for an absurd level";
  EXPECT_EQ(TalentLevelUpNeedExp(25, 4), 0);
}

TEST(TalentBookRulesTest, StarsFromCopiesAndFullStarExp) {
  struct Case {
    int quality, copies, star;
  };
  const Case cases[] = {{0, 0, 1}, {0, 3, 1}, {0, 4, 2}, {2, 5, 2}, {2, 12, 3}, {1, 60, 5},
                        {3, 2, 2}, {3, 30, 5}, {4, 1, 2}, {4, 3, 3}, {4, 15, 5}, {4, 999, 5}};
  // Zero copies still give star 1, and surplus copies stop at star 5, as 999 copies show.
  for (const Case& c : cases)
    EXPECT_EQ(TalentStarFromCopies(c.copies, c.quality), c.star) << c.quality << "/" << c.copies;
  EXPECT_EQ(TalentStarNeedCopies(1, 2), 0);
  EXPECT_EQ(TalentStarNeedCopies(3, 2), 8);
  const int exps[] = {20, 35, 50, 300, 1800, 0};
  for (int q = 0; q <= 5; ++q) EXPECT_EQ(TalentFullStarCopyExp(q), exps[q]) << q;
}

TEST(TalentBookRulesTest, MainEffectWorksByRowOrHeroList) {
  TalentDataClass book;
  EXPECT_FALSE(TalentWorksForHero(book, 35, ""));
  // Ids are compared as whole fields between bars, so 350 does not match hero 35.
  EXPECT_FALSE(TalentWorksForHero(book, 35, "3|350|x"));
  EXPECT_TRUE(TalentWorksForHero(book, 35, "3||35"));
  book.b_recomAll = true;
  EXPECT_TRUE(TalentWorksForHero(book, 35, ""));
  EXPECT_FLOAT_EQ(TalentBreakThroughValue("", 20), 0.0f);
  EXPECT_FLOAT_EQ(TalentBreakThroughValue("0|1|2|3|4", 20), 4.0f);
}

}  // namespace
