#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/EnemyDataClass.h"
#include "data/PassiveSkillDataClass.h"
#include "data/RowEnums.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/pool/SpawnPool.h"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
class GameObject;
class MeshRenderer;
class SkinnedMeshRenderer;
class Slider;
class Transform;
struct Color;
}  // namespace engine
class TankAI;

// One enemy unit of the battle, pooled in "battlePool": its stats from the
// enemy row and the spawner's inputs, its walk along its route, the chase of
// the hero that engages it, its attacks, and its arrival at the supply base.
class EnemyAI : public engine::Component, public platform::Poolable {
 public:
  using ColliderList = std::vector<engine::Ref<engine::BoxCollider>>;

  // The waypoint index where a non-super-boss snatches a supply and a super boss hits the base.
  static constexpr int kSnatchWaypoint = 14;
  static constexpr float kArriveDistance = 0.4f;
  static constexpr float kClimbSeconds = 2.0f;
  static constexpr float kClimbStartHeight = 20.0f;
  static constexpr float kPoolReturnDelay = 2.0f;
  // Effects with this life stay until the unit's effects are cleared.
  static constexpr float kLastingLife = 99;
  // The largest attack-interval cut share used: a share of 1 or more would stop the timer's threshold.
  static constexpr float kMaxRateCut = 0.9f;
  // Death skill type of the suicide blast.
  static constexpr int kSuicideDeadType = 14;

  // ---- identity, row and route ----
  engine::Ref<engine::GameObject> haveGoldEffect;
  int _index = 0;
  bool b_isSuperBoss = false;
  ColliderList listTank;
  EnemyDataClass receviedData{};
  EnemyType enemyType = EnemyType::Normal;
  int _dataLine = 0;
  ZhuDamage zhuDamage = ZhuDamage::WuLi;
  RunMode runMode = RunMode::Ground;
  Target atkTarget = Target::firstEnemy;
  AttackMode atkMode = AttackMode::one;
  bool thisIsBoss = false;
  std::vector<engine::Transform*> waypoints;
  engine::Asset<engine::Template> bullet;
  int _nameMark = 0;
  bool iAmEbase = false;
  int _snatchSupplyHome = 0;

  // ---- spawner inputs (back to their defaults when the unit returns to the pool) ----
  int _level = 0;
  float _hpUp_frmWave = 0, _damageUp_frmWave = 0, _defenUp_frmWave = 0;
  float _cutDamage = 0;
  bool b_needCheckLifeTime = false;

  // ---- stats ----
  float _levelUpPer = 0;
  float _hp = 100, _allhp = 0;
  float _ratetime = 0, _upRatetimeP = 0, _timer = 0, _skillPercent = 0;
  float _hitRate = 0, _upHitRateP = 0;
  float _damageWL = 0, _damageYS = 0, _saveDamageWL = 0, _saveDamageYS = 0;
  float _defenWL = 0, _defenYS = 0, _saveDefenWL = 0, _saveDefenYS = 0;
  float _addDefenWL = 0, _downDefenWL = 0, _downDefenYS = 0, _addDefenYS = 0;
  float _defenWLPer = 0, _defenYSPer = 0;
  float _defenDianCiP = 0, _defenReNengP = 0, _defenCritP = 0, _defenFushiP = 0, _defenBleedP = 0,
        _defenBurningP = 0, _defenSlowP = 0;
  float _range = 0, _hpRecover = 0, _timhalo = 0;
  int _skillID1 = 0, _skillID2 = 0, _skillID3 = 0;
  float _speed = 0, _saveSpeed = 0, _monsterSpeedUp = 0;

  // ---- movement, engagement and life state ----
  bool b_searchTank = true;
  bool startToEnmPoint = false;
  bool moveForce = false;
  bool firstCreat = true;
  bool b_superKuangHuaOver = false;
  float moveForceTime = 0, moveForceMaxTime = 0, _forceMoveSpeed = 0;
  engine::Vector3 gotoPosition;
  float _checkLife = 0;
  engine::Ref<engine::Transform> myTransform;
  engine::Ref<engine::Transform> enmyPointTsSave;
  engine::Vector3 enmyPointVector3Save;
  engine::Ref<engine::Transform> enemyPointSave;
  int _enmPointChildC = 0;
  engine::Ref<engine::BoxCollider> target0;
  engine::Quaternion saveQuaternion;
  ColliderList targetlist, shootList, listGetRange;
  bool stopMove = false;
  bool startAttack = false;
  bool b_iAmHide = false;
  bool b_iAmDead = false;
  bool b_climoutDoing = false;
  // Status flags owned by the movement-control and debuff code.
  bool b_freezStart = false, b_stunStart = false, b_flyStart = false, silent = false;
  bool haveHalo = false, haveTriggerSkill = false;
  int _deadTypeID = 0;
  float _deadSkillFloat = 0, _triggerTime = 0, _autoTime = 0;
  std::vector<std::string> deBuffList;
  int atkID() const { return 1; }

  // ---- presentation (template parts) ----
  engine::Ref<engine::GameObject> deadAudio, atkAudio, skillAudio, awakeAudio;
  engine::Ref<engine::Transform> hitPosition;
  engine::Ref<engine::GameObject> model;
  engine::Ref<engine::Transform> bulletStartPositon;
  engine::Ref<engine::Transform> hpPosition;
  engine::Ref<engine::Transform> atkEffect;
  engine::Ref<engine::Transform> changeScaleZero;
  std::optional<engine::RuntimeAnimatorController> saveOriginAni;
  // Effects spawned for this unit, returned to the pool with it.
  std::vector<std::pair<engine::Ref<engine::GameObject>, bool>> effectPool;
  engine::Ref<engine::Animator> animator;
  std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> skinnedMeshRenderers;
  engine::Ref<engine::Slider> hpSlider, whiteSlider, zsSlider;
  engine::Ref<engine::GameObject> ef_myAlwaysBuffEffect, haloEffect;
  // The effect name ef_myAlwaysBuffEffect was made from.
  std::string alwaysBuffEffectPath_;
  bool b_offOptimizeObj = false;
  engine::Ref<engine::Transform> shadow;
  engine::Ref<engine::BoxCollider> myBox;
  engine::Vector3 myBoxCenter, myBoxSize;
  engine::Vector3 _modelScale;
  // Name label texts of transferred and bought units (nothing assigns them).
  std::string deadMark, buyerMark;

  // ---- state and stats ----
  // Resets the unit from its enemy row with the spawner's current inputs.
  void ResetMe(int dataLine);
  // The JinJi map-pack bonus by attribute key; all zero outside the JinJi mode.
  engine::OrderedMap<int, float> SetJinJiMaPaAttDic() const;
  void BossShow();
  void CreatHpSlider();
  engine::BoxCollider* MyBox() const;
  // Spawner inputs return to their defaults: each spawner writes only some of them.
  void OnDespawned(platform::SpawnPool& pool) override;

  // ---- entrances and removal ----
  // Enters from under the ground at its waypoint: untargetable while it drops.
  void ClimboutGO();
  void ClimboutOver();
  // Removes the unit at once, without death rewards.
  void ClearAndRemoveMe();
  void StopMyAllCoroutine();
  void RemoveMeEnmeyRouteDic();
  void ReturnToBattlePool();

  // ---- walking, chase and forced move ----
  bool HaveStopDeBuff() const { return b_freezStart || b_stunStart || moveForce; }
  void Move();
  void ToMove();
  void ToStop() { stopMove = true; }
  void TauntEffectToMe();
  bool MoveToTraget(engine::Transform* target);
  void LookAtTargetP(const engine::Transform* target);
  void ApplyModelRotation(const engine::Vector3& targetPosition);
  void MoveToPosition(const engine::Vector3& position, float maxTime, float speed);
  void MoveToPositionUpdate();
  void DeadInHome();
  void SetGoldMonsterEffect();
  // Heroes call it when they engage or leave: the unit may react to heroes again.
  void ToSearchTank() { b_searchTank = true; }

  // ---- attack cycle ----
  void RateTimeToAttack();
  bool CheckTargetDead();
  void Atk();
  void BoomMe();
  // The attack animation's shot frame.
  void Fire();
  void SetTargetAndShoot();
  // Arms one projectile at a hero's body.
  void SetDataToBullet(int _moveID, int _bulletAtkID, int _speed, engine::BoxCollider* targetBox);
  float GetAllDamage() const;
  // What one of the unit's projectiles deals to the hero it strikes, at the moment it strikes.
  float GetDamage(const engine::BoxCollider* targetBox) const;
  bool CheckEnemyListError();
  // Stands while a live hero holds it, else walks on.
  void CheckHaveAtkTarget();
  void LookAtTarget();
  void StopMoveAndAtk();
  void ResetTriggerAll();
  // Puts a taken attack place back where it was.
  void ResetGetPont();
  // Bodies of heroes (or, with b_partner, enemies) within the radius; the same list object every call.
  const ColliderList& GetRangeTarget(bool b_partner, float _rangeUP, float _setRange);
  // The share of the attack interval cut, kept below 1.
  float RateCut();
  // The attack's target list: while attacking it is listTank itself.
  const ColliderList& TargetList() const { return targetIsTankList_ ? listTank : targetlist; }

  // ---- shared effects and sounds ----
  engine::GameObject* CreatEffect(const std::string& path, float _life, const engine::Vector3& V3, bool noSave);
  engine::GameObject* CreatEffect(const std::string& path, float _life, engine::Transform* parent, bool noSave);
  engine::GameObject* CreatHaloEffect(const std::string& path);
  void ReuseAlwaysHaloEffect(const std::string& path);
  void Play_Audio(engine::GameObject* audio);
  // The hero a body belongs to, or none.
  static TankAI* HeroOf(const engine::BoxCollider* c);

  // ---- skills (EnemyAI_skills.cpp, EnemyAI_skillBuffs.cpp) ----
  static constexpr float kHaloPeriod = 0.5f;
  static constexpr float kHaloBuffSeconds = 0.49f;
  static constexpr float kCastRetry = 1;
  static constexpr float kUpDamageSeconds = 20;
  static constexpr float kBerserkStartWait = 5;
  static constexpr int kBerserkSteps = 10;
  // The super berserk's last stage multiplies physical damage by this.
  static constexpr float kSuperBerserkDamage = 1000;
  static constexpr float kSuperBerserkFreeze = 60;
  static constexpr int kMinionRow = 18;
  static constexpr float kMaxOffsetDefen = 0.9f;
  int _triggerTypeID = 0;
  float _triggerFloat = 0;
  bool buffKuangHuaTrue = false;
  bool haveMinHpSkill = false;
  int _minHpSkillTypeID = 0;
  float _minHpSkillFloat = 0, _minHpSkillTrigger = 0;
  bool b_deadSkill = false;
  int _deSkillInt = 0;
  engine::RoutineHandle co_KuangHua, co_ChaoJiKuangHua, cro_upDmage, co_speedUp, co_OffsetDefen;

  void GetSkill(int _skillID);
  // Every skill field back to its initial value, before a life's skills are installed.
  void ResetSkillState();
  void HaloUpdate();
  void SetHalo(int _skillID);
  void AutoSkill();
  void ZsSliderTime(float _now, float _max);
  void TriggerSkill();
  void TriggerSkillNoAction();
  void SkillAniEnd();
  void BossWudiToTrue();
  void BossWudiToFalse();
  void CreatEnmey(int _enemyLine, int i);
  void Call_Buff_KuangHua(float _per, int _time);
  void Call_Buff_ChaoJiKuangHua(float _time);
  void Call_Buff_UpDamage(float _per);
  void Call_Buff_SpeedUp(float _per, float _duration);
  void Call_Buff_OffsetDefen(float _per, float _duration);
  void Buff_Heal(float _per);
  void HPColorToBack();

  // ---- damage taken, death and tint (EnemyAI_damage.cpp, EnemyAI_death.cpp, EnemyAI_tint.cpp) ----
  static constexpr float kHideSliderDelay = 3;
  static constexpr float kLowHpShare = 0.45f;
  static constexpr float kWhiteDrainPerSecond = 0.64f;
  static constexpr float kHitFlashSeconds = 0.25f;
  static constexpr float kHpSliderScale = 3;
  // Status flags the damage formulas of heroes read; set by the movement-control and debuff code.
  bool b_slowStart = false, b_fushiStart = false, b_bleedStart = false, b_du = false, b_burningStart = false,
       b_lingGMarkStart = false, b_iamSunmon = false;
  float _upLingGMarkUpDmg = 0;
  // Share of each hit that is offset, and hits still blocked whole.
  float _offsetDefen = 0;
  int _blockCount = 0;
  // The PaoZi mark: its routine while it runs, and the damage share it grows per hit.
  engine::RoutineHandle cro_paoziYJ;
  float _paoziUpDamage = 0, _layerAddDamagePer = 0, _paoZiYJ_MaxPer = 0;
  // The shield-break controller the unit takes when its blocks run out, and the hide routine of its hp bar.
  std::optional<engine::RuntimeAnimatorController> changeAnimator;
  engine::RoutineHandle co_hideSlider;
  // The tint texture last applied (none: untinted).
  engine::Asset<engine::Texture2D> saveColor;
  // Units killed in this process run, for the runner and the battle hash.
  static inline std::int64_t s_kills = 0;

  // Effective defence of a kind: defence plus added defence, less the clamped defence-down share.
  float TrueDefen(bool b_WL);
  void SetDamage(float _damage, TankAI* tankAI, const std::string& type, bool b_OffText);
  void SetDamage_chKey(float _damage, int _chKey, bool b_OFFText, bool b_penetrateBlock);
  void SetDamageFrmUserSkill(float _damage);
  void SetCutHuJia_SetDamage(float _damage, ZhuDamage zhuDamage, int _chKey, bool b_penetrateBlock);
  // The one routine that lowers hp: blocks, offset, number, flash, statistics, death.
  void DamageMe(float _damage, int _chKey, TankAI* tankAI, const std::string& type, bool b_OFFText,
                bool b_penetrateBlock);
  void BlockMinus(TankAI* tankAI);
  void PlayHitName(const std::string& type, float _damage);
  void HitActiveSkill();
  void ShowHpSlider();
  void DelayHideHpSlider();
  void BloodChangeToRed();
  void HPSliderMoveMe();
  // The white bar falls toward the hp bar by 0.64 per scaled second.
  void WhiteSliderDrain();
  bool B_HpSlierIsNULL() const { return !hpSlider; }
  // The low-hp skill, after a hit that leaves the unit alive.
  void LessHpSkill();
  // The hero's net thrown at a flying enemy (EnemyAI_control.cpp).
  void Call_DeBuff_BuSha(float duration);

  // Death by a killer hero (none: plain death): rewards by mode, on-kill effects, removal.
  void Dead(TankAI* tankAI);
  void GetGold();
  void GetGoldAction();
  void GetOre();
  void GetBox();
  int _GetBoxLine();
  void GetSupplyHomeHP();
  void SetBossDead();
  void LifeTimeMarkToEnmeyOpen();
  void DeadSetTankSkill(TankAI* tankAI);
  void DeadAction(TankAI* tankAI);
  void DeadSetEnemyLife();
  void DeadSet_TYMode(int _count);
  void DeadSetHpSlider();
  void ClearAlwaysHaloEffect();
  static void RemoveHaloEffect(engine::GameObject* effect);
  // Recorded effects: deactivated, or back to the pool (and with b_delect destroyed).
  void DestroyPoolObject(bool b_delect);
  // The death skill, in the delayed death routine.
  void DeadSkill();

  // Flash or tint by key ("hit", "ice", "burning", "slow", "fushi", "du", "bleed", "stun").
  void ChangeColor(const std::string& name);
  void ApplyBuffColor(const engine::Asset<engine::Texture2D>& texture, float mix);
  void ChangeTextMethod(const engine::Texture2D* tx2d, float _DetailMix);
  void ChangeColor32Method(const engine::Color& color);
  void RestColor();
  // Removes the tint once no tinting effect runs.
  void RestColorText();
  void ForceResetColorText();
  void ChangeOutLineColor() {}
  void ResetOutLineColor() {}
  // A tinting effect (freeze, slow, stun, burning, corrosion, poison, bleed) runs.
  bool B_debuffDoing() const;
  // Spawns an effect template on the unit for a life in scaled seconds (99: kept); none at low frame rate.
  engine::GameObject* CreatEffect(const engine::Asset<engine::Template>& effect, float life, engine::Transform* parent);
  // The big and small knock-backs of heroes' hits.
  void JiTui_Big();
  void JiTui_Small();

  // ---- status effects: movement control (EnemyAI_control.cpp), damage over
  // time, marks and weakenings (EnemyAI_status.cpp) ----
  // Slow codes: exact single-precision values.
  static constexpr float kStun = 0, kFreeze = 0.01f, kNet = 0.02f, kHold = 0.03f;
  static constexpr float kDoNotMoveSpeed = 0.015f;
  bool b_wudi = false;
  float _timerslow = 0, _slowDURATION = 0;
  engine::Ref<engine::GameObject> stunEffectObject;
  bool notMoveStart = false;
  float _timerNotMove = 0, _notMove_Duration = 0, _timefly = 0;
  int _burningDURATION = 0, _burningCOUNT = 0, _fushiDURATION = 0, _fushiCOUNT = 0, _duDURATION = 0, _duCOUNT = 0,
      _lingguangDURATION = 0, _linggungCOUNT = 0, _healDownDURATION = 0, _healDownCOUNT = 0;
  engine::RoutineHandle cro_burning, cro_corrosion, cro_du, cro_lingguang, cro_kaiTYJ, cro_downDefenFuShiP, cro_downDefenBurningP, cro_slient, cro_downHeal, co_TimeSetDamage, co_LianHuanShuangBao,
      co_DownDamage, co_DownDefenWL, co_DownDefenYS, co_LoseEye;
  float _kaiTYJDamage = 0;
  engine::Ref<engine::GameObject> yinjiEffect, saveHaloEffect;
  float _paoziYJDamage = 0;
  float _freezLianHuanBaoDMG = 0, _freezLianHuanBaoFuShiPer = 0;
  float debuff_downHeal = 0, debuff_downHealFrmDu = 0;

  // Entries a projectile calls are virtual so a test double records them.
  virtual void SetSlow(float slowPersent, float _inputSlowDuration, bool b_freez);
  void DeBuff_SlowStun();
  void Call_Debuff_DoNotMove(float _duration);
  void Debuff_DoNotMove();
  virtual void SetFlying();
  void DeBuff_Fly();
  virtual void Call_JituiAtk(engine::Transform* towards, float _jituiStunTime, float _dis);
  virtual void Call_DeBuff_ChuanSong();
  void ClearMoveDeBuff();
  void ClearMyAction(bool b_celarDebuff);
  static bool TankInRange(const engine::Collider* c);
  static bool PatnerInRange(const engine::Collider* c);

  virtual void Call_DeBuff_Burning(float _burningDamage, float d, float _burning_boomDmg, int chKey);
  virtual void Call_DeBuff_Corrosion(float _corPer, float _maxDamage, float d, int chKey);
  virtual void Call_DeBuff_DU(float _per, float d, float _tankDamage, int _typeID, int chKey, float _downHeal);
  virtual void Call_DeBuff_TimeSetDamage(float _damage, float d, int chKey);
  virtual void Call_DeBuff_LingGuang(float _uplingGMarkDeEnmP, float d);
  virtual void Call_DeBuff_KaiTangYJ(float _damage, float d);
  void ActiveKAITDamage();
  virtual void Call_DeBuff_PaoZiYJ(float _damage, float d, float layerAddDamagePer, float paoZiYJ_MaxPer);
  virtual void Call_Debuff_LianHuanBaoSet(float freezLianHuanBaoDMG, float freezLianHuanBaoFuShiPer);
  void CheckLianHuanShuangBao(int chKey);
  virtual void DeBuff_Thunder(float _float, float _tankAllDamage, TankAI* hero);
  virtual void BoomMe(float _damage, float _range, const std::string& effectPath);
  virtual void Call_DeBuff_DownDamage(float _downPer, float d);
  virtual void Call_DeBuff_DownDefenWL(float _downPer, float d, const std::string& key);
  virtual void Call_DeBuff_DownDefenYS(float _downPer, float d, const std::string& key);
  virtual void Call_DeBuff_DownDefenFuShiP(float _downPer, float d, const std::string& key);
  virtual void Call_DeBuff_DownDefenBurningP(float _downPer, float d, const std::string& key);
  virtual void Call_DeBuff_LoseEye(float _downPer, float d);
  virtual void Call_DeBuff_Silent(float d);
  virtual void Call_DeBuff_DownHeal(float _per, float d);
  void DeBuffHalo_DownDamage_ON(float _downPer);
  void DeBuffHalo_DownDamage_OFF();
  float GetCorFrmHpDamage(float c);
  float GetBleedFrmHpDamage(float x);
  void ClearAllDebuff();
  bool HasDeBuff(const std::string& key) const;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  void EngagementUpdate();
  // True when the chase was given up: the rest of the physics step is skipped.
  bool ChaseStep();
  void DropEngagementOutOfReach();
  void CheckLifeTime();
  void TurnToward(const engine::Transform* waypoint);
  void MoveOutBoxColider();
  void RestoreBoxCollider();
  void ApplyRowStats(const EnemyDataClass& r);
  void ResetPresentation();
  void CastSkill();
  void NormalAttack();
  engine::BoxCollider* ChooseTarget(const ColliderList& list, bool& stop);
  bool FillVolley(const ColliderList& list, engine::BoxCollider* chosen, int& k, int& m);
  engine::Routine SelfEffect(float waitTime);
  engine::Routine DelayDeadIE();
  engine::Routine GoBossMusicIE();
  // Status routines and what each takes back at its end.
  engine::Routine JituiStunIE(float s);
  engine::Routine DamageTicksIE(float tick, int chKey, int& count, const int& duration);
  engine::Routine BurningIE(float tick, float boom, int chKey);
  engine::Routine CorrosionIE(float tick, int chKey);
  engine::Routine DuIE(float tick, int chKey, bool poison);
  engine::Routine TimeSetDamageIE(float tick, int n, int chKey);
  engine::Routine LingGuangIE();
  engine::Routine KaiTangIE(float d);
  engine::Routine PaoZiIE(float d);
  engine::Routine LianHuanIE(int chKey);
  engine::Routine KeyedIE(float d, std::string key, float* field, float p);
  engine::Routine DownDamageIE(float d, float tookWL, float tookYS);
  engine::Routine ResistDownIE(float d, std::string key, float* field, float p);
  engine::Routine SilentIE(float d);
  engine::Routine DownHealIE();
  void EndResistDown(bool fushi);
  void ReturnStunEffect();
  // What a running resistance cut, damage down and halo took, to give it back.
  float resistTook_[2] = {0, 0};
  std::string resistKey_[2];
  float haloTookWL_ = 0, haloTookYS_ = 0;
  engine::RoutineHandle co_dead_, co_bossMusic_;
  bool rateCutLogged_ = false;
  bool targetIsTankList_ = false;
  engine::Routine HitColorIE();
  engine::Routine HideSliderIE();
  void PushBack(float distance);
  void KillModelTweens();
  void LeaveAllEnemys();
  engine::RoutineHandle co_hitColor_;
  // Skill helpers.
  std::optional<PassiveSkillDataClass> SkillRow(int _skillID) const;
  void InstallTimed(int type, const PassiveSkillDataClass& row);
  void InstallLowHp(int type, const PassiveSkillDataClass& row);
  void InstallDead(int type, const PassiveSkillDataClass& row);
  void FreezeFarthestHero(float f);
  EnemyAI* SpawnMinion(int _enemyLine, float r);
  engine::Routine NoActionCastIE();
  engine::Routine KuangHuaIE(float _per, int _time);
  engine::Routine ChaoJiKuangHuaIE(float _time);
  engine::Routine UpDamageIE(float addWL, float addYS);
  engine::Routine SpeedUpIE(float _duration);
  engine::Routine OffsetDefenIE(float _duration);
};
