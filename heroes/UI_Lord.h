#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

// The lord profile page.
class UI_Lord : public engine::Component {
 public:
  // Takes the player's display name; bound by the profile page when it is created.
  inline static std::function<void(const std::string&)> action_GetSetUserName;

 private:
  inline static const bool registered_ =
      engine::ProcessState::Register([] { action_GetSetUserName = nullptr; });
};
