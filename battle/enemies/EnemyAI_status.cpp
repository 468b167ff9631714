// Damage over time, marks, thunder and weakenings heroes put on the unit, and
// the clears. Damage-over-time ticks wait one game second (2.3 scaled
// seconds); every duration argument is in scaled seconds.
#include <algorithm>
#include <cmath>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "platform/pool/SpawnPool.h"

namespace {
constexpr float kOneGameSecond = GameManager::orginTimeScale;
// Bosses bear most weakenings for half the time: 6 becomes 3. The halving comes before the
// duration is stored or compared.
constexpr float kBossShare = 0.5f;
// A strength that turns off the roll in DeBuff_Thunder; it is not a chance.
constexpr float kAlwaysStrikes = 100;
constexpr float kKaiTangRange = 3;
constexpr float kLianHuanRange = 7, kLianHuanDelay = 0.2f, kLianHuanEffectLife = 2;
constexpr float kBurningBlastLife = 1.5f;
constexpr float kHealDownFirstWait = 1;
// This key and the next differ only in the case of the first letter. The comparison is exact, so
// the timed weakening and the hero's halo count as two separate entries.
const char* const kDownDamageKey = "downDamage";
const char* const kHaloKey = "DownDamage";
const char* const kLoseEyeKey = "DownHitRate";

// A tick count from a duration at a start: to the nearest integer, halves to the even one.
int TickCount(float d) { return static_cast<int>(std::nearbyint(d)); }

// A running count routine only renews its count: the larger whole duration, counted again.
bool RenewCount(const engine::RoutineHandle& running, int& duration, int& count, float d) {
  if (!running.running()) return false;
  // Cut and not rounded, unlike at a start: 6.8 over a running 5 gives 6. A shorter call leaves
  // the duration alone yet still restarts the count, so 3 over a running 5 counts to 5 again.
  if (d > static_cast<float>(duration)) duration = static_cast<int>(d);
  count = 0;
  return true;
}

// Only the first match goes, so an entry added twice under one key would need two removals.
void RemoveOne(std::vector<std::string>& list, const std::string& key) {
  auto it = std::find(list.begin(), list.end(), key);
  if (it != list.end()) list.erase(it);
}
}  // namespace

bool EnemyAI::HasDeBuff(const std::string& key) const {
  return std::find(deBuffList.begin(), deBuffList.end(), key) != deBuffList.end();
}

// ---- damage over time ----

void EnemyAI::Call_DeBuff_Burning(float damage, float d, float boom, int chKey) {
  if (b_wudi) return;
  if (thisIsBoss) d *= kBossShare;
  // A renewal touches the count alone. The tick damage, the closing burst and the hero's key stay
  // those of the first call.
  if (RenewCount(cro_burning, _burningDURATION, _burningCOUNT, d)) return;
  b_burningStart = true;
  ChangeColor("burning");
  CreatEffect("Effect/EF_debuff_burning1", d + 1, transform(), false);
  float tick = damage * (1 - _defenBurningP);
  // A resistance above 1 would make the tick negative: 50 damage against 1.2 gives -10, which
  // becomes 1. At exactly 1 the tick is 0 and stays so.
  if (tick < 0) tick = 1;
  _burningDURATION = TickCount(d);
  _burningCOUNT = 0;
  cro_burning = StartCoroutine(BurningIE(tick, boom, chKey));
}

engine::Routine EnemyAI::BurningIE(float tick, float boom, int chKey) {
  co_await DamageTicksIE(tick, chKey, _burningCOUNT, _burningDURATION);
  // The burst comes once, after the last tick, and only for a positive damage.
  if (boom > 0) {
    SetDamage_chKey(boom, chKey, false, false);
    CreatEffect("Effect/EF_hit_baopoSmall", kBurningBlastLife, transform(), false);
  }
  b_burningStart = false;
  cro_burning = {};
  RestColorText();
}

void EnemyAI::Call_DeBuff_Corrosion(float corPer, float maxDamage, float d, int chKey) {
  if (b_wudi) return;
  if (thisIsBoss) d *= kBossShare;
  if (RenewCount(cro_corrosion, _fushiDURATION, _fushiCOUNT, d)) return;
  b_fushiStart = true;
  ChangeColor("fushi");
  CreatEffect("Effect/EF_debuff_fushi1", d + 1, transform(), false);
  // Worked out once from the hp at the start, so later ticks do not shrink as the unit loses hp.
  // The cap is applied last and wins even over the lower limit of 1 in GetCorFrmHpDamage.
  const float tick = std::min(GetCorFrmHpDamage(corPer), maxDamage);
  _fushiDURATION = TickCount(d);
  _fushiCOUNT = 0;
  cro_corrosion = StartCoroutine(CorrosionIE(tick, chKey));
}

engine::Routine EnemyAI::CorrosionIE(float tick, int chKey) {
  co_await DamageTicksIE(tick, chKey, _fushiCOUNT, _fushiDURATION);
  b_fushiStart = false;
  cro_corrosion = {};
  RestColorText();
}

void EnemyAI::Call_DeBuff_DU(float per, float d, float tankDamage, int typeID, int chKey, float downHeal) {
  if (b_wudi) return;
  if (thisIsBoss) d *= kBossShare;
  // Poison and bleed share one routine: a new one of either kind renews the count.
  if (RenewCount(cro_du, _duDURATION, _duCOUNT, d)) return;
  const bool poison = typeID == 1;
  if (poison) {
    b_du = true;
    ChangeColor("du");
    CreatEffect("Effect/EF_debuff_fushi2", d + 1, transform(), false);
    // Only poison weakens healing; bleeding sets the value to 0. Buff_Heal adds it to
    // debuff_downHeal.
    debuff_downHealFrmDu = downHeal;
  } else {
    b_bleedStart = true;
    ChangeColor("bleed");
    CreatEffect("Effect/EF_debuff_liuxue", d + 1, transform(), false);
    debuff_downHealFrmDu = 0;
  }
  const float tick = GetBleedFrmHpDamage(tankDamage * per);
  _duDURATION = TickCount(d);
  _duCOUNT = 0;
  cro_du = StartCoroutine(DuIE(tick, chKey, poison));
}

engine::Routine EnemyAI::DuIE(float tick, int chKey, bool poison) {
  co_await DamageTicksIE(tick, chKey, _duCOUNT, _duDURATION);
  // The kind is the one that started the routine. A renewal by the other kind does not change it,
  // so the flag cleared here is the one that was set.
  if (poison) {
    b_du = false;
    debuff_downHealFrmDu = 0;
  } else {
    b_bleedStart = false;
  }
  cro_du = {};
  RestColorText();
}

// One game second, then a tick a game second until the count reaches the duration.
engine::Routine EnemyAI::DamageTicksIE(float tick, int chKey, int& count, const int& duration) {
  // With a duration of 3 the ticks fall at 2.3, 4.6 and 6.9 scaled seconds, and the routine ends
  // at 9.2, one wait after the last tick.
  co_await engine::WaitForSeconds(kOneGameSecond);
  // Both numbers are references to the unit's fields, so RenewCount and ClearAllDebuff steer a
  // running loop from outside. The unit must outlive the routine for the same reason.
  while (count < duration) {
    SetDamage_chKey(tick, chKey, false, false);
    co_await engine::WaitForSeconds(kOneGameSecond);
    ++count;
  }
}

float EnemyAI::GetCorFrmHpDamage(float c) {
  // The share of current hp is cut by the resistance, then by the defence, then by the percentage.
  // With 1000 hp, c 0.05 and a resistance of 0.2, 40 goes into the defence cut. The result is at
  // least 1.
  const float cut = TankAI::GetCutHuJiaDmg(_hp * c * (1 - _defenFushiP), TrueDefen(false));
  return std::max(1.0f, cut * (1 - _defenYSPer));
}

float EnemyAI::GetBleedFrmHpDamage(float x) {
  // The lower limit of 1 must not raise a weaker hit, so the raw damage is the upper limit: an x
  // of 0.5 stays 0.5.
  return std::min(x, std::max(1.0f, TankAI::GetCutHuJiaDmg(x, TrueDefen(true)) * (1 - _defenWLPer)));
}

void EnemyAI::Call_DeBuff_TimeSetDamage(float damage, float d, int chKey) {
  const float tick = std::max(1.0f, TankAI::GetCutHuJiaDmg(damage, TrueDefen(true)) * (1 - _defenWLPer));
  // Nothing is renewed or refused here: each call starts a routine of its own, and several run
  // side by side. The handle holds only the latest. The fraction of d is cut off, so 3.9 gives
  // three ticks.
  co_TimeSetDamage = StartCoroutine(TimeSetDamageIE(tick, static_cast<int>(d), chKey));
}

engine::Routine EnemyAI::TimeSetDamageIE(float tick, int n, int chKey) {
  for (int i = 0; i < n; ++i) {
    // The first tick lands at once, before any wait, unlike in DamageTicksIE.
    SetDamage_chKey(tick, chKey, false, false);
    CreatEffect("Effect/EF_debuff_ciGu", 1, transform(), false);
    co_await engine::WaitForSeconds(kOneGameSecond);
  }
}

// ---- marks ----

void EnemyAI::Call_DeBuff_LingGuang(float share, float d) {
  if (b_wudi) return;
  if (thisIsBoss) d *= kBossShare;
  if (RenewCount(cro_lingguang, _lingguangDURATION, _linggungCOUNT, d)) return;
  _lingguangDURATION = TickCount(d);
  _linggungCOUNT = 0;
  b_lingGMarkStart = true;
  // The share is kept from the first call; a later one during the mark only renews the count.
  _upLingGMarkUpDmg = share;
  cro_lingguang = StartCoroutine(LingGuangIE());
}

engine::Routine EnemyAI::LingGuangIE() {
  // No damage is dealt here. The mark is timed by a count and not by one long wait so that
  // RenewCount can lengthen it; a duration of 3 lasts four game seconds.
  co_await engine::WaitForSeconds(kOneGameSecond);
  while (_linggungCOUNT < _lingguangDURATION) {
    co_await engine::WaitForSeconds(kOneGameSecond);
    ++_linggungCOUNT;
  }
  b_lingGMarkStart = false;
  _upLingGMarkUpDmg = 0;
  cro_lingguang = {};
}

void EnemyAI::Call_DeBuff_KaiTangYJ(float damage, float d) {
  // While a mark is on, a new one is ignored, including its damage and its time.
  if (cro_kaiTYJ.running()) return;
  _kaiTYJDamage = damage;
  // Made once and kept on the unit, shown and hidden.
  if (!yinjiEffect) yinjiEffect = CreatEffect("Effect/EF_debuff_kaitangYJ", kLastingLife, transform(), true);
  if (yinjiEffect) yinjiEffect->SetActive(true);
  cro_kaiTYJ = StartCoroutine(KaiTangIE(d));
}

engine::Routine EnemyAI::KaiTangIE(float d) {
  co_await engine::WaitForSeconds(d);
  if (yinjiEffect) yinjiEffect->SetActive(false);
  _kaiTYJDamage = 0;
  cro_kaiTYJ = {};
}

void EnemyAI::ActiveKAITDamage() {
  if (_kaiTYJDamage > 0) BoomMe(_kaiTYJDamage, kKaiTangRange, "Effect/EF_hit_zzKaiTangS");
  _kaiTYJDamage = 0;
  // Without the stop, the old routine would wake later and wipe out the damage and the effect of a
  // mark set after this burst.
  StopCoroutine(cro_kaiTYJ);
  cro_kaiTYJ = {};
  if (yinjiEffect) yinjiEffect->SetActive(false);
}

void EnemyAI::Call_DeBuff_PaoZiYJ(float damage, float d, float layerAddDamagePer, float paoZiYJ_MaxPer) {
  _layerAddDamagePer = layerAddDamagePer;
  _paoZiYJ_MaxPer = paoZiYJ_MaxPer;
  // A new mark always replaces the old one. The old routine has to stop, as its end would set the
  // new damage to 0.
  StopCoroutine(cro_paoziYJ);
  // Raised by the unit's own bonus: 100 with 0.3 becomes 130.
  _paoziYJDamage = damage * (1 + _paoziUpDamage);
  CreatEffect("Effect/EF_debuff_paozi", d, transform(), false);
  cro_paoziYJ = StartCoroutine(PaoZiIE(d));
}

engine::Routine EnemyAI::PaoZiIE(float d) {
  co_await engine::WaitForSeconds(d);
  _paoziYJDamage = 0;
  cro_paoziYJ = {};
  RestColorText();
}

void EnemyAI::Call_Debuff_LianHuanBaoSet(float damage, float second) {
  // Only loads the charge. CheckLianHuanShuangBao sets it off, and only while the unit is frozen.
  _freezLianHuanBaoDMG = damage;
  _freezLianHuanBaoFuShiPer = second;
}

void EnemyAI::CheckLianHuanShuangBao(int chKey) {
  // The running test covers the short delay before the burst, in which the charge is still loaded
  // and a second call would burst it twice.
  if (!b_freezStart || _freezLianHuanBaoDMG <= 0 || co_LianHuanShuangBao.running()) return;
  co_LianHuanShuangBao = StartCoroutine(LianHuanIE(chKey));
}

engine::Routine EnemyAI::LianHuanIE(int chKey) {
  co_await engine::WaitForSeconds(kLianHuanDelay);
  CreatEffect("EF_hit_IceLianHuan", kLianHuanEffectLife, transform(), false);
  // The bursting unit's own defence cuts the damage every neighbour takes.
  const float damage = TankAI::GetCutHuJiaDmg(_freezLianHuanBaoDMG, TrueDefen(false));
  const ColliderList around = GetRangeTarget(true, 1, kLianHuanRange);
  for (const auto& c : around) {
    EnemyAI* other = c ? c->GetComponent<EnemyAI>() : nullptr;
    if (!other || other == this) continue;
    // A negative key stands for no hero, as in DeBuff_Thunder, so the plain damage call is used.
    if (chKey < 0)
      other->SetDamage(damage, nullptr, "normal", true);
    else
      other->SetDamage_chKey(damage, chKey, true, false);
  }
  // The charge is spent, so the next burst needs a new Call_Debuff_LianHuanBaoSet.
  _freezLianHuanBaoDMG = 0;
  _freezLianHuanBaoFuShiPer = 0;
  co_LianHuanShuangBao = {};
}

// ---- thunder and blasts ----

void EnemyAI::DeBuff_Thunder(float f, float heroDamage, TankAI* hero) {
  if (!hpSlider || _hp <= 0 || b_isSuperBoss) return;
  // The chance grows with the hp lost: at 300 of 1000 hp and f 0.5 it is 0.7 × 0.5 = 0.35. An f of
  // 100 skips the roll, and with it the dependence on hp.
  if (static_cast<int>(f) != static_cast<int>(kAlwaysStrikes) &&
      !(engine::Random::value() <= (1 - _hp / _allhp) * f))
    return;
  if (thisIsBoss) {
    // A boss is not killed outright; it takes twice the hero's damage instead.
    SetDamage_chKey(2 * heroDamage, hero ? hero->chKey : -1, false, false);
    return;
  }
  // Remaining blocks are cleared before the killing hit, which is set one above the hp left.
  _blockCount = 0;
  SetDamage(_hp + 1, hero, "normal", false);
}

void EnemyAI::BoomMe(float damage, float range, const std::string& effectPath) {
  if (!effectPath.empty()) CreatEffect(effectPath, 1, transform()->position(), false);
  const ColliderList around = GetRangeTarget(true, 1, range);
  // Unlike LianHuanIE, this loop does not leave out the unit itself, and the damage is credited to
  // no hero.
  for (const auto& c : around)
    if (EnemyAI* e = c ? c->GetComponent<EnemyAI>() : nullptr) e->SetDamage(damage, nullptr, "normal", false);
}

// ---- weakenings ----

void EnemyAI::Call_DeBuff_DownDamage(float p, float d) {
  if (b_wudi) return;
  if (thisIsBoss) d *= kBossShare;
  // One timed weakening at a time: a repeat neither stacks nor lengthens the running one.
  if (HasDeBuff(kDownDamageKey)) return;
  deBuffList.emplace_back(kDownDamageKey);
  // Taken from the current damage, not from the saved base, so a raised unit loses more: 150 with
  // p 0.2 loses 30, and the same 30 is returned.
  const float tookWL = _damageWL * p, tookYS = _damageYS * p;
  _damageWL -= tookWL;
  _damageYS -= tookYS;
  CreatEffect("Effect/EF_debuff_downDmg", d, transform(), false);
  co_DownDamage = StartCoroutine(DownDamageIE(d, tookWL, tookYS));
}

// Gives back what it took: a damage-up or berserk meanwhile keeps its share.
engine::Routine EnemyAI::DownDamageIE(float d, float tookWL, float tookYS) {
  co_await engine::WaitForSeconds(d);
  _damageWL += tookWL;
  _damageYS += tookYS;
  RemoveOne(deBuffList, kDownDamageKey);
  co_DownDamage = {};
}

void EnemyAI::Call_DeBuff_DownDefenWL(float p, float d, const std::string& key) {
  if (b_wudi) return;
  if (thisIsBoss) d *= kBossShare;
  // The key is chosen by the caller. The same key is refused, while different keys add up: 0.1 and
  // 0.2 give 0.3, and 0.2 remains once the first has ended.
  if (HasDeBuff(key)) return;
  deBuffList.push_back(key);
  _downDefenWL += p;
  CreatEffect("Effect/EF_debuff_downDeWL", d, transform(), false);
  co_DownDefenWL = StartCoroutine(KeyedIE(d, key, &_downDefenWL, p));
}

void EnemyAI::Call_DeBuff_DownDefenYS(float p, float d, const std::string& key) {
  if (b_wudi) return;
  if (thisIsBoss) d *= kBossShare;
  if (HasDeBuff(key)) return;
  deBuffList.push_back(key);
  _downDefenYS += p;
  CreatEffect("Effect/EF_debuff_downDeYS", d, transform(), false);
  co_DownDefenYS = StartCoroutine(KeyedIE(d, key, &_downDefenYS, p));
}

void EnemyAI::Call_DeBuff_LoseEye(float p, float d) {
  if (b_wudi) return;
  if (thisIsBoss) d *= kBossShare;
  // Shown even if the weakening is then refused, because the key is tested afterwards.
  CreatEffect("Effect/EF_debuff_loseEye", d, transform(), false);
  if (HasDeBuff(kLoseEyeKey)) return;
  deBuffList.emplace_back(kLoseEyeKey);
  _upHitRateP -= p;
  // KeyedIE subtracts what it is given, so handing it -p adds the lost hit rate back.
  co_LoseEye = StartCoroutine(KeyedIE(d, kLoseEyeKey, &_upHitRateP, -p));
}

// The key is taken by value, as the routine goes on long after the caller's string may be gone.
// The pointer leads to a field of the unit itself.
engine::Routine EnemyAI::KeyedIE(float d, std::string key, float* field, float p) {
  co_await engine::WaitForSeconds(d);
  *field -= p;
  RemoveOne(deBuffList, key);
}

void EnemyAI::Call_DeBuff_DownDefenFuShiP(float p, float d, const std::string& key) {
  // A new reduction replaces the old one. With a resistance of 0.3, p 0.2 gives 0.1; a following p
  // 0.5 first restores 0.3 and then gives -0.2, and a negative resistance raises corrosion damage.
  EndResistDown(true);
  _defenFushiP -= p;
  // Amount and key are noted on the unit because EndResistDown has to undo the change without the
  // routine's own copies.
  resistTook_[0] = p;
  resistKey_[0] = key;
  deBuffList.push_back(key);
  cro_downDefenFuShiP = StartCoroutine(ResistDownIE(d, key, &_defenFushiP, p));
}

void EnemyAI::Call_DeBuff_DownDefenBurningP(float p, float d, const std::string& key) {
  EndResistDown(false);
  _defenBurningP -= p;
  resistTook_[1] = p;
  resistKey_[1] = key;
  deBuffList.push_back(key);
  cro_downDefenBurningP = StartCoroutine(ResistDownIE(d, key, &_defenBurningP, p));
}

void EnemyAI::EndResistDown(bool fushi) {
  engine::RoutineHandle& h = fushi ? cro_downDefenFuShiP : cro_downDefenBurningP;
  // After a normal end ResistDownIE has already given everything back, so there is nothing left to
  // undo.
  if (!h.running()) return;
  StopCoroutine(h);
  h = {};
  // Slot 0 belongs to corrosion and slot 1 to burning; ResistDownIE uses the same order.
  const int i = fushi ? 0 : 1;
  (fushi ? _defenFushiP : _defenBurningP) += resistTook_[i];
  resistTook_[i] = 0;
  RemoveOne(deBuffList, resistKey_[i]);
}

engine::Routine EnemyAI::ResistDownIE(float d, std::string key, float* field, float p) {
  co_await engine::WaitForSeconds(d);
  *field += p;
  resistTook_[field == &_defenFushiP ? 0 : 1] = 0;
  RemoveOne(deBuffList, key);
}

void EnemyAI::Call_DeBuff_Silent(float d) {
  if (b_wudi || b_isSuperBoss || !GameManager::B_BattleDoingToNextNewLevel()) return;
  if (thisIsBoss) d *= kBossShare;
  // The latest silence counts, even if it is shorter. Stopping the old routine keeps it from
  // lifting the new silence early.
  StopCoroutine(cro_slient);
  CreatEffect("Effect/EF_debuff_chenMo", d, transform(), false);
  // The effects are only hidden, since SilentIE shows the same objects again.
  if (haloEffect) haloEffect->SetActive(false);
  if (ef_myAlwaysBuffEffect) ef_myAlwaysBuffEffect->SetActive(false);
  silent = true;
  cro_slient = StartCoroutine(SilentIE(d));
}

engine::Routine EnemyAI::SilentIE(float d) {
  co_await engine::WaitForSeconds(d);
  silent = false;
  if (haloEffect) haloEffect->SetActive(true);
  if (ef_myAlwaysBuffEffect) ef_myAlwaysBuffEffect->SetActive(true);
  cro_slient = {};
}

void EnemyAI::Call_DeBuff_DownHeal(float p, float d) {
  if (b_wudi || b_isSuperBoss) return;
  if (thisIsBoss) d *= kBossShare;
  if (RenewCount(cro_downHeal, _healDownDURATION, _healDownCOUNT, d)) return;
  _healDownDURATION = TickCount(d);
  _healDownCOUNT = 0;
  // Capped at 1, which stands for no healing at all.
  debuff_downHeal = std::min(p, 1.0f);
  cro_downHeal = StartCoroutine(DownHealIE());
}

engine::Routine EnemyAI::DownHealIE() {
  // The first wait is one scaled second and not a game second, so a duration of 3 lasts 1 + 3 ×
  // 2.3 = 7.9 scaled seconds.
  co_await engine::WaitForSeconds(kHealDownFirstWait);
  while (_healDownCOUNT < _healDownDURATION) {
    co_await engine::WaitForSeconds(kOneGameSecond);
    ++_healDownCOUNT;
  }
  debuff_downHeal = 0;
  cro_downHeal = {};
}

// ---- the hero's weakening halo ----

void EnemyAI::DeBuffHalo_DownDamage_ON(float p) {
  // Repeated calls while the halo is on change nothing, so the amounts are taken once for each ON.
  if (HasDeBuff(kHaloKey)) return;
  deBuffList.emplace_back(kHaloKey);
  // There is no timer here, so the amounts are kept on the unit until OFF returns them. They come
  // from the saved base, not from the current damage.
  haloTookWL_ = _saveDamageWL * p;
  haloTookYS_ = _saveDamageYS * p;
  _damageWL -= haloTookWL_;
  _damageYS -= haloTookYS_;
  if (!saveHaloEffect) saveHaloEffect = CreatEffect("Effect/EF_debuff_lightingDwDe", kLastingLife, transform(), true);
  if (saveHaloEffect) saveHaloEffect->SetActive(true);
}

// Gives back what ON took; without an ON it changes nothing.
void EnemyAI::DeBuffHalo_DownDamage_OFF() {
  if (!HasDeBuff(kHaloKey)) return;
  _damageWL += haloTookWL_;
  _damageYS += haloTookYS_;
  haloTookWL_ = haloTookYS_ = 0;
  RemoveOne(deBuffList, kHaloKey);
  if (saveHaloEffect) saveHaloEffect->SetActive(false);
}

// ---- clear ----

void EnemyAI::ClearAllDebuff() {
  _slowDURATION = _timerslow = 0;
  // The running count routines are not stopped. With a duration of 0 their loops end at the next
  // check, and their closing lines then clear the handles and what else they hold.
  _burningDURATION = _duDURATION = _duCOUNT = _fushiDURATION = _fushiCOUNT = _healDownDURATION = _healDownCOUNT = 0;
  debuff_downHeal = 0;
  _upLingGMarkUpDmg = 0;
  // The flags drop at once, without waiting for those routines. The weakenings listed in
  // deBuffList are left to their own routines, which return the amounts and remove the keys
  // together.
  b_burningStart = b_fushiStart = b_bleedStart = b_du = b_freezStart = b_slowStart = b_stunStart = false;
  b_lingGMarkStart = false;
  ReturnStunEffect();
  RestColorText();
}
