/*
 * Declares the hero component, whose sections share their state through plain fields, so what one
 * method leaves behind is often the next one's input. The engine drives it through Awake, Start,
 * FixedUpdate and the trigger enter and exit calls. Longer work, such as loading the skill slots
 * or running a timed buff, is written as routines, many of whose handles are kept in fields. Hp
 * and damage fields start at zero, so attribute assembly has to fill them before the hp queries
 * and damage methods mean anything. Shot values sit in the BulletPayload base, so one damage
 * method can serve both a bullet and the hero itself.
 */
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/enemies/BulletPayload.h"
#include "data/RowEnums.h"
#include "data/SkillTriggerDataClass.h"
#include "data/TankDataClass.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {
// These engine types appear below only inside Ref or as pointers, for which a declaration is
// enough. A source file that calls into one of them has to include its full header first.
class Animator;
class BoxCollider;
class GameObject;
class Image;
class MeshRenderer;
class SkinnedMeshRenderer;
class Slider;
class SphereCollider;
// Declared with struct where its neighbours use class, and the keyword should match the type's
// definition. The language accepts a mix, but the Microsoft ABI encodes the keyword in mangled
// names, so a mismatch can end in link errors.
struct Texture2D;
class Transform;
}  // namespace engine

// Declaring the game's own classes instead of including their headers lets those headers include
// this one without forming a cycle.
class BulletAI;
class EnemyAI;
class GameManager;
class MapCube;
class SeasonBar;
class TankStatus;

// The hero unit: one per hero placed on a map cell (or summoned). It holds the
// hero's identity, template parts, assembled attributes and their modifiers,
// timers, skill slots, pity counters and stacking layers, and runs the hero's
// start-up, reset and visual aids, its targets, attacks, bullets, damage dealt
// and taken, death and revive. The values its shots hand to their bullets are
// the BulletPayload part.
class TankAI : public engine::Component, public engine::TriggerReceiver, public BulletPayload {
 public:
  using AttDic = engine::OrderedMap<std::string, float>;
  using KeyDic = std::map<int, float>;

  // The bases are built first, in the order Component, TriggerReceiver, BulletPayload, and then
  // the fields in the order they are written, whatever order an initializer list uses. A virtual
  // call made during construction runs this class's own version, because a derived part does not
  // exist yet.
  TankAI();
  // The override keyword compiles only over a virtual base destructor, so deleting a hero through
  // that base still destroys the lists, maps and handles held here.
  ~TankAI() override;

  // ---- identity and placement ----
  int chKey = 0;
  int _myLine = 0;
  TankDataClass receivedTankData{};
  Job myjob = Job::zhanDun;
  Place myPlace = Place::Table;
  Camp myCamp = Camp::A;
  engine::Ref<MapCube> myMapCube;
  engine::Ref<TankStatus> myHeadBtn;
  bool b_iAmHideTank = false;
  int _weaLine = 0;
  int _weaTypeID = 0;
  AttackMode weaAtkMode = AttackMode::one;
  Target weaTarget = Target::firstEnemy;
  bool targetLong = false;
  int _level = 1, _star = 0;
  std::vector<engine::Ref<SeasonBar>> barList;
  bool iAmSumon = false;
  engine::Ref<TankAI> iAmSumonFrmTank;
  float _sumonLife = 100, _sumonTime = 0;
  int mineCount = 0;
  bool b_OFFAudio = false;
  bool firstCreat = false;

  // ---- template parts (set on the hero's template) ----
  engine::Ref<engine::GameObject> model;
  engine::Ref<engine::Transform> enemyPoint, hpPosition, bulletStartPositon, readyEfPosition;
  engine::Ref<engine::GameObject> selfEffect;
  float _selfEffectLife = 0, _scalePer = 0;
  engine::Ref<engine::Transform> maHandPoint, offHandPoint;
  engine::Ref<engine::GameObject> tankTalkAudio, readyHitAudio, skillTallkAudio, skillTallkAudio2, waveStartTallk,
      waveOverTallk;
  bool b_useMyAnimator = false;
  engine::Ref<engine::GameObject> targetScaleObj;
  engine::Vector3 targetLocalScale, targetLocalPosition;
  engine::Ref<engine::Image> jobMettlePanel;

  // ---- cached references and runtime objects ----
  engine::Ref<GameManager> gameManager;
  engine::Ref<engine::BoxCollider> myCollider;
  engine::Ref<engine::BoxCollider> myNoOnBoxC;
  engine::Vector3 saveMyNoOnBoxCV3;
  engine::Ref<engine::Animator> myAnimator;
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> skinnedMeshRenderers;
  std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
  engine::Ref<engine::Transform> myModelTransform;
  engine::Asset<engine::Template> bullet, bulletEmpty;
  engine::Asset<engine::Template> weaReadyEffect;
  engine::Ref<engine::Transform> weaEFPoint;
  bool b_haveWeReadyEF = false, b_weEfNeedParent = false;
  bool b_animatorInitOver = false;
  engine::Ref<engine::Slider> hpSlider, whiteSlider;
  bool b_haveSlider = false;
  engine::Ref<engine::Slider> zsSlider, relifeSlider;
  engine::Ref<engine::Transform> ts_myLevelMark;
  std::map<std::uint64_t, engine::Ref<engine::GameObject>> poolDic;
  // Keyed by the template's address, not by its content: two templates with equal content are two
  // keys, and the plain pointer does not keep a template alive. The value has the type that keys
  // poolDic, so a lookup can go from template to id to object.
  std::map<const engine::Template*, std::uint64_t> poolGetID;
  // A vector of pairs rather than a map, so the order of insertion is kept and the same transform
  // can appear twice unless the code that fills it checks for that.
  std::vector<std::pair<engine::Ref<engine::Transform>, engine::Vector3>> dic_enemyPoint;
  engine::Vector3 myMapcubeV3;
  engine::Ref<engine::GameObject> shieldEffectSave;
  // Go by the values and not by the digits in the names: waif1f holds 1.2, while waif05f does hold
  // 0.5.
  float waif1f = 1.2f, waif05f = 0.5f;
  // An offset along y only: added to the point (2, 1, 5) it gives (2, 1.8, 5).
  engine::Vector3 v3Fix08{0, 0.8f, 0};
  // Holds numbers by value under their names, so a later change to a live attribute field does not
  // reach the figure stored here.
  AttDic dicSaveRaw_attName_att;

  // ---- target lists ----
  std::vector<engine::Ref<engine::BoxCollider>> enemylist, tankList, groundBoxList, targetlist, inLineEnemList,
      shootList, targetFirstRangeEnemys;
  // The lists above are separate vectors, so an entry added to or removed from enemylist does not
  // show in targetlist until code copies it across. Nothing in the types ties this flag to the
  // contents, so code that refills targetlist has to update the flag with it.
  bool b_targetListIsEnemyList = false;
  engine::Ref<engine::BoxCollider> oneTarget, atkMeTarget;
  engine::Ref<engine::Transform> targetEnemy;
  std::vector<int> callSkillIDList;

  // ---- attributes ----
  float _hp = 0, _allhp = 0, _hpRecover = 0;
  // WL and YS run side by side through the damage, defence and penetration fields, so a change to
  // how one side is computed needs a look at the other. In this group _upDamageP stands alone
  // without such a split.
  float _damageWL = 0, _damageYS = 0, _damageWLAdd = 0, _damageYSAdd = 0, _upDamageP = 0;
  float _defenWL = 0, _defenYS = 0, _upDefenWLP = 0, _upDefenYSP = 0, _offsetDefen = 0;
  float _ratetime = 0, _upRatetimeP = 0, _upRatetimeP_Get = 0;
  float _radiusSave = 0;
  float _dodge = 0, _upDodgeP = 0, _hitRate = 0, _upHitRateP = 0;
  float _crit = 0, _crit_Get = 0, _critSave_BaoLieBN = 0;
  float _critDamageP = 0, _critDamageP_Get = 0;
  float _block = 0, _upBlockP = 0, _penetWLP = 0, _penetYSP = 0;
  int _attackMeCount = 0;
  float _attackMeCountSave = 0;
  int _onceAtkCount = 1;
  float _zhuDamage = 0, _equipAttUp = 0, _lastTriSkillHP = 0;
  // The dianCi fields and the reNeng fields on the next line have the same four endings, so a rule
  // changed for one kind usually has its twin there.
  float _dianCi_Conver = 0, _dianCi_AddTo = 0, _dianCi_Up = 0, _dianCi_penetP = 0;
  float _reNeng_Conver = 0, _reNeng_AddTo = 0, _reNeng_Up = 0, _reNeng_penetP = 0;
  float _upSkillDmgP = 0, _userSkillDmgUp = 0, _upSkillEFP = 0, _upSkillEFPXiaoLv = 0;
  float buff_healUp = 0;
  float _upTriSkillPer = 0, _upTriSave_LJshouji = 0, _addTriSkillPer = 0, _upSkillZY = 0;
  float _upslowDeEnm = 0, _uplingGMarkDeEnmP = 0, _upFireDeEnm = 0, _upBleedDeEnm = 0, _upStunDeEnm = 0;
  float _up_BurningDmg = 0, _addSlowDra = 0, _addStunDra = 0;
  float _suckPercen = 0;
  int _suckInt = 0;
  // The clip length starts at the same 6 as kDefaultAtkClipLength. If one changes and the other
  // does not, a hero whose clip has not been measured yet would work with a different length from
  // one whose clip has none.
  float _skillRatetime = 0, _myAtkClipLength = 6;
  int _buff_breakBlock = 0, _buff_breakBlock_AddInt = 0;
  float _damageGo_zhenshi = 0, _damageGo_dianCi = 0, _damageGo_reNeng = 0;

  // ---- timers and action state ----
  float _timer = 0, _timerSave = 0, _timerTaunt = 0, _timerCount = 0, _recoverTime = 0, _kuangNuTime = 0,
        buff_speedShot_Time = 0;
  float _lookTime = 0, _lookTimeMax = 0.04f;
  float _timerBackWait = 0;
  bool b_backWaitOver = false, b_targetToMapcube = false, b_canMove = false;
  float _fixSkillTimeCount = 0, effectLife = 0;
  // b_skillTime is what SkillPlaying reports. A path that sets it has to clear it on each way out,
  // including when the skill is cut short, or the hero goes on counting as being in mid-skill.
  bool b_attaking = false, b_skillTime = false, b_countIsMaxCallSkill = false, b_mustTriSkill = false;
  bool b_jumpInDoing = false;
  int bullet_MoveID = 0, bullet_AtkID = 0;
  bool b_moveToEnemy = false;
  std::string saveActionName;
  // These names are plain text, so a misspelling here still compiles. The text need not follow the
  // identifier: sSkill is "Skill1". Comparing two of the pointers with == compares addresses,
  // whereas comparing one with a std::string such as saveActionName compares the characters.
  static constexpr const char* sInGround = "InGround";
  static constexpr const char* sNpcGround = "NpcGround";
  static constexpr const char* sSkill = "Skill1";
  static constexpr const char* sAtk = "Atk";
  static constexpr const char* sIdle = "Idle";
  static constexpr const char* sMove = "Move";
  static constexpr const char* sReady = "Ready";
  static constexpr const char* sDead = "Dead";
  short zsSliderTypeID = 0;
  bool b_needCallTalk2 = false;

  // ---- debuffs received ----
  std::vector<int> deBuffList;
  bool b_freeze = false, b_loseEye = false;
  float _debuff_loseEye = 0;
  int _debuffLoseEye_i = 0;
  bool skill1_Freeze = false, skill2_Freeze = false, skill3_Freeze = false;
  // _saveSlowPer starts at 1, the factor that leaves a product unchanged, while the two slow times
  // start at 0.
  float _slowTime = 0, _saveSlowTime = 0, _saveSlowPer = 1;
  engine::RoutineHandle corot_debuffStun, corot_debuffLoseEye, corot_debuffFreze;

  // ---- skill-trigger slots ----
  int _triggerID1 = 0, _triggerID2 = 0, _triggerID3 = 0, re_triggerID = 0;
  // The slots are spelled out as t1, t2 and t3 fields instead of an array, so a property added to
  // one has to be added to the other two by hand and filled for each slot number in FillSlot.
  TriggerIs t1TriggerIs = TriggerIs::attacking, t2TriggerIs = TriggerIs::attacking, t3TriggerIs = TriggerIs::attacking;
  Target t1Target = Target::firstEnemy, t2Target = Target::firstEnemy, t3Target = Target::firstEnemy;
  AttackMode t1AtkMode = AttackMode::one, t2AtkMode = AttackMode::one, t3AtkMode = AttackMode::one;
  int t1_atkCout = 0, t2_atkCout = 0, t3_atkCout = 0;
  // The maxima start at 99 while the counts start at 0, so a slot that has not been filled is not
  // already at its limit. With both at 0, a test for reaching the maximum would pass at once.
  int t1_atkCMax = 99, t2_atkCMax = 99, t3_atkCMax = 99;
  float t1_nowTime = 0, t2_nowTime = 0, t3_nowTime = 0, t1_MaxTime = 0, t2_MaxTime = 0, t3_MaxTime = 0;
  float _id1Prob = 0, _id2Prob = 0, _id3Prob = 0, _t1_tiFloat = 0, _t2_tiFloat = 0, _t3_tiFloat = 0;
  float t1_CD = 0, t2_CD = 0, t3_CD = 0;
  // The re_ fields form a fourth set beside the three slots, with their own passive ids,
  // durations, debuff object and no-animation flag. They have no trigger rule, target, attack
  // mode, counters or hit effect of their own; those are asked for by trigger id, through methods
  // such as GetTriggerIs, GetTarget and GetTriggerHitEffect.
  int t1_pID1 = 0, t1_pID2 = 0, t1_pID3 = 0, t2_pID1 = 0, t2_pID2 = 0, t2_pID3 = 0, t3_pID1 = 0, t3_pID2 = 0,
      t3_pID3 = 0, re_pID1 = 0, re_pID2 = 0, re_pID3 = 0;
  // Each duration belongs to the passive id of the same slot and number, and the two travel
  // together into SwitchPassvie and SetOneBullet. Replacing an id without its duration would run
  // the new effect for the old one's length.
  float t1_pID1_duration = 0, t1_pID2_duration = 0, t1_pID3_duration = 0, t2_pID1_duration = 0,
        t2_pID2_duration = 0, t2_pID3_duration = 0, t3_pID1_duration = 0, t3_pID2_duration = 0,
        t3_pID3_duration = 0, re_pID1_duration = 0, re_pID2_duration = 0, re_pID3_duration = 0;
  bool b_t1_noAni = false, b_t2_noAni = false, b_t3_noAni = false, re_noAni = false;
  engine::Asset<engine::Template> t1_debuffObject, t2_debuffObject, t3_debuffObject, re_debuffObject;
  float t1_debuffLife = 0, t2_debuffLife = 0, t3_debuffLife = 0, re_debuffLife = 0;
  engine::Asset<engine::Template> t1_hitEffect, t2_hitEffect, t3_hitEffect, t1_rdyEffect, t2_rdyEffect,
      t3_rdyEffect;
  float t1_hitEfLife = 0, t2_hitEfLife = 0, t3_hitEfLife = 0, t1_rdyEfLife = 0, t2_rdyEfLife = 0,
        t3_rdyEfLife = 0;
  int rangeTypeID = 0;

  // ---- pity counters ----
  int _heapCritInt = 0, _heapDodgeInt = 0, _heapLeidianInt = 0, _heapJufengInt = 0, _heapJufengAtkCount = 0,
      _heapErLianZJInt = 0;
  // Spelled BoaDi here but BaoDi in dic_perBaoDi and its methods, so a text search for one
  // spelling misses the other.
  int _noSkill1_BoaDi = 0, _noSkill2_BoaDi = 0, _noSkill3_BoaDi = 0;
  // Keys are free text, so a misspelt key is simply another entry with its own value. The same
  // spelling has to be used where a value is read, set and reset.
  engine::OrderedMap<std::string, float> dic_perBaoDi;
  int _critAtkOtherCount = 0;
  // Counts are kept per name: two effects with different names count separately, while two that
  // use the same name share one count.
  engine::OrderedMap<std::string, int> dic_upDMGCount;
  std::vector<std::string> list_upDMGCount;

  // ---- stacking layers ----
  int _chuNuLayer = 0, _zhenFenLayer = 0, _buffDurationLayer = 0, _lingNgLayer = 0, _jiFZTLayer = 0,
      _huiMZTLayer = 0, _erLianZLayer = 0, buff_speedShot_Layer = 0, buff_speedShot_MinusLayer = 0;
  float _layerUpBuffDuration = 0, _saveRaEnUpCrit = 0, _saveMoreAtkUpDmg = 0;

  // ---- named buffs ----
  std::vector<std::string> buffList;
  // The handle registry that goes with buffList; EndNamedBuff takes a name out of both. A name
  // left behind in buffList would block that buff from then on, because a start that finds its
  // name listed starts no routine.
  engine::OrderedMap<std::string, engine::RoutineHandle> dic_buffName_Corout;
  engine::RoutineHandle corot_rateCrit, corot_clearDurationUPBUFF, corot_ColorChange, corot_selfEffect,
      corot_setWeaponAni, corot_setStartOther;
  float _saveWudiDuration = 0;
  bool buff_weakHalo = false;

  // ---- talent, device and trait values (set by assembly) ----
  float _talentBuff_YiXueProp = 0, _talentBuff_XianFa = 0, _talentBuff_FenLifyPer = 0, _talentBuff_JingJiCK = 0,
        _talentBuff_HouFa = 0, _talentBuff_FuChou = 0, _talentBuff_CaiJue = 0, _talentBuff_ErCiShangH = 0,
        _talentBuff_ZhenDang = 0, _devBuff_KuangNu = 0, _talentBuff_LieShaBN = 0, _talentBuff_LqHuiJi = 0,
        _talentBuff_ZhongJi = 0, _talentBuff_AnShaF1 = 0, _talentBuff_JiFZT = 0, _talentBuff_HuiMZT = 0,
        _talentBuff_KeXueHGY = 0, _devBuff_LingDZZF1 = 0, _bossKiler_Up = 0, _devBuff_FenLieDPer = 0,
        _devBuff_AtkThreePer = 0, _devBuff_Leidian = 0, _talentBuff_ErCiChuFa = 0, _buff_oneEupNorDmg = 0,
        _talentBuff_JuFeng = 0, _devBuff_FenLieSamllPer = 0, _talentBuff_ruodianBaoPo = 0, _talentBuff_erLianZJ = 0;
  bool groBuff_KuangNuTrue = false, buff_antiHalo = false;
  float buff_Bullet_SpeedUp = 0, _fashiKlier_addDmg = 0, _traitsBuff_rateUp = 0, _traitsBuff_RangeUp = 0,
        _traitsBuff_Heal = 0, _buff_slientEny = 0, _buff_debuffDodge = 0, _buff_addBuffDuration = 0,
        _buff_downHeal = 0;

  // ---- passive-effect values, lasting ----
  bool b_suckHalo = false;
  // ResetBuffVuale clears the lasting values before the slots are filled again, so a field added
  // to this group has to be added there as well. Otherwise a refilled hero would start from what
  // the previous skills left.
  float _tauntTime = 0;
  int _tauntAddCount = 0;
  float buff_allHuojianDmgUp_Per = 0, buff_rangeEfToSlow_Per = 0;
  float buff_talentPerUp = 0, buff_hitWudi_Per = 0, buff_upSkProp_Per = 0, buff_saveUpSkProp_Per = 0;
  bool upSkPropCouTrue = false;
  float buff_durationUP_per = 0, _buff_backAtk = 0;
  bool backAttackHalo = false, buff_antiBlockHalo = false;
  float _buff_enemyCouUpSkillNeedCou = 0;
  bool b_enemyCouUpSkillPer = false;
  float buff_healAllPartner_Per = 0, buff_healAllPartner_Int = 0, buff_skillEndUpRate_Per = 0,
        buff_skillEndUpRate_Duration = 0;
  int buff_stunAddDmg = 0;
  bool rangeEnemyUpDefenTrue = false;
  float buff_rangeEnmUpDefen = 0;
  bool rangeCountBuffOver = false;
  float _saveRaEnAddDefenWL = 0, _saveRaEnAddDefenYS = 0;
  bool dodDmgTrue = false;
  float buff_dodDmg_Per = 0;
  bool b_serchGound = false, b_speedShotTrue = false, b_critShotTrue = false;
  float buff_speedShot_Per = 0, buff_speedShot_PerSave_Type1 = 0, buff_speedShot_PerSave_Type2 = 0,
        buff_hitHpRateUp_Per = 0, buff_hitHpRateUp_Duration = 0;
  bool HitHpRateUpCD_doing = false;
  float _buff_atkOtherOne = 0;
  float buff_critAtkOneDownPer = 0, buff_critToDmgUp_Per = 0, _buff_xianFa = 0, _buff_allNormalDmg = 0;
  bool b_haveRangeEffect = false;
  float _thunderFloat = 0;
  int buff_robotCount = 0;
  float debuff_areaDamage = 0, debuff_areaDamage_duration = 0;
  bool b_needBuffSlider = false;
  float buff_critToDamage_Per = 0, buff_xianXGetRateTime_Per = 0;

  // ---- passive-effect values of one shot ----
  bool thunderTrue = false, thunderMaxTrue = false;

  // ---- fields read elsewhere that no operation assigns ----
  float _upDamageWLP = 0, _upDamageYSP = 0, _pojiaWLP = 0, _pojiaYSP = 0, _critDamageP_wzyx = 0, _upSkillDmgPDZBF = 0,
        _upSkillEFPJianHua = 0, _upFuShiDeEnm = 0, _addBurnDra = 0, _addFuShiDra = 0, _talentBuff_LengJSJ = 0,
        _talentBuff_XiXG = 0, _devBuff_JieJingBD = 0, _devBuff_Daibu = 0, _devBuff_YuanSDun = 0,
        _devBuff_MaiChongF1 = 0;

  // ---- state set by others ----
  bool wuDi = false;
  float use_shieldAll_Value = 0;
  bool attackMeCountIsMax = false, buff_chuNuHalo = false, buff_zhenFenHalo = false;

  // ---- state queries ----
  float AllHp() const { return _allhp; }
  // A fraction and not a percentage: _hp 30 with _allhp 120 gives 0.25. Nothing here limits it to
  // 0..1, so hp above the maximum gives more than 1 and negative hp gives less than 0. _allhp has
  // to be set to a non-zero value first.
  float RemainPerHP() const { return _hp / _allhp; }
  // The comparison is strict, so a hero at exactly full hp gives false: 120 of 120 is not less,
  // 119.5 of 120 is.
  bool HpLess() const { return _hp < _allhp; }
  // Zero itself counts as dead. As _hp starts at 0, this is also true for a hero whose hp has not
  // been filled in yet.
  bool DeadHp() const { return _hp <= 0; }
  bool B_IAmDead() const;
  bool PlaceInGround() const;
  bool IAmHideTank() const;

  // ---- attribute assembly (TankAI_attributes.cpp) ----
  void GetSetAtt();
  // The map is returned by value, so the caller has its own to change. Being a std::map, it is
  // walked in ascending key order, whatever the order of insertion.
  KeyDic AWGetTraitsDic();
  KeyDic AWGetTalentDic(int add0, int add1, int add2);
  AttDic GetWeaAtt();
  int AWGetTankLevel();
  void TalentAttToZero();
  float FrmBarLevelAtt_HP();
  float FrmBarLevelAtt_Damage();
  void SaveRawAttData();
  void AwakeTraitsSkill();
  void CallBarLevelUpEffect();
  float AWGetWeaponZhuDamage();

  // ---- start-up, mount and animation (TankAI_mount.cpp) ----
  void GetSetBullet(int weaLine);
  void GetSetMyWeaponAndAnimator(int weaLine);
  void GetAniLength();
  bool CheckAnimatorReError();
  void AWSaveEnmeyPointV3();
  void RebackEnmeyPoints();

  // ---- reset, bars and level mark (TankAI_reset.cpp) ----
  void ResetTank(bool b_needAction);
  void SaveNowPlacePosition();
  void LookToEnemyPoint();
  void RebackAction();
  void ResetSlider();
  void ResetZsSlider();
  void ReShowHpSlider();
  void HPColorToBack();
  void HpSliderPosMove(engine::Slider* slider);
  void HPSliderMoveMe();
  // The body is empty, so a bar is in the same state after this call as before it.
  void ShowHpSlider() {}
  // One physics step of the bars: the bar follows the hero and the white bar sinks toward the hp.
  void SliderStep(float step);
  void CreatLevelMark();
  void ShowMyLevelMarks();
  void HideMyLevelMarks();
  void MyLevelMarkPosToMe();
  void LevelMarkUpdatePos();
  void ON_MyCollider();
  void OFF_MyCollider();
  void ShowWeaPoint();
  void HideWeaPoint();

  // ---- tints, entrance, effects and voices (TankAI_visuals.cpp) ----
  void ResetColor();
  void ChangeColorMethod(const engine::Texture2D* texture);
  engine::Routine ChangeColor(std::string name);
  void DeadColor();
  void PlayJunmIn();
  engine::Routine SelfEffect();
  // The overloads are told apart by the path or template in front and by the position or parent at
  // the end. The result is a plain pointer, which neither owns the effect nor tells whether it
  // still exists, so take care before keeping it beyond the current step.
  engine::GameObject* CreatEffect(const std::string& path, float life, const engine::Vector3& position);
  engine::GameObject* CreatEffect(const std::string& path, float life, engine::Transform* parent);
  engine::GameObject* CreatEffect(const engine::Asset<engine::Template>& tmpl, float life, engine::Transform* parent);
  void Play_ObjAudio(engine::GameObject* obj);
  void ObjLookAtTank(engine::GameObject* obj);
  void CallRoleChat(RoleChatTrigger trigger);
  void ShowJobMettleIcon(bool show);
  void IdleAction();

  // The revive bar of a fallen hero that stays on its cell.
  void CreatRelifeSlider();

  // ---- skill-trigger slots, their rules and the release (TankAI_skills.cpp) ----
  void AWGetSkillTriggerData();
  // One transfer entry ("=N" a row of the main table, "N" of the transfer table),
  // stored as slot tID's trigger id; none (logged) when the entry is no number in 0..32767.
  std::optional<SkillTriggerDataClass> GetDataSkillDataClass(const std::string& trigger_ID, int tID);
  // Static, like GetEveryTime: it is given the rule kind and the table row and has no hero to look
  // at, so anything that depends on the hero's attributes has to be applied by the caller
  // afterwards.
  static int GetMaxAtkCount(TriggerIs kind, const SkillTriggerDataClass& row);
  static float GetEveryTime(TriggerIs kind, const SkillTriggerDataClass& row);
  void SetZsSliderType(TriggerIs kind);
  void ActiveAlwaysMeSkill();
  bool CallSkillAndID();
  void StartCounting();
  void CompareCount(int line, int atkCMax);
  void ResetATKCountNotActive();
  void CompareTime(int line, float maxTime);
  void Check_HP_Eve5Per_Skill();
  bool MyEveryHpsTrue(float needHpPer) const;
  engine::Routine CancelSkillFreeze(float CD);
  engine::Routine Cance2SkillFreeze(float CD);
  engine::Routine Cance3SkillFreeze(float CD);
  void SettingtriggerID(int id);
  void ForcedCallSkill();
  void SkillAction();
  void NoAnitTriggerSkill();
  void TriggerSkill();
  void SkillAniEnd(bool b_frmNoAction);
  void EndNextToIdle();
  void FixSkillTimeStop();
  void SaveAtt();
  void SetAtkBuff();
  void ZsSliderCount(int now, int max);
  void ZsSliderTime(float now, float max);

  // ---- passive effects (TankAI_passives.cpp) ----
  void SwitchPassvie(int pID, float duration);
  // Clears the lasting passive values before the slots are filled again.
  void ResetBuffVuale();
  bool IAmMineRoleAndCountMax() const;
  bool b_isHealSkill(int re_pID) const;
  bool CheckTankHpFull(int tankListID);
  void RemoveBuffLayer(int buffID);  // TankAI_layers.cpp


  // ---- target lists, firing line, facing and taunt (TankAI_targets.cpp) ----
  void OnTriggerEnter(engine::Collider* other) override;
  // The engine hands over the base Collider type, while the target lists hold BoxCollider
  // references, so a collider of another shape cannot be put into them as it is.
  void OnTriggerExit(engine::Collider* other) override;
  bool EnemyInRange(const engine::Collider* c) const;
  bool TankInRange(const engine::Collider* c) const;
  bool GroundInRange(const engine::Collider* c) const;
  bool TargetIsTank(const engine::Collider* c) const;
  bool TargetIsEnemy(const engine::Collider* c) const;
  bool TargetIsFlyEnemy(const engine::Collider* c) const;
  void FirstTaunt();
  // Works on whichever list is passed and may change it in place, so a position remembered from
  // before the call may point at another entry afterwards, or past the end.
  static void UpdateList(std::vector<engine::Ref<engine::BoxCollider>>& list);
  void FixTargetList();
  bool B_HaveEnemyInMyRange() const;
  bool HaveEnemyOrIsBuff() const;
  void GetLineRangeEnemy();
  bool SectorAttack(const engine::Transform* target, float angle, float radius) const;
  int GetRangeCount(float _range, int type) const;
  void LookAtTargetUpdate();
  void NorMomalLook();
  void LookAtPartnerTank(int _tankListID);
  void UPTaunt();
  void ToTaunt();
  bool AttackMeCountMax() const;
  void ForceToTaunt(EnemyAI* enemyAi);
  void ForceTuantOne();
  void ForceRemoveTaunt();
  bool AttakMeCountMaxAndAllIsAtking() const;
  int AttackMeCount() const;
  void RemoveMeFromEnemy();
  bool EnemyTargetToMe() const;
  bool EnemyOneIsAttaking() const;

  // ---- chase, return and keep-apart (TankAI_movement.cpp) ----
  static constexpr float _maxDis = 12.5f;
  // The two wait limits, 8 here and 3 for the InSeason case, are compile-time constants shared by
  // all heroes. A wait that should differ from hero to hero would need a field.
  static constexpr float _maxTimeBackWait = 8;
  static constexpr float _maxTimeBackWaitInSeason = 3;
  void Update_Move();
  void FixOverlapping_Update();
  engine::Transform* GetMovingTarget();
  void CheckEnmeyDead();
  engine::Transform* GetMovingGorundTank();
  bool B_BackButWaitTime();
  bool B_WaitOverGoBack() const;
  bool B_MyMapcubeIsForward(const TankAI* targetAI) const;
  void Translate(const engine::Vector3& vector, float _upMoveSpeed);
  void DoMove();
  void DoIdle();
  void DoIdle_Force();
  void FixPos_Y();

  // ---- attack cycle and shot targeting (TankAI_attack.cpp) ----
  using BoxList = std::vector<engine::Ref<engine::BoxCollider>>;
  // Below this an attack interval would fire every physics step.
  // The clip length used when the attack clip has none.
  static constexpr float kDefaultAtkClipLength = 6;
  // The enemy unit of a body collider (on it or above it), or none.
  static EnemyAI* EnemyOfCollider(const engine::Collider* c);
  void SyncTargetList();
  void Update_ToAtkAndTaunt();
  void HealOrBuffToPartner();
  void UPRateTimeToAttack();
  float RateTimeFormula(float _rateTime) const;
  float NextAtkTime() const;
  float FixActionRate() const;
  void Fire();
  bool CheckListError();
  void Atk(int _triggerID);
  // Reads like a question but takes the list by non-const reference, so it is free to alter it. Do
  // not call it from a loop that is walking the same list.
  bool EnemyHpIsZero(BoxList& list);
  void ToReady();
  TriggerIs GetTriggerIs(int _triggerID) const;
  Target GetTarget(int _triggerID) const;
  AttackMode GetAtkMode(int _triggerID) const;
  void SetTargetAndShoot(int _triggerID, int type);
  bool IsAtkAlwaysAtk() const;
  void SetAtkAlwaysAtk();
  void BackAtt();
  bool LoseEye();
  // The three ids alternate with their durations. int and float convert into each other silently,
  // so an id and a duration in the wrong order still compile, and a duration of 2.5 passed as an
  // id would be cut to 2.
  void SetOneBullet(int re_pID1, float re_pID1_duration, int re_pID2, float re_pID2_duration, int re_pID3,
                    float re_pID3_duration, bool b_alwaysAtk);
  engine::BoxCollider* GetRandomOneTarget();
  int GetMinHpLine(bool b_targetIsTank);
  void CheckAtkAddOne(const BoxList& enemyList);
  engine::BoxCollider* GetIsFenLieNextRangeOne(const BoxList& enemyList, int _id);
  void AgainAtk();
  void AgainAtk_JuFeng();
  void AgainAtk_ErLianZJ();
  void BackAttackNoAction();
  bool AlwaysUseSkill() const;
  void ResetTriggerAll();

  // ---- damage dealt (TankAI_damage.cpp) ----
  float GetAllDamage() const;
  float GetAllDamage_B() const;
  void SetSpecialDamage(engine::BoxCollider* target, float _allDmg);
  void AddUpSpecialDmg(float _inDamage, EnemyAI* enemyAI);
  static float GetCutSpecalDefenAndPenetP(float _damage, float _enemyDefenP, float _penetP);
  // The final damage of one hit. The shot's damage pair and heal flag come from
  // the bullet (the shot that made it); the rest is read from the hero at the hit.
  float GetDamage(engine::BoxCollider* target, const BulletPayload& shot);
  // Uses the hero as its own shot: *this binds to the BulletPayload base without a copy, so the
  // damage pair is whatever the hero holds at this moment. A bullet's payload given to the other
  // overload keeps the pair that came with the shot, even if the hero's has changed since.
  float GetDamage(engine::BoxCollider* target) { return GetDamage(target, *this); }
  float DamageConversion(float _inDamage);
  // Static, like GetCutSpecalDefenAndPenetP, so it knows only the numbers handed to it. A defence
  // that has been raised or lowered has to be worked out before the call.
  static float GetCutHuJiaDmg(float _myDamage, float _enemyDefen);
  void HitRangeEnemy(float _damage);
  void RangeAtkEnemy_TrueDmg(float _damage);

  // ---- bullets and shot effects (TankAI_bullets.cpp) ----
  void SetDataToBullet(int _moveID, int _bulletAtkID, int _triggerID, engine::BoxCollider* target, int typeID);
  void Play_ReadyHitAudio();
  void CallSelfEffect();
  void CallReadyEffect(int _getTriggerID);
  void CallWeaReadyEffect();
  void DestroyBullet(int triggerID, const engine::Asset<engine::Template>& hitNormalEffect,
                     const engine::Vector3& hitPos, BulletAI* bulletAI, float trailLife);
  engine::Asset<engine::Template> GetTriggerHitEffect(int id) const;
  // The effect and its life come from two separate calls, so both need the same id; with different
  // ids one effect would be shown for another's time.
  float GetTriggerHitEffectlife(int id) const;
  engine::Asset<engine::Template> GetTriggerReadyEffect(int id) const;
  float GetTriggerReadyEffectlife(int id) const;

  // ---- damage taken, pity counters, death and revive (TankAI_hurt.cpp) ----
  // The burst's cool-down in scaled seconds (8 game seconds).
  static constexpr float kHitHpRateUpCooldown = 18.4f;
  // One entry takes both harm and healing, told apart by b_heal. float and bool convert into each
  // other silently, so arguments in the wrong order still compile: a hit rate of 0.8 passed as a
  // bool becomes true.
  void SetDamage(float _damage, bool b_heal, float _hitRate, bool frmTankDmg);
  bool Dodge(float _hitRate, bool must);
  bool Block();
  bool Buff_HitWudi();
  void AntiDamage();
  float Shield(float _damage);
  float SetOffsetDefen(float _damage) const;
  float GetPerBaoDi(const std::string& key) const;
  float ActivePer(float per) const;
  void SetPerBaoDi(const std::string& key, float _nowPer);
  void ResetPerBaoDi(const std::string& key);
  void HeapCritIntAdd(int _addCritInt);
  void Buff_FrmCrit(float _critDamage);
  // The cool-down kHitHpRateUpCooldown sets 18.4 scaled seconds against 8 game seconds, a ratio of
  // 2.3. By the same ratio, 10 game seconds would be written as 23.
  void Buff_HitHpRateUp();
  void Buff_DodMamageUp();
  void Dead();
  void RelifeSliderDeadTime();
  void CallDeadAction();
  void Play_SkillAudio();

  // Sphere of the hero's range (the trigger collider on its root).
  engine::SphereCollider* RangeSphere() const;

  // ---- talent and device reactions to moments of the battle (TankAI_reactions.cpp) ----
  // A pity roll of the per-key table: chance p, failure amount f; strict rolls need q > v - a.
  bool PityRoll(const std::string& key, float p, float f, bool strict);
  void TalentBuffAtk_YiXue();
  void TalentBuffAtk_BLBenNeng(bool b_atk);
  void TalentBuffSkill_ShenSX();
  void Buff_upSkPropCouTrue();
  void Buff_ResetUpSkPropC();
  void Skill_UpNormalDmg();
  void UpDMGCount_Add();
  void UpDMGCount_Reset(const std::string& name);
  int UpDMGCount_GetCount(const std::string& name) const;
  void DevBuffAtk_LeiDian();
  void DevBuffAtk_JuFeng();
  void DevBuffAtk_LingDZZ();
  void HealAllPartner();
  void Call_TalentBuff_ErCiShangH(const BoxList& list, float damage, ZhuDamage zhu);
  void SkillEndActiveTalentSkill();
  bool TalentBuffAtk_ErCiChuFa();
  bool DevBuff_AtkThree();
  void Buff_SkillEndUpRate();
  void Call_Skill_AtkMoreCount(float attenuate, int count);
  virtual void Call_Skill_CritAtkOther();
  void TalentBuff_ZhenDang();
  void ZhenDang();
  void TalentBuffAtk_LingQiaoHuiJi();
  void TalentBuff_GeDangFJ();
  virtual bool TalentBuff_AnShaActive(bool b_per5F);
  void TalentBuffSkill_JiFZT();
  void TalentBuffSkill_HuiMZT();
  void Buff_RangeEnemyUpDefen(int n);
  void TalentBuffSkill_CaiJue(int n);
  void Buff_RangeEnemyUpNormalDamage(int n);
  void Buff_RangeEnemyUpSkillPer(int n);
  void HPRecover();
  void Buff_EveryTimeLayerUp();
  void GroBuff_KuangNu();
  void TextAniTalent(const std::string& text);

  // ---- named buffs, their registry, robots and mines (TankAI_buffs.cpp);
  // virtual so a test double records calls ----
  static constexpr float kLastingBuff = 99;
  bool BuffListHaveThis(const std::string& name, float duration);
  void SaveBuffCoro(const std::string& buffName, const engine::RoutineHandle& routine, float duration);
  void RemoveBuffCoro(const std::string& buffName);
  // A named buff's end: off the list and out of the registry.
  void EndNamedBuff(const std::string& name);
  // Stopping a routine from outside means the rest of its body does not run. Whatever it would
  // have taken back at its end, such as an added attribute or a listed name, has to be undone by
  // the code that stops it.
  void StopAllBaseCorout();
  void StopMyBuff();
  // A derived method overrides one of these only if its parameter types match exactly. After a
  // change here, a derived version without the override keyword becomes an unrelated method, and
  // calls made through TankAI run the base body instead.
  virtual void Call_Buff_UpDefen(float per, float duration, int type, const std::string& name);
  virtual void Call_Buff_UpDamage(float value, float duration, const std::string& name);
  virtual void Call_Buff_UpAtkSpeed(float value, float duration, const std::string& name);
  virtual void Call_Buff_UpCrit(float per, float duration, const std::string& name);
  virtual void Call_Buff_UpCritDmg(float per, float duration, const std::string& name);
  virtual void Call_Buff_UpRange(float value, float duration, const std::string& name);
  // Takes a trigger id where calls such as Call_Buff_UpRange take a name, yet the routine
  // Buff_WuDi expects a name. The name the buff is listed under is therefore settled inside this
  // call and not by the caller.
  virtual void Call_Buff_WuDi(float duration, int triggerID);
  virtual void Call_Buff_UpDodge(float per, float duration, int triggerID);
  virtual void Call_Buff_UpSkillEFP(float per, float duration, const std::string& name);
  virtual void Call_Buff_UpHp(float per, float duration, int triggerID);
  virtual void Call_Buff_ShieldAll(float value, float duration, const std::string& name);
  virtual void Call_Buff_Block(float prob, float duration, int triggerID);
  virtual void Call_Buff_UpCountDamage(int value, int count, const std::string& name);
  virtual void Call_Buff_UpHPRecover(float value, float duration, const std::string& name);
  virtual void Call_Buff_ForceTaunt();
  // The duration comes first and the value second, the reverse of calls such as
  // Call_Buff_ShieldAll. Both are floats, so a swap compiles: a halo meant to last 5 with a value
  // of 0.2 would last 0.2 with a value of 5.
  virtual void Call_Buff_WeakHalo(float duration, float value, const std::string& name);
  virtual void Call_Sunmon_Robot(float damage, int robotType);
  virtual void Call_Buff_BushMine(float damagePer, int addCount);
  void Buff_BushMine(float damagePer, int addCount);
  void CleanMineCount();

  // ---- debuffs, heals and halos (TankAI_debuffs.cpp) ----
  virtual void Call_DeBuff_Frezz(float duration, bool b_force);
  virtual void Call_DeBuff_Stun(float duration);
  virtual void Call_DeBuff_LoseEye(float float_, float duration);
  bool DodgeEnemySkill();
  bool B_HaveYaunSDunDefen() const;
  void CleanDeBuff();
  void SetHeal(float heal);
  virtual void SuckBloodHalo();
  void DebuffHalo_Weak(engine::Collider* enemy, bool inHalo, float downPer);

  // ---- stacking layers (TankAI_layers.cpp) ----
  virtual void AddBuffLayer(int id, int layers);
  void SetEveryTimeLayer(int layer, const std::string& type);
  void Call_LayerBuff_Rate(float value, float duration);
  void Call_LayerBuff_Crit(float value, float duration);
  void Call_LayerBuff_TowAtk();
  void Call_LayerBuff_BuffDurationUP();
  float Clear_LayerBuff_BuffDurationUP();

 protected:
  // These hooks are protected but virtual, so the engine can reach them through Component while
  // outside code that holds a TankAI cannot call them directly.
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Routine SetWeaponAniIE();
  engine::Routine SetStartOtherIE();
  engine::Routine JumpInIE();
  engine::Routine Buff_HitHpRateUpIE();
  // Reads a key of an assembly map; a missing key reads 0 and is logged once per key.
  float Read(const AttDic& dic, const char* what, const std::string& key);
  // The map arrives as const, so looking up a missing key cannot insert it, as operator[] on a
  // std::map would.
  float Read(const KeyDic& dic, const char* what, int key);
  void SetAnimatorTrigger(const std::string& trigger);
  void RangeEnemyCountRefresh();
  bool SkillPlaying() const { return b_skillTime; }

  // Skill slots: the loader and its steps, the hp-rule locks.
  engine::Routine AWGetSkillTriggerDataIE();
  void LoadSkillSlots();
  // Writes into the caller's array of three rows, one for each slot, just as OwnRows does, so rows
  // from either source have the same form when they reach FillSlot. Check the result before
  // relying on the rows.
  bool TransferRows(std::array<SkillTriggerDataClass, 3>& rows);
  void OwnRows(std::array<SkillTriggerDataClass, 3>& rows);
  void FillSlot(int n, const SkillTriggerDataClass& row);
  // The flag comes by address, so one routine body can serve whichever slot's lock it is given.
  // The object that holds the flag has to outlive the wait.
  engine::Routine LockSlot(bool* lock, float CD);
  engine::RoutineHandle corot_getSkillTrigger;
  // Indexes run from 0 to 2 while the slot fields are numbered 1 to 3. A slot number used directly
  // as an index would pass over the first handle and, for slot 3, run past the end.
  std::array<engine::RoutineHandle, 3> corot_skillFreeze_;
  bool bulletWaitLogged_ = false;
  // Passive effects: the effect of one type with its computed values.
  void ApplyPassive(int type, float f, int i, float D);

  engine::RoutineHandle corot_hitHpRateUp_;

  // Named-buff routines; a start that finds its name listed starts none.
  void StartNamedBuff(const std::string& name, float duration, engine::Routine routine);
  // The name is taken by value here and in the other named-buff routines. The public Call_ methods
  // receive only a reference to the caller's string, which may be gone while the buff is still
  // running.
  engine::Routine Buff_UpDefen(float per, float duration, int type, std::string name);
  enum class BuffClock { scaled, stretched, real };  // stretched: by the buff-duration layers
  // The attribute is chosen by address, so one routine can serve many fields. Having the amount as
  // an argument lets the end take off exactly what the start added, even if other buffs changed
  // the field in between: 10 plus 3 plus 5, minus 3, leaves 15, whereas putting back a saved 10
  // would lose the 5.
  engine::Routine Buff_AddFor(float* field, float amount, float duration, BuffClock clock, std::string name);
  engine::Routine Buff_UpRange(float value, float duration, std::string name);
  engine::Routine Buff_WuDi(float duration, std::string name);
  engine::Routine Buff_ShieldAll(float value, float duration, std::string name);
  engine::Routine Buff_Block(float prob, float duration, std::string name);
  engine::Routine Buff_UpCountDamage(int value, int count, std::string name);
  engine::Routine Buff_UpHPRecover(float value, float duration, std::string name);
  engine::Routine Buff_ForceTaunt();
  engine::Routine Buff_WeakHalo(float life, float downPer, std::string name);
  engine::Routine Call_Sunmon_RobotIE(float damage, int robotType);
  engine::Routine Skill_AtkMoreCount(float attenuate, int count, std::string name);
  // Debuff routines; serial_ tells a freeze whether the handle still holds it.
  engine::Routine DeBuff_Frezz(float duration, unsigned serial);
  engine::Routine DeBuff_Stun(float duration);
  engine::Routine DeBuff_LoseEye(float float_, float duration);
  void EndFreezeOrStun();
  void EndLoseEye();
  // Compared with the number a freeze was started with. If this stands at 2 when the freeze
  // numbered 1 finishes, a newer freeze holds the handle, and the older one must leave it alone.
  unsigned freezeSerial_ = 0;
  engine::Ref<engine::GameObject> stunEffect_, loseEyeEffect_;
  // Layer bursts and the clearing of the buff-duration layers.
  // The JiFZT and HuiMZT bursts: a layer per kill, the burst on the fourth.
  struct LayerBurstKind {
    int layer;
    // The routine still uses this address after the starting call has returned, so it has to point
    // at a field of an object that lives that long and not at a local variable.
    float* field;
    bool realTime;
    // The three texts are plain pointers, and copying the struct copies only the addresses. Give
    // them string literals or other lasting text, never the c_str() of a temporary string.
    const char* text;
    const char* effect;
    const char* name;
  };
  void LayerBurst(const LayerBurstKind& kind, float value, float duration);
  // Takes the kind by value where LayerBurst takes a reference, so the routine keeps its own copy
  // after the caller's struct has gone out of scope.
  engine::Routine LayerBurstIE(LayerBurstKind kind, float value, float duration);
  engine::Routine ClearlayerUpBuffDurationIE();
  // Returns the address of the counter and not its value, so the caller can raise or clear the
  // layer that the id selects. A change made through it acts on the hero at once.
  int* LayerCounter(int id);
  // Ordinary fields and not static ones, so a message one hero has already logged does not silence
  // the same message for another.
  bool mountWaitLogged_ = false, jumpWaitLogged_ = false;
  bool startStopped_ = false;
  engine::Ref<engine::Transform> modelNode_;
};
