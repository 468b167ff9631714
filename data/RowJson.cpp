#include "data/RowJson.h"

#include <cmath>
#include <limits>

#include "engine/core/JsonNumbers.h"

namespace TavuEngine::detail {

bool ReadInt(const nlohmann::json& j, std::int32_t& out) {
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
  if (j.is_null()) {
    out.clear();
    return true;
  }
  return ReadText(j, out);
}

void LogWrongKind(std::string_view table, int row, const char* field, const char* expected,
                  const nlohmann::json& got) {
  engine::Debug::LogError("table " + std::string(table) + " row " + std::to_string(row) + " field " + field +
                          ": expected " + expected + ", got " + got.type_name() + " " + got.dump() +
                          "; using the default");
}

void LogUnknownField(std::string_view table, const std::string& field) {
  engine::Debug::LogWarning("table " + std::string(table) + ": unknown field " + field);
}

void LogNotAnObject(std::string_view table, int row) {
  engine::Debug::LogError("table " + std::string(table) + " row " + std::to_string(row) +
                          ": not an object; using a default row");
}

}  // namespace TavuEngine::detail
