/*
 * Pins the chip arithmetic behind hero stars with tables of plain numbers; each check calls a
 * HeroStar function directly and the tests share no state. The value 999 stands both for chips
 * beyond the total of star 9 and for a next step that does not exist, so it must not be read as a
 * real star or price.
 */
#include <gtest/gtest.h>

#include "data/HeroStar.h"

namespace {

TEST(HeroStarTest, StarFromChipsAtEveryEdge) {
  struct Case {
    int chips, quality, star;
  } cases[] = {
      {0, 0, 1},  {7, 0, 1},  {8, 0, 2},    {287, 0, 8},  {288, 0, 9},   {289, 0, 999},
      {14, 1, 2}, {15, 1, 3}, {180, 1, 9},  {181, 1, 999}, {72, 2, 9},   {73, 2, 999},
      {36, 3, 9}, {37, 3, 999}, {36, 4, 9}, {37, 4, 999}, {37, 7, 999}, {-5, 0, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(HeroStar::GetChStar(c.chips, c.quality), c.star) << c.chips << " Q" << c.quality;
}

TEST(HeroStarTest, StepsAndChipsAboveTheStar) {
  EXPECT_EQ(HeroStar::NextStarUpNeed(0, 0), 8);
  EXPECT_EQ(HeroStar::NextStarUpNeed(288, 0), 999);  // star 9
  EXPECT_EQ(HeroStar::NextStarUpNeed(289, 0), 999);  // surplus
  EXPECT_EQ(HeroStar::NextStarUpNeed(0, 3), 1);
  EXPECT_EQ(HeroStar::NextLevelNeedChip(10, 0), 999);
  EXPECT_EQ(HeroStar::NextLevelNeedChip(3, 1), 10);
  // At quality 0 the first steps cost 8 and 16 chips, so star 3 stands at 24 and 30 chips leave 6.
  EXPECT_EQ(HeroStar::RemainChChip(30, 0), 6);
  EXPECT_EQ(HeroStar::RemainChChip(5, 0), 5);
  EXPECT_EQ(HeroStar::RemainChChip(300, 0), 11);  // surplus: above 289
  EXPECT_EQ(HeroStar::RemainChChip(37, 3), 0);
}

// One rule for the client's offer and the backend's check: an unknown quality costs
// the most, never the least.
TEST(HeroStarTest, SoulSublimeNeedByQuality) {
  const std::pair<int, int> cases[] = {{0, 5000}, {1, 4000}, {2, 800}, {3, 60}, {4, 60}, {5, 5000}, {-1, 5000}};
  for (const auto& [quality, need] : cases) EXPECT_EQ(HeroStar::SoulSublimeNeed(quality), need) << quality;
}

}  // namespace
