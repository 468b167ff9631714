#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

class UI_Description;

// One recommended book: icon, quality frame, lock while not owned, and its
// level-1 description.
class UI_RecomendChild : public engine::Component {
 public:
  static constexpr const char* kRowBuilder = "growth.recomendchild";
  UI_RecomendChild() { receivesFrameCallbacks_ = false; }
  engine::Ref<engine::Image> im_talentIcon, im_talentQuality;
  engine::Ref<engine::GameObject> obj_lock;
  engine::Ref<UI_Description> btn_callTalentDes;
  engine::Ref<engine::TextBase> tx_des;

  void SetMe(int _talentLine);
};
