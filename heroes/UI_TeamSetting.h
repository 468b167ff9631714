#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

class UI_TeamSettingHead;

// The line-up screen of the modes outside the normal map (the Season line-up): open
// while the player chooses its heroes; its confirm button runs the caller's action.
class UI_TeamSetting : public engine::Component {
 public:
  inline static UI_TeamSetting* me = nullptr;
  // The empty slot waiting for the hero picker's choice.
  inline static UI_TeamSettingHead* selectHead = nullptr;
  engine::Ref<engine::GameObject> grid;
  // The remove switch.
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Button> btn_go;
  // The screen is showing; the hero picker serves the line-up meanwhile.
  bool b_iAmOpen = false;
  // The team type being edited; none while closed.
  std::optional<std::string> teamType;

  // Opens the screen on top for a team type.
  void ShowTeam(const std::string& type);
  // Shows the confirm button with the given action as its only one.
  void ShowButtonAndInputAction(std::function<void()> action);
  // Usable slots: the Season line-up grows with the Season progress; others have 12.
  static int _OpenHeadCount(const std::string& type);
  // Shows the remove buttons of the filled slots while the switch is on.
  void ShowHideAllDownBtn();
  // Closes the screen, then uploads the Season line-up when it changed.
  void BtnCloseSet();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] {
    me = nullptr;
    selectHead = nullptr;
  });
};
