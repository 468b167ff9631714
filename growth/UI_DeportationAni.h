#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// A full-screen animation that covers a server request or a reward and blocks
// input while it plays: a head with a name, talent books, or a box opening.
class UI_DeportationAni : public engine::Component {
 public:
  inline static UI_DeportationAni* me = nullptr;
  // An animation is playing: set by every show, cleared by HideMe and AniOFF.
  inline static bool aniGoing = false;

  engine::Ref<engine::GameObject> roleChat, type0, type1, type_openBox;
  // Book holders of the books form, each with child images "icon" and "bg_quality".
  std::vector<engine::Ref<engine::Transform>> books;
  engine::Ref<engine::Image> im_roleHead, im_otherHead, im_randomBoxON, im_randomBoxOFF;
  engine::Ref<engine::TextBase> tx_name, tx_openBoxCount, tx_chatDes;
  // The form shown last: the ShowMe type, 3 for books, 4 for a box opening.
  int _getTypeID = 0;
  engine::Ref<engine::Animator> animator;

  // Types 0 and 4 show a hero head with its speech bubble, others an item head.
  void ShowMe(int _typeID, const engine::Sprite& head, const std::string& name);
  // One holder per book, by position; holders without a book shrink to nothing.
  void ShowMeWash(const std::vector<engine::Sprite>& heads, const std::vector<engine::Sprite>& qualitys);
  void ShowOpenTalentBox(int _qulity, int _openCount);
  void HideMe();
  // The box-opening animation's end.
  void AniOFF() { aniGoing = false; }
  void CallAudioChildID(int n);
  // The hero idle of types 0 and 4 is running.
  bool IdleRunning() const { return idle_.running(); }

 protected:
  void Awake() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  void CommonShow(int type);
  void StopIdle();
  engine::Routine HeroIdle();
  engine::RoutineHandle idle_;
  inline static const bool registered_ = engine::ProcessState::Register([] {
    me = nullptr;
    aniGoing = false;
  });
};
