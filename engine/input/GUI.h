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
  enum class Kind { Box, Style, Label };
  Kind kind = Kind::Box;
  Rect rect;
  std::string content;    // a box's text
  std::string styleName;  // the style drawn (Kind::Style)
  int fontSize = 0;       // a label's style
  Color textColor;
  Color color;
  Color backgroundColor;
  bool isHover = false, isActive = false, on = false, hasKeyboardFocus = false;
};

// How a GUI element is drawn; margins are the space kept free around it.
struct GUIStyle {
  std::string name;
  RectOffset margin;
  int fontSize = 0;  // 0: the default font size
  Color textColor = Color(1, 1, 1, 1);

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
  static void Label(const Rect& position, const std::string& text, const GUIStyle& style);

  // What was drawn since the frame's last drawing pass began (that pass included).
  static const std::vector<GUIDraw>& draws();
  static void ClearDraws();
};

}  // namespace engine
