/*
 * Turns the text of table cells into numbers and lists. Split cuts the text, ParseNumber converts
 * one piece, and the list readers combine the two. The lenient readers drop empty pieces and turn
 * a bad piece into 0, while the strict ones go through Strict and give up at the first bad piece.
 * A failed parse travels as a null optional until IntOr0 or FloatOr0 replaces it.
 */
#include "data/ListText.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace ListText {
namespace {

std::string_view Trim(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\r' || t.front() == '\n'))
    t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n'))
    t.remove_suffix(1);
  return t;
}

template <class T>
std::optional<std::vector<T>> Strict(std::string_view text, char separator,
                                      std::optional<T> (*parse)(std::string_view)) {
  std::vector<T> out;
  // Split turns an empty text into one empty piece, which would fail to parse, so this case
  // returns first.
  if (text.empty()) return out;
  auto pieces = Split(text, separator);
  // One trailing empty piece is forgiven: "1|2|" gives 1 and 2, but "1||" still holds an empty
  // piece and fails.
  if (pieces.size() > 1 && pieces.back().empty()) pieces.pop_back();
  for (const std::string& p : pieces) {
    auto v = parse(p);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, at - start));
    // After a final separator start equals the text length, where substr still yields an empty
    // piece.
    start = at + 1;
  }
}

namespace {
// A whole decimal text (blanks around it and a leading "+" allowed).
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  text = Trim(text);
  // from_chars takes a minus but no plus, so the plus is stripped by hand; without the sign check
  // below, "+-5" would read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;  // one sign only
  }
  if (text.empty()) return std::nullopt;
  T v = 0;
  std::from_chars_result r;
  if constexpr (std::is_floating_point_v<T>)
    r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  else
    r = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so "12a", or "1.5" read as int, is
  // caught by the end check; overflow shows in ec.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  // from_chars also reads "inf" and "nan" as floats; they are refused here.
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(v)) return std::nullopt;
  return v;
}
}  // namespace

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

int IntOr0(std::string_view text) { return ParseInt(text).value_or(0); }
float FloatOr0(std::string_view text) { return ParseFloat(text).value_or(0.0f); }

std::vector<int> IntList(std::string_view text, char separator) {
  std::vector<int> out;
  if (text.empty()) return out;
  for (const std::string& p : Split(text, separator))
    if (!p.empty()) out.push_back(IntOr0(p));
  return out;
}

std::vector<float> FloatList(std::string_view text, char separator) {
  std::vector<float> out;
  if (text.empty()) return out;
  for (const std::string& p : Split(text, separator))
    if (!p.empty()) out.push_back(FloatOr0(p));
  return out;
}

std::optional<std::vector<int>> StrictIntList(std::string_view text, char separator) {
  return Strict<int>(text, separator, &ParseInt);
}

std::optional<std::vector<float>> StrictFloatList(std::string_view text, char separator) {
  return Strict<float>(text, separator, &ParseFloat);
}

bool IsNone(std::string_view text) { return text.empty() || text == "0"; }

}  // namespace ListText
