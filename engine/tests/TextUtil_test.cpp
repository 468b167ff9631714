/*
 * Pins the text conversions to exact bytes: UTF-8 to UTF-16LE and back, and float to text. Broken
 * input must yield replacement characters instead of an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/TextUtil.h"

namespace engine {
namespace {

// U+FFFD in UTF-8; in UTF-16LE the same character is the bytes FD FF used below.
const std::string kReplacement = "\xEF\xBF\xBD";

TEST(TextUtilTest, Utf16LittleEndianRoundTripsEveryPlane) {
  const std::string text = "Aé数😀";
  const std::string bytes = text::Utf8ToUtf16Le(text);
  // U+1F600 becomes the pair D83D DE00, low byte first. The length 10 is given because the bytes
  // hold NULs.
  EXPECT_EQ(bytes, std::string("A\0\xE9\0\x70\x65\x3D\xD8\x00\xDE", 10));
  EXPECT_EQ(text::Utf16LeToUtf8(bytes), text);
  EXPECT_EQ(text::Utf8ToUtf16Le(""), "");
}

TEST(TextUtilTest, MalformedInputDecodesToReplacementCharacters) {
  // The second literal is split before A, which would otherwise be read as part of the hex escape.
  const std::pair<std::string, std::string> utf16[] = {
      {std::string("A\0B", 3), "A" + kReplacement},                   // odd length
      {std::string("\x3D\xD8" "A\0", 4), kReplacement + "A"},         // high surrogate alone
      {std::string("\x00\xDE", 2), kReplacement},                     // low surrogate alone
      {std::string("\x3D\xD8", 2), kReplacement},                     // cut pair
  };
  for (const auto& [bytes, want] : utf16) EXPECT_EQ(text::Utf16LeToUtf8(bytes), want);

  // One replacement stands for each bad byte, not for each sequence: the overlong pair gives two.
  const std::pair<std::string, std::string> utf8[] = {
      {"\xFF", "\xFD\xFF"},             // not a lead byte
      {"\xC0\xAF", "\xFD\xFF\xFD\xFF"},  // overlong
      {"\xED\xA0\x80", "\xFD\xFF\xFD\xFF\xFD\xFF"},  // an encoded surrogate
      {"\xE6\x95", "\xFD\xFF\xFD\xFF"},  // cut sequence
  };
  for (const auto& [bytes, want] : utf8) EXPECT_EQ(text::Utf8ToUtf16Le(bytes), want);
}

TEST(TextUtilTest, FloatTextIsShortestRoundTrip) {
  const std::pair<float, const char*> cases[] = {
      {0.1f, "0.1"}, {-2.5f, "-2.5"}, {100.0f, "100"}, {1e20f, "1E+20"}, {1.5e-7f, "1.5E-07"}, {0.0001f, "0.0001"},
  };
  for (const auto& [v, want] : cases) EXPECT_EQ(text::FloatToText(v), want);
}

}  // namespace
}  // namespace engine
