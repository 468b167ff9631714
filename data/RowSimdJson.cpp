/*
 * Converts single simdjson values into the field types of table rows and returns false for any
 * form it does not take. Each scalar reader checks the element's type before value_unsafe, which
 * does no check of its own. Colours and vectors share one member reader that fills the whole value
 * or leaves it as it was. A false result travels up through ReadField to ReadRows, which drops the
 * rows read so far so that the caller can start again with the other parser.
 */
#include "data/RowSimdJson.h"

#include <cmath>
#include <limits>

namespace TavuEngine::simd {

namespace {

using Type = simdjson::dom::element_type;
// Held as 64-bit so that the parsed number is compared before it is narrowed.
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

// simdjson keeps a non-negative integer as INT64 unless it needs UINT64, where
// nlohmann keeps every non-negative one unsigned; the values are the same.
// The float conversions follow nlohmann's: integers straight to float in
// vector members, through double in float fields.

// A member of a vector or colour (ReadFloatValue).
bool ReadFloatValue(Element j, float& out) {
  switch (j.type()) {
    case Type::INT64: out = static_cast<float>(j.get_int64().value_unsafe()); return true;
    case Type::UINT64: out = static_cast<float>(j.get_uint64().value_unsafe()); return true;
    case Type::DOUBLE: out = static_cast<float>(j.get_double().value_unsafe()); return true;
    case Type::STRING: {
      const std::string_view text = j.get_string().value_unsafe();
      if (text == "NaN")
        out = std::numeric_limits<float>::quiet_NaN();
      else if (text == "Infinity")
        out = std::numeric_limits<float>::infinity();
      else if (text == "-Infinity")
        out = -std::numeric_limits<float>::infinity();
      else
        return false;
      return true;
    }
    default: return false;
  }
}

// ReadFloatMembers: every named member present and readable, others ignored.
// A repeated member is left to nlohmann, which keeps the last one.
template <std::size_t N>
bool ReadFloatMembers(Element j, const std::array<std::pair<char, float*>, N>& members) {
  simdjson::dom::object object;
  // get returns an error code, so a non-zero result means that j is not an object.
  if (j.get_object().get(object)) return false;
  // Values wait here until every member has been seen, so a failure halfway, such as x and y
  // without z, leaves the target unchanged.
  float read[N] = {};
  bool seen[N] = {};
  for (auto member : object) {
    const std::string_view key = member.key;
    if (key.size() != 1) continue;
    for (std::size_t i = 0; i < N; ++i) {
      if (key[0] != members[i].first) continue;
      if (seen[i] || !ReadFloatValue(member.value, read[i])) return false;
      seen[i] = true;
    }
  }
  for (std::size_t i = 0; i < N; ++i)
    if (!seen[i]) return false;
  for (std::size_t i = 0; i < N; ++i) *members[i].second = read[i];
  return true;
}

}  // namespace

bool ReadInt(Element j, std::int32_t& out) {
  switch (j.type()) {
    case Type::INT64: {
      const std::int64_t v = j.get_int64().value_unsafe();
      if (v < kIntMin || v > kIntMax) return false;
      out = static_cast<std::int32_t>(v);
      return true;
    }
    case Type::DOUBLE: {
      const double d = j.get_double().value_unsafe();
      // trunc lets 3.0 through as 3 and refuses 3.5; the limits come before the cast because
      // casting an out-of-range double to int is undefined.
      if (std::trunc(d) != d || d < static_cast<double>(kIntMin) || d > static_cast<double>(kIntMax)) return false;
      out = static_cast<std::int32_t>(d);
      return true;
    }
    default: return false;  // UINT64 is past the int range
  }
}

bool ReadFloat(Element j, float& out) {
  double d = 0;
  switch (j.type()) {
    case Type::INT64: d = static_cast<double>(j.get_int64().value_unsafe()); break;
    case Type::UINT64: d = static_cast<double>(j.get_uint64().value_unsafe()); break;
    case Type::DOUBLE: d = j.get_double().value_unsafe(); break;
    default: return false;
  }
  // A double such as 1e39 is finite but too large for float, so it is refused before the cast.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

bool ReadBool(Element j, bool& out) {
  switch (j.type()) {
    case Type::BOOL: out = j.get_bool().value_unsafe(); return true;
    case Type::INT64: {
      const std::int64_t v = j.get_int64().value_unsafe();
      // The integers 1 and 0 count as true and false; 2 is refused rather than taken as true.
      if (v != 0 && v != 1) return false;
      out = v == 1;
      return true;
    }
    default: return false;
  }
}

bool ReadText(Element j, std::string& out) {
  if (j.type() != Type::STRING) return false;
  out = std::string_view(j.get_string().value_unsafe());
  return true;
}

bool ReadName(Element j, std::string& out) {
  // Null stands for no name here, whereas ReadText refuses it.
  if (j.type() == Type::NULL_VALUE) {
    out.clear();
    return true;
  }
  return ReadText(j, out);
}

bool ReadColor(Element j, engine::Color& out) {
  return ReadFloatMembers<4>(j, {{{'r', &out.r}, {'g', &out.g}, {'b', &out.b}, {'a', &out.a}}});
}
bool ReadVector(Element j, engine::Vector2& out) { return ReadFloatMembers<2>(j, {{{'x', &out.x}, {'y', &out.y}}}); }
bool ReadVector(Element j, engine::Vector3& out) {
  return ReadFloatMembers<3>(j, {{{'x', &out.x}, {'y', &out.y}, {'z', &out.z}}});
}
bool ReadVector(Element j, engine::Vector4& out) {
  return ReadFloatMembers<4>(j, {{{'x', &out.x}, {'y', &out.y}, {'z', &out.z}, {'w', &out.w}}});
}

}  // namespace TavuEngine::simd
