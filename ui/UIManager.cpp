#include "ui/UIManager.h"

#include "engine/core/ProcessState.h"

UIManager* UIManager::uiManager = nullptr;

namespace {
const bool kRegistered = engine::ProcessState::Register([] { UIManager::uiManager = nullptr; });
}

void UIManager::Awake() { uiManager = this; }

void UIManager::OnDestroy() {
  if (uiManager == this) uiManager = nullptr;
}

// Without a prompt template there is nothing to show.
void UIManager::CallPrompt(const std::string&, int) {}

std::string UIManager::QualityColorString(int _quality) {
  switch (_quality) {
    case 0: return "9DB3C9";
    case 1: return "5AED7F";
    case 2: return "5AB4ED";
    case 3: return "D29BF5";
    case 4: return "FAA04B";
    default: return "FFFDF0";
  }
}
