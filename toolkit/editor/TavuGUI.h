#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace TavuEngine {

// Tinting aids for editor panels drawn through the immediate-mode GUI.
class TavuGUI {
 public:
  TavuGUI() = delete;

  // Saves the GUI colour and tints what follows; EndGUIColor restores it.
  static void BeginGUIColor(const engine::Color& color);
  // Without a Begin: InvalidOperationException, the GUI colour unchanged.
  static void EndGUIColor();
  // A default box over rect in the colour; the background is white afterwards,
  // whatever it was before.
  static void DrawBoxWithColor(const engine::Rect& rect, const engine::Color& color);
};

}  // namespace TavuEngine
