/*
 * Drives the login screen from launch to the moment the player may enter the lobby. Start launches
 * AwakeIE, which waits for the managers and the update list and then lets AwakeSet choose between
 * a saved login, the start panel and the login form. Each login ends in OnLoginSuccess or
 * OnLoginFailure: success passes the terms and quota gates before CheckAgeGoLogin, failure
 * retries, prompts or returns to the form. The flag startToLobby closes the flow, so later clicks
 * and late answers do nothing. In the lobby another copy of this component exists, and several
 * methods return early there.
 */
#include "backend/LoginCheck.h"

#include "backend/ChangePlayfabSetting.h"
#include "backend/LoginCheckShared.h"
#include "backend/LoginDataManager.h"
#include "backend/PlayFabManager.h"
#include "backend/UI_PlayfabGoogleLogin.h"
#include "content/BundleManager.h"
#include "content/FileUpdateMgr.h"
#include "engine/io/Files.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Time.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend/BackendClient.h"
#include "platform/savestore/SaveStore.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

LoginCheck* LoginCheck::me = nullptr;

namespace {

namespace errors = platform::backend::errors;
using platform::backend::BackendClient;
using namespace login_check;

constexpr int kAgeGateOff = 99;
constexpr std::size_t kShortestPassword = 6;
constexpr float kBarStart = 0.1f;
constexpr float kBarStep = 0.01f;
constexpr float kBarInterval = 0.1f;
constexpr float kNetPannelDelay = 0.15f;

const bool kRegistered = engine::ProcessState::Register([] { LoginCheck::me = nullptr; });

// Keeps empty parts and returns at least one, so taking element 0 is valid even for empty text:
// "a||b" gives "a", "" and "b".
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type from = 0;
  for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

// Deletes the saved login and the marks of the other login methods, nothing else.
void ForgetLogin() {
  for (const char* key : {kAccountKey, "loginWithGoogle", "loginWithFacebook"}) engine::PlayerPrefs::DeleteKey(key);
  engine::PlayerPrefs::Save();
}

// These failures are worth sending again at once. An unresolved host is not among them, because
// OnLoginFailure handles it earlier without a retry.
bool IsNetworkFailure(const std::string& message) {
  return message == errors::kFailedToReceive || message == "Unable to complete SSL connection" ||
         message == errors::kCannotConnect;
}

}  // namespace

// ---------------------------------------------------------------- creation and start

void LoginCheck::Awake() {
  (void)kRegistered;
  me = this;
  // The debug server switch's stored title id wins over the scene's.
  std::string titleId = serverID;
  if (std::string stored; platform::SaveStore::TryLoad(ChangePlayfabSetting::kTitleIdKey, stored) && !stored.empty())
    titleId = stored;
  // The title is set before the early return and before the warm-up login, so that request already
  // goes to the chosen title.
  if (!titleId.empty()) BackendClient::Get().SetTitleId(titleId);
  // The lobby's copy (the bind form) must not replace the player's session.
  if (BackendClient::Get().IsClientLoggedIn()) return;
  platform::backend::LoginWithCustomIDRequest warmUp;
  warmUp.CustomId = warmUpCustomID;
  BackendClient::Get().LoginWithCustomID(
      warmUp, [](const platform::backend::LoginResult&) {},
      [](const platform::backend::BackendError& e) { engine::Debug::Log("预登录：" + e.ErrorMessage); });
}

void LoginCheck::OnDestroy() {
  // Another copy may have taken over the pointer since; only the current owner clears it.
  if (me == this) me = nullptr;
}

void LoginCheck::Start() {
  // The lobby's copy (the account panel) leaves the login's settings and waits alone.
  if (LobbyManager::me) return;
  UIManager::openWait = false;
  // The guest button is hidden by scale, so a later Show call, which switches the object on, does
  // not bring it back into view.
  if (b_notCanRegister && btn_bigAnonymous) btn_bigAnonymous->transform()->localScale = engine::Vector3(0, 0, 0);
  PlayFabManager::b_isInterneTest = b_isInterneTest;
  if (tx_clientVersion) tx_clientVersion->SetText(engine::Application::version());
  engine::Time::SetTimeScale(1);
  engine::Debug::Log("【游戏速度】 = 1");
  // The manager is kept across scene loads and created only when missing, so coming back to this
  // scene does not add a second one.
  if (!LoginDataManager::me) {
    auto* go = engine::GameObject::Create("LoginDataManager");
    engine::GameObject::DontDestroyOnLoad(go);
    go->AddComponent<LoginDataManager>();
  }
  if (!BundleManager::me && bundleManagerCach) bundleManagerCach();
  StartCoroutine(AwakeIE());
}

// A login result left in LoginDataManager skips the login choice and goes straight to
// OnLoginSuccess. Without one, the choice waits until the update directory has been read.
engine::Routine LoginCheck::AwakeIE() {
  b_postGetOver = false;
  ShowHideLoginPannle(false);
  StopIdleCheck();
  co_loadNetWork = StartCoroutine(IdleCheckUpdate());
  while (!PlayFabManager::me) co_await engine::NextFrame{};
  while (!LoginDataManager::me) co_await engine::NextFrame{};
  if (LoginDataManager::me->loginResult) {
    // A copy is needed: OnLoginSuccess resets the stored result, which would leave a reference to
    // it dangling.
    const platform::backend::LoginResult pending = *LoginDataManager::me->loginResult;
    ShowWaitAni(true);
    OnLoginSuccess(pending);
    co_return;
  }
  while (!BundleManager::b_getInUpdateDirectoryFilesOver) co_await engine::NextFrame{};
  AwakeSet();
}

// The bar only shows that something is going on; it measures no real progress. From 0.1 it gains
// 0.01 every 0.1 seconds, so reaching 1.0 takes 90 steps, about 9 seconds. The loop ends once the
// bar is hidden or destroyed.
engine::Routine LoginCheck::IdleCheckUpdate() {
  if (!checkBarSlider) co_return;
  engine::GameObject* bar = checkBarSlider->gameObject();
  bar->SetActive(true);
  checkBarSlider->SetValue(kBarStart);
  while (checkBarSlider && bar->activeInHierarchy()) {
    co_await engine::WaitForSeconds(kBarInterval);
    // The slider is tested again because it may have been destroyed during the wait.
    if (checkBarSlider) checkBarSlider->SetValue(checkBarSlider->value() + kBarStep);
  }
  co_loadNetWork = {};
}

void LoginCheck::StopIdleCheck() {
  if (checkBarSlider) checkBarSlider->gameObject()->SetActive(false);
  if (co_loadNetWork) StopCoroutine(co_loadNetWork);
  co_loadNetWork = {};
}

// ---------------------------------------------------------------- the login choice

void LoginCheck::AwakeSet() {
  if (LobbyManager::me) return;
  StopIdleCheck();
  PlayFabManager* manager = PlayFabManager::me;
  if (manager) manager->b_needIDCard = b_needIDCard;
  Show(btn_reback.get(), false);
  const std::string saved = manager ? manager->LoadAccount() : "";
  const bool signedOut = engine::PlayerPrefs::GetInt("frmSignOut") == 1;

  if (engine::PlayerPrefs::GetInt("loginWithGoogle") > 0 && UI_PlayfabGoogleLogin::me) {
    UI_PlayfabGoogleLogin::me->GoGoogleLogin();
    return;
  }
  if (engine::PlayerPrefs::GetInt("loginWithFacebook") > 0) {
    // Facebook sign-in is not part of this build: the player picks another login.
    engine::Debug::LogError("第三方登录不可用，显示登录界面");
  } else if (saved.find('|') != std::string::npos) {
    const auto parts = Split(saved, '|');
    // One separator means an e-mail and its password; more parts mean a guest login. "id|0|0"
    // splits into three and takes the guest path below.
    if (parts.size() <= 2) {
      // Btn_Login reads the input fields, not the saved text, so both must be filled before it is
      // called.
      SetField(email_id, parts[0]);
      SetField(email_password, parts[1]);
      Show(btn_anonymous.get(), false);
      if (!signedOut) {
        Btn_Login();
        return;
      }
      ShowHideLoginPannle(true);
      Show(btn_bigAnonymous.get(), false);
      Open(loginAndRegis);
      Open(loginWithEmailPannle);
      // After a sign-out the e-mail stays filled in, but the password has to be typed again.
      SetField(email_password, "");
      Show(btn_clear.get(), true);
      return;
    }
    SetField(email_id, "");
    SetField(email_password, "");
    // On the Google platform a saved guest logs in without a tap. Elsewhere, or after a sign-out,
    // the start panel waits for one.
    if (!signedOut && BundleManager::me && BundleManager::me->b_isGooglePlatform) {
      LoginWithAnonyMode(false);
      return;
    }
    ShowHideLoginPannle(false);
    ShowStartGameClearOther(true);
    if (signedOut) Show(btn_clear.get(), true);
    return;
  }
  ShowHideLoginPannle(true);
  Show(btn_anonymous.get(), true);
  if (signedOut) Show(btn_clear.get(), true);
}

void LoginCheck::Btn_Login() {
  if (startToLobby) {
    engine::Debug::Log("Same To Lobby");
    return;
  }
  const std::string email = FieldText(email_id);
  const std::string password = FieldText(email_password);
  const char* refusal = email.empty()      ? "L_lgn_zh"
                        : password.empty() ? "L_lgn_mm"
                        : engine::text::CodePointCount(password) < kShortestPassword ? "L_lgn_cder"
                                                                                      : nullptr;
  if (refusal) {
    Prompt(refusal, kPromptPlain);
    // The click may have come from the start panel, where the fields can't be seen, so the form is
    // brought up for correction.
    CheckEmptyActive();
    return;
  }
  // The keys contain the e-mail, so the daily limit of wrong passwords applies to each address
  // separately.
  if (ToDayCountOver(email + "_errPass_Count", email + "_errPass_Day", kWrongPasswordsPerDay, true)) {
    Prompt("L_todayismax", kPromptPlain);
    return;
  }
  // Saved before the server answers: after a network failure AwakeSet loads the account again and
  // repeats the login from it.
  if (PlayFabManager::me) PlayFabManager::me->SaveAccount(email, password);
  ShowWaitAni(true);
  if (loginWithEmailPannle) loginWithEmailPannle->SetActive(false);
  engine::Ref<LoginCheck> self(this);
  // Kept for ReLogin. The Ref is tested when the action runs, as the component may be gone by
  // then.
  lastLogin_ = [self] {
    if (!self) return;
    self->ShowWaitAni(true);
    self->LoginWithEmailAddress();
  };
  LoginWithEmailAddress();
}

void LoginCheck::LoginWithEmailAddress() {
  platform::backend::LoginWithEmailAddressRequest request;
  request.Email = FieldText(email_id);
  request.Password = FieldText(email_password);
  // The address is remembered at sending time, so editing the field while the request runs can't
  // change what OnLoginSuccess records as passedEmail.
  pendingEmail_ = request.Email;
  emailLogin_ = true;
  engine::Ref<LoginCheck> self(this);
  BackendClient::Get().LoginWithEmailAddress(
      request, [self](const platform::backend::LoginResult& r) { if (self) self->OnLoginSuccess(r); },
      [self](const platform::backend::BackendError& e) { if (self) self->OnLoginFailure(e); });
}

void LoginCheck::Btn_AnonyMousLogin() {
  ShowWaitAni(true);
  if (loginWithEmailPannle) loginWithEmailPannle->SetActive(false);
  LoginWithAnonyMode(true);
}

// With b_creatNew true, as from the guest button, the server may create an account for the device
// id; with false, as for a saved guest, it only looks for an existing one. The flag is also kept
// in b_isCreatAnonymous, which decides whether the registration quota applies.
void LoginCheck::LoginWithAnonyMode(bool b_creatNew) {
  if (b_notCanRegister) {
    // Nothing would lower a wait here: the player is told and keeps the login panel.
    engine::Debug::Log("注册已关闭，游客登录不发送");
    FailureSet();
    Prompt("L_lgn_regclosed", kPromptLong);
    return;
  }
  b_isCreatAnonymous = b_creatNew;
  if (PlayFabManager::me) PlayFabManager::me->anonymousMode = true;
  customID = PlayFabManager::GetDeviceID();
  if (PlayFabManager::me) PlayFabManager::me->SaveAccount(customID, "0|0");
  engine::Ref<LoginCheck> self(this);
  lastLogin_ = [self, b_creatNew] {
    if (self) self->LoginWithAnonyMode(b_creatNew);
  };
  emailLogin_ = false;
  platform::backend::LoginWithCustomIDRequest request;
  request.CustomId = customID;
  request.CreateAccount = b_creatNew;
  BackendClient::Get().LoginWithCustomID(
      request, [self](const platform::backend::LoginResult& r) { if (self) self->OnLoginSuccess(r); },
      [self](const platform::backend::BackendError& e) { if (self) self->OnLoginFailure(e); });
}

// ---------------------------------------------------------------- login results

void LoginCheck::OnLoginSuccess(const platform::backend::LoginResult& result) {
  // A second answer, for example from a repeated request, must not start the gates again once the
  // way to the lobby is open.
  if (startToLobby) {
    engine::Debug::Log("startToLobby");
    return;
  }
  engine::PlayerPrefs::SetInt("loginWithGoogle", 0);
  engine::PlayerPrefs::SetInt("loginWithFacebook", 0);
  if (LoginDataManager::me) LoginDataManager::me->loginResult.reset();
  PlayFabManager::userName = result.PlayFabId;
  PlayFabManager::playfabID = result.PlayFabId;
  // Empty after a guest login, so an address from an earlier e-mail attempt is not taken for the
  // current one.
  passedEmail = emailLogin_ ? pendingEmail_ : "";
  newlyCreated = result.NewlyCreated;
  StartCoroutine(OnLoginSuccessIE(result.NewlyCreated));
}

// The gates run in a fixed order: terms for a new account, the update directory, then the
// registration quota. The sign-out mark is cleared only after all of them, so a player stopped at
// a gate is not recorded as signed in.
engine::Routine LoginCheck::OnLoginSuccessIE(bool newlyCreated) {
  if (newlyCreated && mp_tiaokuan) {
    mp_tiaokuan->SetActive(true);
    while (mp_tiaokuan && mp_tiaokuan->activeSelf()) co_await engine::NextFrame{};
  }
  while (!BundleManager::b_getInUpdateDirectoryFilesOver) co_await engine::NextFrame{};
  if (b_limitRegister && b_isCreatAnonymous) {
    // -1 stands for "no answer yet" and must be set before the query, or WaitForQuota would take
    // an older number as the answer.
    _remainLimitRegister = -1;
    GetLimitRegisterRemain("get");
    float waited = 0;
    while (WaitForQuota(waited)) co_await engine::NextFrame{};
    // Still negative means that the time ran out and WaitForQuota has already shown the pop-up or
    // gone back. Zero is a real answer: no place is left.
    if (_remainLimitRegister < 0) co_return;
    if (_remainLimitRegister == 0) {
      QuotaRefused();
      co_return;
    }
    // Sent only after the check has passed, so a refused player never triggers it.
    GetLimitRegisterRemain("minus");
  }
  if (loginWithEmailPannle) loginWithEmailPannle->SetActive(false);
  engine::PlayerPrefs::SetInt("frmSignOut", 0);
  engine::PlayerPrefs::Save();
  // From here on Btn_Login and OnLoginSuccess return at once. The retry count and the delay start
  // afresh for the next login.
  startToLobby = true;
  _reloginCount = 0;
  awakeSetDelay_ = 0;
  CheckAgeGoLogin();
}

// True while the quota answer is awaited; an answer that never comes ends in
// the network pop-up after a bound of real time.
bool LoginCheck::WaitForQuota(float& waited) {
  if (_remainLimitRegister >= 0) return false;
  if (waited >= kQuotaWaitSeconds) {
    engine::Debug::LogWarning("注册名额查询没有回答");
    if (PlayFabManager::me) PlayFabManager::me->NetWorkErroPop();
    else BackToLogin(true);
    return false;
  }
  waited += engine::Time::unscaledDeltaTime();
  return true;
}

void LoginCheck::QuotaRefused() {
  UI_PopCom* pop = UI_PopCom::me;
  // Without a pop-up there is no button to wait for, so the same two steps run at once.
  if (!pop) {
    ForgetLogin();
    BackToLogin(true);
    return;
  }
  pop->CallForcePopCom("注册失败", "确定", "提示");
  // The pop-up's button is shared; listeners left by an earlier use would run along with this one.
  pop->buttonOK.onClick.RemoveAllListeners();
  pop->buttonOK.onClick.AddListener([] {
    ForgetLogin();
    BackToLogin(true);
  });
}

// Sends the query and returns at once; the number arrives later in _remainLimitRegister. An error
// or an unreadable answer changes nothing, so the value stays -1 and the time limit in
// WaitForQuota ends the wait.
void LoginCheck::GetLimitRegisterRemain(const std::string& type) {
  engine::Ref<LoginCheck> self(this);
  PlayFabManager::ExecuteCloudScript(
      "GetSetLimitRegisterRemain", {{"rc_type", type}},
      [self](const PlayFabManager::CloudResult& answer) {
        if (!self) return;
        const auto text = platform::backend::read::AnswerText(answer);
        if (!text) return;
        // The answer is text, so it is wrapped as a JSON text for the shared number reader.
        if (auto n = platform::backend::read::Int32(platform::backend::Json(*text)))
          self->_remainLimitRegister = *n;
      },
      [](const platform::backend::BackendError&) {});
}

// Sorts failures by the exact message text, so the order of the branches and the wording both
// matter. Network failures keep the typed password for the retry; refusals by the server go
// through FailureSet, which clears it.
void LoginCheck::OnLoginFailure(const platform::backend::BackendError& error) {
  const std::string& message = error.ErrorMessage;
  engine::Debug::Log("登入失败：" + message);
  if (message == "Cannot resolve destination host") {
    NetworkFailed();
  } else if (IsNetworkFailure(message)) {
    // The test includes the limit itself: starting from a count of 0 with a limit of 2, it would
    // allow three retries, at 0, 1 and 2. After that the delayed path through NetworkFailed takes
    // over.
    if (_reloginCount <= kLoginRetries) {
      ReLogin();
      _reloginCount += 1;
      engine::Debug::Log("自动重试：" + std::to_string(_reloginCount));
    } else {
      NetworkFailed();
    }
  } else if (message == errors::kUserNotFound) {
    FailureSet();
    Prompt("L_lgn_nomm", kPromptLong);
    ClearData(false);
  } else if (message == errors::kBanned) {
    GetUserBanAndShowPop(error.ErrorDetails);
  } else if (message == errors::kTooManyTries) {
    // The server's own count of wrong passwords: the same answer as the local one.
    FailureSet();
    Prompt("L_todayismax", kPromptPlain);
  } else {
    if (message == errors::kInvalidEmailOrPassword) {
      const std::string email = FieldText(email_id);
      // Uses the same two keys that Btn_Login tests before sending. Only a wrong e-mail or
      // password reaches this call, not other refusals.
      ToDayCountOver(email + "_errPass_Count", email + "_errPass_Day", kWrongPasswordsPerDay, false);
    }
    FailureSet();
    Prompt("L_lgn_nomc", kPromptLong);
    Show(btn_reback.get(), true);
  }
}

void LoginCheck::NetworkFailed() {
  ShowWaitAni(false);
  Prompt("L_er_network", kPromptLong);
  // A saved login would be sent again at once, without end: each try waits longer.
  awakeSetDelay_ = PlayFabManager::NextAgainDelay(awakeSetDelay_);
  StartCoroutine(AwakeSetLater(awakeSetDelay_));
}

// Waits in real time, so a changed or stopped game speed can't hold the next attempt back.
engine::Routine LoginCheck::AwakeSetLater(float seconds) {
  co_await engine::WaitForSecondsRealtime(seconds);
  AwakeSet();
}

// Repeats the last login by the way it was made: the Google sign-in first, then the start panel's
// button with all its listeners, and lastly the stored action. A third-party mark without a usable
// sign-in sends nothing.
void LoginCheck::ReLogin() {
  if (engine::PlayerPrefs::GetInt("loginWithGoogle") > 0 && UI_PlayfabGoogleLogin::me) {
    UI_PlayfabGoogleLogin::me->GoGoogleLogin();
    return;
  }
  if (engine::PlayerPrefs::GetInt("loginWithGoogle") > 0 || engine::PlayerPrefs::GetInt("loginWithFacebook") > 0) {
    engine::Debug::LogError("第三方登录不可用");
    return;
  }
  if (btn_canEmptyLogin && btn_canEmptyLogin->onClick.listenerCount() > 0) {
    btn_canEmptyLogin->onClick.Invoke();
    return;
  }
  // A login started without the start panel (an e-mail login at launch, the
  // guest button) is repeated as it was made.
  if (lastLogin_) lastLogin_();
}

void LoginCheck::FailureSet() {
  ShowWaitAni(false);
  if (loginWithEmailPannle) {
    loginWithEmailPannle->SetActive(true);
    // The form's "Login" child is opened as well, so the player lands on the login page and not on
    // another page of the same panel.
    if (engine::Transform* child = UIManager::GetChild(loginWithEmailPannle->transform(), "Login"))
      Open(engine::Ref<engine::GameObject>(child->gameObject()));
  }
  UIManager::openWait = false;
  SetField(email_password, "");
}

// ---------------------------------------------------------------- after the gates

void LoginCheck::LoginSet() {
  // The steps below run once per component; later calls return here.
  if (loginSeting) return;
  loginSeting = true;
  GetSetDeviceID();
  if (b_closeCodePatch) AddressOver = true;
  else AddressLoad();
  if (PlayFabManager::me) PlayFabManager::me->GetServer_GetPost();
}

void LoginCheck::GetSetDeviceID() {
  if (PlayFabManager::me) PlayFabManager::me->SetLocalDeviceID(PlayFabManager::GetDeviceID());
}

// ---------------------------------------------------------------- screen states

void LoginCheck::ShowWaitAni(bool b_show) {
  if (!loadNetWorkPannel) return;
  if (b_show) {
    ShowHideLoginPannle(false);
    if (!b_postGetOver) CallLoadNetPannel();
  } else {
    ShowHideLoginPannle(true);
    CloseLoadNetPannel(false);
  }
}

void LoginCheck::CallLoadNetPannel() {
  if (loadNetWorkPannel) loadNetWorkPannel->SetActive(true);
}

void LoginCheck::CloseLoadNetPannel(bool b_needAni) {
  if (!loadNetWorkPannel || !loadNetWorkPannel->activeSelf()) return;
  if (b_needAni) StartCoroutine(CloseNetPannelLater());
  else loadNetWorkPannel->SetActive(false);
}

engine::Routine LoginCheck::CloseNetPannelLater() {
  co_await engine::WaitForSeconds(kNetPannelDelay);
  // Tested again, since the panel may have been destroyed during the delay.
  if (loadNetWorkPannel) loadNetWorkPannel->SetActive(false);
}

void LoginCheck::ShowHideLoginPannle(bool show) {
  if (LobbyManager::me || !loginPannel) return;
  const float s = show ? 1.0f : 0.0f;
  // Scaling to zero hides the panel but leaves its objects active, so their components and
  // coroutines keep running.
  loginPannel->transform()->localScale = engine::Vector3(s, s, s);
}

// Unlike ShowHideLoginPannle this also works in the lobby, and it switches the button box together
// with the panel. True means hidden.
void LoginCheck::ClearLoginPannel(bool b_clear) {
  if (loginPannel) {
    const float s = b_clear ? 0.0f : 1.0f;
    loginPannel->transform()->localScale = engine::Vector3(s, s, s);
  }
  if (btnBox) btnBox->SetActive(!b_clear);
}

// Shows the start panel, where one tap logs in with what is already saved. The argument decides
// whether that tap runs the guest login or the e-mail login.
void LoginCheck::ShowStartGameClearOther(bool b_isAnonyMode) {
  Close(loginWithEmailPannle);
  if (canEmptyLoginPannel) canEmptyLoginPannel->SetActive(true);
  ShowHideLoginPannle(false);
  Show(btn_bigAnonymous.get(), false);
  Show(btn_clear.get(), true);
  if (!btn_canEmptyLogin) return;
  engine::Ref<LoginCheck> self(this);
  // The panel can be shown again after a failed login; without clearing, each showing would add
  // another set and one tap would log in several times.
  btn_canEmptyLogin->onClick.RemoveAllListeners();
  // ReLogin invokes this same event, so a retry also passes through all three listeners in this
  // order.
  btn_canEmptyLogin->onClick.AddListener([self] { if (self) self->ShowWaitAni(true); });
  btn_canEmptyLogin->onClick.AddListener([self, b_isAnonyMode] {
    if (!self) return;
    if (b_isAnonyMode) self->LoginWithAnonyMode(false);
    else self->Btn_Login();
  });
  btn_canEmptyLogin->onClick.AddListener([self] { if (self) self->CloseEmptyLoginP(); });
}

void LoginCheck::CloseEmptyLoginP() {
  if (canEmptyLoginPannel) canEmptyLoginPannel->SetActive(false);
  ShowHideLoginPannle(true);
}

void LoginCheck::CheckEmptyActive() {
  // Acts only while the start panel is up, so a refusal on the form itself leaves the screen
  // alone.
  if (!canEmptyLoginPannel || !canEmptyLoginPannel->activeSelf()) return;
  ShowWaitAni(false);
  canEmptyLoginPannel->SetActive(false);
  ShowHideLoginPannle(true);
  Open(loginWithEmailPannle);
  Open(loginAndRegis);
}

void LoginCheck::ClearAllDwonLoadFiles() { StartCoroutine(FileUpdateMgr::ClearDownloadsIE()); }

// Expects a date and a time with a blank between them. "yyyy/MM/dd HH:mm:ss" gives the label
// "HHmmss-yyyyMMdd"; text without a blank is shown unchanged.
void LoginCheck::SetServerVison(const std::string& serverVison) {
  const auto blank = serverVison.find(' ');
  if (blank == std::string::npos) {
    engine::Debug::LogWarning("资源版本没有日期和时间：" + serverVison);
    if (tx_serverVersion) tx_serverVersion->SetText(serverVison);
    PlayFabManager::clientAndServerVerison = "AB=" + serverVison + " Client=" + engine::Application::version();
    return;
  }
  const std::string date = engine::text::RemoveAll(serverVison.substr(0, blank), "/");
  // Only the part up to the next blank is used, so anything after the time is dropped.
  const std::string time = engine::text::RemoveAll(Split(serverVison.substr(blank + 1), ' ')[0], ":");
  if (tx_serverVersion) tx_serverVersion->SetText(time + "-" + date);
  PlayFabManager::clientAndServerVerison = "AB=" + date + " " + time + " Client=" + engine::Application::version();
}

// ---------------------------------------------------------------- helpers

void LoginCheck::Prompt(const std::string& term, int style) {
  // Before the UI manager exists the prompt goes to the log, so the message is not lost.
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St(term), style);
  else engine::Debug::LogWarning("提示：" + LG::St(term));
}

void LoginCheck::Open(const engine::Ref<engine::GameObject>& panel) {
  if (!panel) return;
  // Activated first, then reported to the UI manager, which may be absent; the panel opens either
  // way.
  if (!panel->activeSelf()) panel->SetActive(true);
  if (UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(panel.get());
}

void LoginCheck::Close(const engine::Ref<engine::GameObject>& panel) {
  if (!panel) return;
  // With a UI manager, closing is left to it; only without one is the panel switched off directly.
  if (UIManager::uiManager) UIManager::uiManager->SetChildClosePannel(panel.get());
  else panel->SetActive(false);
}

void LoginCheck::Show(engine::Component* widget, bool show) {
  // Switches the whole object of the widget, not just the component. Null is accepted, so scenes
  // may leave optional buttons unset.
  if (widget) widget->gameObject()->SetActive(show);
}
