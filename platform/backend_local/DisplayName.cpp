#include "platform/backend_local/DisplayName.h"

#include <cstdint>
#include <vector>

#include "platform/backend/NameRules.h"

namespace platform::local {

namespace {

constexpr std::size_t kShortest = 3;
constexpr std::size_t kLongest = 25;

struct Range {
  std::uint32_t first, last;
};

// Controls, format characters (general category Cf), the default-ignorable
// code points (U+034F, the Hangul fillers, variation selectors, ...), the
// blanks that are no space (U+2800) and every space but U+0020, and the
// noncharacters.
constexpr Range kInvisible[] = {
    {0x0000, 0x001F}, {0x007F, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x0600, 0x0605},
    {0x061C, 0x061C}, {0x06DD, 0x06DD}, {0x070F, 0x070F}, {0x0890, 0x0891}, {0x08E2, 0x08E2},
    {0x115F, 0x1160}, {0x1680, 0x1680}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2000, 0x200F},
    {0x2028, 0x202F}, {0x205F, 0x206F}, {0x2800, 0x2800}, {0x3000, 0x3000}, {0x3164, 0x3164},
    {0xFDD0, 0xFDEF}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
};

// Combining marks, which have nothing to sit on at the start of a name.
constexpr Range kCombining[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F},
};

template <std::size_t N>
bool In(const Range (&ranges)[N], std::uint32_t cp) {
  for (const Range& r : ranges)
    if (cp >= r.first && cp <= r.last) return true;
  return false;
}

// The code points of well-formed UTF-8; false for anything else.
bool Decode(const std::string& s, std::vector<std::uint32_t>& out) {
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) return false;
    std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const unsigned char t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

}  // namespace

bool AcceptableDisplayName(const std::string& name) {
  std::vector<std::uint32_t> cps;
  if (!Decode(name, cps) || cps.size() < kShortest || cps.size() > kLongest) return false;
  // A short name comes padded with one space, as the client sends it: that one
  // space is the only one allowed at an end.
  const std::string_view padded(name);
  const bool clientPadding = cps.back() == ' ' && cps[cps.size() - 2] != ' ' &&
                             backend::names::Utf16Length(padded.substr(0, padded.size() - 1)) <= backend::names::kPaddedUpTo;
  if (cps.front() == ' ' || (cps.back() == ' ' && !clientPadding) || In(kCombining, cps.front())) return false;
  for (std::uint32_t cp : cps)
    if (In(kInvisible, cp) || (cp & 0xFFFE) == 0xFFFE) return false;
  return true;
}

}  // namespace platform::local
