#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Exceptions.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "toolkit/editor/CollectionUtility.h"

namespace TavuEngine {
namespace {

using CU = CollectionUtility;

class CollectionUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ProcessState::ResetAll(); }
};

TEST_F(CollectionUtilityTest, RandomArraysComeFromTheSeededEngineSource) {
  auto draw = [] {
    engine::Random::InitState(42);
    return std::make_tuple(*CU::CreateRandomArray(8, -5, 5), *CU::CreateRandomByteArray(8, 10, 20),
                           *CU::CreateRandomArray(8, 0.5f, 1.5f), *CU::CreateRandomBoolArray(8),
                           *CU::CreateRandomStringArray(8));
  };
  const auto first = draw();
  EXPECT_EQ(draw(), first);

  for (int v : std::get<0>(first)) EXPECT_TRUE(v >= -5 && v < 5) << v;
  for (int v : std::get<1>(first)) EXPECT_TRUE(v >= 10 && v < 20) << v;
  for (float v : std::get<2>(first)) EXPECT_TRUE(v >= 0.5f && v <= 1.5f) << v;
  for (const auto& w : std::get<4>(first))
    EXPECT_NE(std::find(CU::Words().begin(), CU::Words().end(), w), CU::Words().end()) << w;

  EXPECT_EQ(CU::CreateRandomArray(4, 0, 1), std::vector<int>(4, 0));
  EXPECT_EQ(CU::CreateRandomArray(0, 1, 5), std::nullopt);
  EXPECT_EQ(CU::CreateRandomArray(-1, 1.0f, 5.0f), std::nullopt);
  EXPECT_EQ(CU::CreateRandomBoolArray(-1), std::nullopt);
  EXPECT_EQ(CU::CreateRandomByteArray(0, 1, 5), std::nullopt);
  EXPECT_EQ(CU::CreateRandomStringArray(0), std::nullopt);
}

TEST_F(CollectionUtilityTest, WordListHoldsAHundredDistinctLowercaseWords) {
  const auto& words = CU::Words();
  EXPECT_EQ(words.size(), 100u);
  EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), 100u);
  for (const auto& w : words) {
    EXPECT_TRUE(w.size() >= 3 && w.size() <= 21) << w;
    EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; })) << w;
  }
}

TEST_F(CollectionUtilityTest, DimensionLengthsFromArraysAndTexts) {
  int cube[2][3][4] = {};
  EXPECT_EQ(CU::GetArrayDimensionLength(cube), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(CU::GetArrayDimensionLength("[3,4]"), (std::vector<int>{3, 4}));
  EXPECT_EQ(CU::GetArrayDimensionLength("[[2]]"), (std::vector<int>{2}));
  EXPECT_EQ(CU::GetArrayDimensionLength("[ -1 , +7 ]"), (std::vector<int>{-1, 7}));
  EXPECT_EQ(CU::GetArrayDimensionLength("[-2147483648]"), (std::vector<int>{-2147483648}));
  for (const char* bad : {"[3,,4]", "", "[]", "[3,x]", "[3 4]", "[-]"})
    EXPECT_THROW(CU::GetArrayDimensionLength(bad), engine::FormatException) << bad;
  for (const char* big : {"[3000000000]", "[2147483648]", "[-99999999999999999999999]"})
    EXPECT_THROW(CU::GetArrayDimensionLength(big), engine::OverflowException) << big;
}

TEST_F(CollectionUtilityTest, IndexStepsLikeAnOdometer) {
  const std::vector<int> lengths = {2, 3};
  const std::pair<std::vector<int>, std::vector<int>> steps[] = {
      {{0, 0}, {0, 1}}, {{0, 2}, {1, 0}}, {{1, 2}, {0, 0}}, {{0, 5}, {0, 6}},  // beyond its length: untouched
  };
  for (auto [from, to] : steps) {
    CU::IncreaseIndex(from, lengths);
    EXPECT_EQ(from, to);
  }
  std::vector<int> empty;
  EXPECT_THROW(CU::IncreaseIndex(empty, lengths), engine::IndexOutOfRangeException);
  std::vector<int> longer = {0, 0, 2};
  EXPECT_THROW(CU::IncreaseIndex(longer, lengths), engine::IndexOutOfRangeException);
  EXPECT_EQ(longer, (std::vector<int>{0, 0, 2}));  // checked before any change
}

TEST_F(CollectionUtilityTest, IndexAndArrayTexts) {
  EXPECT_EQ(CU::GetIndexString({1, 0, 2}), "(1,0,2)");
  EXPECT_EQ(CU::GetIndexString({}), "()");
  EXPECT_EQ(CU::ArrayToString(std::vector<int>{1, 2, 3}, "[", "]"), "[1,2,3]");
  EXPECT_EQ(CU::ArrayToString(std::vector<int>{}, "<", ">"), "<>");
  EXPECT_EQ(CU::ArrayToString(std::vector<bool>{true, false}, "[", "]"), "[True,False]");
  EXPECT_EQ(CU::ArrayToString(std::vector<float>{0.1f, 2.5f, 1e20f}, "[", "]"), "[0.1,2.5,1E+20]");
  EXPECT_EQ(CU::ArrayToString(std::vector<std::uint8_t>{7, 255}, "[", "]"), "[7,255]");
  const char* texts[] = {"a", nullptr, "c"};
  EXPECT_EQ(CU::ArrayToString(texts, "{", "}"), "{a,,c}");
}

}  // namespace
}  // namespace TavuEngine
