#pragma once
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
  // The identity check and minor rules; not available in this build (acts as off).
  bool b_needIDCard = false;
  bool b_isInterneTest = false;
  // Registration closed: guest logins send nothing.
  bool b_notCanRegister = false;
  // Guest-button accounts consume the server's registration quota.
  bool b_limitRegister = false;
  // The code-patch step is off; not available in this build (acts as off).
  bool b_closeCodePatch = false;
  std::string patchFileName;
  // Skips the start-up file update.
  bool b_closeUpDate = false;
  // Development mode: the lobby by build index, tables and wave tables from
  // the built-in resources. The bundle manager copies it when created.
  bool b_lobbyAndDataNotUseBundle = false;
  // Makes the long-lived bundle manager when none exists.
  std::function<void()> bundleManagerCach;

  // ---- scene references ----
  engine::Ref<engine::InputField> email_id, email_password;
  engine::Ref<engine::GameObject> loginPannel, loginWithEmailPannle, loginAndRegis, canEmptyLoginPannel,
      loadNetWorkPannel, btnBox, mp_tiaokuan;
  engine::Ref<engine::Slider> checkBarSlider;
  engine::Ref<engine::Button> btn_canEmptyLogin, btn_reback, btn_anonymous, btn_bigAnonymous, btn_clear, btn_login;
  engine::Ref<engine::TextBase> tx_clientVersion, tx_serverVersion;

  // ---- run-time state ----
  bool startToLobby = false;
  bool loginSeting = false;
  bool AddressOver = false;
  bool b_postGetOver = false;
  int _reloginCount = 0;
  int _remainLimitRegister = -1;
  bool b_isCreatAnonymous = false;
  std::string customID;
  engine::RoutineHandle co_loadNetWork;
  std::string downCheckVersionLog, downUpdateLog;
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

  // ---- account operations and the age gate, in the least form ----
  // Deletes the saved login; with b_errorToReturn, back to login signed out.
  void ClearData(bool b_errorToReturn);
  void GetUserBanAndShowPop(const platform::backend::ErrorDetailList& details);
  void ResetAndBackToLogin();
  // The daily limit of a counter in the typed save store: true when today's
  // count has reached _maxCount; otherwise counts one, unless b_notAdd.
  static bool ToDayCountOver(const std::string& countKey, const std::string& dateKey, int _maxCount, bool b_notAdd);
  static constexpr int kWrongPasswordsPerDay = 6;
  // Only the gate's off road: every player counts as an adult.
  void CheckAgeGoLogin();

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
  std::string pendingEmail_;
  bool emailLogin_ = false;
  float awakeSetDelay_ = 0;
};
