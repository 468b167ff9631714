#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

// A guide ring on a target (or on the button of a forced button): it goes with the
// target's first click; on a forced button that click also calls the next one.
class UI_ClickTip : public engine::Component {
 public:
  // The scene's own marker: a target whose parent holds one gets no ring.
  static constexpr const char* kSceneMarker = "M_TipsImage";

  bool b_forci = false;
  int _forciNum = 0;
  engine::Ref<engine::GameObject> tipsImage;
  engine::Ref<engine::Button> btn_check;

  void PointerSet();
  // Still waiting for its click.
  bool waiting() const { return listener_ >= 0; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int listener_ = -1;
};
