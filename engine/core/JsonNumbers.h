#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

// Numbers read from JSON of outside origin without an out-of-range conversion:
// a value that does not fit is nullopt, never wrapped, narrowed or infinite.
// J is nlohmann::json or nlohmann::ordered_json.
namespace engine::json_number {

// A JSON integer (not a float) within the 64-bit signed range.
template <class J>
std::optional<std::int64_t> Int64(const J& j) {
  if (!j.is_number_integer()) return std::nullopt;
  if (j.is_number_unsigned()) {
    auto u = j.template get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  return j.template get<std::int64_t>();
}

// A JSON integer (not a float) within the int range.
template <class J>
std::optional<int> Int(const J& j) {
  auto v = Int64(j);
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*v);
}

// Any JSON number whose value is finite and within the float range.
template <class J>
std::optional<float> Float(const J& j) {
  if (!j.is_number()) return std::nullopt;
  const double d = j.template get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

}  // namespace engine::json_number
