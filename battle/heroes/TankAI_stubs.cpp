// Skill, passive, talent, buff and layer members that the attack and damage
// code calls at fixed points. They do nothing until the skill code fills them.
#include "battle/heroes/TankAI.h"

bool TankAI::CallSkillAndID() { return false; }
void TankAI::StartCounting() {}
void TankAI::SetAtkBuff() {}
void TankAI::CompareTime(int id, float maxTime) { (void)id, (void)maxTime; }
void TankAI::FixSkillTimeStop() {}
void TankAI::Check_HP_Eve5Per_Skill() {}
void TankAI::SwitchPassvie(int pID, float duration) { (void)pID, (void)duration; }
void TankAI::SkillAction() {}
void TankAI::NoAnitTriggerSkill() {}
void TankAI::EndNextToIdle() {}
void TankAI::ZsSliderCount(int add, int type) { (void)add, (void)type; }
void TankAI::SaveAtt() {}
void TankAI::SetHeal(float heal) { (void)heal; }
void TankAI::HPRecover() {}
void TankAI::Buff_ResetUpSkPropC() {}
void TankAI::TalentBuffAtk_YiXue() {}
void TankAI::TalentBuffAtk_BLBenNeng(bool b_atk) { (void)b_atk; }
void TankAI::TalentBuffSkill_ShenSX() {}
void TankAI::Buff_upSkPropCouTrue() {}
void TankAI::Skill_UpNormalDmg() {}
void TankAI::UpDMGCount_Add() {}
void TankAI::DevBuffAtk_LeiDian() {}
void TankAI::DevBuffAtk_JuFeng() {}
void TankAI::DevBuffAtk_LingDZZ() {}
void TankAI::HealAllPartner() {}
void TankAI::Call_TalentBuff_ErCiShangH(const BoxList& list, float damage, ZhuDamage zhu) {
  (void)list, (void)damage, (void)zhu;
}
void TankAI::TextAniTalent(const std::string& text) { (void)text; }
void TankAI::Buff_EveryTimeLayerUp() {}
void TankAI::GroBuff_KuangNu() {}
void TankAI::TalentBuffAtk_LingQiaoHuiJi() {}
void TankAI::TalentBuff_GeDangFJ() {}
void TankAI::TalentBuff_ZhenDang() {}
void TankAI::Call_Buff_UpDamage(float value, float duration, const std::string& name) {
  (void)value, (void)duration, (void)name;
}
void TankAI::Call_Buff_UpHPRecover(float value, float duration, const std::string& name) {
  (void)value, (void)duration, (void)name;
}
void TankAI::Call_Buff_UpCountDamage(int value, int count, const std::string& name) {
  (void)value, (void)count, (void)name;
}
