/*
 * Holds what a tab strip needs to show its selection: the parts to reset, the two colours, the
 * optional fonts and the light. Callers pass the chosen button's object to BtnSwitchChange.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

// A tab strip: colours, fonts and a light mark the selected tab.
class UI_Toggles : public engine::Component {
 public:
  static constexpr const char* kFontBundle = "com/language";

  // Moved from button to button as the selection changes; localV2 is its position inside the
  // button.
  engine::Ref<engine::GameObject> btnSwitchLight;
  engine::Vector2 localV2;
  std::vector<engine::Ref<engine::RichText>> toggleTexts;
  std::vector<engine::Ref<engine::Text>> togglePlainTexts;
  std::vector<engine::Ref<engine::Image>> toggleImages;
  engine::Color baseColor = engine::Color32(48, 65, 88, 255);
  engine::Color toColor = engine::Color::white();
  engine::Ref<engine::Transform> grid;
  // Has an effect only when both font names below are filled in.
  bool b_changeTMFONT = false;
  std::string toggle_NoSelectTM, toggle_selectTM;

  void BtnSwitchChange(engine::GameObject* btn);

 private:
  engine::Vector2 gridResetV2{2500, 0};
};
