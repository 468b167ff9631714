#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/backend/BackendClient.h"

// The client's backend service object: the cloud-script call convention, the
// shared reconnect counter, the network-error pop-up and the return to login.
// A component of the login scene's object; the one live instance is `me`.
class PlayFabManager : public engine::Component {
 public:
  using Json = platform::backend::Json;
  // The function's result object; missing when the function answered nothing.
  using CloudResult = std::optional<Json>;
  using BackendError = platform::backend::BackendError;
  // A decoded answer object (member name to value) and a decoded answer array.
  using Hashtable = Json;
  using ArrayList = Json;
  using AnswerFn = std::function<void(const CloudResult&)>;
  using ErrorFn = std::function<void(const BackendError&)>;

  inline static PlayFabManager* me = nullptr;

  // ---- shared state ----
  // One counter for every caller: successes set it to 0, failures add up across calls.
  int _networkReconnectCount = 0;
  bool b_networkBreak = false;
  engine::Ref<engine::GameObject> saveGameObject;
  bool loadingServerOver = false;
  // Null until the device registration answered.
  std::optional<std::string> serverCodeFixVersion;
  // The SHA-256 (hex) of that version's patch; empty when none is published.
  std::string serverCodeFixDigest;
  inline static std::string userName;
  inline static std::string userGroup;
  inline static std::string countryCode;
  inline static std::string language;
  inline static bool b_isInterneTest = false;  // an internal test build, copied from the login scene
  // Start-up post contents: "postContent" (the post text) and "pub_talentBoxPer"
  // (the talent-box odds text), in the player's language when the post data have them.
  engine::OrderedMap<std::string, std::string> dic_postType_content;

  // ---- the call convention ----
  // One cloud-script call: the function name and its rc_ argument record, with
  // the play-stream event unless told otherwise. The answer comes later, on the
  // main thread. A resend of the same call passes the same request id.
  static void ExecuteCloudScript(const std::string& functionName, Json args, AnswerFn ok, ErrorFn err,
                                 const std::string& requestId = {}, bool generateEvent = true);
  // A list argument as one text: "['a','b']", "['']" when empty (ListText).
  static std::string ListText(const std::vector<std::string>& entries);

  // Resend with limit: on an error, the pop-up once the shared counter is above
  // `limit`, else the counter plus 1 and the same call again at once. A success
  // sets the counter to 0 before `ok` runs.
  // A resend of a call sent before passes its request id; empty takes a new one.
  // `onResend` runs before each resend.
  // A call the service refuses as malformed or unknown is not resent (it would
  // be refused again): `onRefused` runs instead, else `ok` with no answer.
  // Giving up past the limit lowers the shared wait overlay and runs
  // `onGiveUp` (the screen's own flags) before the pop-up.
  void CallWithLimit(const std::string& functionName, Json args, int limit, AnswerFn ok,
                     const std::string& requestId = {}, std::function<void()> onResend = {},
                     std::function<void()> onRefused = {}, std::function<void()> onGiveUp = {});
  // Sent again after every error until it succeeds, without counting; the
  // resends wait 1 s, doubling up to 30 s of real time, so a lasting failure
  // does not flood the service.
  void CallAgain(const std::string& functionName, Json args, AnswerFn ok, std::function<void()> onEachError = {},
                 const std::string& requestId = {}, std::function<void()> onRefused = {});
  // The service refused the call itself (unknown function, malformed arguments):
  // the same call gets the same refusal.
  static bool RefusedCall(const BackendError& e);
  // Real seconds before the n-th resend (n from 0) of CallAgain.
  static float AgainDelay(int resendIndex);
  // The same rule from the pause before: 1 s first (last <= 0), then doubling up to 30 s.
  static float NextAgainDelay(float lastDelay);

  // ---- tolerant answer readers ----
  // Empty for a missing answer or "0"; throws MalformedAnswer for text that is not such JSON.
  static Hashtable jsonStringToHashtable(const CloudResult& answer);
  static ArrayList jsonToArrayList(const CloudResult& answer);
  // An answer's item record {"item", "count"}: the id (16-bit, not negative)
  // and the count (32-bit); nullopt when it is not such a record.
  static std::optional<std::pair<int, int>> ItemRecord(const Json& record);

  // ---- way in: device, server state, age and curfew ----
  inline static std::string playfabID;
  bool anonymousMode = false;
  // The account's links, read once a run from the account info and kept up
  // to date by the link, unlink and bind operations.
  bool b_linkCheckOver = false;
  bool b_emailLinkOver = false;
  bool b_googleLinkOver = false;
  bool b_facebookLinkOver = false;
  // Real seconds since the last poll, and towards the next chat post.
  float _serch18AgeGameTime = 0;
  float _upChatTime = 0;
  bool b_canUpChatData = false;
  std::string saveLocalDeviceID;
  int _userAge = 18;
  bool isNotLessAgeTime = false;
  // The server time of the last age read ("loginTime"): the day a birthday is aged on.
  std::string ageLoginTime;
  bool b_needIDCard = false;
  inline static bool b_getAgeDoing = false;
  bool saveAgeDoing = false;
  inline static int _ABTestID = 0;
  // The version report; the login scene writes its first part.
  inline static std::string clientAndServerVerison;
  // The saved login, decrypted: account and password joined by "|".
  std::string list_Account_password;

  void CheckLocalDeviceID();
  void CheckLocalDeviceID_OverSet(const CloudResult& answer);
  void CheckFangChenMi(const std::string& serverTime);
  // True when a minor may not play at that server time (UTC+8 evening window).
  static bool IsBetweenAge18Time(const std::string& serverTime);
  void GetUserAge(bool b_frmIDCheckOver);
  void SetUserAge(const std::string& age);
  static std::string GetDeviceID();
  static std::string GetMacAddress();
  void SetLocalDeviceID(std::string id);
  void SetUpVersion(const std::string& patchLog);
  void GetServer_GetPost();
  void PostSet(Hashtable answer);
  // The notice's language: the player's, else "English", else its first; "" when it has none.
  static std::string NoticeLanguage(const Json& postContent);

  // The saved login under "list_Account_password", encrypted with the key of
  // the player's own key file; "" when absent or not decryptable.
  void SaveAccount(const std::string& accountString, const std::string& passwordString);
  std::string LoadAccount();
  static std::string AccountKeyPath();

  // ---- post-login load ----
  // Answers applied so far: -1 while the heroes load, then 0, 3 and 5.
  int _getServerCount = 0;
  // The count at which the load is complete.
  int _getServerFull = 5;
  // From the start of a load until its completion is flagged.
  bool startCheck = false;

  // Loads the player's state in three steps: heroes; then items, opened
  // levels and day state; then store and tasks. Once per login.
  void StartGetData();
  bool B_ServerLoadOver() const { return _getServerCount >= _getServerFull; }

  // Appliers of the load's answers to the player state. Each returns false
  // after an answer that breaks its layout: the break is logged and the
  // player is sent back to login.
  bool LoadServer_HaveRole_OverSet(const CloudResult& answer);
  bool LoadServer_LevelOpen_OverSet(const CloudResult& answer);
  bool LoadServer_HaveItems_OverSet(const CloudResult& answer);
  bool LoadServerGetDay_Overset(const CloudResult& answer);
  bool GetServer_GetStoreData_OverSet(const CloudResult& answer);
  bool LoadServer_GetTaskData_Overset(const CloudResult& answer);

  // Attribute maps of device and weapon records from the backend.
  static engine::OrderedMap<std::string, float> GetDataToSetDevAtt(const Json& record);
  static engine::OrderedMap<std::string, float> GetDataToSetWeaAtt(const Json& record);

  // ---- task upload ----
  // Sends task progress entries ("kind|line|n") with "SaveTaskMain"; `savedTask`
  // of the player state stays set until the answer.
  void SaveToServer_Task(const std::vector<std::string>& entries);
  // Called with the entries of every answered task upload.
  inline static std::function<void(const std::vector<std::string>&)> onTaskSaved;

  // ---- lord head (PlayFabManager_lordHead.cpp) ----
  // The avatar id chosen and not yet uploaded; empty when none is pending. It
  // lives as long as this manager: the return to login discards it.
  std::string lordHeadID;
  // Sends the pending id with "ChangeLordHead"; "1" clears it, any other answer
  // or a failure keeps it for the next close of the settings page.
  void SaveToServer_LordHeadID();

  // ---- pending-change queues (PlayFabManager_queues.cpp) ----
  // Screens change the player state at once and queue the change here; a
  // flush sends the queue. Entries go in the order their keys were first queued.
  template <class K, class V>
  using Dic = engine::OrderedMap<K, V>;
  Dic<int, int> readyDic_chKey_level;
  bool ch_LevelIsEditChge = false;
  // Created on first use.
  std::optional<Dic<int, std::vector<int>>> readyDic_chKey_TraisID;
  bool ch_TraitsIsEditChge = false;
  // Lowered by a talent box press, raised by its answer: the reveal waits for it.
  bool talentBoxIsGetOver = true;
  // The genius lines changed since they were last saved; the genius screen waits while they load.
  bool geniusIsChge = false;
  bool geniusIsLoading = false;
  // Sends the taken genius lines whole with "SaveGenius"; "1" lowers geniusIsChge.
  void SaveToServer_Genius();
  Dic<int, int> readyDic_technology_level;  // written by the technology screen
  bool technology_LevelIsEditChge = false;
  Dic<int, int> readyDic_talentLine_newLevel;
  bool talent_LevelIsEditChge = false;
  Dic<int, int> readyDic_chKey_runeID;
  bool ch_RuneIsEditChge = false;
  Dic<std::string, int> readyDic_weaKey_chKey;  // -1: back in the bag
  Dic<std::string, float> readyDic_weaKey_newLevel;
  bool weapon_LvLocationIsChge = false;
  Dic<std::string, std::string> readyDic_deviceKey_status;  // "bag" or "team"
  Dic<std::string, std::vector<std::string>> readyDic_weaKey_slotID_DevKey;  // "slot=devKey"
  Dic<std::string, int> readyDic_devKey_newLevel;
  bool device_LvLocationIsChge = false;
  // Lock kind (0 hero, 1 weapon, 3 device) to key to status; written by the lock toggle.
  Dic<int, Dic<std::string, int>> readyDic_typeID_KeyOrLockStatus;
  bool b_lockChge = false;
  bool b_lockSeverDoint = false;  // a lock upload is in flight

  void AddChkeyLevelToReadyDic(int _chKey, int _level);
  void AddChkeyTraitsToReadyDic(int _chKey, int _traitsID);
  void AddTalentLevelToReadyDic(int _talentLine, int _newLevel);
  void AddChkeyRuneIDToReadyDic(int chKey, int _runeID);
  void AddWeaponLocationToReadyDic(const std::string& weaKey, int chKey);
  void AddWeaponNewLvToReadyDic(const std::string& weaKey, float _newLevel);
  void AddDevLocationToReadyDic(const std::string& devKey, const std::string& status);
  void AddDevToWeaponReadyDic(const std::string& weaKey, const std::string& slotID_devKey);
  void AddDevLevelUpReadyDic(const std::string& devKey, int _newLevel);

  void SaveToServer_ChLevel();
  void SaveToServer_ChTraits();
  void SaveToServer_TechnologyLevel();
  void SaveToServer_TalentLevel();
  void SaveToServer_ChRuneID();
  void SaveToServer_WeaponLvAndLocation(bool wait);
  void SaveToServer_DeviceLvAndLocation();
  void SaveToServer_LockStatus();

  // Re-apply queued changes to the heroes on the battle map; they read the
  // queues, so they run before the flush empties them.
  void Reset_InBattleTankAtt(bool b_frmLevelUp);
  void Reset_InBattleTankAttTrais();
  void Reset_InBattleTechnologyAtt();
  void Reset_InBattleTalentAtt();

  // One flush's call (PlayFabManager_QueuedSend.h).
  struct QueuedSend;
  // The queues whose flushes can be waited for.
  enum class ChangeQueue { ChLevel, ChTraits, Technology, TalentLevel, ChRune, Weapon, Device, Lock, HandBook, OverTask, Mail };
  // Flushes of that queue started and not yet ended by an answer, a refusal or a final failure.
  int FlushesRunning(ChangeQueue q) const;
  // Runs `then` once no flush of q runs (at once when none does). Waiters use
  // this, not the change flag: a refused flush leaves the flag raised.
  void WhenFlushEnds(ChangeQueue q, std::function<void()> then);
  // The same for a routine: true while a flush of q runs on the live manager.
  static bool Flushing(ChangeQueue q) { return me && me->FlushesRunning(q) > 0; }

  // How a queue upload was answered. A refused entry is never merged back or
  // sent again: it is dropped and its local change undone from the server's records.
  struct QueueOutcome {
    bool answered = true;  // false: no answer came, the entries are merged back
    bool whole = false;    // the batch refused whole ("0", false): every sent entry
    std::vector<std::string> refused;  // the entries the answer lists as refused
  };
  // `applied`: the answer is the batch's success form.
  static QueueOutcome ReadQueueAnswer(const CloudResult& r, bool applied);
  // Logs the refused entries once and undoes them (all of `sent` for a whole refusal).
  void DropRefused(ChangeQueue q, const std::string& functionName, const QueueOutcome& outcome,
                   const std::vector<std::string>& sent);
  // Re-reads the records the entries touched ("LoadHaveRole" for heroes and
  // weapon owners, then "GetUserItems") and puts the server's values back
  // locally, item counts included.
  void UndoRefused(ChangeQueue q, std::vector<std::string> refused);
  // Re-reads of refused entries not yet applied.
  int refusalRereads() const { return refusalRereads_; }

  // Applies a "ChangeWeaponLvAndLocation" answer; with `wait`, first waits for
  // the waiting mask to be closable and closes it.
  engine::Routine ChangeWeaponLvAndLocation_OverSet(CloudResult obj, bool wait,
                                                   std::function<void(bool applied)> done = {});
  // The members of a weapon answer in their order (weapon key, value text);
  // nullopt when it is not an object of texts.
  static std::optional<std::vector<std::pair<std::string, std::string>>> WeaponAnswerMembers(const CloudResult& obj);
  // A float level in its shortest decimal text (3 -> "3", 2.5 -> "2.5").
  static std::string LevelText(float level);
  // Keeps one slot text per slot of a weapon's list: the queued text of the same slot goes.
  static void PutSlotText(std::vector<std::string>& texts, const std::string& slotID_devKey);

  // ---- one-shot actions (PlayFabManager_oneShot.cpp) ----
  // Claimed tasks ("kind|line") not yet uploaded; sent when the task screen closes.
  std::vector<std::string> readySave_TaskList;
  void SaveToServer_OverTaskMain();
  // Reports a ChongTu victory for the ranking; one call, no resend.
  void SaveRank_ChongTu(const std::string& vic);
  // Spends one play of a mode; the answer, whatever it is, goes to overAction.
  void SaveToServer_MinusCount(std::function<void(const CloudResult&)> overAction, const std::string& type);
  // Renames the player: the backend display name, then "SetUserName"; after a
  // true answer the gold is the server's count (it decides what a rename costs).
  void SetUserName(const std::string& inputName, const std::string& b_free);
  static constexpr int kRenameGold = 1000;

  // ---- forge lines, play-mode schedule, handbook (PlayFabManager_forge.cpp) ----
  // Raised by a build line whose status changed: the build panel reads the state again.
  bool buildLineIsChge = false;
  void GetServer_GetBuildData();
  // Applies a forge-line state ({"weapon": {...}, "device": {...}}); read whole
  // first: an answer that is missing or lacks either kind changes nothing.
  // Lowers UI_Build.getDataDoing on every path; false when nothing was applied.
  bool GetBuildData_OverSet(const CloudResult& obj);
  // Line number to record (member to text) of one kind; nullopt when not such an object.
  using BuildLines = Dic<int, Dic<std::string, std::string>>;
  static std::optional<BuildLines> ReadBuildLines(const Json& kind);
  void GetServer_GetPlayModeData();
  // Handbook type to "line|qualityID" texts, each once; sent when the handbook closes.
  Dic<std::string, std::vector<std::string>> readyDic_handBookType_LineOrqID;
  void GetServer_HandBookAwakeStatus();
  void Reset_HandBookAwakeAtt();

  // ---- kept results ----
  // A result call (script, arguments, request id) is kept in the save store
  // from its first send until it is answered, so that a stop or a forced return
  // to login loses no result; a refusal ("[]", false, "0") is an answer too.
  struct KeptResult {
    std::string functionName;
    Json args;
    std::string requestId;
  };
  inline static const char* const kKeptResultsKey = "keptResults";
  // Keeps the call, then sends it under a new request id with CallWithLimit's
  // rule, logging `resendLine` before each resend.
  void SendKeptResult(const std::string& functionName, Json args, int limit, AnswerFn ok,
                      const std::string& resendLine = {});
  // After the post-login load: every kept result again under its first request
  // id. Their answers are not mirrored one by one (the load may already hold
  // them); once all are answered the item counts are read from the backend again.
  void ResendKeptResults();
  // The kept results in the order they were first sent; an unreadable store is logged and read as empty.
  static std::vector<KeptResult> KeptResults();
  static void KeepResult(const KeptResult& result);
  static void ForgetResult(const std::string& requestId);
  // Kept results resent and not yet answered.
  int keptResendsInFlight() const { return keptResendsInFlight_; }
  // The same kept send, resent after every error by CallAgain's rule (under its one request id).
  void SendKeptResultAgain(const std::string& functionName, Json args, AnswerFn ok,
                           std::function<void()> onEachError = {});
  // The same kept send, not resent at once: an error runs onError and the kept
  // copy waits for the next login's resend.
  void SendKeptResultOnce(const std::string& functionName, Json args, AnswerFn ok, std::function<void()> onError);
  // A level result changed the rankings: the leaderboard reloads when it next opens.
  inline static bool b_rankNeedUpData = false;

  // ---- failure policy ----
  void NetWorkErroPop();
  void NetWorkOfflineLongPop();
  void ErrorToRetrun(bool frmSignOut);
  void ReconnectAdd();
  void ReconnectReBack();

  // ---- the lobby's chat lines (PlayFabManager_chat.cpp) ----
  // Reads the current lines for the lobby's barrage.
  void LoadServer_GetChat();
  // Posts one line when the post gate is open, closing it for 300 real seconds.
  void SaveToServer_ChatAddNew(const Json& chat);

  // ---- box opening (PlayFabManager_openBox.cpp) ----
  // Opens every held box of that item line on the server and shows what came out.
  void SaveToServer_OpenBox(int _myLine);
  // Applies an "OpenBox" answer: the line's boxes to 0, the drawn items added and shown.
  // A missing answer, "0" or a malformed one changes nothing; false then.
  bool OpenBox_OverSet(int _myLine, const CloudResult& answer);
  // The drawn items of an answer (id, count), each read as 16 bits; nullopt when
  // the answer is not a list of such records or a count is below 0.
  static std::optional<std::vector<std::pair<int, int>>> OpenBoxRecords(const CloudResult& answer);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  engine::Routine GetDataRoutine();
  // Sends again after `seconds` of real time (the time scale can be 0).
  static engine::Routine ResendLater(float seconds, std::function<void()> send);
  // One load call: its answer applied by `apply`, counted as the load's
  // counting rule says; an error logs `failLine` and returns to login.
  void SendLoad(const std::string& functionName, Json args, const std::string& failLine,
                std::function<void(PlayFabManager&, const CloudResult&)> onAnswer);

  void ForcedPop(const std::string& term);
  void PollStep(float realSeconds);
  void ApplyUserAge(const CloudResult& answer, bool b_frmIDCheckOver);
  void SendDeviceID(std::string id, std::string requestId);
  engine::Routine PostSetRoutine(Hashtable answer);
  engine::Routine VersionReport(std::string patchLog);
  void SendTasks(std::vector<std::string> entries, std::string requestId);
  void Retry(std::string functionName, Json args, int limit, AnswerFn ok, std::string requestId,
             std::function<void()> onResend, std::function<void()> onRefused, std::function<void()> onGiveUp);
  // The end of every give-up path: the shared wait overlay lowered, then the pop-up.
  void GiveUp(const std::function<void()>& onGiveUp);
  void Again(std::string functionName, Json args, AnswerFn ok, std::function<void()> onEachError,
             std::string requestId, int resends, std::function<void()> onRefused);
  void OnKeptResendAnswered();
  void SendOpenBox(int line, std::string requestId, float lastDelay);
  void RefreshItemCounts();
  // "GetUserItems": the answer's record list to onList; a failed call or a
  // malformed answer is logged (a failure's line goes on with `failNote`) and ends in onFail.
  void ReadUserItems(std::function<void(const Json& list)> onList, std::function<void()> onFail,
                     std::string failNote);
  int keptResendsInFlight_ = 0;
  void ApplyRefusedRecords(ChangeQueue q, const std::vector<std::string>& refused, const Json& heroRecords,
                           const Json& userItems);
  int refusalRereads_ = 0;
  void SendQueued(std::shared_ptr<QueuedSend> send);
  void SendQueuedNow(std::shared_ptr<QueuedSend> send);
  engine::Routine QueuedSendRoutine(std::shared_ptr<QueuedSend> send);
  void FlushStarted(ChangeQueue q);
  void FlushEnded(ChangeQueue q);
  engine::Routine LockUpload();
  engine::Routine OverTaskRoutine(std::vector<std::string> sent, std::string requestId);
  void SendRename(std::string name, std::string b_free, std::string requestId);
  std::map<ChangeQueue, int> flushesRunning_;
  std::map<ChangeQueue, std::vector<std::function<void()>>> flushWaiters_;
};
