/*
 * Cuts joined texts into parts and reads single numbers strictly: blanks around a number and a
 * leading plus are accepted, anything left over is refused, and a failed read leaves out
 * unchanged.
 */
#include "state/GrowthText.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace GrowthText {

// Empty parts are kept so that positions hold: "1||3" gives "1", "" and "3", and an empty text
// gives one empty part.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t pos = text.find(sep, start);
    out.push_back(text.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
    if (pos == std::string::npos) break;
    start = pos + 1;
  }
  return out;
}

namespace {
std::string Trimmed(const std::string& text) {
  std::size_t b = text.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  std::size_t e = text.find_last_not_of(" \t\r\n");
  return text.substr(b, e - b + 1);
}
}  // namespace

bool ReadFloat(const std::string& text, double& out) {
  std::string t = Trimmed(text);
  // std::from_chars takes a minus sign but no plus.
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  if (t.empty()) return false;
  double v = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // "inf" and "nan" parse successfully, so they need the isfinite check.
  if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool ReadInt(const std::string& text, int& out) {
  std::string t = Trimmed(text);
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  if (t.empty()) return false;
  int v = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // "12a" stops early and fails here, as does a value beyond int.
  if (ec != std::errc() || ptr != t.data() + t.size()) return false;
  out = v;
  return true;
}

}  // namespace GrowthText
