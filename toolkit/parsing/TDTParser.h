#pragma once
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"

namespace TavuEngine {

// Reads vector, rectangle and colour cells of the table text. The decimal
// numbers (those with a ".") are picked out of the text in order, whatever
// decorates them, so "(1.5, 2.0)", "1.5 2.0" and "x:1.5 y:2.0" read alike.
// Try forms write the value, or the kind's failure value, in every case; plain
// forms return the same and log a warning when the cell does not fit.
class TDTParser {
 public:
  TDTParser() = delete;

  static bool TryParseVector2(std::string_view value, engine::Vector2& result);
  static engine::Vector2 ParseVector2(std::string_view value);
  static bool TryParseVector3(std::string_view value, engine::Vector3& result);
  static engine::Vector3 ParseVector3(std::string_view value);
  static bool TryParseVector4(std::string_view value, engine::Vector4& result);
  static engine::Vector4 ParseVector4(std::string_view value);
  static bool TryParseRect(std::string_view value, engine::Rect& result);
  static engine::Rect ParseRect(std::string_view value);
  // Colour numbers carry no sign: a "-" before one is skipped like any decoration.
  static bool TryParseColor(std::string_view value, engine::Color& result);
  static engine::Color ParseColor(std::string_view value);
};

}  // namespace TavuEngine
