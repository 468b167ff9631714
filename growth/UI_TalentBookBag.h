#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"

class ScrollManager;

// The book bag: shows or hides every book cell of its grid, one per frame, under
// the waiting mask; inside the slot editor it opens on its default page.
class UI_TalentBookBag : public engine::Component {
 public:
  inline static UI_TalentBookBag* me = nullptr;
  UI_TalentBookBag() { me = this; }
  engine::Ref<engine::GameObject> grid, mark_impty;
  engine::Ref<engine::Button> btn_pageTuiJian, btn_pageQulaityDown;
  engine::Ref<ScrollManager> scrollManager;
  // "inWash" while the slot editor uses the bag.
  std::string status;
  engine::RoutineHandle co_bookInMy;
  // Resizes of the scroll area the last show or hide made.
  int resizes = 0;

  void OpenMeAndActiveAllBooks();
  void CloseMeAndActiveAllBooks();
  void ShowTuiJianPageBtn();
  void HideTuiJianPageBtn();
  // The recommended page when the player owns a book for the selected hero, else the quality page.
  void ClickMoRenPage();
  void ShowEmptyMark();
  void HideEmptyMark();

 protected:
  void Start() override { HideTuiJianPageBtn(); }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine SetOpenMeAndActiveAllBooksIE(bool open);
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
