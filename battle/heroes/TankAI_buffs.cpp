// Named buffs: timed bonuses registered under a name so that the same bonus
// never runs twice at once, the registry that stops them all before an
// assembly, and the robots and mines that support shots order.
#include <algorithm>
#include <cmath>

#include "battle/enemies/EnemyAI.h"
#include "battle/enemies/Mine.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/Dashboard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace {

// Checked before each mine is placed, so a batch can stop halfway: with 28 mines out and five
// wanted, two are laid.
constexpr int kMineLimit = 30;
// Used for both the slow share and the slow time of a mine, so changing it moves both.
constexpr float kMineSlow = 0.5f;
constexpr float kTauntEffectLife = 2;

// Takes off the first match only. That is enough because BuffListHaveThis does not add a name
// already in the list; an absent name changes nothing.
void Unlist(std::vector<std::string>& list, const std::string& name) {
  auto it = std::find(list.begin(), list.end(), name);
  if (it != list.end()) list.erase(it);
}

}  // namespace

// ---- registry ----

bool TankAI::BuffListHaveThis(const std::string& name, float duration) {
  // Tests and claims the name in one call: false means the caller now holds the name and has to
  // start the buff.
  if (std::find(buffList.begin(), buffList.end(), name) != buffList.end()) return true;
  // A lasting bonus is not listed, so it can be applied repeatedly: two lasting calls of 0.1 under
  // one name add up to 0.2. It is still refused while a timed buff holds that name.
  if (duration != kLastingBuff) buffList.push_back(name);
  return false;
}

void TankAI::SaveBuffCoro(const std::string& buffName, const engine::RoutineHandle& routine, float duration) {
  // A routine that already ended has taken its name off: registering it would
  // keep the name's slot taken by a dead handle.
  if (duration == kLastingBuff || !routine.running() || dic_buffName_Corout.contains(buffName)) return;
  dic_buffName_Corout[buffName] = routine;
}

void TankAI::RemoveBuffCoro(const std::string& buffName) { dic_buffName_Corout.erase(buffName); }

// Both records have to go together. A name left in the list blocks the next start, and a handle
// left in the registry keeps SaveBuffCoro from storing the next one.
void TankAI::EndNamedBuff(const std::string& name) {
  Unlist(buffList, name);
  RemoveBuffCoro(name);
}

// Reaches only registered routines. A stopped routine does not get to the lines after its wait, so
// the bonus it added is not taken back here; the attributes have to be set afresh by whoever
// rebuilds the hero.
void TankAI::StopAllBaseCorout() {
  // Stopped routines may unregister themselves: work from a copy.
  const auto registered = std::move(dic_buffName_Corout);
  // A moved-from container has no guaranteed content, so it is emptied explicitly before the first
  // routine is stopped.
  dic_buffName_Corout = {};
  for (const auto& entry : registered) {
    // The name is freed here because the stopped routine will not reach its own EndNamedBuff.
    Unlist(buffList, entry.first);
    StopCoroutine(entry.second);
  }
}

void TankAI::StopMyBuff() {
  if (buff_speedShot_PerSave_Type1 > 0) _upDamageP = buff_speedShot_PerSave_Type1 = 0;
  if (buff_speedShot_PerSave_Type2 > 0) _crit_Get = buff_speedShot_PerSave_Type2 = 0;
  if (_saveRaEnUpCrit > 0) _saveRaEnUpCrit = 0;
  // The assembly sets the defence bonuses afresh: a range bonus still marked as
  // applied would be taken off the new values at the next range change.
  rangeCountBuffOver = false;
  // Cleared together with rangeCountBuffOver, so that neither the mark nor the saved amounts
  // outlive the bonus they describe.
  _saveRaEnAddDefenWL = _saveRaEnAddDefenYS = 0;
  StopAllBaseCorout();
  CleanDeBuff();
  // The bound is inclusive: eight layers, ids 0 to 7.
  for (int id = 0; id <= 7; ++id) RemoveBuffLayer(id);
}

// The caller builds the routine before the name is tested, so this relies on a routine body that
// does not run until StartCoroutine. A refused routine is simply dropped and its bonus is never
// added.
void TankAI::StartNamedBuff(const std::string& name, float duration, engine::Routine routine) {
  if (BuffListHaveThis(name, duration)) return;
  // The name is already listed when the routine starts, and the handle is stored afterwards.
  // SaveBuffCoro therefore has to cope with a routine that finished during its start.
  SaveBuffCoro(name, StartCoroutine(std::move(routine)), duration);
}

// ---- starters ----

void TankAI::Call_Buff_UpDefen(float per, float duration, int type, const std::string& name) {
  StartNamedBuff(name, duration, Buff_UpDefen(per, duration, type, name));
}
void TankAI::Call_Buff_UpDamage(float value, float duration, const std::string& name) {
  // Runs on real time, unlike the other timed bonuses, which wait on WaitForSeconds.
  StartNamedBuff(name, duration, Buff_AddFor(&_upDamageP, value, duration, BuffClock::real, name));
}
void TankAI::Call_Buff_UpAtkSpeed(float value, float duration, const std::string& name) {
  StartNamedBuff(name, duration, Buff_AddFor(&_upRatetimeP, value, duration, BuffClock::stretched, name));
}
void TankAI::Call_Buff_UpCrit(float per, float duration, const std::string& name) {
  StartNamedBuff(name, duration, Buff_AddFor(&_crit, per, duration, BuffClock::scaled, name));
}
void TankAI::Call_Buff_UpCritDmg(float per, float duration, const std::string& name) {
  StartNamedBuff(name, duration, Buff_AddFor(&_critDamageP, per, duration, BuffClock::stretched, name));
}
void TankAI::Call_Buff_UpRange(float value, float duration, const std::string& name) {
  StartNamedBuff(name, duration, Buff_UpRange(value, duration, name));
}
void TankAI::Call_Buff_WuDi(float duration, int triggerID) {
  // The id is part of the name, so the same trigger cannot overlap itself while different triggers
  // can run side by side. The routine takes the name by value because this local string is gone
  // long before the wait ends.
  const std::string name = "Buff_WuDi" + std::to_string(triggerID);
  StartNamedBuff(name, duration, Buff_WuDi(duration, name));
}
void TankAI::Call_Buff_UpDodge(float per, float duration, int triggerID) {
  const std::string name = "Buff_UpDodge" + std::to_string(triggerID);
  // The share becomes a fixed amount at the call: with a dodge of 20 and per 0.5, 10 is added and
  // the same 10 is taken off later, even if the dodge changed in between.
  StartNamedBuff(name, duration, Buff_AddFor(&_dodge, _dodge * per, duration, BuffClock::scaled, name));
}
void TankAI::Call_Buff_UpSkillEFP(float per, float duration, const std::string& name) {
  StartNamedBuff(name, duration, Buff_AddFor(&_upSkillEFP, per, duration, BuffClock::scaled, name));
}
void TankAI::Call_Buff_UpHp(float per, float duration, int triggerID) {
  const std::string name = "Buff_UpHp_" + std::to_string(triggerID);
  // Raises the maximum only; the current hp stays.
  StartNamedBuff(name, duration, Buff_AddFor(&_allhp, AllHp() * per, duration, BuffClock::scaled, name));
}
void TankAI::Call_Buff_ShieldAll(float value, float duration, const std::string& name) {
  StartNamedBuff(name, duration, Buff_ShieldAll(value, duration, name));
}
void TankAI::Call_Buff_Block(float prob, float duration, int triggerID) {
  // The routine tests the list itself.
  const std::string name = "Buff_Block" + std::to_string(triggerID);
  // StartNamedBuff would claim the name first, and the routine would then find itself listed and
  // add nothing. A refused routine ends at once, and SaveBuffCoro ignores a handle that is no
  // longer running.
  SaveBuffCoro(name, StartCoroutine(Buff_Block(prob, duration, name)), duration);
}
void TankAI::Call_Buff_UpCountDamage(int value, int count, const std::string& name) {
  // The 0 is not a waiting time; it only goes to the list test and the registry. The routine ends
  // by its count.
  StartNamedBuff(name, 0, Buff_UpCountDamage(value, count, name));
}
void TankAI::Call_Buff_UpHPRecover(float value, float duration, const std::string& name) {
  // Listed but never registered: a full stop leaves a regeneration running.
  if (BuffListHaveThis(name, duration)) return;
  StartCoroutine(Buff_UpHPRecover(value, duration, name));
}
void TankAI::Call_Buff_ForceTaunt() { StartNamedBuff("Buff_ForceTaunt", 0, Buff_ForceTaunt()); }
void TankAI::Call_Buff_WeakHalo(float duration, float value, const std::string& name) {
  StartCoroutine(Buff_WeakHalo(duration, value, name));
}

// ---- routines ----

engine::Routine TankAI::Buff_UpDefen(float per, float duration, int type, std::string name) {
  // Type 0 raises both defences, 1 only the first and 2 only the second; another type raises
  // neither. Both amounts are kept so that exactly the same is subtracted after the wait.
  const float wl = type == 0 || type == 1 ? per : 0;
  const float ys = type == 0 || type == 2 ? per : 0;
  _upDefenWLP += wl;
  _upDefenYSP += ys;
  if (duration == kLastingBuff) co_return;
  co_await engine::WaitForSeconds(duration);
  _upDefenWLP -= wl;
  _upDefenYSP -= ys;
  EndNamedBuff(name);
}

// A timed bonus on one attribute: raised now, lowered by the same amount when
// its wait is over; a lasting one keeps it.
engine::Routine TankAI::Buff_AddFor(float* field, float amount, float duration, BuffClock clock, std::string name) {
  *field += amount;
  // A lasting bonus was neither listed nor registered, so there is no name to end.
  if (duration == kLastingBuff) co_return;
  if (clock == BuffClock::real)
    // The damage buff runs out even while the battle stands still.
    co_await engine::WaitForSecondsRealtime(duration);
  else
    co_await engine::WaitForSeconds(clock == BuffClock::stretched ? duration * Clear_LayerBuff_BuffDurationUP() : duration);
  *field -= amount;
  EndNamedBuff(name);
}

engine::Routine TankAI::Buff_UpRange(float value, float duration, std::string name) {
  engine::SphereCollider* sphere = RangeSphere();
  if (duration == kLastingBuff) {
    // A lasting bonus changes the stored base radius, a timed one only the collider. From a base
    // of 10 and a value of 0.2, both give 12, but the timed one can fall back to 10.
    _radiusSave *= 1 + value;
    if (sphere) sphere->radius = _radiusSave;
    co_return;
  }
  if (sphere) sphere->radius += _radiusSave * value;
  // The stretch factor is read once, as the wait begins: at 1.5, a buff of 4 seconds lasts 6.
  co_await engine::WaitForSeconds(duration * Clear_LayerBuff_BuffDurationUP());
  // The collider is looked up again because it may have been replaced or removed during the wait.
  // The radius returns to the current base, so a lasting bonus gained meanwhile survives.
  if (engine::SphereCollider* s = RangeSphere()) s->radius = _radiusSave;
  EndNamedBuff(name);
}

engine::Routine TankAI::Buff_WuDi(float duration, std::string name) {
  wuDi = true;
  _saveWudiDuration = duration;
  co_await engine::WaitForSeconds(duration);
  wuDi = false;
  EndNamedBuff(name);
}

engine::Routine TankAI::Buff_ShieldAll(float value, float duration, std::string name) {
  // Sets the value instead of adding to it: a second shield under another name replaces the first.
  use_shieldAll_Value = value;
  if (duration == kLastingBuff) co_return;
  // The effect gets the shield's own duration. A lasting shield has returned before this and shows
  // none.
  shieldEffectSave = CreatEffect("Effect/EF_buff_shield", duration, transform());
  co_await engine::WaitForSeconds(duration);
  use_shieldAll_Value = 0;
  EndNamedBuff(name);
}

engine::Routine TankAI::Buff_Block(float prob, float duration, std::string name) {
  if (BuffListHaveThis(name, duration)) co_return;
  _upBlockP += prob;
  if (duration == kLastingBuff) co_return;
  co_await engine::WaitForSeconds(duration);
  // Floored at zero in case the chance was lowered during the wait: 0.1 left minus 0.3 gives 0.
  _upBlockP = std::max(_upBlockP - prob, 0.0f);
  EndNamedBuff(name);
}

engine::Routine TankAI::Buff_UpCountDamage(int value, int count, std::string name) {
  // Both damage kinds are raised because AllDamageOf uses only the add of the stronger kind.
  _damageWLAdd += static_cast<float>(value);
  _damageYSAdd += static_cast<float>(value);
  UpDMGCount_Reset(name);
  // Tested once a frame (a lambda awaiter capturing a string breaks under GCC 12).
  do {
    // The wait comes before the test, so the bonus lasts at least one frame even with a count of
    // 0.
    co_await engine::NextFrame();
  } while (UpDMGCount_GetCount(name) < count);
  _damageWLAdd -= static_cast<float>(value);
  _damageYSAdd -= static_cast<float>(value);
  EndNamedBuff(name);
}

engine::Routine TankAI::Buff_UpHPRecover(float value, float duration, std::string name) {
  // Halves go to the even count: 11.5 ticks 12 times, 2.5 twice.
  const int ticks = static_cast<int>(std::nearbyint(duration));
  for (int i = 0; i < ticks; ++i) {
    // Heals first and waits after: three ticks fall at 0, 1 and 2 seconds, and the buff ends at 3.
    SetHeal(value);
    co_await engine::WaitForSeconds(1);
  }
  // Recorded once after the last tick, with the heal per tick cut to a whole number.
  Dashboard::SaveStatData_Heal(this, static_cast<std::int64_t>(ticks) * static_cast<std::int64_t>(value));
  Unlist(buffList, name);
}

engine::Routine TankAI::Buff_ForceTaunt() {
  const std::string name = "Buff_ForceTaunt";
  const bool saveIsMax = attackMeCountIsMax;
  const int saveCount = _attackMeCount;
  attackMeCountIsMax = false;
  _attackMeCount += _tauntAddCount;
  // A copy, so that changes to enemylist cannot disturb the two passes. The first empties the
  // enemies' target lists, the second fills them up to the limit.
  const BoxList inRange = enemylist;
  for (const auto& box : inRange)
    if (EnemyAI* e = EnemyOfCollider(box.get())) e->listTank.clear();
  int taunted = 0;
  for (const auto& box : inRange) {
    // The limit already includes the taunt's extra: 2 plus 3 lets five enemies be taunted.
    if (taunted >= _attackMeCount) break;
    EnemyAI* e = EnemyOfCollider(box.get());
    // After the first pass, a filled list means this enemy was already taken through another of
    // its colliders; it must not be counted twice.
    if (!e || !e->listTank.empty()) continue;
    if (GameManager* gm = GameManager::gameManager; gm && e->model)
      gm->CreatEffect("Effect/EF_debuff_taunt", kTauntEffectLife, e->model->transform());
    e->listTank.push_back(myCollider);
    ++taunted;
  }
  co_await engine::WaitForSeconds(_tauntTime);
  attackMeCountIsMax = saveIsMax;
  _attackMeCount = saveCount;
  EndNamedBuff(name);
}

namespace {
// Lifts the cut from exactly the enemies this halo weakened, however the halo
// ends: enemies that walked out keep no cut, and those weakened by another
// hero's halo keep theirs.
struct HaloLift {
  // The member order matters: Buff_WeakHalo fills this struct by position. The hero is tested
  // before use because it may be gone when the halo ends.
  engine::Ref<TankAI> hero;
  std::string name;
  std::vector<engine::Ref<EnemyAI>> weakened;
  ~HaloLift() {
    for (const auto& e : weakened)
      if (e) e->DeBuffHalo_DownDamage_OFF();
    if (!hero) return;
    hero->buff_weakHalo = false;
    Unlist(hero->buffList, name);
  }
};
}  // namespace

engine::Routine TankAI::Buff_WeakHalo(float life, float downPer, std::string name) {
  // Tested before the lift exists, so a refused second halo cannot undo the cuts of the running
  // one.
  if (BuffListHaveThis(name, 0)) co_return;
  buff_weakHalo = true;
  buff_weak_Value = downPer;
  // Built before the first cut, so that whatever has been weakened is lifted even if the routine
  // ends early.
  HaloLift lift{engine::Ref<TankAI>(this), name, {}};
  for (const auto& box : enemylist) {
    if (!box || box->isTrigger) continue;
    EnemyAI* e = EnemyOfCollider(box.get());
    if (!e) continue;
    // A longer debuff list is the proof that this call added the cut. An enemy on which it added
    // nothing is left out and keeps the cut it had.
    const std::size_t before = e->deBuffList.size();
    e->DeBuffHalo_DownDamage_ON(downPer);
    if (e->deBuffList.size() > before) lift.weakened.emplace_back(e);
  }
  co_await engine::WaitForSeconds(life);
}

// ---- robots and mines ----

void TankAI::Call_Sunmon_Robot(float damage, int robotType) { StartCoroutine(Call_Sunmon_RobotIE(damage, robotType)); }

engine::Routine TankAI::Call_Sunmon_RobotIE(float damage, int robotType) {
  const float up = 1 + _talentBuff_KeXueHGY;
  for (int i = 0; i < buff_robotCount; ++i) {
    if (robotType == 0)
      GameManager::CreatSkeleton(damage, up, this);
    else if (robotType == 1)
      GameManager::CreatRobotRocket(damage, up, this);
    // Spaces out several robots; a single one needs no pause.
    if (buff_robotCount > 1) co_await engine::WaitForSeconds(waif1f);
  }
}

void TankAI::Call_Buff_BushMine(float damagePer, int addCount) { Buff_BushMine(damagePer, addCount); }

void TankAI::Buff_BushMine(float damagePer, int addCount) {
  // The bound is inclusive, so addCount counts the extra mines: 0 lays one, 2 lays three.
  for (int i = 0; i <= addCount; ++i) {
    if (IAmMineRoleAndCountMax()) return;
    engine::GameObject* go = GameManager::SetMine("Skill_Mine", this);
    // A mine that could not be set uses up its turn but does not count towards the limit.
    if (!go) continue;
    if (Mine* mine = go->GetComponent<Mine>()) {
      mine->tankAI = this;
      mine->_slowPercent = kMineSlow;
      mine->_slowTime = kMineSlow;
      // With a talent of 0.2, a _zhuDamage of 100 and damagePer 0.5, the mine deals 60.
      mine->_damage = (1 + _talentBuff_KeXueHGY) * _zhuDamage * damagePer;
      mine->helpNewGame = true;
      mine->_debuffEnemyUpDmg = _talentBuff_ruodianBaoPo;
    }
    ++mineCount;
  }
}

void TankAI::CleanMineCount() { mineCount = 0; }

// The limit binds only heroes with b_serchGound; for others this is false at any count.
bool TankAI::IAmMineRoleAndCountMax() const { return b_serchGound && mineCount >= kMineLimit; }
