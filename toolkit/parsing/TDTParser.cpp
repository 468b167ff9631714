#include "toolkit/parsing/TDTParser.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace TavuEngine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The texts of the numbers in the cell: [-]digits "." digits*. One pass; a digit
// run that has no "." after it cannot start a number anywhere inside it, so the
// scan goes on after the run instead of retrying every digit.
std::vector<std::string_view> FindNumbers(std::string_view text, bool allowSign) {
  std::vector<std::string_view> found;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    std::size_t at = i;
    if (allowSign && text[at] == '-') ++at;
    std::size_t digitsEnd = at;
    while (digitsEnd < n && IsDigit(text[digitsEnd])) ++digitsEnd;
    if (digitsEnd == at) {
      ++i;
      continue;
    }
    if (digitsEnd < n && text[digitsEnd] == '.') {
      std::size_t end = digitsEnd + 1;
      while (end < n && IsDigit(text[end])) ++end;
      found.push_back(text.substr(i, end - i));
      i = end;
    } else {
      i = digitsEnd;
    }
  }
  return found;
}

// Locale-free and rounded once, straight to float. A value beyond the float
// range is refused; one too small for it is 0.
std::optional<float> ToFloat(std::string_view number) {
  float v = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v, std::chars_format::fixed);
  if (ec == std::errc() && end == number.data() + number.size()) return v;
  if (ec != std::errc::result_out_of_range) return std::nullopt;
  const bool negative = number.front() == '-';
  for (char c : number) {
    if (c == '.') break;
    if (c >= '1' && c <= '9') return std::nullopt;  // whole part of 1 or more: too large
  }
  return negative ? -0.0f : 0.0f;
}

// Between minCount and maxCount numbers into out (missing ones 0); how many
// were found, or 0 when the cell does not fit.
std::size_t ReadNumbers(std::string_view text, bool allowSign, std::size_t minCount, std::size_t maxCount,
                        float (&out)[4]) {
  const auto numbers = FindNumbers(text, allowSign);
  if (numbers.size() < minCount || numbers.size() > maxCount) return 0;
  float values[4] = {0, 0, 0, 0};
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    auto v = ToFloat(numbers[k]);
    if (!v) return 0;
    values[k] = *v;
  }
  for (std::size_t k = 0; k < 4; ++k) out[k] = values[k];
  return numbers.size();
}

void WarnFailed(std::string_view value) {
  engine::Debug::LogWarning("Parsing " + std::string(value) + " failed. Returned value is not valid.");
}

template <class T, class TryParse>
T ParseOrWarn(std::string_view value, TryParse tryParse) {
  T result;
  if (!tryParse(value, result)) WarnFailed(value);
  return result;
}

}  // namespace

bool TDTParser::TryParseVector2(std::string_view value, engine::Vector2& result) {
  float v[4];
  const bool ok = ReadNumbers(value, true, 1, 2, v);
  result = ok ? engine::Vector2(v[0], v[1]) : engine::Vector2(0, 0);
  return ok;
}

bool TDTParser::TryParseVector3(std::string_view value, engine::Vector3& result) {
  float v[4];
  const bool ok = ReadNumbers(value, true, 1, 3, v);
  result = ok ? engine::Vector3(v[0], v[1], v[2]) : engine::Vector3(0, 0, 0);
  return ok;
}

bool TDTParser::TryParseVector4(std::string_view value, engine::Vector4& result) {
  float v[4];
  const bool ok = ReadNumbers(value, true, 1, 4, v);
  result = ok ? engine::Vector4(v[0], v[1], v[2], v[3]) : engine::Vector4(0, 0, 0, 0);
  return ok;
}

bool TDTParser::TryParseRect(std::string_view value, engine::Rect& result) {
  float v[4];
  const bool ok = ReadNumbers(value, true, 1, 4, v);
  result = ok ? engine::Rect(v[0], v[1], v[2], v[3]) : engine::Rect(0, 0, 0, 0);
  return ok;
}

bool TDTParser::TryParseColor(std::string_view value, engine::Color& result) {
  float v[4];
  const std::size_t count = ReadNumbers(value, false, 3, 4, v);
  result = count ? engine::Color(v[0], v[1], v[2], count == 3 ? 1.0f : v[3]) : engine::Color(1, 1, 1, 1);
  return count != 0;
}

engine::Vector2 TDTParser::ParseVector2(std::string_view value) {
  return ParseOrWarn<engine::Vector2>(value, &TDTParser::TryParseVector2);
}
engine::Vector3 TDTParser::ParseVector3(std::string_view value) {
  return ParseOrWarn<engine::Vector3>(value, &TDTParser::TryParseVector3);
}
engine::Vector4 TDTParser::ParseVector4(std::string_view value) {
  return ParseOrWarn<engine::Vector4>(value, &TDTParser::TryParseVector4);
}
engine::Rect TDTParser::ParseRect(std::string_view value) {
  return ParseOrWarn<engine::Rect>(value, &TDTParser::TryParseRect);
}
engine::Color TDTParser::ParseColor(std::string_view value) {
  return ParseOrWarn<engine::Color>(value, &TDTParser::TryParseColor);
}

}  // namespace TavuEngine
