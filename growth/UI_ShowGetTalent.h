#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"

class ui_ShowGetTalentChild;

// The talent reveal pop-up: one to five books obtained, each hidden in a place
// that breaks open, and what each became (a new book, a star-up, a copy, or
// talent EXP at full star). Reached through its static actions only.
class UI_ShowGetTalent : public engine::Component {
 public:
  inline static bool iAmOpen = false;
  inline static bool b_frmPopShowItem = false;
  inline static std::function<void(int)> Action_CallShowMe;
  inline static std::function<void(const std::vector<int>&, bool)> Action_ShowGetOver;
  inline static std::function<void(const std::vector<std::string>&, const std::vector<int>&)> Action_ShowGetTalentBooksPop;
  inline static std::function<void()> Action_BtnOpenAll;
  inline static std::function<void()> Action_BtnCloseSet;
  inline static std::function<void()> Action_ShowCloseButton;
  inline static std::function<void(bool)> Action_CloseBtnActive;
  // true scales the open-all button to nothing.
  inline static std::function<void(bool)> Action_CloseBtnScale;
  inline static std::function<void()> Action_CloseBtnInvoke;

  engine::Ref<engine::Button> btn_close, btn_openAll, btn_bigClose;
  engine::Ref<engine::Camera> camera_box;
  engine::Ref<engine::GameObject> movePanel_Ls, movePanel_Pt;
  std::array<engine::Ref<ui_ShowGetTalentChild>, 5> ui_showChilds_Ls, ui_showChilds_Pt;
  std::array<engine::Ref<ui_ShowGetTalentChild>, 5> ui_showChilds_select;
  std::vector<engine::Ref<engine::GameObject>> destoryList;
  engine::Ref<engine::Animator> myAnimator;
  int _openCount = 0;

  void CallShowMe(int count);
  void ShowGetOver(const std::vector<int>& lines, bool onlyShow);
  void ShowGetTalentBooksPop(const std::vector<std::string>& keys, const std::vector<int>& copies);
  void BtnOpenAll();
  void BtnCloseSet();
  void ShowCloseButton();
  void CloseBtnActive(bool shown);
  void CloseBtnScale(bool toZero);
  void CloseBtnInvoke();
  void CallAudio_In();
  // The places a count of books fills, in order: 1 the middle one, 3 the
  // middle three, any other count from the first on.
  static std::vector<int> PlacesFor(int count);

  // What a gain of that line becomes on the player state now: "item7", "new", "starUp" or "chip".
  static std::string Outcome(int line);
  // Called by the one gain rule as it applies a book, so a reveal of books
  // already applied shows what each became then.
  static void RecordGain(int line, const std::string& outcome);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void CallBookShow(const std::vector<engine::GameObject*>& cells, const std::vector<std::string>& outcomes);
  void AllShown();
  engine::Routine OpenAll();
  inline static std::vector<std::pair<int, std::string>> recordedGains_;
  // Unbinds every action; the shown flags go with the process state.
  static void ClearActions();
  inline static const bool registered_ = engine::ProcessState::Register([] {
    iAmOpen = false;
    b_frmPopShowItem = false;
    ClearActions();
    recordedGains_.clear();
  });
};
