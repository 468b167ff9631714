/*
 * Turns floats into short decimal text and converts text between UTF-8 and UTF-16 little-endian
 * bytes. Both conversions go through single code points: one side decodes a code point and the
 * other encodes it, so the two forms meet only as a char32_t. Bad input does not stop a
 * conversion; it becomes U+FFFD and decoding goes on behind it. The functions keep no state
 * between calls.
 */
#include "engine/core/TextUtil.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace engine::text {

std::string FloatToText(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // Zero compares equal to negative zero, so the sign bit has to decide between "0" and "-0".
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  // Shortest round-trip digits, then laid out plainly unless the exponent is extreme.
  char buf[64];
  // Scientific form gives one digit before the point plus an exponent, which the code below takes
  // apart: 1234.5 arrives as "1.2345e+03".
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  (void)ec;
  std::string sci(buf, end);
  const std::size_t ePos = sci.find('e');
  const int exp = std::stoi(sci.substr(ePos + 1));
  std::string mant = sci.substr(0, ePos);
  const bool neg = mant[0] == '-';
  if (neg) mant.erase(0, 1);
  // With sign and point gone, the digits and exp describe the value fully: 1234.5 is "12345" with
  // exp 3.
  std::string digits;
  for (char c : mant)
    if (c != '.') digits.push_back(c);
  std::string out;
  // Plain layout covers exponents -5 to 14: 1e-5 gives "0.00001", while 1e-6 gives "1E-06" and
  // 1e15 gives "1E+15".
  if (exp >= 15 || exp < -5) {
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
    out += e;
  } else if (exp < 0) {
    // For 0.05 the exponent is -2, so one zero goes between the point and the digit.
    out = "0." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
  } else {
    const std::size_t intLen = static_cast<std::size_t>(exp) + 1;
    // Too few digits for the integer part means a whole number, padded with zeros: "12" with exp 3
    // becomes "1200". Otherwise the point goes after intLen digits, so "12345" with exp 3 becomes
    // "1234.5".
    if (digits.size() <= intLen) {
      out = digits + std::string(intLen - digits.size(), '0');
    } else {
      out = digits.substr(0, intLen) + "." + digits.substr(intLen);
    }
  }
  return neg ? "-" + out : out;
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void PutUtf16Unit(std::string& out, std::uint16_t unit) {
  out.push_back(static_cast<char>(unit & 0xFF));
  out.push_back(static_cast<char>(unit >> 8));
}

void PutUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// One code point from s at i (i moves past it); U+FFFD for a malformed byte,
// an overlong form, a surrogate or a value beyond U+10FFFF.
char32_t NextUtf8(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) return lead;
  int extra;
  char32_t cp;
  // C0 and C1 are left out because they could start only overlong forms, and leads above F4 would
  // pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return kReplacement;
  }
  // j runs ahead while i stays just behind the lead byte. On failure the caller therefore resumes
  // at the next byte, and a valid character after a broken lead is kept.
  std::size_t j = i;
  for (int k = 0; k < extra; ++k, ++j) {
    if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) return kReplacement;
    // Six payload bits join per byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
  }
  const char32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  i = j;
  return cp;
}

}  // namespace

std::string Utf8ToUtf16Le(std::string_view utf8) {
  std::string out;
  // Two bytes out per byte in is the upper bound, reached by ASCII, so the string need not grow.
  out.reserve(utf8.size() * 2);
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextUtf8(utf8, i);
    if (cp < 0x10000) {
      PutUtf16Unit(out, static_cast<std::uint16_t>(cp));
    } else {
      // U+1F600 leaves v = 0xF600, which splits into the units D83D and DE00.
      const char32_t v = cp - 0x10000;
      PutUtf16Unit(out, static_cast<std::uint16_t>(0xD800 | (v >> 10)));
      PutUtf16Unit(out, static_cast<std::uint16_t>(0xDC00 | (v & 0x3FF)));
    }
  }
  return out;
}

std::string Utf16LeToUtf8(std::string_view utf16le) {
  std::string out;
  out.reserve(utf16le.size());
  const std::size_t units = utf16le.size() / 2;
  auto unitAt = [&](std::size_t k) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(utf16le[2 * k]) |
                                      (static_cast<unsigned char>(utf16le[2 * k + 1]) << 8));
  };
  for (std::size_t k = 0; k < units; ++k) {
    const std::uint16_t u = unitAt(k);
    // A high surrogate joins the next unit only if that is a low one. Otherwise it alone is
    // replaced, and the next unit gets its own turn.
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
      const std::uint16_t low = unitAt(k + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        PutUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
        ++k;
        continue;
      }
    }
    PutUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u);
  }
  if (utf16le.size() % 2 != 0) PutUtf8(out, kReplacement);
  return out;
}

}  // namespace engine::text
