#pragma once
#include <string>

#include "engine/core/Component.h"

// The UI hub: panels, prompts, formatting. One live instance, `uiManager`.
class UIManager : public engine::Component {
 public:
  static UIManager* uiManager;

  // Toast with the text content; aniID 1 is the stacked item-gain prompt.
  void CallPrompt(const std::string& content, int aniID);

  // Six upper-case hex digits of an item quality's colour, without '#'.
  static std::string QualityColorString(int _quality);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
