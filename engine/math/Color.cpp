/*
 * Converts colours between floats, bytes and HTML text. Float channels become bytes through
 * ToByte, which the hex writers also use by way of Color32. Parsing goes the other way: a leading
 * '#' means hex digits, and other text is looked up as a name.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast matters because tolower is undefined for negative char values.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

bool Color::operator==(const Color& o) const {
  // The tolerance absorbs rounding errors but is far below one byte step (1/255, about 0.004), so
  // neighbouring byte values stay different.
  auto near = [](float x, float y) { return std::fabs(x - y) < 1e-5f; };
  return near(r, o.r) && near(g, o.g) && near(b, o.b) && near(a, o.a);
}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

std::optional<Color> ColorUtility::ParseHtmlString(std::string_view text) {
  struct Named {
    const char* name;
    Color color;
  };
  // Names need not match the Color constants: "green" is half bright here while Color::green() is
  // full, and "yellow" is (1, 1, 0), unlike Color::yellow().
  static const Named kNames[] = {{"red", Color::red()},         {"cyan", Color::cyan()},   {"blue", Color::blue()},
                                 {"darkblue", Color(0, 0, 0.627451f)}, {"lightblue", Color(0.678f, 0.847f, 0.902f)},
                                 {"purple", Color(0.502f, 0, 0.502f)}, {"yellow", Color(1, 1, 0)},
                                 {"lime", Color(0, 1, 0)},      {"fuchsia", Color::magenta()}, {"white", Color::white()},
                                 {"silver", Color(0.753f, 0.753f, 0.753f)}, {"grey", Color(0.502f, 0.502f, 0.502f)},
                                 {"black", Color::black()},     {"orange", Color(1, 0.647f, 0)},
                                 {"brown", Color(0.647f, 0.165f, 0.165f)}, {"maroon", Color(0.502f, 0, 0)},
                                 {"green", Color(0, 0.502f, 0)}, {"olive", Color(0.502f, 0.502f, 0)},
                                 {"navy", Color(0, 0, 0.502f)}, {"teal", Color(0, 0.502f, 0.502f)},
                                 {"aqua", Color::cyan()},      {"magenta", Color::magenta()}};
  if (text.empty()) return std::nullopt;
  if (text[0] != '#') {
    // Lowered before the lookup, so "Red" matches "red".
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& n : kNames)
      if (lower == n.name) return n.color;
    return std::nullopt;
  }
  text.remove_prefix(1);
  std::size_t n = text.size();
  // Three or four digits are the short form, six or eight the long one; the longer of each pair
  // carries alpha.
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  int digits[8] = {0, 0, 0, 0, 0, 0, 15, 15};
  for (std::size_t i = 0; i < n; ++i) {
    digits[i] = HexDigit(text[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  auto ch = [&](int i) -> float {
    if (n <= 4) {
      if (i >= static_cast<int>(n)) return 1.0f;
      // A short digit stands for itself twice, d * 16 + d: in "#F80" the 8 becomes 136, the same
      // as "88". Alpha is not given there, so it is 1.
      return (digits[i] * 17) / 255.0f;
    }
    if (2 * i >= static_cast<int>(n)) return 1.0f;
    // Two digits make one byte: in "#FF8000" channel 1 reads 8 and 0, which gives 128 / 255.
    return (digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
  };
  return Color(ch(0), ch(1), ch(2), ch(3));
}

std::string ColorUtility::ToHtmlStringRGB(const Color& c) {
  Color32 b(c);
  char buf[8];
  // Six digits and the ending NUL fit in the 8 bytes. No '#' is written, so a caller must add one
  // before ParseHtmlString can read the text back.
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", b.r, b.g, b.b);
  return buf;
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& c) {
  Color32 b(c);
  char buf[10];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", b.r, b.g, b.b, b.a);
  return buf;
}

}  // namespace engine
