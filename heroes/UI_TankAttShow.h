#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/TankDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class SkillTriggerDataClassObject;
class TankAI;
namespace engine {
class Slider;
}

// The hero attribute panel.
class UI_TankAttShow : public engine::Component {
 public:
  // The description the last SetSkillIcon built.
  inline static std::string saveSkillDes;

  // Shows one skill: its icon from "icon/icon_skill" and its translated description
  // without its title, in lobby colours when no battle unit is given.
  static void SetSkillIcon(engine::Image* skillIcon, const std::shared_ptr<SkillTriggerDataClassObject>& skillData,
                           int _triggerID, const std::map<int, int>* talentDic, int _star, TankAI* tankAI);

  // The placed-hero panel's retreat and level-up buttons.
  engine::Ref<engine::GameObject> btnChetui, btnLevelUp;
  // Key of the hero shown; -1 for none.
  int selectChKey = -1;

  // ---- head, talents and the two battle layouts ----
  engine::Ref<engine::Image> headIcon, headQuality, headQuality_front;
  engine::Ref<engine::Transform> starParent;
  // Three slots; child 1 of each holds the talent icon.
  std::vector<engine::Ref<engine::GameObject>> talent_heads;
  engine::Ref<engine::Transform> ts_battleSkillBox, ts_skillParent_1, ts_skillParent_2;
  engine::Ref<engine::GameObject> ts_bg_mode1, ts_bg_mode2, ts_attMode1, ts_attMode2;
  bool b_isMode2 = false;
  int _selectLevel = 1, _selectStar = 1;

  // Shows a placed hero's live values, each coloured against the unit's unbuffed
  // one; the head, stars and talents are redrawn only for another hero.
  void SetShowTankAtt_Battle(const TankDataClass& tankData, TankAI* tankAI);
  void ShowTalentHead();
  // The level-up badge (child "im_levelUp") shows while the unit's level mark does, in XunHuan only.
  static void ShowGreenPoint(engine::GameObject* btnLevelUp, const engine::Transform* ts_myLevelMark);
  void InBattle_ToMode1();
  void InBattle_ToMode2();
  void TypeAttAtkHideShow(const TankDataClass& tankData);
  void TypeAttPlaceHideShow(const TankDataClass& tankData);
  void ModeActive() {}

  // ---- lobby values ----
  engine::Ref<engine::Text> att_roleNameText, att_hp, att_damageWL, att_damageYS, att_rateTime, att_defenWL, att_defenYS,
      att_crit, att_critDamageP, att_upSkillDmg, att_upSkillZY, att_downSkillTime, att_range, att_atkMeCount,
      att_dodge, att_level, att_block, att_penetWLP, att_penetYSP;
  engine::Ref<engine::Text> c_att_hp, c_att_damageWL, c_att_damageYS, c_att_rateTime, c_att_range;
  engine::Ref<engine::Slider> sl_hp, sl_damageWL, sl_damageYS, sl_rateTime, sl_defenWL, sl_defenYS, sl_crit,
      sl_critDamageP, sl_upSkillDmg, sl_upSkillZY, sl_downSkillTime, sl_range, sl_atkMeCount, sl_dodge, sl_hitrate,
      sl_block, sl_penetWLP, sl_penetYSP;
  engine::Ref<engine::Slider> c_sl_hp, c_sl_damageWL, c_sl_damageYS, c_sl_rateTime, c_sl_range;
  engine::Ref<engine::GameObject> box_defenAtts;
  engine::Ref<engine::Image> IconSkill1, IconSkill1_PT;
  engine::Ref<engine::Text> tx_inBattleSkillDes, tx_inBattleSkillDes_PT;
  float _lobby_UpSkillDmg = 0, _lobby_UpSkillZY = 0, _lobby_UpSkillEFP = 0;
  // The battle unit's unbuffed values, and the bar maxima.
  std::map<std::string, float> dicRawData_attName_att, dic_attName_Max;

  // Derives the hero's values from its stored growth (level, technology, star, soul).
  void SetShowTankAtt_Lobby(int tankLine);
  void SetAllSkillIcon(const TankDataClass& tankData, int _star, const std::map<int, int>* talentDic, TankAI* tankAI);
  void ReadyStoreAttSlider();
  void SaveTankBiggerAttToDic(const std::string& attName, float att);
  void SaveWeaBiggerAttToDic(const std::string& attName, const std::string& att, float upPer);
  void SetSliderAtt(engine::Slider* slider, const std::string& attName, float att) const;
  // Red below, green above the unbuffed value by more than 0.2 %; swapped for the interval.
  void SetBattleAttColor(const std::string& attName, engine::Text* tx, float nowAtt) const;
  static float FloatFixLast(float input, int lastNum);
  static float Check999(float input);
  static float GetRateTimeLobby(int weaType, float ratetime);
  static constexpr engine::Color color_normal{155 / 255.0f, 178 / 255.0f, 212 / 255.0f, 1};
  static constexpr engine::Color color_red{217 / 255.0f, 143 / 255.0f, 118 / 255.0f, 1};
  static constexpr engine::Color color_green{117 / 255.0f, 217 / 255.0f, 166 / 255.0f, 1};

  // Three slots for the hero's first Season bars, each with the children
  // "tx_attName" and "Bar"; refreshed in Season and XunHuan battles once after a
  // bar went on or off, or for another hero (b_chChange).
  std::vector<engine::Ref<engine::GameObject>> seasonEquips;
  void ShowSeasonEquips(TankAI* tankAI, bool b_chChange);

 private:
  void SetBattleLayout(bool mode2);
};
