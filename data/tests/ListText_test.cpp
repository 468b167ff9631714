/*
 * Checks how separated cell texts become pieces and numbers. Split keeps empty pieces, the lenient
 * lists put up with bad ones, and the strict lists return an optional that holds nothing once a
 * piece is not a number.
 */
#include <gtest/gtest.h>

#include "data/ListText.h"

namespace {

TEST(ListTextTest, SplitKeepsEmptyPieces) {
  EXPECT_EQ(ListText::Split("a|", '|'), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(ListText::Split("abc", '|'), (std::vector<std::string>{"abc"}));
  EXPECT_EQ(ListText::Split("12=4=", '='), (std::vector<std::string>{"12", "4", ""}));
  EXPECT_EQ(ListText::Split("", '|'), (std::vector<std::string>{""}));
}

TEST(ListTextTest, LenientListsReadAsTheGameDoes) {
  EXPECT_EQ(ListText::IntList("3|5|"), (std::vector<int>{3, 5}));
  // The empty piece is skipped, while x keeps its place as 0.
  EXPECT_EQ(ListText::IntList("1||x|7"), (std::vector<int>{1, 0, 7}));
  EXPECT_TRUE(ListText::IntList("").empty());
  EXPECT_EQ(ListText::FloatList("0.5|2|y"), (std::vector<float>{0.5f, 2.0f, 0.0f}));
}

TEST(ListTextTest, NumbersAndStrictLists) {
  struct Case {
    const char* text;
    bool isInt;
    bool isFloat;
  };
  // 99999999999 is too large for a 32-bit int but within a float's range, so only ParseFloat takes
  // it. Spaces around a number and one leading sign are accepted.
  const Case cases[] = {{"12", true, true},  {"-3", true, true},   {" 7 ", true, true}, {"+4", true, true},
                        {"1.5", false, true}, {"1e3", false, true}, {"", false, false},  {"x", false, false},
                        {"3x", false, false}, {"1,5", false, false}, {"99999999999", false, true},
                        {"+-5", false, false}, {"-+5", false, false}, {"++5", false, false}, {"+ 5", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ListText::ParseInt(c.text).has_value(), c.isInt);
    EXPECT_EQ(ListText::ParseFloat(c.text).has_value(), c.isFloat);
  }
  EXPECT_EQ(*ListText::StrictIntList("1|2|"), (std::vector<int>{1, 2}));
  // An empty text is a valid list of no numbers, not a failed parse.
  EXPECT_TRUE(ListText::StrictIntList("")->empty());
  EXPECT_FALSE(ListText::StrictIntList("1||2"));
  EXPECT_FALSE(ListText::StrictIntList("1|a"));
  EXPECT_EQ(ListText::StrictFloatList("0.1|")->size(), 1u) << "a trailing separator is dropped";
  EXPECT_TRUE(ListText::IsNone("0"));
  EXPECT_TRUE(ListText::IsNone(""));
  EXPECT_FALSE(ListText::IsNone("00"));
}

}  // namespace
