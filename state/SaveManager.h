#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/AutoIncomeDataClass.h"
#include "data/DeviceDataClass.h"
#include "data/EnemyDataClass.h"
#include "data/GeniusDataClass.h"
#include "data/GroupSkillDataClass.h"
#include "data/ItemDataClass.h"
#include "data/JobDataClass.h"
#include "data/LevelDataClass.h"
#include "data/LevelStageRewardDataClass.h"
#include "data/MyDataClass.h"
#include "data/PassiveSkillDataClass.h"
#include "data/RowEnums.h"
#include "data/Rune_GemAddSetDataClass.h"
#include "data/Rune_GemDataClass.h"
#include "data/Rune_SetDataClass.h"
#include "data/SkillDataClass.h"
#include "data/SkillTriggerDataClass.h"
#include "data/StoreItemDataClass.h"
#include "data/StringStringDataClass.h"
#include "data/TalentDataClass.h"
#include "data/TankDataClass.h"
#include "data/TansferNeedDataClass.h"
#include "data/TaskDataClass.h"
#include "data/TechnologyDataClass.h"
#include "data/TuYangEnemysDataClass.h"
#include "data/UpAttributesClass.h"
#include "data/WeaponDataClass.h"
#include "data/WaveDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/OrderedMap.h"
#include "state/LevelMode.h"

// The in-memory model of the logged-in player: the handles of the game tables
// and the player's state by area. One live instance while logged in (`me`);
// every lasting change goes to the backend through cloud scripts.
//
// Conventions: dictionaries keep insertion order (screens and reports
// enumerate them); a collection that starts as "none" is an empty optional;
// a text that starts as "none" is empty; a JSON value that starts as "none"
// is null.
class SaveManager : public engine::Component {
 public:
  template <class K, class V>
  using Dic = engine::OrderedMap<K, V>;
  using Json = nlohmann::ordered_json;
  using AttDic = Dic<std::string, float>;

  // ---- static members: they outlive the holder ----
  static SaveManager* me;
  static std::map<int, std::vector<int>> dic_ChKey_TraitsAddTalentSlotID;
  static bool saveLevelDataDoing;
  static bool b_upCoinDoing;
  static bool savedTask;
  static bool gamePause;
  static bool audioStop;
  static bool openBtext;
  static bool b_fpsIsLow;
  static bool b_canRefeshChongTu;
  static bool b_autoFlipOFF;
  static bool b_buyHeroNotShowDetail;
  static bool itsNewGame;
  static bool ty_withList;
  static bool b_AutoBattle;

  // Lowers the busy flags, so that a later login does not wait on a report
  // that died with the previous one.
  static void LowerBusyFlags();

  static constexpr int _maxSublimeLevel = 3;

  // The post-login load's creation of the holder: the live one when there is
  // one, else a new object from the holder template (the holder and the
  // on-screen log), kept across scene loads.
  static SaveManager* EnsureHolder();

  // ---- table handles (filled by the table loader) ----
  std::shared_ptr<TankDataClassObject> dataTankM;
  std::shared_ptr<WeaponDataClassObject> dataWeaponM;
  std::shared_ptr<DeviceDataClassObject> dataDeviceM;
  std::shared_ptr<EnemyDataClassObject> dataEnemyM;
  std::shared_ptr<SkillDataClassObject> dataSkillM;
  std::shared_ptr<JobDataClassObject> dataJobGroupM, dataMettleGroupM;
  std::shared_ptr<PassiveSkillDataClassObject> dataEnemySkillM, dataPassiveSkillM;
  std::shared_ptr<SkillTriggerDataClassObject> dataSkillTriggerM, dataSkillTriggerWeaponM, dataSkillTriggerTansfer;
  std::shared_ptr<UpAttributesClassObject> upAttributesDataM;
  std::shared_ptr<Rune_GemDataClassObject> dataGemM;
  std::shared_ptr<Rune_SetDataClassObject> dataSetM;
  std::shared_ptr<Rune_GemAddSetDataClassObject> dataGemAddSetM;
  std::shared_ptr<GroupSkillDataClassObject> dataGroupSkillM, dataSeasonAtt_Equip, dataSeasonAtt_Role;
  std::shared_ptr<TechnologyDataClassObject> dataTechnologyM;
  std::shared_ptr<GeniusDataClassObject> dataGeniusM;
  std::shared_ptr<TalentDataClassObject> dataTalent;
  std::shared_ptr<MyDataClassObject> dataMyM, dataDevicePassive, dataTalentPassvie;
  std::shared_ptr<LevelDataClassObject> dataLevelM, dataLevelBossFightM, dataLevelChallengeM, dataLevelPataM,
      dataLevelJinJiMoWuM, dataLevelChongTuM, dataLevelSeasonM, dataLevelXunHuanM, dataLevelXunHuan_HardM,
      dataLevelXunHuan_MareM, dataLevelXunHuanModeAM, dataLevelXunHuanModeA_HardM, dataLevelXunHuanModeA_MareM,
      dataLevelXunHuanMode200M, dataLevelXunHuanMode200_HardM, dataLevelXunHuanMode200_MareM,
      dataLevelXunHuanMode300M, dataLevelXunHuanMode300_HardM, dataLevelXunHuanMode300_MareM;
  std::shared_ptr<TuYangEnemysDataClassObject> dataTuYangEnemysM;
  std::shared_ptr<ItemDataClassObject> dataItemM;
  std::shared_ptr<LevelStageRewardDataClassObject> dataLevelStageRewardM, dataJiJinReward, dataBuildCountReward,
      dataOpenBoxReward, dataUseMoneyReward, dataSeasonWeekCountReward, dataTalentWashReward, dataRuneUpReward,
      dataUseDiamondReward, dataJinJiMoWu_DeadBoxReward;
  std::shared_ptr<StringStringDataClassObject> dataJinJiAtt_Map;
  std::shared_ptr<AutoIncomeDataClassObject> dataAutoIncome;
  std::shared_ptr<TansferNeedDataClassObject> dataTanferNeedM;
  std::shared_ptr<TaskDataClassObject> dataTaskMainM, dataTaskBranchM, dataTaskDailyM, dataTaskWeekM;
  std::shared_ptr<StoreItemDataClassObject> dataStoreM, dataStoreDiamondM, dataStoreMoneyM, dataStoreTalentChipM,
      dataStoreSeasonM;
  // Not filled by the table loader: the wave table of the level being played
  // and the daily-package rows.
  std::shared_ptr<WaveDataClassObject> getWave;
  std::shared_ptr<ItemDataClassObject> dataPackM;

  // ---- heroes, talents, technology, lord heads ----
  std::vector<int> haveChList;
  Dic<int, int> dic_ChKey_Level;
  Dic<int, int> dic_ChKey_Star;
  Dic<int, int> dic_ChKey_StarChips;
  Dic<int, int> dic_ChKey_SoulChips;
  Dic<int, int> dic_ChKey_SoulLevel;
  Dic<int, std::vector<int>> dic_ChKey_TraitsID;
  Dic<int, std::string> dic_ChKey_tansfer;
  Dic<int, Dic<int, int>> dic_ChKey_TalentIDs;
  Dic<std::string, int> dic_chKey_LockStatus;
  Dic<int, std::string> dic_chKey_WeaKey;
  std::vector<int> inTeamList;
  Dic<int, Dic<int, int>> dic_ChPoint_teamIDOrChKey;
  int _selectTeamID = 0;
  Dic<int, int> dic_TalentLine_Level;
  Dic<int, int> dic_TalentLine_Chip;
  Dic<int, int> dic_TechnologyLine_Level;
  std::optional<std::vector<int>> list_AddedGeniusLine;
  std::optional<std::vector<Job>> jobList;
  int _lordHeadID = 0;
  std::vector<int> list_haveLordHeadIDs;

  // ---- weapons, devices, builds, handbook ----
  std::vector<std::string> list_BagHaveWeapons;
  Dic<std::string, AttDic> dic_WeaKey_Att;
  Dic<std::string, int> dic_weaKey_JingLianLevel;
  Dic<std::string, int> dic_weaKey_LockStatus;
  std::vector<std::string> list_HaveDevice;
  Dic<std::string, AttDic> dic_DevKey_Att;
  Dic<std::string, Dic<int, std::string>> dic_WeaKey_SlotID_DevKey;
  Dic<std::string, int> dic_devKey_LockStatus;
  std::vector<std::string> list_weaAttName;
  AttDic dic_atName_weaLvGet, dic_atName_weaGaiZGet_1, dic_atName_weaGaiZGet_2, dic_atName_weaGaiZGet_3;
  std::optional<Dic<int, Dic<std::string, std::string>>> dicWea_biuLine_buildBox;
  std::optional<Dic<int, Dic<std::string, std::string>>> dicDevice_biuLine_buildBox;
  Dic<std::string, Dic<int, Dic<int, int>>> dicHandBook_Type_Line_QIDOrStatus;
  AttDic dic_handBookAtt_Float;

  // ---- items ----
  Dic<int, int> dic_HaveItems;
  Dic<int, int> dic_readyUpServerItems;
  Dic<int, int> dic_delayItemShow;
  Dic<int, int> dic_delayBoxShow;

  // ---- levels and progress ----
  Dic<std::string, int> dic_levelOpen;
  std::vector<int> overStageRewardList;
  // Claimed lines of the milestone and fund reward lists.
  std::vector<int> overStarRewardList, overChongTuCountRewardList, overJiJinRewardList, overBuildCountRewardList,
      overOpenBoxRewardList, overUseMoneyRewardList, overSeasonWeekRewardList, overTalentWashRewardList,
      overRuneUpRewardList, overUseDiamondRewardList;
  std::vector<int> newGameInfoOver;
  int _oneLvNeedStar = 10;
  int _userLevel = 1;
  int _pataNextLayer = 0, _xunhuanNextLayer = 0, _seasonNextLayer = 0;

  // ---- the battle being played ----
  LevelMode levelMode = LevelMode::Normal;
  LevelMode lastSelectLevelMode = LevelMode::Normal;
  std::string _getLevelID;
  std::string _lastGetLevelID;
  int _difficult = 0, _lastDifficult = 0;
  bool b_lastLevelIsFail = false;
  LevelDataClass _getLevelData{};
  std::optional<Dic<std::string, int>> getLevelItems;
  bool b_levelHavePerItem = false;
  bool firstLevel = false;
  Json serverBackLevelItemArr;
  int _selectChallangeDataLine = 0, _selectChallangeDiff = 0;
  int _jinjiMode_EnemyPointID = 0, _jinjiMode_EnemyLevel = 0, _jinji_monsterLevel = 0, _jinji_sceneType = 0;
  int _teamLevel = 0;
  // The ChongTu opponent's line-up row, set by the mode's level pop-up.
  TuYangEnemysDataClass ty_tuyangData{};
  Json chongEnemyTeam;
  std::optional<std::vector<int>> _seasonRoleAttID;
  bool b_seasonGetOverIsOver = false;
  int _failGuideID = 0;
  Dic<std::string, int> dic_allTankUp_reaminRound;
  AttDic dic_allTankUp_RoundAtt;
  bool b_isPowerSaveMode = false;
  bool inBattle = false;
  bool b_PCVersion = false;

  // ---- modes and daily state ----
  Json hasChallData, hasBossFightData, hasSeasonData, hasChongTuData;
  int _buyJinJiTicketCount = 0;
  int _jinjiEndRewardStatus = 0;
  std::vector<int> list_jinjiPointDeadBoxGetOver;
  int _xunhuanSelectBattleLine = -1;
  int _xunhuanSelectBattleDiff = 1;
  int _xunhuanTypeMinus = 40000;
  std::string xunhuanLevelRebattleCount;
  Dic<int, Dic<std::string, std::string>> dic_dailyLine_Status;
  Dic<std::string, std::string> dic_saveTime_data;
  Dic<int, int> dic_ADBuSpecifyID_remain;
  std::vector<int> list_GachaPointDetail;
  Dic<std::string, int> dic_baodiType_count;
  Json weekPlayModeData;
  std::string seasonOverTime, bossFightOverTime;

  // ---- tasks ----
  Dic<int, bool> dic_TaskOverSave_Main, dic_TaskOverSave_Branch, dic_TaskOverSave_Daily, dic_TaskOverSave_Week;
  Dic<int, int> dic_taskMainLine_overCount, dic_taskBranLine_overCount, dic_taskDailyLine_overCount,
      dic_taskWeekLine_overCount;
  Dic<std::string, std::vector<int>> dic_taskMainKey_lines, dic_taskBranKey_lines, dic_taskDailyKey_lines,
      dic_taskWeekKey_lines;
  std::optional<std::vector<std::string>> saveMianTaskType_saveLine;
  bool overTaskDoing = false;

  // ---- store ----
  std::optional<std::vector<int>> list_RandomStoreLines;
  std::string saveRandomStoreLastTime;
  std::optional<Dic<int, int>> dic_DiaLimitStoreLine_Remain;
  std::optional<Dic<int, int>> dic_SeasonLimitStoreLine_Remain;
  Dic<std::string, Dic<int, int>> dic_GiftPackLimitStoreLine_Remain;
  Json has_vipCardData;
  Json ArrDataStoreGiftPack, ArrDataPack, ArrDataStoreVIPCard;
  Json hasSpecialHoliday;
  bool storeDataGetOver = false;
  Dic<std::string, int> dic_SaveUse_Count;
  Json has_exchangeRate;

  // ---- mail, tips, time, broadcasts ----
  Dic<std::string, int> dic_newsKey_status;
  std::optional<Dic<std::string, Json>> dic_newsKey_mailHas;
  std::optional<Dic<std::string, int>> dic_tipBillboards_guideID;
  std::optional<std::vector<std::string>> list_tipInUpBillboards;
  std::string serverNowTime;
  int jetLagMinutes = 0;
  int serverWeek = 0;
  std::string saveChatDetail;

  // ---- table handles by name (the table loader fills them) ----
  // False (logged) for an unknown handle or a holder of the wrong type.
  bool SetTableHandle(std::string_view handle, std::shared_ptr<TavuEngine::DataTableObject> holder);
  static int TableHandleCount();

  // ---- start-up ----
  void DownLoadExchangeRate();
  engine::Routine AwakeSet();

  // Distinct elements with their number of occurrences, in first-seen order.
  template <class T>
  static Dic<T, int> GetInListSameID(const std::vector<T>& list);
  // Elements the two lists share, counted with multiplicity.
  template <class T>
  static int CompareLists(const std::vector<T>& aListA, const std::vector<T>& aListB);

  // ---- item counts and the currency report ----
  void SetItemToLocal(int _itemLine, int _count, bool add, bool redPoint);
  void SetItemToLocalNoTip(int _itemLine, int _count, bool add, bool redPoint);
  void SetItemType(int _itemLine, int _count, bool add, bool redPoint, bool b_needShowTip);
  void AddToDelayItemShow(int _itemLine, int _count);
  void SaveLocal_ReadyToServerCoins(int _itemLine, int _addCount);
  void ClearAndUpload_ReadyToServerCoins();
  void Server_UPLoadToServerCoins(const std::string& arryToString);
  void FixItemZero();
  void CallGetItemTip(int _itemLine, int _count);
  // The text CallGetItemTip shows.
  std::string GetItemTipText(int _itemLine, int _count);
  // Reports whose acknowledgement has not arrived yet.
  int coinReportsInFlight() const { return coinReportsInFlight_; }

  // ---- level results ----
  // Records a victory by play mode with that mode's result call; BossFight and
  // JinJi send nothing here (their points and results go by their own calls).
  void SaveLevelToServer(const std::string& _levelID, int _star, bool droppedCheck);
  // Task progress for the level just won.
  void CheckSaveTask();
  // Adds a cleared level with its stars; never overwrites.
  void SaveDicLevelOpen(const std::string& _levelID, int _star) {
    if (!dic_levelOpen.contains(_levelID)) dic_levelOpen[_levelID] = _star;
  }
  // ---- XunHuan and defeat results (SaveManager_levels.cpp) ----
  // Sends the selected XunHuan line, difficulty and variant; resent after each error.
  void Save_XunHuanSelectLayer();
  // Sends a XunHuan line chosen in the lobby with the selected difficulty and variant;
  // `answered` learns whether the server kept the choice (resent after each error).
  void Save_XunHuanSelectLayer(int line, std::function<void(bool kept)> answered);
  // Reports a defeat by play mode: ChongTu, PaTa, JinJi and Normal ask for the
  // failure reward, kept until answered; BossFight sends its points;
  // Challenge, XunHuan and Season send nothing.
  void SaveToServer_Failure(LevelMode _levelMode, const std::string& levelID, int _waveNow, int _waveMax);
  // The XunHuan result, kept until answered (PlayFabManager::SendKeptResult).
  void Server_SaveLevelXunHuan(const std::string& _levelID);
  // Applies the answer of "SaveLevelXunHuan"; a missing one is logged.
  void OverSet_SaveLevelXunHuan(const std::optional<Json>& result);
  // Failure-reward mode id of "LevelFailureReward"; nullopt for modes that send none.
  static std::optional<int> FailureRewardModeID(LevelMode _levelMode);

  // ---- the other modes' results and the ticket check (SaveManager_results.cpp) ----
  // One item record of a level answer, read with the tolerant readers.
  struct ItemRecord {
    int item = 0;
    int count = 0;
    Json record;
  };
  using ItemRecords = std::vector<ItemRecord>;
  // The readable records of an answer list, each unreadable one logged with the script's name.
  static ItemRecords ReadItemRecords(const Json& list, const char* script);
  // The answer as a list; a malformed one is logged and read as empty.
  static Json AnswerList(const std::optional<Json>& result, const char* script);
  // The records become serverBackLevelItemArr, what the victory panel shows.
  void KeepItemAnswer(const ItemRecords& records);
  // A granting answer's records: read, kept for the victory panel and added to the counts.
  ItemRecords TakeItemAnswer(const std::optional<Json>& result, const char* script);
  void Server_SaveLevelNormal(const std::string& levelID, int star);
  void Server_SaveLevelChallenge(const std::string& levelID, bool b_frmAD);
  void OverSet_SaveLevelChallenge(const std::optional<Json>& result, bool b_frmAD);
  void ToServer_SaveLevelSeason(const std::string& levelID);
  void OverSet_SaveLevelSeason(const std::optional<Json>& result, const std::string& levelID);
  void Server_SaveLevelPata(const std::string& levelID, int star, bool droppedCheck, int _saoDangCount);
  void Server_SaveLevelPata_Over(const std::optional<Json>& result, const std::string& levelID, bool droppedCheck,
                                 int _saoDangCount);
  void Server_SaveLevelJinJi(const std::string& levelID, int star, int _monsterLevel, bool droppedCheck);
  void Server_SaveLevelChongTu(const std::string& levelID);
  // The battle's BossFight points by "SaveBossFight", kept and resent until answered.
  void Server_SaveBossFight();
  // Ticket mode id of "CheckTickets"; nullopt for XunHuan, which checks nothing.
  static std::optional<int> TicketModeID(LevelMode mode);
  void CheckTickets(LevelMode _levelMode, int _difficulty, int _dataLine);
  // A level row's drop texts item1..item5 without those equal to "0".
  static std::vector<std::string> GetLevelItemsData(const LevelDataClass& levelData);

  // ---- progress, stars, layers and new-player records (SaveManager_progress.cpp) ----
  // Keys without a level number ("|") are skipped by every rule here.
  int GetAllStar() const;
  bool AwakeSetUserLevel();
  int GetReMainStar(int _addStar) const;
  void GetNextPataLayer();
  int GetNowXHMyMaxLayer() const;
  int GetNextXunHuanLayer();
  std::string GetNowXHMyMaxDiffLayer() const;
  int GetNextSeasonLayer() const;
  bool B_OverOneSeason() const;
  bool B_inNewGameGuideTime() const;
  int _NowOneMinutesGold() const;
  static bool B_ItemIsFirstItem(const std::vector<std::string>& itemDetailList);
  void SaveNewGameInfoOver(int _id);
  void LoadNewGameInfoOver();
  void SaveUseLocalCount(const std::string& type, int _count);

  // ---- task progress ----
  using TaskKeyMap = Dic<std::string, std::vector<int>>;
  void SetTaskToDic();
  static TaskKeyMap SettingTaskToDic(const TaskDataClassObject* table, TaskKeyMap dic);
  void AddTaskMainAndSave(TaskType type, const std::string& id, int _addCount);
  std::vector<std::string> TaskSave(const std::string& key, const std::string& kind, const TaskKeyMap& keyMap,
                                    const Dic<int, bool>& overSave, const TaskDataClassObject* table, int _addCount);
  void SaveTaskCount(const std::string& kind, int _line, int _addCount);
  static void AddTaskCount(Dic<int, bool>& overSave, const TaskDataClassObject& table, Dic<int, int>& counts,
                           int _line, int _addCount);
  static void ReplaceNewTaskCount(Dic<int, int>& counts, int _line, int _addCount);
  static void AddToTaskOverCount(Dic<int, int>& counts, int _line, int _addCount);
  void ClearTaskCount(const std::string& kind, int _line);
  void SaveXunHuanLevelTaskToDownhill(const std::string& levelID);
  void SaveOnlyTaskMain(TaskType type, const std::string& id, int _addCount);
  void SaveOnlyTaskMainToServer();
  void ClearsaveMianTaskTypeSaveLine();
  engine::Routine SaveTaskLodingIE(std::vector<std::string> entries);

  // ---- hero growth ----
  AttDic AWGetLevelUpAtt(const TankDataClass& data, int _level, int _quality = 0);
  float GetRoleLevelUpFloat(int level, const std::string& growing);
  AttDic AWGetTechLevelUpAtt(const TankDataClass& data);
  float GetRoleTechLevelUpFloat(int level, const std::string& growing);
  float GetTechLevelUpNowOneAtt(int _level, const std::string& growing);
  AttDic AWGetStarUpAtt(const TankDataClass& data, int _star);
  float GetRoleStarUpFloat(int _star, const std::string& growing);
  AttDic AWGetSoulAtt(const TankDataClass& data, int _chKey);
  static AttDic NULLDic();
  int GetSoulLevel(int _chKey);
  int GetTankQuality(int _tankLine);
  int Get_ChKey_Quality(int chKey);
  int Get_ChKey_Level(int chKey);
  int Get_ChKey_Star(int chKey);
  int Get_ChKey_StarChips(int chKey);
  std::vector<int> Get_ChKey_TraitsID(int chKey);
  bool B_FullStar(int _tankLine);
  bool B_FullSoul(int _tankLine);
  int GetFullStarItem(int _tankLine);
  static int GiveSoul() { return 10; }
  int SoulSublimeNeed(int _tankLine);
  void AddSoul(int _tankLine, int _add);
  int RemainSoul(int _tankLine);
  AttDic FromeStarSkillUp(const PassiveSkillDataClass& DataPassv, int _star, float _float, int _int);
  int _TalentStar(int _talentLine);
  static int _ChipToTalentStar(int _haveChip, int _quality);
  int _HaveTalentChip(int _talentLine);
  static int _TalentStarNeedChip(int _star, int _quality);
  float _TalentStarAddAtt(int _talentLine, int _star, bool b_main);
  void AddMiusTalentEXPToLocal(int _count, bool add, bool showPrompt = false);
  std::optional<std::vector<std::string>> GetTansferList(int chKey, const std::string& tansfer);
  static bool GroTargetFactor(GroTarget target, Camp camp, Job job);
  void GetJobList();
  void Add_ChKey_TraitsID(int chKey, int _dataLine);

  // ---- weapon and device records ----
  enum class WeaponAttribute {
    damageWL, damageYS, hitRate, range, rangeP, ratetime, ratetimeP, hp, defenWL, defenYS, critP, critDamageP,
    dodgeP, blockP, hitRateP, penetWLP, penetYSP, dianciConver, dianciAddTo, dianciUp, dianciPenet,
    renengConver, renengAddTo, renengUp, renengPenet, level
  };
  static const char* WeaponAttributeName(WeaponAttribute a);
  void GetWeaponAttName();
  void GetWeaLevelUpGet();
  void GetWeaGaiZao_1UpGet();
  void GetWeaGaiZao_2UpGet();
  void GetWeaGaiZao_3UpGet();
  AttDic GetNewWeaAttDic(int _weaLine, int _soulLevel);
  static float ParseFloat(const std::string& text);
  static int ParseInt(const std::string& text);
  std::string GetWeaponDataAttString(const std::string& attName, const WeaponDataClass& data);
  void SavedHeroStoreWeaponData(int chKey);
  bool SaveWeaponData(const std::string& weaKey, const Json& weaponObject);
  bool SaveDeviceDataToLocal(const std::string& devKey, const Json& deviceObject);
  Dic<int, std::string> GetSlotIDSlotKey(const Json& weaponObject);
  Dic<std::string, AttDic> GetDevDic(const Json& weaponObject, const Json& allDevices);
  void SaveHandBookActive_OnlyData(const std::string& status, int _line);
  // The attribute map of a weapon object from the backend.
  AttDic WeaponAttFromServer(const Json& weaponObject) const;
  // The device map of a device object from the backend.
  static AttDic DeviceAttFromServer(const Json& deviceObject);

  // ---- server time ----
  std::string GetLocalNowTime();
  std::string GetLocalNowTime_HourMinutes();
  std::string GetLocalNowDay();
  std::string GetNowJetTime();
  static std::string JSTimeFixToDashTime(std::string dateString);
  static std::string DashTimeFixToJsTime(std::string dateString);
  int GetDifferTimeMinutes(const std::string& saveTimeString);
  std::int64_t GetDifferTimeSecond(const std::string& saveTimeString);
  int GetTowDateDifferMinutes(const std::string& startDate, const std::string& endDate);
  int TwoDifferTimeMinutes(const std::string& startTime, const std::string& endTime);
  int TwoDifferTimeSeconds(const std::string& startTime, const std::string& endTime);
  std::string GetDifferTimeString(const std::string& saveTimeString);
  std::string GetDifferTimeStringNotMinutes(const std::string& start, const std::string& end);
  static std::string MinutesReturnDate(int minutes);
  static std::string MinutesReturnDateNoMin(int _minutes);
  bool B_NowIsNight();
  void SaveDataNowTimeToCloud();
  // Sets serverNowTime and jetLagMinutes from the server time of the login's
  // item load (date parts may be joined by "/").
  void SetServerNowTime(const std::string& serverTime);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void BuildDerivedLists();
  struct TaskKind {
    const char* name;
    TaskKeyMap* keyMap;
    Dic<int, int>* counts;
    Dic<int, bool>* overSave;
    std::shared_ptr<TaskDataClassObject>* table;
  };
  // Main, branch, daily and week, in the order events are counted.
  std::vector<TaskKind> TaskKinds();
  // The kind named by a text; any text but the first three names the week tasks.
  TaskKind TaskKindOf(const std::string& kind);
  void RefreshItemViews(int _itemLine, bool redPoint);
  engine::Routine FixItemZeroRoutine();
  void SendCoinReport(const std::string& text, const std::string& requestId, float lastDelay);
  engine::Routine ResendCoinsAfter(std::string text, std::string requestId, float seconds, bool realtime,
                                   float delaySoFar);
  void OnCoinReportAcknowledged();
  void TakeBackRefusedGains(const std::optional<Json>& result);
  static std::optional<engine::DateTime> ParseTime(const std::string& text);
  // A table handle that must be loaded: an empty one fails the operation the
  // way a missing table does, instead of crashing the process.
  template <class H>
  static const H& Loaded(const std::shared_ptr<H>& handle, const char* name) {
    if (!handle) throw engine::NullReferenceException(std::string("table not loaded: ") + name);
    return *handle;
  }

  bool jetLagKnown_ = false;
  int coinReportsInFlight_ = 0;
  float exchangeRateRetryDelay_ = 0;
};

// ---- templates ----

template <class T>
SaveManager::Dic<T, int> SaveManager::GetInListSameID(const std::vector<T>& list) {
  Dic<T, int> out;
  for (const T& v : list) ++out[v];
  return out;
}

template <class T>
int SaveManager::CompareLists(const std::vector<T>& aListA, const std::vector<T>& aListB) {
  const bool aLonger = aListA.size() >= aListB.size();
  std::vector<T> work = aLonger ? aListA : aListB;
  const std::vector<T>& other = aLonger ? aListB : aListA;
  int shared = 0;
  for (const T& v : other) {
    for (auto it = work.begin(); it != work.end(); ++it) {
      if (*it == v) {
        work.erase(it);
        ++shared;
        break;
      }
    }
  }
  return shared;
}
