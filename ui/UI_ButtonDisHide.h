#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "ui/UIManager.h"

// Opens or closes a set of panels in place; either closes the description tooltip.
class UI_ButtonDisHide : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> pannels;

  void DisPlayPannel() { Each(true); }
  void HidePannel() { Each(false); }

 private:
  void Each(bool open) {
    UIManager* hub = UIManager::uiManager;
    if (!hub) return;
    for (const auto& p : pannels) {
      if (!p) continue;
      if (open) hub->SetChildOpenPannel(p->gameObject());
      else hub->SetChildClosePannel(p->gameObject());
    }
    hub->CloseDescription();
  }
};
