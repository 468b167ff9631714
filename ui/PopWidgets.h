#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

// A label of a pop-up. It reads as the text it shows, so callers and tests compare it
// with a string; without a bound widget it still keeps what it was given.
struct PopText {
  engine::Ref<engine::TextBase> widget;

  void Bind(engine::TextBase* t) { widget = t; }
  bool bound() const { return static_cast<bool>(widget); }
  void Set(const std::string& s) {
    shown_ = s;
    if (widget) widget->SetText(s);
  }
  const std::string& text() const { return widget ? widget->text() : shown_; }
  operator const std::string&() const { return text(); }  // NOLINT
  void SetColor(const engine::Color& c) {
    color_ = c;
    if (widget) widget->color = c;
  }
  engine::Color color() const { return widget ? widget->color : color_; }
  friend bool operator==(const PopText& a, const std::string& b) { return a.text() == b; }

 private:
  std::string shown_;
  engine::Color color_ = engine::Color::white();
};

// A pop-up button whose click actions the caller wires. A tap on the bound button runs
// `onClick`; Click() does the same from code.
struct PopButton {
  engine::Ref<engine::Button> button;
  engine::UIEvent<> onClick;
  PopText caption;  // the first text among the button's children

  void Bind(engine::Button* b, engine::Component* owner) {
    button = b;
    if (!b) return;
    engine::Ref<engine::Component> keep(owner);
    b->onClick.AddPersistentListener([this, keep] {
      if (keep) onClick.Invoke();
    });
    caption.Bind(b->gameObject()->GetComponentInChildren<engine::TextBase>(true));
  }
  explicit operator bool() const { return static_cast<bool>(button); }
  engine::GameObject* gameObject() const { return button ? button->gameObject() : nullptr; }
  void SetActive(bool v) const {
    if (button) button->gameObject()->SetActive(v);
  }
  bool activeSelf() const { return button && button->gameObject()->activeSelf(); }
  void Click() const { onClick.Invoke(); }
};

// Destroys a grid's icons one per frame, so a long list never goes in a single frame,
// then hides the grid.
inline engine::Routine ClearGridOnePerFrame(engine::Ref<engine::Transform> grid) {
  if (!grid) co_return;
  const int n = grid->childCount();
  for (int i = 0; i < n && grid && grid->childCount() > 0; ++i) {
    engine::Ref<engine::GameObject> first(grid->GetChild(0)->gameObject());
    engine::Object::Destroy(first.get());
    while (first) co_await engine::NextFrame{};
  }
  if (grid && grid->gameObject()->activeSelf()) grid->gameObject()->SetActive(false);
}
