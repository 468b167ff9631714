#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "platform/backend/BackendTypes.h"

// The login controller of the login scene: it picks and runs a login, reacts
// to its failures and runs the gates after it, up to the server gate. One live
// instance, `me`.
class LoginCheck : public engine::Component {
 public:
  static LoginCheck* me;

  // ---- configuration ----
  // The backend title id; empty keeps the client's configured one.
  std::string serverID;
  // The login that opens the backend connection early; its result is ignored.
  std::string warmUpCustomID = "VaroWarmUp0001";
  // The age gate: players without a recorded age pass the identity check,
  // minors keep the curfew.
  bool b_needIDCard = false;
  bool b_isInterneTest = false;
  // Registration closed: guest logins send nothing.
  bool b_notCanRegister = false;
  // Guest-button accounts consume the server's registration quota.
  bool b_limitRegister = false;
  // The code-patch step is off; not available in this build (acts as off).
  bool b_closeCodePatch = false;
  std::string patchFileName;
  // A larger patch is refused before its download.
  std::int64_t mostPatchBytes = 1 << 20;
  // Skips the start-up file update.
  bool b_closeUpDate = false;
  // Development mode: the lobby by build index, tables and wave tables from
  // the built-in resources. The bundle manager copies it when created.
  bool b_lobbyAndDataNotUseBundle = false;
  // Makes the long-lived bundle manager when none exists.
  std::function<void()> bundleManagerCach;

  // ---- scene references ----
  engine::Ref<engine::InputField> email_id, email_password;
  // The register panel (also the lobby's bind form).
  engine::Ref<engine::GameObject> registerPannel;
  engine::Ref<engine::InputField> email_regId, email_regPassword;
  engine::Ref<engine::Button> btn_sendRecovery;
  // The identity panel and the minor notice.
  engine::Ref<engine::GameObject> idCardCheckP, less18AgePannel;
  engine::Ref<engine::InputField> InputName, inputID;
  engine::Ref<engine::Button> btn_goIdCardCheck;
  engine::Ref<engine::GameObject> loginPannel, loginWithEmailPannle, loginAndRegis, canEmptyLoginPannel,
      loadNetWorkPannel, btnBox, mp_tiaokuan;
  engine::Ref<engine::Slider> checkBarSlider;
  engine::Ref<engine::Button> btn_canEmptyLogin, btn_reback, btn_anonymous, btn_bigAnonymous, btn_clear, btn_login;
  engine::Ref<engine::TextBase> tx_clientVersion, tx_serverVersion;

  // ---- run-time state ----
  bool startToLobby = false;
  bool loginSeting = false;
  // The code patch in use came from the saved copy, not a download.
  bool patchFromSaved = false;
  bool AddressOver = false;
  // ---- the code-patch step ----
  std::string svrCodeURL;
  engine::RoutineHandle co_load;
  std::string markLogTime;
  int downFix_changeCount = 0;
  bool b_postGetOver = false;
  int _reloginCount = 0;
  int _remainLimitRegister = -1;
  bool b_isCreatAnonymous = false;
  std::string customID;
  engine::RoutineHandle co_loadNetWork;
  std::string downCheckVersionLog, downUpdateLog;
  // Fed once a second by the download step's speed meter.
  long long _downLoadAllSpeed = 0;
  int _downLoadCount = 0;
  std::string ban_reason, ban_expires;
  // The passed login created its account.
  bool newlyCreated = false;
  // The address of the e-mail login that passed; empty for every other method.
  std::string passedEmail;

  static constexpr int kLoginRetries = 4;
  static constexpr float kQuotaWaitSeconds = 10;

  // ---- the login road ----
  void StopIdleCheck();
  void AwakeSet();
  void Btn_Login();
  void LoginWithEmailAddress();
  void Btn_AnonyMousLogin();
  void LoginWithAnonyMode(bool b_creatNew);
  void OnLoginSuccess(const platform::backend::LoginResult& result);
  void OnLoginFailure(const platform::backend::BackendError& error);
  void ReLogin();
  void FailureSet();
  void GetLimitRegisterRemain(const std::string& type);
  void LoginSet();
  void GetSetDeviceID();
  void ShowWaitAni(bool b_show);
  void CallLoadNetPannel();
  void CloseLoadNetPannel(bool b_needAni);
  void ShowHideLoginPannle(bool show);
  void ClearLoginPannel(bool b_clear);
  void ShowStartGameClearOther(bool b_isAnonyMode);
  void CloseEmptyLoginP();
  void CheckEmptyActive();
  void SetServerVison(const std::string& serverVison);
  // Deletes the downloaded files, the staging folder and the download
  // preferences ("fileMd5:" keys, "progressFileDown"), holding openWait
  // raised meanwhile; every other preference stays.
  void ClearAllDwonLoadFiles();

  // ---- account operations ----
  void Btn_Register();
  void OnRegisterSuccess(const platform::backend::RegisterPlayFabUserResult& result);
  void OnRegisterFailure(const platform::backend::BackendError& error);
  void Btn_BlindEmail();
  void OnAddSuccess(const platform::backend::AddUsernamePasswordResult& result);
  void OnAddFailure(const platform::backend::BackendError& error);
  static std::string GetRandomString(int length, bool useNum, bool useLow, bool useUpp, bool useSpe,
                                     const std::string& custom);
  void SendRecoveryEmail();
  void SendEmailSuccess();
  void SendEmailFailure(const platform::backend::BackendError& error);
  // Deletes the login keys of this device (saved login, marks, patch version,
  // identity mark) and the saved patch, line-up and mirror; with
  // b_errorToReturn, back to login signed out.
  void ClearData(bool b_errorToReturn);
  void GetUserBanAndShowPop(const platform::backend::ErrorDetailList& details);
  void ResetAndBackToLogin();
  void Btn_ClearAllData();
  void Btn_FixClient();
  // The repair: every downloaded file, the patch file and every preference.
  engine::Routine FixClientIE(bool b_errorToReturn);
  // The daily limit of a counter in the typed save store: true when today's
  // count has reached _maxCount; otherwise counts one (a new day starts at 1),
  // unless b_notAdd.
  static bool ToDayCountOver(const std::string& countKey, const std::string& dateKey, int _maxCount, bool b_notAdd);
  static constexpr int kWrongPasswordsPerDay = 6;
  static constexpr int kRecoveryMailsPerDay = 5;

  // ---- the code patch ----
  void AddressLoad();
  engine::Routine AddressLoadIE();
  engine::Routine C_DownLoadFile(std::string file_name);
  // True when the bytes matched the expected digest and were loaded and saved.
  bool FixOver(const std::string& bytes);
  void SetBytesToPatch(const std::string& bytes);
  void LongIdleToRestart();
  void MarkLog_Fix();
  std::string OverLog_Fix() const;
  static int GetDifferTimeSecond(const std::string& saveTimeString);
  static constexpr float kHeadWatchSeconds = 8;
  static constexpr float kSilentGetSeconds = 15;
  static constexpr int kHeadFailures = 5;

  // ---- the age gate ----
  void CheckAgeGoLogin();
  engine::Routine GetCheckUserAge(bool b_frmIDCheckOver);
  void CallIdCardPannel();
  void GoCheckIDCard();
  static bool IsChinaName(const std::string& name);
  static bool CheckIdCard18(const std::string& number);
  static bool CheckIdCard15(const std::string& number);
  engine::Routine IDCardCheking();
  void CallLess18Age();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine AwakeIE();
  engine::Routine IdleCheckUpdate();
  engine::Routine OnLoginSuccessIE(bool newlyCreated);
  engine::Routine AwakeSetLater(float seconds);
  engine::Routine CloseNetPannelLater();
  bool WaitForQuota(float& waited);
  void QuotaRefused();
  // A network failure: the prompt and the login choice again, later each time.
  void NetworkFailed();
  void Prompt(const std::string& term, int style);
  void Open(const engine::Ref<engine::GameObject>& panel);
  void Close(const engine::Ref<engine::GameObject>& panel);
  static void Show(engine::Component* widget, bool show);

  // What ReLogin repeats when the start panel's button has nothing bound.
  std::function<void()> lastLogin_;
  engine::Routine OnRegisterSuccessIE();
  void ClosePanelHolding();
  bool InputRefused(const std::string& email, const std::string& password);
  std::string pendingEmail_;
  bool emailLogin_ = false;
  float awakeSetDelay_ = 0;
};
