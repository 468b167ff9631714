// Talent, buff and layer members that the attack, damage and skill code calls
// at fixed points. They do nothing until the reactions and buffs fill them.
#include "battle/heroes/TankAI.h"

// Each body returns at once and changes no hero state, so callers can invoke these members at any
// point and in any order with the same result. The casts to void only mark parameters as used,
// which keeps unused-parameter warnings away while the signatures stay complete.
void TankAI::SetHeal(float heal) { (void)heal; }
void TankAI::HPRecover() {}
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
// The list is not walked, so an empty one or one with dead links makes no difference here.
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
// Neither the duration nor the force flag is read, so this call leaves b_freeze as it was.
void TankAI::Call_DeBuff_Frezz(float duration, bool b_force) { (void)duration, (void)b_force; }
void TankAI::Call_DeBuff_Stun(float duration) { (void)duration; }
void TankAI::Call_DeBuff_LoseEye(float float_, float duration) { (void)float_, (void)duration; }
