#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// A scroll arrow that greys out at its end of the scroll range, or when all is visible.
class ScrollLeftRightButton : public engine::Component {
 public:
  bool b_iAmLeft = false;

  void LinkToScrollBarSetMeStatus(engine::Scrollbar* scrollbar);
  bool isGray() const { return b_iamGray; }

 protected:
  void Start() override { im_sprite = GetComponent<engine::Image>(); }

 private:
  engine::Ref<engine::Image> im_sprite;
  bool b_iamGray = false;
};
