#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "ui/PopWidgets.h"

// The two-choice pop-up with a gold and a diamond cost. Callers reach it only through its
// static actions, which exist once the pop-up has been created; their actions close it.
class UI_ResetTwoChoice : public engine::Component {
 public:
  inline static std::function<void(const std::string&, const std::string&, std::function<void()>,
                                   std::function<void()>)>
      Ac_CallMe;
  inline static std::function<void()> Ac_CloseMe;
  inline static std::function<void(int, int)> Ac_SetNeed;

  engine::Ref<engine::Button> btn_choice1, btn_choice2;
  PopText tx_choice1, tx_choice2, tx_needGold, tx_needDiamond;

  void CallMe(const std::string& des1, const std::string& des2, std::function<void()> action1,
              std::function<void()> action2);
  void SetNeedItem(int _needGold, int _needDiamond);
  void ClseMe();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static UI_ResetTwoChoice* live_ = nullptr;
};
