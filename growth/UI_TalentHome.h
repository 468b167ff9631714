#pragma once
#include <string>

#include "data/TalentDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

// The talent screen.
class UI_TalentHome : public engine::Component {
 public:
  inline static UI_TalentHome* me = nullptr;

  // The localised description of a talent: its name, the title separator, its text.
  std::string GetTalentDes(const TalentDataClass& talentData, int /*_talentLine*/, int /*_level*/, int /*_star*/) const {
    return LG::St(talentData.name) + UIManager::titleSeparator + LG::St(talentData.des);
  }

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
