#pragma once
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::local {

// A whole number in its one canonical decimal form: an optional '-', then
// digits without leading zeros ("0", "7", "-12"; never " 7", "+7", "07" or "-0").
inline std::optional<long long> CanonicalInteger(std::string_view t) {
  const std::size_t digits = !t.empty() && t[0] == '-' ? 1 : 0;
  if (t.size() == digits || (t[digits] == '0' && (t.size() > digits + 1 || digits == 1))) return std::nullopt;
  long long v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

// The parts of an entry split at every `sep`.
inline std::vector<std::string> SplitEntry(const std::string& entry, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = entry.find(sep, start);
    parts.push_back(entry.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

}  // namespace platform::local
