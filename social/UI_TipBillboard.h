#pragma once
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

// The tip billboard: a middle strip for new-system tips (each possibly followed
// by a guide step) and custom tips, and an upper strip for queued tips.
class UI_TipBillboard : public engine::Component {
 public:
  static constexpr float kTipSeconds = 3.0f;
  static constexpr float kCustomTipSeconds = 1.8f;
  static constexpr float kUpDelay = 1.0f;
  static constexpr float kUpDelayAfterLevelUp = 2.0f;

  // Bound to the live billboard when it wakes.
  inline static std::function<void()> Ac_CallNewSysTemTip;
  inline static std::function<void()> Ac_CallTipInUpBillboard;
  inline static std::function<void(const std::string&, const std::string&)> Ac_CallMiddleTipDIY;

  // The panel both strips sit on; closing it hides both.
  engine::Ref<engine::GameObject> obj_billboard;
  engine::Ref<engine::GameObject> middleTip;
  engine::Ref<engine::TextBase> tx_miContent, tx_miSmallTitle;
  engine::Ref<engine::Animator> animator_mi;
  engine::Ref<engine::GameObject> upTip;
  engine::Ref<engine::TextBase> tx_upContent;
  engine::Ref<engine::Animator> animator_up;

  engine::RoutineHandle co_newSystemBill;
  engine::RoutineHandle co_upBill;
  float wait3 = 0, wait18f = 0;

  UI_TipBillboard();

  void CallNewSysTemTip();
  void CallTipInUpBillboard();
  void CallMiddleTipDIY(const std::string& title, const std::string& middleContent);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine NewSysTemTipIE();
  engine::Routine TipInUpBillboardIE();
  engine::Routine MiddleTipDIYIE(std::string title, std::string middleContent);
  void OpenBoard();
  void OpenStrip(engine::GameObject* strip);
  void CloseStrip(engine::GameObject* strip);
  static void Awake(engine::Animator* animator);

  inline static const bool registered_ = engine::ProcessState::Register([] {
    Ac_CallTipInUpBillboard = nullptr;
    Ac_CallNewSysTemTip = nullptr;
    Ac_CallMiddleTipDIY = nullptr;
  });
};
