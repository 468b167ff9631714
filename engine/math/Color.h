/*
 * Defines a float colour for arithmetic and a byte colour for compact storage, which convert into
 * each other without a cast. Color's arithmetic does not clamp, so results may leave [0, 1] until
 * the conversion to Color32 brings them back. ColorUtility reads and writes the HTML forms.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Needed because Color's constructor names Color32 before it is defined.
struct Color32;

// Linear RGBA in [0, 1] per channel.
struct Color {
  // Alpha starts at 1, so a default Color is opaque black.
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  Color(const Color32& c);  // NOLINT: converts like the engine's

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  // Slightly warm, not pure (1, 1, 0).
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color grey() { return gray(); }
  // The one constant here with alpha 0.
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  // Alpha takes part as well: white() + white() has alpha 2.
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  // Compares within a small tolerance, while Color32 below compares exactly.
  bool operator==(const Color& o) const;
  bool operator!=(const Color& o) const { return !(*this == o); }

  static Color Lerp(const Color& x, const Color& y, float t) {
    // Holds t to [0, 1], so 1.5 returns y. LerpUnclamped leaves it alone and goes past y.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    // From black to white, t = 0.25 gives 0.25 in r, g and b, and alpha stays 1.
    return x + (y - x) * t;
  }
  static Color LerpUnclamped(const Color& x, const Color& y, float t) { return x + (y - x) * t; }
};

// 8 bits per channel.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
      : r(r_), g(g_), b(b_), a(a_) {}
  // Loses precision, as each channel is rounded to one of 256 steps. Going from Color32 to Color
  // and back keeps the bytes.
  Color32(const Color& c);  // NOLINT
  bool operator==(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Color32& o) const { return !(*this == o); }
};

struct ColorUtility {
  // "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" and a few colour names ("red", "white", ...).
  static std::optional<Color> ParseHtmlString(std::string_view text);
  static bool TryParseHtmlString(std::string_view text, Color& out) {
    auto c = ParseHtmlString(text);
    // On failure out keeps its old value, so a caller can set a default beforehand.
    if (c) out = *c;
    return c.has_value();
  }
  static std::string ToHtmlStringRGB(const Color& c);
  static std::string ToHtmlStringRGBA(const Color& c);
};

}  // namespace engine
