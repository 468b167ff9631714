#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

class UI_TalentBookItem;

// The talent wash screen.
class UI_TalentWash : public engine::Component {
 public:
  inline static UI_TalentWash* me = nullptr;
  // True while it is open.
  bool b_Opening = false;
  // An absent screen reads as closed.
  static bool Opening() { return me && me->b_Opening; }
  // The talent the player chose to wash (its name term) and the wash itself.
  std::string selectTalentName;
  std::function<void()> washAction;

  // Asks, with the gold it costs, before washing the chosen talent.
  void BtnDown();

  // Where the book bag sits while the editor uses it.
  engine::Ref<engine::GameObject> bagPoint;
  // The book picked in the editor, kept for the slot change.
  engine::Ref<UI_TalentBookItem> pickedBook;
  std::string pickedDes;
  // Opens the editor over the selected slot with the book bag in it.
  void CallWashPannel();
  void SelectOneTalentBook(UI_TalentBookItem* book, const std::string& des);

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
