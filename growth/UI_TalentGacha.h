/*
 * Declares the pity display and the static values it shares with the box offers: the ticket item,
 * the grey caption colour and the target line. Code elsewhere reaches the live display through me,
 * which is null while there is none.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// The talent boxes' pity display: boxes counted towards a quality-4 book
// (n/50) and a quality-3 book (n/15), and the chosen quality-4 target.
class UI_TalentGacha : public engine::Component {
 public:
  inline static UI_TalentGacha* me = nullptr;
  inline static int _baodiTalentLine = -1;
  static constexpr int _needItemID = 36;
  inline static const engine::Color32 color_gray{90, 90, 90, 255};

  engine::Ref<engine::GameObject> baodiPannel;
  engine::Ref<engine::TextBase> tx_baodiGetName, tx_baodiCountQ4, tx_baodiCountQ3;
  engine::Ref<engine::Image> im_baodiGetItem;
  engine::Ref<engine::Slider> slider_baodiQ4, slider_baodiQ3;
  engine::Ref<engine::Button> btn_setBaoDi;

  void ResetBaoDiShow();
  void SetTargetTalent();
  void ShowBaoDiPannle();
  void HideBaoDiPannle();

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void OnDestroy() override {
    // A newer instance may already have put itself here in Awake, and it must not be cleared by
    // the old one.
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine WaitStore();
  // Statics outlive the component, so this registers a callback that puts them back to their
  // starting values.
  inline static const bool registered_ = engine::ProcessState::Register([] {
    me = nullptr;
    _baodiTalentLine = -1;
  });
};
