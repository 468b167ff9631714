#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectOffset.h"

namespace engine {

// One draw call of the immediate-mode GUI, recorded with the tints in force so
// tests can read what a panel drew.
struct GUIDraw {
  enum class Kind { Box, Style };
  Kind kind = Kind::Box;
  Rect rect;
  std::string content;    // a box's text
  std::string styleName;  // the style drawn (Kind::Style)
  Color color;
  Color backgroundColor;
  bool isHover = false, isActive = false, on = false, hasKeyboardFocus = false;
};

// How a GUI element is drawn; margins are the space kept free around it.
struct GUIStyle {
  std::string name;
  RectOffset margin;

  GUIStyle() = default;
  explicit GUIStyle(std::string styleName) : name(std::move(styleName)) {}
  void Draw(const Rect& position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus) const;
};

// The immediate-mode GUI's tints and draws. Headless: draws are only recorded.
struct GUI {
  // Tint of everything drawn, and of backgrounds on top of it; white by default.
  static Color color;
  static Color backgroundColor;
  static void Box(const Rect& position, const std::string& content);

  static const std::vector<GUIDraw>& draws();
  static void ClearDraws();
};

}  // namespace engine
