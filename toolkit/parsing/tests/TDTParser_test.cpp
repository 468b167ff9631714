/*
 * Feeds short texts to the cell parser and compares both the success flag and the value written.
 * The table runs each text through all five Try forms, so a row shows how the kinds differ in the
 * count of numbers they accept. Separate tests cover the warnings of the plain forms, values
 * outside the float range and very long digit runs. The log checks read a shared sink and count on
 * SetUp having run first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "toolkit/parsing/TDTParser.h"

namespace TavuEngine {
namespace {

using engine::Color;
using engine::LogLevel;
using engine::LogSink;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

class TDTParserTest : public ::testing::Test {
 protected:
  // The log tests compare whole lists or counts, so messages left by an earlier test would break
  // them.
  void SetUp() override { engine::ProcessState::ResetAll(); }
};

// Every kind read from one cell: whether it fits and the components written.
struct Cell {
  std::string text;
  // One or two numbers fit a Vector2, one to three a Vector3, one to four a Vector4 or Rect, and
  // three or four a colour.
  bool ok2, ok3, ok4, okRect, okColor;
  Vector4 v4;    // the 4-vector (and the prefix of the smaller ones) when it fits
  Color color;   // the colour result, fit or not
};

// Numbers missing from a fitting cell become 0, except a colour's alpha, which becomes 1. A number
// needs a digit before its point but none after it: "7." reads as 7, while "-.5" gives nothing. In
// "1-2.5" the 1 has no point, so only -2.5 is read.
TEST_F(TDTParserTest, EveryKindReadsTheDecimalNumbersInOrder) {
  const Color white(1, 1, 1, 1);
  const Cell cells[] = {
      {"(1.5, -2.25)", true, true, true, true, false, {1.5f, -2.25f, 0, 0}, white},
      {"0.5", true, true, true, true, false, {0.5f, 0, 0, 0}, white},
      {"1.0 2.0 3.0", false, true, true, true, true, {1, 2, 3, 0}, {1, 2, 3, 1}},
      {"1, 2", false, false, false, false, false, {}, white},
      {"10 20", false, false, false, false, false, {}, white},
      {"", false, false, false, false, false, {}, white},
      {"x:1.00, y:2.00, width:3.00, height:4.00", false, false, true, true, true, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"RGBA(1.000, 0.500, 0.000, 1.000)", false, false, true, true, true, {1, 0.5f, 0, 1}, {1, 0.5f, 0, 1}},
      {"1.0, 0.5, 0.0", false, true, true, true, true, {1, 0.5f, 0, 0}, {1, 0.5f, 0, 1}},
      {"-0.5, 1.0, 1.0", false, true, true, true, true, {-0.5f, 1, 1, 0}, {0.5f, 1, 1, 1}},
      {"255.0, 0.0, 0.0", false, true, true, true, true, {255, 0, 0, 0}, {255, 0, 0, 1}},
      {"--1.0", true, true, true, true, false, {-1, 0, 0, 0}, white},
      {"-.5", false, false, false, false, false, {}, white},
      {"7.", true, true, true, true, false, {7, 0, 0, 0}, white},
      {"1.2.3", true, true, true, true, false, {1.2f, 0, 0, 0}, white},
      {"1-2.5", true, true, true, true, false, {-2.5f, 0, 0, 0}, white},
      {"1.0 2.0 3.0 4.0 5.0", false, false, false, false, false, {}, white},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(c.text);
    const Vector4 zero4(0, 0, 0, 0);
    const Vector4 want = c.ok4 ? c.v4 : zero4;

    // No row expects a 9, so a form that fails without writing its failure value is caught.
    Vector2 v2(9, 9);
    EXPECT_EQ(TDTParser::TryParseVector2(c.text, v2), c.ok2);
    EXPECT_EQ(v2, c.ok2 ? Vector2(c.v4.x, c.v4.y) : Vector2(0, 0));
    Vector3 v3(9, 9, 9);
    EXPECT_EQ(TDTParser::TryParseVector3(c.text, v3), c.ok3);
    EXPECT_EQ(v3, c.ok3 ? Vector3(c.v4.x, c.v4.y, c.v4.z) : Vector3(0, 0, 0));
    Vector4 v4(9, 9, 9, 9);
    EXPECT_EQ(TDTParser::TryParseVector4(c.text, v4), c.ok4);
    EXPECT_EQ(v4, want);
    Rect r(9, 9, 9, 9);
    EXPECT_EQ(TDTParser::TryParseRect(c.text, r), c.okRect);
    EXPECT_EQ(r, c.okRect ? Rect(c.v4.x, c.v4.y, c.v4.z, c.v4.w) : Rect(0, 0, 0, 0));
    Color col(0, 0, 0, 0);
    EXPECT_EQ(TDTParser::TryParseColor(c.text, col), c.okColor);
    EXPECT_EQ(col, c.color);
  }
}

TEST_F(TDTParserTest, PlainFormsLogTheCellThatDidNotFit) {
  EXPECT_EQ(TDTParser::ParseVector2("1.0 2.0 3.0"), Vector2(0, 0));
  EXPECT_EQ(LogSink::Get().Texts(LogLevel::Warning),
            std::vector<std::string>{"Parsing 1.0 2.0 3.0 failed. Returned value is not valid."});
  // An empty cell and one without numbers bring the total to three, one warning per failed call.
  EXPECT_EQ(TDTParser::ParseColor(""), Color(1, 1, 1, 1));
  EXPECT_EQ(TDTParser::ParseRect("nothing"), Rect(0, 0, 0, 0));
  EXPECT_EQ(LogSink::Get().Texts(LogLevel::Warning).size(), 3u);

  LogSink::Get().Clear();
  EXPECT_EQ(TDTParser::ParseVector3("(1.0, 2.0, 3.0)"), Vector3(1, 2, 3));
  EXPECT_EQ(TDTParser::ParseVector4("1.5"), Vector4(1.5f, 0, 0, 0));
  EXPECT_EQ(TDTParser::ParseColor("0.1 0.2 0.3"), Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_TRUE(LogSink::Get().Lines().empty());
}

TEST_F(TDTParserTest, NumbersBeyondTheFloatRangeFailTinyOnesAreZero) {
  // Forty digits before the point make about 1.2e39, above the largest float of about 3.4e38.
  const std::string huge = "1234567890123456789012345678901234567890.0";
  Vector2 v(9, 9);
  EXPECT_FALSE(TDTParser::TryParseVector2(huge, v));
  EXPECT_EQ(v, Vector2(0, 0));
  Color c;
  EXPECT_FALSE(TDTParser::TryParseColor("1.0 " + huge + " 1.0", c));
  EXPECT_EQ(c, Color(1, 1, 1, 1));
  EXPECT_EQ(TDTParser::ParseVector3("-" + huge), Vector3(0, 0, 0));
  EXPECT_EQ(LogSink::Get().Count("failed. Returned value is not valid."), 1u);

  // This is 1e-61, below the smallest positive float, yet it counts as a valid zero.
  const std::string tiny = "0." + std::string(60, '0') + "1";
  EXPECT_TRUE(TDTParser::TryParseVector2(tiny, v));
  EXPECT_EQ(v, Vector2(0, 0));
  // Just above the midpoint between 1 and the next float: one rounding goes up,
  // a detour through double lands on the midpoint and rounds to even (1).
  EXPECT_TRUE(TDTParser::TryParseVector2("1.0000000596046447753906250001", v));
  EXPECT_EQ(v.x, 1.00000012f);
}

// A scan that retried every digit of a run would take hours here.
TEST_F(TDTParserTest, LongDigitRunsAreScannedOnce) {
  // About a million digits; restarting at each one would cost roughly 5.5e11 steps.
  const std::string run(1 << 20, '7');
  Vector2 v;
  EXPECT_FALSE(TDTParser::TryParseVector2(run, v));
  EXPECT_FALSE(TDTParser::TryParseVector2(run + ".5 2.0", v));  // far too large for a float
  // An "x" follows the run instead of a point, so the run is skipped and 3.25 is the only number.
  EXPECT_TRUE(TDTParser::TryParseVector2("-" + run + "x 3.25", v));
  EXPECT_EQ(v, Vector2(3.25f, 0));
}

}  // namespace
}  // namespace TavuEngine
