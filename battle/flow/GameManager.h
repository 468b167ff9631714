#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "data/TankDataClass.h"

namespace engine {
class RectTransform;
class Transform;
class AudioSource;
class BoxCollider;
class Camera;
class Canvas;
class GameObject;
class Image;
class Animator;
class Text;
class Material;
}  // namespace engine

class Drag_Tank;
class EnemyAI;
class MapCube;
class RobotAI;
class UI_BattleHeadBox;
class UI_TankAttShow;
class SeasonBar;
class TankAI;
class TankStatus;
class SeasonBox;
class SkillButton;
class UI_WaveTips;
class UI_XunHuanShowOver;

// The controller of the battle field: set-up of each battle, the frame loop,
// the result, the time base and the battle-wide registries. Most state is
// class-wide and outlives the scene object.
class GameManager : public engine::Component {
 public:
  // Base time scale of a battle; a game second is this many scaled seconds.
  static constexpr float orginTimeScale = 2.3f;
  // Single-precision 1 / 2.3: physics-step timers add fixedDeltaTime times this.
  static constexpr float kGameSecondsPerScaledSecond = 0.43478262f;
  // Game seconds of one physics step.
  static float FixedGameStep() { return engine::Time::fixedDeltaTime() * kGameSecondsPerScaledSecond; }

  // ---- class-wide state ----
  static GameManager* gameManager;
  // The battle is set up; gates the frame loop and the wave spawner.
  static bool b_init;
  // Heroes may move and enemies may be spawned.
  static bool b_startBattle;
  // ChongTu: the opponent's heroes stand; its first wave may come.
  inline static bool b_chongTuStartBattle = false;
  // 0 while the battle is undecided, 1 after a victory, 2 after a defeat.
  static int _victoryID;
  static std::vector<TankAI*> list_CreatOverTanks;
  static std::map<int, TankStatus*> dic_creatHead;
  // Route of each live enemy by its object's instance id.
  static engine::OrderedMap<std::uint64_t, int> dic_enmInsID_routeID;
  // The battle speed to restore after pauses and pop-ups.
  static float _saveTimeScale;
  static std::int64_t _superBossAllDamage;
  static std::int64_t _superBossAllPointSave;
  static float _tauntRange;
  static float _tauntMaxRange;
  // Height added to a unit's hit point, and the offset of a bounce trail's start.
  static inline const engine::Vector3 fixY{0, 1.5f, 0};
  static inline const engine::Vector3 setX{1, 1, 0};
  // Some hero's passive raises the damage of every rocket.
  static bool b_allHuojianDanmuUp;
  // Battle-wide ups of every hero: damage, the auto-battle damage up and offset defence.
  inline static float _allTankDamageUp = 0, _frmAutoBattleAtkUp = 0, _allTankOffsetDefenUp = 0;
  // Colour of the "block" notice over a unit, and of electric and thermal hit numbers.
  static constexpr engine::Color32 blockColor{57, 135, 255, 255};
  static constexpr engine::Color32 dianCiColor{80, 190, 255, 255};
  static constexpr engine::Color32 reNengColor{250, 234, 55, 255};
  // Floating talent and device texts over a hero.
  static constexpr engine::Color32 colorTalent{255, 200, 60, 255};
  // Adds to the battle's super-boss damage total, saturating instead of wrapping.
  static void SuperBossDamageAdd(std::int64_t n);

  // Templates remembered for the whole run by the battle template getters;
  // an entry may hold no template (a missing effect is asked for once).
  static std::map<std::string, engine::Asset<engine::Template>> dic_effectPool;
  static std::map<std::string, engine::Asset<engine::Template>> dic_enemyPool;
  static std::map<std::string, engine::Asset<engine::Template>> dic_sunmonPool;
  static std::map<std::string, engine::Asset<engine::Template>> dic_bulletPool;

  // ---- per-battle state ----
  // Live enemies in spawn order.
  std::vector<engine::Ref<EnemyAI>> allEnemys;
  engine::OrderedMap<std::string, int> dic_allTank_round;
  std::vector<engine::Ref<engine::GameObject>> list_creatMine;
  // Speed-up added to the base time scale.
  float _timeScaleUp = 0;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Canvas> canvasBG;

  // Airports of the XunHuan attempt.
  std::vector<engine::Ref<engine::GameObject>> list_airPorts;
  std::map<const engine::GameObject*, int> dic_airPort_ShowWave;
  std::vector<int> dic_climboutRouteID;
  std::vector<engine::Ref<engine::GameObject>> save_swingBox;

  // ---- scene references (set by the battle interface template) ----
  engine::Ref<engine::Camera> battle_Go_Camera;
  // 0 background, 4 the battle HUD (enabled once the battle interface is ready).
  std::vector<engine::Ref<engine::Canvas>> mainCanvas;
  engine::Ref<engine::Text> tx_remainEnemy;
  engine::Ref<engine::GameObject> btn_goNextXHBattle, battleGoAndBarGrid, victoryPanel, failurePannel,
      NewEnemyTip, NewEnemyPanel, upgradeTankPanel, ef_waveEffect_start, ef_waveEffect_end, ts_airPortShdow,
      obj_swingBox, mp_rebattleChoice;
  // Hero shadows: the plain one, and one per camp in Season.
  std::shared_ptr<engine::Material> mt_shadow, mt_campA, mt_campB, mt_campC, mt_campD;
  engine::Ref<engine::Text> tx_showSuPerBossStage;
  engine::Ref<engine::Image> im_wave;
  engine::Ref<UI_WaveTips> uI_WaveTip;
  engine::Ref<UI_XunHuanShowOver> uI_XunHuanShowOver;
  engine::Ref<SeasonBox> seasonBox;
  std::vector<engine::Ref<SkillButton>> skillButtons;
  // The scene sets it when its camera's opening move ends: the zoom and map cameras wait for it.
  bool cameraStartAniOver = false;
  // Pictures of a flying gold icon: lying on the field, then in flight.
  engine::Sprite sp_goldInGround, sp_goldInFly;

  // ---- set-up and result ----
  void Init();
  void VictorySet();
  void Failure();
  void ShowNextButton();
  void HideAdvanceButton();
  void SetUpgradePannel();
  void ShowAllRoleLevelMark();
  void HideAllRoleLevelMark();
  void BtnCancelPause();

  // ---- game speed ----
  void RefreshGameSpeed();
  void UpGameSpeed(float _up);
  void RebackGameSpeed();
  void GMSetGameSpeed(float sliderValue);
  void TimeStop();
  void TimeRevert();

  // ---- predicates ----
  static bool B_BattleDoingToNextNewLevel();
  static bool B_IsSeason();
  static bool B_IsXunHuan();
  bool NeedChangeShadow() const { return B_IsSeason(); }
  bool B_NeedCreatTank() const { return list_CreatOverTanks.empty(); }
  bool B_NotInBattleReady() const;
  static bool NotNeedBossWarning();
  static bool B_needShowBossItem();

  // ---- airports and route marks ----
  void AirPortGo(int routeID, int climboutRouteID, int showWave);
  void ShowAirPortRope(int wave);
  void AirPortMoveOut();
  void ClearAirPort();
  // Two route marks run along the route before a wave.
  void MarkSmear(int routeID);

  // ---- permanent battle bonuses and round buffs (GameManager_bonuses.cpp) ----
  // Technology: highest level that gives a bonus, levels per value band, the bonus key.
  static constexpr int MaxLevel = 3000;
  static constexpr int LevelsPerItem = 300;
  static constexpr const char* sk_Gun = "sk_Gun";
  // Raised by each "gold" round buff; nothing reads it yet.
  inline static int _goldMultiplier = 0;
  // Inputs of the round-status checks "tankDead" and "homeHpNotFull"; cleared after each check.
  inline static bool b_adStatus_oneTankDead = false, b_adStatus_homeHitDamaged = false;
  int _beifenGoldMultiplier = 0;
  float _beifenTimeScale = 0;
  // HUD icons of "damage", "offseteDefen", "gameSpeed", "gold"; children "tx_up" and
  // "tx_remainRound", their common parent carries an animator.
  std::vector<engine::Ref<engine::Transform>> roundBuffIcons;
  void ResetForeverAtt(bool b_frmAwake);
  void FixForeverAttZero();
  static bool B_NotNeedRoundBuff();
  static bool B_NeedTechAndHanbookAtt();
  void GetUserSKillAttUp_1();
  void AddTechnologyAtt(const std::string& attEvery100, int _level);
  void GetHandBookAttUp_2();
  static float TechnologyNowLevelAdd(int _level);
  void AwakGetRoundBuff();
  void UpAllTankAttMoreRound(const std::string& attName, float _up, int _round, bool b_frmAwake);
  void MinusOneRoundAllTankAtt();
  void RemoveOneAllTankAtt(const std::string& attName);
  void ClearAllRoundBuff();
  void SetRoundBuffIcon(const std::string& attName, float _upAtt);
  static int _GetRoundBuffCildID(const std::string& attName);
  void RefeshRoundBuffIconRemain(const std::string& attName, int _remainRound);
  void OFFRoundIconAni();
  void SaveRoundTankStatus();
  void CheckRoundStatusAndToADBusSet(const std::string& keyName, bool b_canAdd, int _needMaxRound, int _ADLine);
  // Points of a BossFight: the super-boss damage in hundred-thousands, at least 1.
  static std::int64_t GetSuperBossAllPoint();

  // ---- warnings, guide pointers, camera moves, super boss, new-enemy panel (GameManager_presentation.cpp) ----
  // A hand routine is running.
  inline static bool b_guideHandDoing = false;
  // The running banner set gamePause and has not lifted it yet.
  inline static bool b_warningHoldsPause = false;
  engine::Ref<engine::RectTransform> t_warning;
  engine::Sprite im_warning_Boss, im_warning_GoldBox;
  engine::RoutineHandle co_warning, co_guideHand;
  engine::Ref<engine::GameObject> obj_guide_hand, nowLight;
  engine::Asset<engine::Template> smear;
  engine::Ref<engine::Text> tx_showSuPerBossAllDamage;
  engine::Ref<engine::Image> im_newEnemyHead;
  engine::Ref<engine::Text> tx_newEnemyDes, tx_newEnemyName;
  void CallWarning(const std::string& des, float life, int aniType);
  void ShowGuideHandAction(const engine::Vector3& start, const engine::Vector3& end);
  void ShowGuideHandAction(const engine::Vector3& start, float startScale);
  void StopGuideHandAction();
  void ShowGuideLight(engine::Transform* targetBtn, bool b_isToggle);
  void GuideCheck();
  void CameraShake();
  void CameraDOFieldViewToBattle(float duration);
  void CameraDOFieldViewToLobby(float duration);
  // Switches on the rope of a swing box after 2 seconds, unless the box is gone by then.
  void SwingBoxRopeOn(engine::GameObject* swingBox);
  void ReshowSuperBossAllDamage();
  void ReshowSuperBossStage(int nowStage);
  void SetNewEnemyDes(int enemyLine);
  void BtnOpenNewEnemyMpPannel();
  void BtnCloseNewEnemyMpPannel();

  // ---- end-of-battle statistics panel (GameManager_panels.cpp) ----
  engine::Asset<engine::Template> statDataCach;
  engine::Ref<engine::GameObject> statDataPannelSave;
  void BtnCallStatDataPannel();

  // ---- hero support: bonuses, bars, queries and pooled effects ----
  // Permanent battle bonuses by attribute key, and Season bar level shares per camp.
  engine::OrderedMap<std::string, float> dic_foreverAtt_Float;
  std::map<int, engine::OrderedMap<std::string, float>> dic_barAtt_LevelFloat;
  // Own cells that hold a hero, in placement order; the touched cell of the placed-hero panel.
  std::vector<engine::Ref<MapCube>> mapCubeList;
  engine::Ref<MapCube> touchMapCube;
  // Templates of the hero bars, level marks and head buttons, and the bars' parents.
  engine::Asset<engine::Template> hpSlider_My, ts_myLevelMark, relifeSlider, tankHeadButton;
  // The enemy hp bar template.
  engine::Asset<engine::Template> hpSlider;
  // The skill-charge bar an enemy with a timed skill shows under its hp bar.
  engine::Asset<engine::Template> hpSliderEnemySkill;
  engine::Ref<engine::Transform> bloodBox, bloodBoxEnemy, box_tankLevelMark;
  engine::Ref<engine::Camera> battle_UI_Camera;
  engine::Ref<engine::RectTransform> canvasTs_Hp;
  // Where parked bars, bodies and taken attack slots sit out of view.
  engine::Vector3 moveTo5000{5000, 0, 0};
  // Turns Obj toward toMe on the horizontal plane; a child model is also re-centred.
  static void LookAtTarget(engine::Transform* Obj, engine::Transform* toMe, bool b_isChildModel);
  engine::Vector2 WorldToUGUIPosition(const engine::Vector3& worldPos) const;
  static float RateTimeFormula(float _rateTime, float _upRateTimeP);
  static constexpr float kSmallestRateTime = 0.1f;
  // Adds _att to the entry _attID (made when absent); returns the same dictionary.
  static engine::OrderedMap<int, float>& AddToDicTalentType(engine::OrderedMap<int, float>& typeDic, int _attID,
                                                            float _att);
  static float GetRateTime(const TankAI& tankAI);
  // Season bar sums: bars of the attribute's camp, scaled by 1 + _up.
  static float GetSeasonBarEquipAtt(const std::string& attName, const std::vector<engine::Ref<SeasonBar>>& barList,
                                    float _up);
  static float GetEquipAtt(int _campID, int _star);
  static float GetEquipAttF2(int _campID, int _star);

  // ---- spatial and target queries (GameManager_queries.cpp) ----
  using TargetList = std::vector<engine::Ref<engine::BoxCollider>>;
  // Squared distance against a linear reach: reach 3 means below about 4.45.
  static bool InMyDir(const engine::Transform* me, const engine::Transform* target, float _atkDir);
  static float GetDir(const engine::Transform* start, const engine::Transform* target);
  static engine::Vector3 ForwardPos(const engine::Transform* target, float _distance);
  static void DirSmallPushEnemyOutMyRange(engine::Transform* tankTs, engine::Transform* EnmeyTs);
  // Hero forms: measured from tankTs; an empty targetlist gives enemylist's first present entry.
  static engine::BoxCollider* GetLongDisTarget(const engine::Transform* tankTs, const TargetList& targetlist,
                                               const TargetList& enemylist);
  static engine::BoxCollider* GetNearDisTarget(const engine::Transform* tankTs, const TargetList& targetlist,
                                               const TargetList& enemylist);
  static engine::Transform* FindFarthestTransform(const std::vector<engine::Transform*>& mapCubeList,
                                                  const engine::Transform* currentObject);
  // List forms: measured from the controller's own object.
  engine::BoxCollider* GetLongDisTarget(const TargetList& targetList) const;
  engine::BoxCollider* GetNearDisTarget(const TargetList& targetList) const;
  // Bodies (non-trigger boxes) of enemies (type 1) or heroes (type 0) touching the sphere, each once.
  TargetList GetRangeTarget(const engine::Transform* my, float _range, int type) const;
  TargetList GetRangeTarget(const engine::Vector3& point, float _range, int type) const;
  TargetList GetLineRangeEnemy(const TargetList& targetList, const engine::Transform* myTransform,
                               const std::string& getMask) const;
  static bool SectorAttack(const engine::Transform* target, const engine::Transform* my, float angle, float radius);
  engine::BoxCollider* GetInBattleLongDisEnemy(const engine::Transform* tankTs) const;
  engine::Vector3 GetBehindV3(const engine::GameObject* model, const engine::Transform* toward, float _dir) const;

  // ---- effects, pools and voices (GameManager_effects.cpp) ----
  engine::GameObject* CreatEffect(const std::string& path, float _life, const engine::Vector3& position,
                                  bool b_audioOFF);
  engine::GameObject* CreatEffect(const std::string& path, float _life, const engine::Transform* targetTs);
  void InstantiateEffect(const std::string& path, float _life, const engine::Vector3& position,
                         engine::Transform* parent);
  engine::GameObject* InstantiateEffectRe(const std::string& path, float _life, const engine::Vector3& position,
                                          engine::Transform* parent);
  void InstantiateEffect(const engine::Asset<engine::Template>& readyEF, float _life, const engine::Vector3& position,
                         engine::Transform* parent);
  static void Play_ObjAudio(engine::GameObject* obj);
  // One instance per template for an owner, re-activated on every request.
  static engine::GameObject* InstantiatePool(std::map<std::uint64_t, engine::Ref<engine::GameObject>>& poolDic,
                                             std::map<const engine::Template*, std::uint64_t>& poolGetID,
                                             const engine::Asset<engine::Template>& go, const engine::Vector3& pos,
                                             engine::Transform* parent);
  static void ReturnPool(engine::GameObject* go, float _destroyTime);
  // ---- heads and hidden heroes (GameManager_heads.cpp) ----
  engine::Ref<engine::Transform> headBoxGrid;
  bool b_roleHeadCanInBattle = false, b_haveGroundTank = false, b_haveTableTank = false;
  TankStatus* CreatBattleHead(int chKey);
  void ShowHeadStar(int _tankLine);
  int GetCampID(int _tankLine) const;
  void CreatDestroyTank(TankStatus* tankButton);
  engine::GameObject* CreatBackTank(int _tankLine, MapCube* targetMapCube);
  engine::GameObject* CreatOneTank(int _tankLine, MapCube* targetMapCube, int _roleLevel, int _weaLevel,
                                   float _upDamage);
  static int SetSapChData(int _tankLine, int _level);
  static void SetSnapWeaponData(int _weaLine, int chKey, float _level, float _upDamage);
  static int GetChKeyLevel(int chKey);
  void CheckRoleHeadCanAddToBattle();
  std::vector<MapCube*> GetAllMaps() const;
  void ShowMapCubesAddMark(const std::vector<MapCube*>& maps, bool b_haveTableTank, bool b_haveGroundTank);
  void HideMapCubesAddMark(const std::vector<MapCube*>& maps);
  int InBattleTankCount() const;
  void AllTankDown();
  // Head buttons under the grid (inactive ones too when asked), in grid order.
  std::vector<TankStatus*> GridHeads(bool includeInactive) const;

  // ---- placement input and placed-hero panel (GameManager_placement.cpp) ----
  static int _receviedStarDrag;
  static int _receviedTankLine;
  static TankDataClass receivedTankData;
  engine::Ref<engine::GameObject> receviedButton;
  bool isColliderMapCube = false;
  bool b_canNotPlace = false;
  int _receviedIdMettle = 0;
  engine::Vector2 touchPosition;
  bool b_UpgradeOpening = false;
  engine::Ref<engine::Animator> upPanelAnimator;
  engine::Ref<UI_TankAttShow> uI_TankAttShow;
  engine::Ref<engine::GameObject> rangeMesh;
  engine::Vector3 rangeV2Fix{0, 1.5f, 0};
  engine::Vector3 V3_8000{8000, 0, 0};
  engine::Ref<engine::Image> drageHeadIcon;
  engine::Ref<Drag_Tank> dragCach;
  engine::Ref<engine::Transform> dragHeadBox;
  std::vector<engine::Ref<engine::Image>> list_drags;
  // Enemy-base cells, hero objects by instance id, heroes with the chuNu halo.
  std::vector<engine::Ref<MapCube>> mapCubeList_E;
  engine::OrderedMap<std::uint64_t, engine::Ref<engine::GameObject>> dicTank;
  std::vector<engine::Ref<engine::Transform>> chuNuTanks;
  // Synergy id to its woken level value, by kind; nothing fills them yet.
  engine::OrderedMap<int, int> idJobIndexDic, idMettleIndexDic;
  void DragTank_Update();
  void TouchTank_Update();
  bool B_NotPlace() const;
  void PlaceTank(MapCube* targetMapCube, engine::GameObject* tankBtn);
  void ReplaceMapcube(TankStatus* tankStatus, MapCube* targetMapCube);
  void ChangeMapcube(TankStatus* tankStatus, MapCube* target);
  void PlceOverOtherSet();
  void ShowUpgradePanel();
  void CloseUpgradePannel();
  void ShowRange();
  void CloseRangeMesh();
  void RangeMeshMoveOut();
  void CheckHideCheTuiButton();
  void ShowCheTuiButton();
  void HideCheTuiButton();
  void BtnDestroyTank();
  void FrmLevelUpReturnBattleShowMark();
  void CelarSelectTankAttShow();
  void ReSetAllDragComPosition();
  void ShowRoleDragUI();
  void HideRoleDragUI();
  // Ray of the battle camera through a screen point.
  bool RayFromScreen(const engine::Vector2& screen, float length, int mask, engine::RaycastHit& hit) const;

  // ---- hero picker (GameManager_placement.cpp) ----
  bool b_headBoxActive = false;
  engine::Ref<UI_BattleHeadBox> uI_BattleHeadBox;
  void OpenHeadBox();
  bool TouchMapCubeHaveMathHead(const MapCube* touchMapCube) const;
  void ActiveBattleHeadBox();

  // The one voice line of the battle: its temporary source while it plays.
  engine::Ref<engine::AudioSource> saveTalkSource;
  // Flying reward icons: templates and end points of ore ("kuang") and gold.
  engine::Asset<engine::Template> ts_supplyHomeKuang, ts_flyingGold;
  engine::Ref<engine::Transform> point_supplyHomePoint, point_GoldEndPoint;
  void FlyingAction(const engine::Vector3& startPos, int _showCount, const std::string& type);
  engine::Vector2 GetFlyingStartPos(const engine::Vector3& startPos, int i) const;
  void CallTankAudio(int _chKey);
  bool TalkSlotTaken() const;
  void TankAttReset(int _chKey, bool b_frmTransfer);
  void AllTankAttReset();

  // ---- summons, robots, mines and bought monsters (GameManager_summons.cpp) ----
  // Summons made by a player skill, and the last summoned hero.
  std::vector<engine::Ref<engine::GameObject>> list_userSkillSum;
  engine::Ref<engine::GameObject> summonRole;
  // Battles cleared so far: a summon of an earlier battle leaves the field alone.
  inline static int _battleClearRound = 0;
  void CreatSunmonTank(int _tankLine, TankAI* frmTank, MapCube* targetMapCube, int _roleLevel, int _weaLevel,
                       float _life, bool iAmSkillSum, float _upDamage);
  static RobotAI* CreatSkeleton(float _damage, float _up, TankAI* tankAI);
  static RobotAI* CreatRobotRocket(float _damage, float _up, TankAI* tankAI);
  static int HuoJianGetAddedDamage();
  RobotAI* CreatRobotUserSkill(float _damage, float _up, const engine::Vector3& creatPos,
                               const engine::Vector3& endPos);
  static engine::GameObject* SetMine(const std::string& modelPath, TankAI* tankAI);
  void AddMineToDic(engine::GameObject* mine);
  void MinusMineToDic(engine::GameObject* mine);
  static void CreatMonterToBase(int _enemyLine, bool toEBase, int _nameMark, int _level);
  void HitInputEnemy(TargetList enemyBoxs, float _damage, ZhuDamage zhuDamage, float _delay, int chKey,
                     const std::string& effectPath);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void InitSet_1();
  void InitSet_2();
  void InitSet_Start();
  void AwkSetMainCamera();
  void ResetRoundTankStatus();
  void ResetAllTankCampMark();
  void RemoveAllMine();
  void ResetSkillButtonsCoolTime();
  engine::Routine AwakeCreatHeroBtnAndResetCh();
  engine::Routine VictoryDealayIE();
  engine::Routine TalkIE(engine::Ref<engine::AudioSource> source);
  void ActiveVictoryPannel();
  engine::Routine CreatSummon(int _tankLine, engine::Ref<TankAI> frmTank, engine::Ref<MapCube> targetMapCube,
                              int _roleLevel, int _weaLevel, float _life, bool iAmSkillSum, float _upDamage);
  engine::Routine WarningIE(std::string des, float showTime, int aniType);
  engine::Routine MarkSmearIE(int routeID);
  engine::Routine GuideHandMoveIE(engine::Vector3 start, engine::Vector3 end);
  engine::Routine GuideHandPulseIE(engine::Vector3 start, float startScale);
  engine::Routine SwingBoxRopeOnIE(engine::Ref<engine::GameObject> swingBox);
  void CreatOneSmear(int routeID);
  engine::Routine HitInputEnemyIE(TargetList enemyBoxs, float _damage, ZhuDamage zhuDamage, float _delay, int chKey,
                                  std::string effectPath);
  // Separate battle scenes have no battle controller: they raise the in-battle
  // flag themselves while their controller lives.
  bool ownsInBattleFlag_ = false;
};
