#pragma once
#include <optional>
#include <string>

#include "data/SkillTriggerDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// One transfer point ("At1" to "Bt3") of the hero shown on the transfer page.
class UI_TansferPoint : public engine::Component {
 public:
  UI_TansferPoint() { receivesFrameCallbacks_ = false; }
  std::string myType;
  int selectChKey = -1;
  // The hero's current point; none without a transfer.
  std::optional<std::string> chTyep;
  // The point's transfer trigger row.
  std::optional<SkillTriggerDataClass> data;
  // The point offers its activation button.
  bool b_showBtn = false;
  engine::Ref<engine::Image> im_icon, im_node;
  // The marker of an activatable point, found under the point's parent.
  engine::Ref<engine::GameObject> canAcMe;

  // Shows the point of trigger row `line` (hidden for 0 or less) as point `type`.
  void SetMe(int line, const std::string& type);
  void SetMeLight();
  void SetMeGray();
  // The point lies on the branch the hero did not take.
  bool NotHaveMyLine() const;
  // Offers the point, with its marker, when it is the hero's next one.
  void CheckOpenAddImage();

 protected:
  void Start() override;
};
