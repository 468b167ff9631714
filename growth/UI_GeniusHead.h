#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

// One genius point of the genius screen.
class UI_GeniusHead : public engine::Component {
 public:
  // The screen's one raise button, shared by its points, and the raise of this point.
  engine::Ref<engine::Button> btn_checkUp;
  std::function<void()> raiseAction;

  // The raise button at this point's position, on top, wired to raise this point.
  void ShowCheckUpBtn() {
    if (!btn_checkUp) return;
    engine::Transform* t = btn_checkUp->transform();
    t->SetParent(transform()->parent(), true);
    t->SetPosition(transform()->position());
    t->SetAsLastSibling();
    btn_checkUp->gameObject()->SetActive(true);
    btn_checkUp->onClick.RemoveAllListeners();
    engine::Ref<UI_GeniusHead> self(this);
    btn_checkUp->onClick.AddListener([self] {
      if (self && self->raiseAction) self->raiseAction();
    });
  }
};
