#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/TalentDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

// The talent screen: talent descriptions, which heroes a talent is recommended
// for, and the break-through bonus of a talent level.
class UI_TalentHome : public engine::Component {
 public:
  inline static UI_TalentHome* me = nullptr;
  // Talent line -> hero lines whose row lists it in recomLines.
  std::map<int, std::vector<int>> dic_talentLine_Recomlines;

  // The localised description of a talent: its name, the title separator, its text.
  std::string GetTalentDes(const TalentDataClass& talentData, int /*_talentLine*/, int /*_level*/, int /*_star*/) const {
    return LG::St(talentData.name) + UIManager::titleSeparator + LG::St(talentData.des);
  }
  void GetRecomlinesDic();

  // Opened from the hero page: the talent selected, the hero page's return shown.
  int selectTalentLine = -1;
  engine::Ref<engine::GameObject> btn_returnRoleSet;
  void OpenMeFrmRoleSet(int _talentLine, bool b_open);
  // Entry min(level, 20) / 5 of a "|"-list of at least 5 values, else 0.
  static float GetTalentTuPoAtt(const std::string& tupoAtts, int level);

 protected:
  void Awake() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
