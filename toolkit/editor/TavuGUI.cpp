#include "toolkit/editor/TavuGUI.h"

#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/ProcessState.h"
#include "engine/input/GUI.h"

namespace TavuEngine {

namespace {

std::vector<engine::Color>& originColors() {
  static std::vector<engine::Color> colors;
  return colors;
}

const bool kRegistered = engine::ProcessState::Register([] { originColors().clear(); });

}  // namespace

void TavuGUI::BeginGUIColor(const engine::Color& color) {
  originColors().push_back(engine::GUI::color);
  engine::GUI::color = color;
}

void TavuGUI::EndGUIColor() {
  auto& colors = originColors();
  if (colors.empty()) throw engine::InvalidOperationException("Stack empty.");
  engine::GUI::color = colors.back();
  colors.pop_back();
}

void TavuGUI::DrawBoxWithColor(const engine::Rect& rect, const engine::Color& color) {
  engine::GUI::backgroundColor = color;
  engine::GUI::Box(rect, "");
  engine::GUI::backgroundColor = engine::Color(1, 1, 1, 1);
}

}  // namespace TavuEngine
