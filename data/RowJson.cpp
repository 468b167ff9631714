/*
 * Converts single JSON values to row fields and back for the ReadField and WriteField templates. A
 * reader that meets a wrong kind returns false and leaves its output alone, so ReadRows can keep
 * the default and report through LogWrongKind. Colours and vectors share ReadFloatMembers and
 * WriteFloatMembers, and differ only in the member names they pass.
 */
#include "data/RowJson.h"

#include <cmath>
#include <limits>

#include "engine/core/JsonNumbers.h"

namespace TavuEngine::detail {

bool ReadInt(const nlohmann::json& j, std::int32_t& out) {
  // Read as signed, a number past the signed 64-bit range would wrap into range.
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    // The limit is compared as unsigned, before the narrowing cast, so 2147483648 is refused
    // instead of turning negative.
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    out = static_cast<std::int32_t>(v);
    return true;
  }
  if (j.is_number_integer()) {
    auto wide = engine::json_number::Int64(j);
    if (!wide) return false;
    auto v = *wide;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(v);
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // A float passes only when it is whole and in range: 3.0 reads as 3, 3.5 fails. NaN fails the
    // first test because it never equals itself, and infinity fails the range tests.
    if (std::trunc(d) != d || d < std::numeric_limits<std::int32_t>::min() ||
        d > std::numeric_limits<std::int32_t>::max())
      return false;
    out = static_cast<std::int32_t>(d);
    return true;
  }
  return false;
}

bool ReadFloat(const nlohmann::json& j, float& out) {
  auto v = engine::json_number::Float(j);
  if (!v) return false;
  out = *v;
  return true;
}

bool ReadBool(const nlohmann::json& j, bool& out) {
  if (j.is_boolean()) {
    out = j.get<bool>();
    return true;
  }
  if (j.is_number_integer()) {
    // A number with no signed 64-bit form becomes -1 here, which the next test refuses like any
    // value other than 0 and 1.
    auto v = engine::json_number::Int64(j).value_or(-1);
    if (v != 0 && v != 1) return false;
    out = v == 1;
    return true;
  }
  return false;
}

bool ReadText(const nlohmann::json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

bool ReadName(const nlohmann::json& j, std::string& out) {
  // A null asset name becomes an empty one, which ResolveReferences skips without logging.
  if (j.is_null()) {
    out.clear();
    return true;
  }
  return ReadText(j, out);
}

bool ReadFloatValue(const nlohmann::json& j, float& out) {
  if (j.is_number()) {
    out = j.get<float>();
    return true;
  }
  if (!j.is_string()) return false;
  // JSON numbers cannot express NaN or infinity, so they come as these exact, case-sensitive
  // words, the same ones WriteFloatValue produces.
  const auto& text = j.get_ref<const std::string&>();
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

nlohmann::ordered_json WriteFloatValue(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return v;
}

bool ReadFloatMembers(const nlohmann::json& j, std::initializer_list<FloatMember> members) {
  if (!j.is_object()) return false;
  // Values are staged here first, so a colour with r, g and b but no "a" leaves the target colour
  // untouched.
  float read[4] = {};
  std::size_t n = 0;
  for (const auto& [name, target] : members) {
    auto it = j.find(name);
    // The n >= 4 test runs before read[n] is touched, so a list longer than the buffer fails
    // instead of writing past it. Extra members in the object are ignored.
    if (it == j.end() || n >= 4 || !ReadFloatValue(*it, read[n])) return false;
    ++n;
  }
  n = 0;
  // The second pass follows the same list order, so read[n] lines up with the member it was read
  // for.
  for (const auto& member : members) *member.second = read[n++];
  return true;
}

nlohmann::ordered_json WriteFloatMembers(std::initializer_list<std::pair<const char*, float>> members) {
  // ordered_json keeps insertion order, so members are written in the order the caller lists them.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [name, value] : members) out[name] = WriteFloatValue(value);
  return out;
}

bool ReadColor(const nlohmann::json& j, engine::Color& out) {
  return ReadFloatMembers(j, {{"r", &out.r}, {"g", &out.g}, {"b", &out.b}, {"a", &out.a}});
}
bool ReadVector(const nlohmann::json& j, engine::Vector2& out) {
  return ReadFloatMembers(j, {{"x", &out.x}, {"y", &out.y}});
}
bool ReadVector(const nlohmann::json& j, engine::Vector3& out) {
  return ReadFloatMembers(j, {{"x", &out.x}, {"y", &out.y}, {"z", &out.z}});
}
bool ReadVector(const nlohmann::json& j, engine::Vector4& out) {
  return ReadFloatMembers(j, {{"x", &out.x}, {"y", &out.y}, {"z", &out.z}, {"w", &out.w}});
}
nlohmann::ordered_json WriteColor(const engine::Color& c) {
  return WriteFloatMembers({{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
}
nlohmann::ordered_json WriteVector(const engine::Vector2& v) { return WriteFloatMembers({{"x", v.x}, {"y", v.y}}); }
nlohmann::ordered_json WriteVector(const engine::Vector3& v) {
  return WriteFloatMembers({{"x", v.x}, {"y", v.y}, {"z", v.z}});
}
nlohmann::ordered_json WriteVector(const engine::Vector4& v) {
  return WriteFloatMembers({{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
}

void LogWrongKind(std::string_view table, int row, const char* field, const char* expected,
                  const nlohmann::json& got) {
  engine::Debug::LogError("table " + std::string(table) + " row " + std::to_string(row) + " field " + field +
                          ": expected " + expected + ", got " + got.type_name() + " " + got.dump() +
                          "; using the default");
}

void LogUnknownField(std::string_view table, const std::string& field) {
  // A warning rather than an error, since the row's known fields still load.
  engine::Debug::LogWarning("table " + std::string(table) + ": unknown field " + field);
}

// ReadRows still appends a default row after this call, so later rows keep their index, which
// other code may use as a line number.
void LogNotAnObject(std::string_view table, int row) {
  engine::Debug::LogError("table " + std::string(table) + " row " + std::to_string(row) +
                          ": not an object; using a default row");
}

}  // namespace TavuEngine::detail
