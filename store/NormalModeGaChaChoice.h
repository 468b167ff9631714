/*
 * Holds the state and entry points of the summon screen that the draw code reaches through the
 * static pointer me or a direct reference. NormalModeGaChaRole reads the chosen item and count
 * when a draw starts, the selected page when points arrive, and the open flag while its throttle
 * timer runs. After an answer it calls back here to refresh the bars and the tavern progress.
 * Awake sets me, while OnDestroy and the process-state reset clear it.
 */
#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// The summon screen: three pages (tavern, pool 1, pool 2), their buy buttons
// and costs, the featured pool, pity and tavern bars, swipes between pages.
class NormalModeGaChaChoice : public engine::Component {
 public:
  static constexpr int _maxCount = 3;
  static constexpr float _pageDuration = 0.2f;
  static constexpr int kStoreLineOf51 = 6;
  static constexpr int FINGER_STATE_NULL = 0, FINGER_STATE_TOUCH = 1, FINGER_STATE_ADD = 2;
  static constexpr int kPageSound = 36;
  static constexpr int kGuideStepAfterFirstDraws = 5;

  inline static NormalModeGaChaChoice* me = nullptr;

  engine::Ref<engine::Transform> pagePannel;
  engine::Ref<engine::GameObject> movePannel;
  engine::Ref<engine::Transform> page_card_type0, page_card_type1, page_card_type2;
  engine::Ref<engine::Button> btn_buy0, btn_buy1_one, btn_buy1_ten, btn_buy2_one, btn_buy2_ten;
  engine::Ref<engine::GameObject> obj_help0, obj_help1, obj_help2;
  engine::Ref<engine::Image> im_upPoolRole_A, im_upPoolRole_B;
  engine::Ref<engine::Button> btn_roleDetailA, btn_roleDetailB;
  engine::Ref<engine::TextBase> tx_upPoolRemainTime, tx_needGold, tx_type1_btnName;
  engine::Ref<engine::Image> im_needItem;
  engine::Ref<engine::Transform> bar;
  engine::Ref<engine::Slider> slider_progress, slider_progress_Out;
  engine::Ref<engine::TextBase> slider_text;
  engine::Ref<engine::Transform> bar_pjLevel;
  engine::Ref<engine::Slider> slider_progress_pjLevel;
  engine::Ref<engine::TextBase> slider_text_pjLevel, tx_pjLevel;
  engine::Ref<engine::Image> im_leftPageBtn, im_rightPageBtn;
  engine::Ref<engine::Animator> animator;
  // Page positions lie 1080 apart, so page n sits at n times -1080.
  float _x_pos_0 = 0, _x_pos_1 = -1080, _x_pos_2 = -2160;

  int _needItem_0 = 50;
  // Cost of the chosen draw. NormalModeGaChaRole copies item and count so it can give them back on
  // failure, and reads a count of 100 with draw type 0 as a ten draw.
  int _selectNeedItem = 0;
  int _selectNeedCount = 0;
  // Page 1 or 2 decides which pool's points an answer changes; page 0 changes neither.
  int _selectPos = 0;
  // While true, NormalModeGaChaRole::Update does not advance its throttle timer, so its draw
  // counters are not cleared during a visit.
  bool b_iAmOpen = false;
  bool b_pageChaging = false;
  bool b_actionOver = false;
  float fingerActionSensitivity = 0;
  float fingerBeginX = 0, fingerBeginY = 0, fingerCurrentX = 0, fingerCurrentY = 0, fingerSegmentX = 0,
        fingerSegmentY = 0;
  int fingerTouchState = FINGER_STATE_NULL;

  void BtnOpenSet();
  void BtnCloseSet(bool b_noActionClose);
  void MarkActionOver() { b_actionOver = true; }
  void BtnMovePageTo(int _selectPos);
  void MovePage(bool b_right);
  void MovePageAction(int _position);
  void PageBtnLightONOFF(int _position);
  void BuyGacha(int _selectType);
  bool B_NeedHave(int _selectType);
  void SetBtn0_NeedHave();
  void ReShowBtnNeed();
  void SetSlider();
  void SetFirstOpen();
  void SetUpPoolRoleCard();
  void ShowPijiuLevelProgress();
  void AddAndShowPijiuLevelProgress(bool b_oneGacha);
  bool b_NewGameTreeRoleNotEnouth() const;

  // Level bands of the tavern count: start and width of level 1..5.
  static int BandStart(int level);
  static int BandWidth(int level);

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void Update() override;
  void OnDestroy() override {
    // An instance that has already been replaced must not clear its successor's pointer.
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine CloseAction(bool b_noActionClose);
  engine::Routine PageChangeIE(int _positon);
  void ChangeDoingShow();
  void ChangeButtonShow(int _positon);
  void ToAddFingerAction();
  static int Held(int item);

  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
