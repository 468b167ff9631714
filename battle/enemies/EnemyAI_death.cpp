// An enemy's death: rewards by play mode, the killer's on-kill effects, the
// death animation, the spawner's bookkeeping and the delayed return to the
// pool; and the removal steps that arrival and battle clearing share.
#include <algorithm>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/EnemyOpenEBase.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/SeasonBox.h"
#include "battle/hud/UI_BossItemShow.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Selectable.h"
#include "levels/UI_EnemyRandomBox.h"
#include "platform/pool/SpawnPool.h"
#include "platform/tween/Tween.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/GoldActionManager.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kBattlePool = "battlePool";
constexpr const char* kSeasonGoldEffect = "Effect/EF_get_oneGold";
constexpr float kSeasonGoldLife = 2;
constexpr int kBoxEnemyCoins = 10;
constexpr int kOrePerKill = 10;
constexpr const char* kBoxRollLevel = "1|40015";
constexpr float kQuickDeathSeconds = 6;
constexpr float kPushDelay = 0.03f;

SaveManager* Save() { return SaveManager::me; }
// Without a SaveManager the mode reads as Normal, so the rewards tied to a mode are skipped.
LevelMode Mode() { return Save() ? Save()->levelMode : LevelMode::Normal; }

}  // namespace

// Runs the death in a fixed order: rewards and spawner marks first, then the killer's effects,
// bar, collider and animation, then the counters, and last the delayed return to the pool.
// DamageMe calls it once hp is at or below zero; tankAI is null when no hero dealt the blow.
void EnemyAI::Dead(TankAI* tankAI) {
  // A super boss cannot die here: it is put back to 1 hp and none of the steps below run.
  if (b_isSuperBoss) {
    _hp = 1;
    return;
  }
  GetGold();
  GetOre();
  GetBox();
  GetSupplyHomeHP();
  SetBossDead();
  // Opened before the spawner counts this death, so the next wave waits for it.
  if (thisIsBoss && !iAmEbase && UI_BossItemShow::me) UI_BossItemShow::me->CallMe(_dataLine);
  LifeTimeMarkToEnmeyOpen();
  if (!iAmEbase) RemoveMeEnmeyRouteDic();
  DeadSetTankSkill(tankAI);
  StopMoveAndAtk();
  DeadSetHpSlider();
  MoveOutBoxColider();
  ResetGetPont();
  DeadAction(tankAI);
  ClearAlwaysHaloEffect();
  DeadSetEnemyLife();
  ++s_kills;
  LeaveAllEnemys();
  // Has to come before DelayDeadIE is started below, since it stops every routine of the unit and
  // would cancel the return to the pool.
  StopMyAllCoroutine();
  if (deadAudio && AudioControl::me) AudioControl::me->GoAuodio(deadAudio.get());
  b_iAmDead = true;
  b_iAmHide = true;
  listTank.clear();
  if (gameObject()->activeInHierarchy()) co_dead_ = StartCoroutine(DelayDeadIE());
}

// ---- rewards ----

void EnemyAI::GetGold() {
  if (iAmEbase || !GameManager::B_BattleDoingToNextNewLevel()) return;
  GetGoldAction();
}

// Visuals only: no currency changes here.
void EnemyAI::GetGoldAction() {
  // Power saving drops the sound and the flying coins only; ore and boxes are granted by their own
  // methods.
  if (Save() && Save()->b_isPowerSaveMode) return;
  if (AudioControl::me) AudioControl::me->GoGUIAudio("getCoins");
  GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  if (Mode() == LevelMode::Season) {
    CreatEffect(kSeasonGoldEffect, kSeasonGoldLife, transform()->position(), false);
  } else if (Mode() == LevelMode::XunHuan) {
    const engine::Vector3 from = hpPosition ? hpPosition->position() : transform()->position();
    gm->FlyingAction(from, enemyType != EnemyType::Normal ? kBoxEnemyCoins : 1, "gold");
  }
}

void EnemyAI::GetOre() {
  if (Mode() != LevelMode::Season) return;
  GameManager* gm = GameManager::gameManager;
  if (gm && gm->seasonBox) gm->seasonBox->OreChange(kOrePerKill, false);
}

void EnemyAI::GetBox() {
  if (Mode() != LevelMode::XunHuan || iAmEbase || enemyType == EnemyType::Normal) return;
  const int g = _GetBoxLine();
  const char* grade = g == UI_EnemyRandomBox::kBoxSS ? "SS" : g == UI_EnemyRandomBox::kBoxS ? "S" : "A";
  // The box is granted before the battle check, so outside an idle battle it still counts and only
  // the flying item is left out.
  UI_EnemyRandomBox::Ac_AddBox(grade, true, false);
  if (!IdleModeManager::b_inBattle) return;
  GameManager* gm = GameManager::gameManager;
  const engine::Vector3 from = hpPosition ? hpPosition->position() : transform()->position();
  GoldActionManager::Action_ShowOnlyOneItem(g, 1, gm ? gm->WorldToUGUIPosition(from) : engine::Vector2());
}

int EnemyAI::_GetBoxLine() {
  // Box enemies get the A grade without a roll, and so does everyone until the roll level is open.
  if (enemyType == EnemyType::BoxEnemy || !Save() || !Save()->dic_levelOpen.contains(kBoxRollLevel))
    return UI_EnemyRandomBox::kBoxA;
  // A roll of 5 gives SS, 6 to 15 give S, and 16 or more give A.
  const int r = engine::Random::Range(0, 101);
  if (r < 6) return UI_EnemyRandomBox::kBoxSS;
  if (r < 16) return UI_EnemyRandomBox::kBoxS;
  return UI_EnemyRandomBox::kBoxA;
}

void EnemyAI::GetSupplyHomeHP() {
  if (Mode() != LevelMode::XunHuan || _snatchSupplyHome <= 0) return;
  // Zeroed before the animation, so a second call in the same life shows nothing.
  _snatchSupplyHome = 0;
  if (GameManager* gm = GameManager::gameManager) gm->FlyingAction(transform()->position(), 1, "kuang");
}

// ---- battle bookkeeping ----

void EnemyAI::SetBossDead() {
  // The same conditions as in BossShow, so the music is stopped only for bosses that were able to
  // start it.
  if (!thisIsBoss || iAmEbase || GameManager::NotNeedBossWarning()) return;
  if (AudioControl::me) AudioControl::me->StopMusic();
}

void EnemyAI::LifeTimeMarkToEnmeyOpen() {
  // Only a death within 6 seconds of counted life marks the wave as quickly killed; at 6.5 the
  // flag is left alone.
  if (!b_needCheckLifeTime || _checkLife > kQuickDeathSeconds) return;
  if (EnemyOpen::me) EnemyOpen::me->b_enemyDeadIsQuickly = true;
  _checkLife = 0;
}

void EnemyAI::DeadSetTankSkill(TankAI* tankAI) {
  if (!tankAI) return;
  tankAI->ToTaunt();
  tankAI->TalentBuffSkill_JiFZT();
  tankAI->TalentBuffSkill_HuiMZT();
  tankAI->Call_LayerBuff_TowAtk();
  tankAI->Call_LayerBuff_BuffDurationUP();
}

void EnemyAI::DeadAction(TankAI* tankAI) {
  if (!animator) return;
  // A freeze leaves the playback speed at 0, and the death animation would stand still without
  // this.
  animator->SetFloat("CSpeed", 1);
  if (!tankAI) {
    animator->SetTrigger("Dead");
    return;
  }
  // A teHuo kill plays its own explosion and ends here. A sheJu kill plays the plain death, then
  // turns the model to the killer and pushes it back.
  if (tankAI->myjob == Job::teHuo) {
    animator->SetTrigger("DeadBoom");
    return;
  }
  animator->SetTrigger("Dead");
  if (tankAI->myjob != Job::sheJu || !model) return;
  GameManager::LookAtTarget(model->transform(), tankAI->transform(), false);
  // A tween on the model carries the wait: the stop of the unit's routines and
  // delayed calls later in the death leaves it, and pooling the unit kills it.
  engine::Transform* m = model->transform();
  // The target is the model's current position, so nothing visibly moves: the tween serves as a
  // 0.03-second timer for JiTui_Big.
  platform::DOLocalMove(m, m->localPosition, kPushDelay).OnComplete([this] { JiTui_Big(); });
}

void EnemyAI::DeadSetEnemyLife() {
  if (Mode() == LevelMode::ChongTu) DeadSet_TYMode(1);
  // Each side keeps its own count of living units, chosen by iAmEbase.
  if (iAmEbase)
    EnemyOpenEBase::_enemyLife -= 1;
  else
    EnemyOpen::_enemyLife -= 1;
}

// A unit killed in ChongTu crosses to the other side as a marked copy; copies
// and bought monsters (marked) do not cross again.
void EnemyAI::DeadSet_TYMode(int _count) {
  if (_nameMark != 0) return;
  platform::SpawnPool* pool = platform::PoolManager::Get(kBattlePool);
  const engine::Asset<engine::Template> tmpl = UIManager::GetMonsterPrefab(receviedData.prefab);
  if (!pool || !tmpl) {
    engine::Debug::LogWarning("EnemyAI.DeadSet_TYMode: no template for \"" + receviedData.prefab + "\"");
    return;
  }
  for (int i = 0; i < _count; ++i) {
    engine::Transform* t = pool->Spawn(tmpl, transform()->position(), engine::Quaternion::identity());
    EnemyAI* copy = t ? t->gameObject()->GetComponent<EnemyAI>() : nullptr;
    if (!copy) continue;
    // Set before ResetMe, because CreatHpSlider reads the mark there to pick the name label, and
    // it also stops the copy from crossing again.
    copy->_nameMark = 1;
    // The pooled object's own inputs are those of whatever unit it last was.
    copy->_level = _level;
    // The wave shares and the level have to be in place before ResetMe, which computes hp, damage
    // and defence from them.
    copy->_hpUp_frmWave = _hpUp_frmWave;
    copy->_damageUp_frmWave = _damageUp_frmWave;
    copy->_defenUp_frmWave = _defenUp_frmWave;
    copy->_cutDamage = 0;
    // The route comes before the reset, since ResetMe moves a reused unit to its first waypoint.
    // The copy goes to the side opposite this unit's.
    EnemyOpen::SendToSideRandomRoute(copy, !iAmEbase);
    copy->ResetMe(_dataLine);
    // ResetMe leaves the unit marked as hidden, so the mark can only be lifted after it.
    copy->b_iAmHide = false;
  }
}

// ---- removal steps ----

void EnemyAI::DeadSetHpSlider() {
  // Every handle is nulled once released, so the method can run again without harm; CreatHpSlider
  // uses it too, to drop an old bar.
  if (haveGoldEffect) engine::Object::Destroy(haveGoldEffect.get());
  haveGoldEffect = nullptr;
  if (hpPosition) hpPosition->gameObject()->SetActive(false);
  if (hpSlider) {
    engine::Transform* bar = hpSlider->transform();
    platform::SpawnPool* pool = platform::PoolManager::Get(kBattlePool);
    // Only a bar the pool counts as spawned may go back to it; any other is destroyed.
    if (pool && pool->IsSpawned(bar))
      pool->Despawn(bar);
    else
      engine::Object::Destroy(bar->gameObject());
  }
  hpSlider = nullptr;
  whiteSlider = nullptr;
  if (zsSlider) engine::Object::Destroy(zsSlider->gameObject());
  zsSlider = nullptr;
}

void EnemyAI::RemoveHaloEffect(engine::GameObject* effect) {
  if (effect) effect->SetActive(false);
}

void EnemyAI::ClearAlwaysHaloEffect() {
  RemoveHaloEffect(ef_myAlwaysBuffEffect.get());
  if (shadow) shadow->gameObject()->SetActive(false);
}

engine::Routine EnemyAI::DelayDeadIE() {
  co_await engine::WaitForSeconds(kPoolReturnDelay);
  // DeadSkill runs after the wait, while the unit and its effects are still in place. The effects
  // are given back before the unit itself.
  DeadSkill();
  DestroyPoolObject(false);
  ReturnToBattlePool();
}

// Removal without a death: no rewards, no kill count, no change to the living counts and no
// animation, and the unit goes back at once.
void EnemyAI::ClearAndRemoveMe() {
  b_iAmDead = true;
  b_iAmHide = true;
  listTank.clear();
  StopMoveAndAtk();
  DeadSetHpSlider();
  MoveOutBoxColider();
  ClearAlwaysHaloEffect();
  ResetGetPont();
  LeaveAllEnemys();
  // Also cancels a DelayDeadIE still waiting, so a unit cleared while dying is not returned a
  // second time.
  StopMyAllCoroutine();
  if (!gameObject()->activeInHierarchy()) return;
  DestroyPoolObject(false);
  ReturnToBattlePool();
}

void EnemyAI::LeaveAllEnemys() {
  if (GameManager* gm = GameManager::gameManager) std::erase(gm->allEnemys, engine::Ref<EnemyAI>(this));
}

void EnemyAI::StopMyAllCoroutine() {
  // Stopping the routines does not empty the handles, so each is reset below; HitActiveSkill, for
  // one, tests cro_paoziYJ to know whether its buff is running.
  StopAllCoroutines();
  co_dead_ = {};
  co_bossMusic_ = {};
  co_hideSlider = {};
  co_hitColor_ = {};
  cro_paoziYJ = {};
  co_KuangHua = co_ChaoJiKuangHua = cro_upDmage = co_speedUp = co_OffsetDefen = {};
  // Covers tweens on the unit's own transform. Those on the model live on, because the push in
  // DeadAction depends on one; KillModelTweens ends them.
  platform::DOKill(transform());
  CancelInvoke();
  b_climoutDoing = false;
}

void EnemyAI::DestroyPoolObject(bool b_delect) {
  platform::SpawnPool* pool = platform::PoolManager::Get(kBattlePool);
  for (const auto& [effect, pooled] : effectPool) {
    if (!effect) continue;
    // The row's lasting effect is the unit's own: kept for its next life.
    if (!b_delect && effect == ef_myAlwaysBuffEffect) continue;
    // Effects that did not come from the pool are only hidden, even when b_delect is set.
    if (!pooled) {
      if (effect->activeSelf()) effect->SetActive(false);
      continue;
    }
    // A hidden pooled effect (a halo switched off by a silence) goes back too,
    // or the pool would hold it for good and make another.
    if (pool && pool->IsSpawned(effect->transform())) pool->Despawn(effect->transform());
    if (b_delect) engine::Object::Destroy(effect.get());
  }
  effectPool = {};
  if (b_delect) ef_myAlwaysBuffEffect = nullptr;
}

void EnemyAI::KillModelTweens() {
  if (model) platform::DOKill(model->transform());
}

void EnemyAI::ReturnToBattlePool() {
  // Tweens end before the despawn, because the push callback holds this unit and must not fire
  // once the object serves as another enemy.
  KillModelTweens();
  platform::SpawnPool* pool = platform::PoolManager::Get(kBattlePool);
  if (pool && pool->IsSpawned(transform())) {
    pool->Despawn(transform());
    return;
  }
  engine::Object::Destroy(gameObject());
}
