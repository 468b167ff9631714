#include <gtest/gtest.h>

#include "engine/tests/EngineFixture.h"
#include "platform/backend_local/DisplayName.h"

namespace platform::local {
namespace {

class DisplayNameTest : public engine::testing::EngineTest {};

TEST_F(DisplayNameTest, NamesThatLookLikeOthersOrShowNothingAreRefused) {
  const struct {
    const char* name;
    bool accepted;
  } cases[] = {
      {"Alice", true},
      {"Zo\xC3\xAB Bob", true},          // a letter with its own accent
      {"Zoe\xCC\x88 Bob", true},         // a combining mark after its letter
      {"\xE4\xB8\x89\xE5\x9B\xBD\xE5\xBF\x97", true},
      {"Al", false},                     // too short
      {"abcdefghijklmnopqrstuvwxyz", false},
      {"Alice ", false},
      {" Alice", false},
      {"\xE9\x98\xBF\xE5\xBC\xBA ", true},         // a name of two with the client's one space
      {"Al ", true},
      {"\xE9\x98\xBF\xE5\xBC\xBA  ", false},        // two spaces
      {" \xE9\x98\xBF\xE5\xBC\xBA", false},
      {"\xE9\x98\xBF \xE5\xBC\xBA ", false},        // three characters need no padding
      {"Ali ", false},
      {"A  ", false},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80 ", false},  // two units each: the client pads none of them
      {"Al\xC2\xADice", false},          // U+00AD soft hyphen (format)
      {"Al\xCD\x8Fice", false},          // U+034F combining grapheme joiner
      {"Al\xE2\xA0\x80ice", false},      // U+2800 braille blank
      {"Al\xE3\x85\xA4ice", false},      // U+3164 Hangul filler
      {"Al\xEF\xBE\xA0ice", false},      // U+FFA0 halfwidth Hangul filler
      {"Al\xC2\xA0ice", false},          // U+00A0 no-break space
      {"Al\xE3\x80\x80ice", false},      // U+3000 ideographic space
      {"Al\xE2\x81\xA6ice", false},      // U+2066 isolate (format)
      {"Alice\xEF\xB8\x8F", false},      // U+FE0F variation selector
      {"Al\xF3\xA0\x80\x81ice", false},  // U+E0001 language tag
      {"\xCC\x88" "Alice", false},       // a combining mark with nothing to sit on
      {"Al\xEF\xBF\xBEice", false},      // U+FFFE noncharacter
      {"Al\xC0\x80ice", false},          // overlong NUL
  };
  for (const auto& c : cases) EXPECT_EQ(AcceptableDisplayName(c.name), c.accepted) << c.name;
}

}  // namespace
}  // namespace platform::local
