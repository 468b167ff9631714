/*
 * Turns each box, label and style draw into a GUIDraw stamped with the tints of that moment and
 * appends it to one process-wide list, which is read back through GUI::draws(). Nothing is
 * rendered. Changing a tint later leaves recorded draws as they were, and the list grows until
 * ClearDraws or a process state reset empties it.
 */
#include "engine/input/GUI.h"

#include "engine/core/ProcessState.h"

namespace engine {

Color GUI::color{1, 1, 1, 1};
Color GUI::backgroundColor{1, 1, 1, 1};

namespace {

// A function-local static is built on first use, so a draw made during another file's static
// initialisation still finds a list.
std::vector<GUIDraw>& Record() {
  static std::vector<GUIDraw> draws;
  return draws;
}

GUIDraw Tinted(GUIDraw::Kind kind, const Rect& rect) {
  GUIDraw d;
  d.kind = kind;
  d.rect = rect;
  d.color = GUI::color;
  d.backgroundColor = GUI::backgroundColor;
  return d;
}

const bool kRegistered = ProcessState::Register([] {
  GUI::color = Color(1, 1, 1, 1);
  GUI::backgroundColor = Color(1, 1, 1, 1);
  Record().clear();
});

}  // namespace

void GUIStyle::Draw(const Rect& position, bool isHover, bool isActive, bool isOn, bool hasKeyboardFocus) const {
  GUIDraw d = Tinted(GUIDraw::Kind::Style, position);
  d.styleName = name;
  d.isHover = isHover;
  d.isActive = isActive;
  d.on = isOn;
  d.hasKeyboardFocus = hasKeyboardFocus;
  Record().push_back(std::move(d));
}

void GUI::Box(const Rect& position, const std::string& content) {
  GUIDraw d = Tinted(GUIDraw::Kind::Box, position);
  d.content = content;
  Record().push_back(std::move(d));
}

void GUI::Label(const Rect& position, const std::string& text, const GUIStyle& style) {
  GUIDraw d = Tinted(GUIDraw::Kind::Label, position);
  d.content = text;
  d.styleName = style.name;
  d.fontSize = style.fontSize;
  d.textColor = style.textColor;
  Record().push_back(std::move(d));
}

const std::vector<GUIDraw>& GUI::draws() { return Record(); }
void GUI::ClearDraws() { Record().clear(); }

}  // namespace engine
