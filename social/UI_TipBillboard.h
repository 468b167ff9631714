#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

// The tip billboard: shows the queued tip texts one after another.
class UI_TipBillboard : public engine::Component {
 public:
  // Seconds a new-system tip stays up before its guide step starts.
  static constexpr float kNewSysTipSeconds = 2.0f;

  // Bound by the billboard when it is created.
  inline static std::function<void()> Ac_CallTipInUpBillboard;
  inline static std::function<void()> Ac_CallNewSysTemTip;
  // A middle tip of the caller's own title and text; unbound until the billboard binds it.
  inline static std::function<void(const std::string&, const std::string&)> Ac_CallMiddleTipDIY;

  engine::Ref<engine::GameObject> obj_newSysTip;
  engine::Ref<engine::TextBase> tx_newSysTip;

  // Shows the queued new-system tips one by one, each then starting its guide step.
  void CallNewSysTemTip();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine NewSysTemTipIE();
  engine::RoutineHandle showing_;

  inline static const bool registered_ = engine::ProcessState::Register([] {
    Ac_CallTipInUpBillboard = nullptr;
    Ac_CallNewSysTemTip = nullptr;
    Ac_CallMiddleTipDIY = nullptr;
  });
};
