#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

// The line-up screen of the modes outside the normal map (the Season line-up): open
// while the player chooses its heroes; its confirm button runs the caller's action.
class UI_TeamSetting : public engine::Component {
 public:
  engine::Ref<engine::GameObject> grid;
  engine::Ref<engine::Button> btn_go;
  // The screen is showing; the hero picker serves the line-up meanwhile.
  bool b_iAmOpen = false;
  // The team type being edited; none while closed.
  std::optional<std::string> teamType;

  // Opens the screen on top for a team type.
  void ShowTeam(const std::string& type);
  // Shows the confirm button with the given action as its only one.
  void ShowButtonAndInputAction(std::function<void()> action);
  // Closes the screen.
  void BtnCloseSet();
};
