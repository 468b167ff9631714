// Reactions of a hero to projectiles: buffs of support shots, the after-hit
// and after-crit effects, mines and robots. Empty until the hero-reaction code
// fills them.
#include "battle/heroes/TankAI.h"

void TankAI::Call_Buff_ForceTaunt() {}
void TankAI::Call_Buff_UpDefen(float per, float duration, int type, const std::string& name) {
  (void)per, (void)duration, (void)type, (void)name;
}
void TankAI::Call_Buff_UpCritDmg(float per, float duration, const std::string& name) {
  (void)per, (void)duration, (void)name;
}
void TankAI::Call_Buff_UpCrit(float per, float duration, const std::string& name) {
  (void)per, (void)duration, (void)name;
}
void TankAI::Call_Buff_WuDi(float duration, int triggerID) { (void)duration, (void)triggerID; }
void TankAI::Call_Buff_UpDodge(float per, float duration, int triggerID) { (void)per, (void)duration, (void)triggerID; }
void TankAI::Call_Buff_UpHp(float per, float duration, int triggerID) { (void)per, (void)duration, (void)triggerID; }
void TankAI::Call_Buff_ShieldAll(float value, float duration, const std::string& name) {
  (void)value, (void)duration, (void)name;
}
void TankAI::Call_Buff_Block(float prob, float duration, int triggerID) { (void)prob, (void)duration, (void)triggerID; }
void TankAI::Call_Buff_BushMine(float damagePer, int addCount) { (void)damagePer, (void)addCount; }
void TankAI::Call_Buff_UpSkillEFP(float per, float duration, const std::string& name) {
  (void)per, (void)duration, (void)name;
}
void TankAI::Call_Buff_WeakHalo(float duration, float value, const std::string& name) {
  (void)duration, (void)value, (void)name;
}
void TankAI::Call_Sunmon_Robot(float damage, int robotType) { (void)damage, (void)robotType; }
bool TankAI::TalentBuff_AnShaActive(bool b_per5F) {
  (void)b_per5F;
  return false;
}
void TankAI::Call_Skill_CritAtkOther() {}
void TankAI::AddBuffLayer(int id, int layers) { (void)id, (void)layers; }
void TankAI::SuckBloodHalo() {}
