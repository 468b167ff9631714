#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// The card that announces a hero joining the line-up; it pauses the battle and its
// close button works only after a short wait, so a hurried tap does not skip it.
class TipAddNewRole : public engine::Component {
 public:
  static constexpr const char* kBuilder = "lobby.tipaddnewrole";
  static constexpr float kCloseDelay = 2.0f;

  engine::Ref<engine::TextBase> tx_name, tx_des;
  engine::Ref<engine::GameObject> obj_role0, obj_role26;
  engine::Ref<engine::Button> btn_close;

  void ShowMe(int tankLine);
  // The card's object tree for its template.
  static engine::GameObject* Build(engine::Transform* parent);
  // The cards on show now, oldest first.
  static std::vector<TipAddNewRole*> Showing();

 protected:
  void OnDestroy() override;

 private:
  void Close();
  bool showing_ = false;
};
