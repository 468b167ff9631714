#pragma once
// Plain reference readers of number texts, written apart from the game's own
// so the fuzz targets can tell an accepted text from a well-formed one.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

inline std::string_view TrimBlanks(std::string_view t) {
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  return t;
}

// At most one sign, then decimal digits only; nullopt when malformed or out of range.
template <class T>
std::optional<T> ReferenceWhole(std::string_view t) {
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return std::nullopt;
  __int128 v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > (static_cast<__int128>(1) << 64)) return std::nullopt;
  }
  if (negative) v = -v;
  if (v < static_cast<__int128>(std::numeric_limits<T>::min()) ||
      v > static_cast<__int128>(std::numeric_limits<T>::max()))
    return std::nullopt;
  return static_cast<T>(v);
}

// A decimal number: optional sign, digits with an optional "." part, optional
// exponent. No words (inf, nan), no hexadecimal.
inline bool WellFormedDecimal(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exp = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++exp;
    if (exp == 0) return false;
  }
  return i == t.size();
}

// The exact value of a JSON whole number (its own ==, across signed and
// unsigned, compares wrapped values).
template <class J>
std::optional<__int128> WholeValue(const J& j) {
  if (j.is_number_unsigned()) return static_cast<__int128>(j.template get<std::uint64_t>());
  if (j.is_number_integer()) return static_cast<__int128>(j.template get<std::int64_t>());
  return std::nullopt;
}

inline float ReferenceFloat(std::string_view t) { return std::strtof(std::string(t).c_str(), nullptr); }
inline double ReferenceDouble(std::string_view t) { return std::strtod(std::string(t).c_str(), nullptr); }

}  // namespace fuzz
