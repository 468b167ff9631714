#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

// One place of the talent reveal: a box that breaks open on a tap (or by the
// open-all) and shows the book it holds with the mark of what it became.
class ui_ShowGetTalentChild : public engine::Component {
 public:
  engine::Ref<engine::GameObject> saveBook;
  // "item7", "new", "starUp" or "chip".
  std::string type;
  int _qualityID = 0;
  // This place's reveal runs (set by open-all, cleared by the place).
  bool b_showDoint = false;
  // The trigger fired on the book's animator at the end of the reveal; empty for "item7".
  std::string bookTrigger;

  void SetToMe(engine::GameObject* book, const std::string& outcome);
  void OpenMe();
  void ResetButtonEnabled(bool on);
  engine::Button* button() const;

 protected:
  void Start() override;

 private:
  engine::Routine Reveal();
  void ChangeParticelColor();
};
