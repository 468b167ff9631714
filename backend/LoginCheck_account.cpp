// The account operations of the login controller: register, bind an e-mail,
// the recovery mail, the daily limits, the ban pop-up, sign-out and repair.
#include <random>

#include "backend/LoginCheck.h"
#include "backend/LoginCheckShared.h"
#include "backend/UI_LinkAccount.h"
#include "content/FileUpdateMgr.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/io/Files.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/BackendClient.h"
#include "platform/crypto/Crypto.h"
#include "platform/savestore/SaveStore.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

using namespace login_check;
namespace errors = platform::backend::errors;
using platform::backend::BackendClient;
using platform::backend::BackendError;

namespace {

// Counted in code points, not bytes: six Chinese characters are long enough, and so are six Latin
// letters, although the former take 18 bytes in UTF-8.
constexpr std::size_t kShortestPassword = 6;
constexpr int kUserNameLength = 12;
constexpr float kDeleteStep = 0.01f;  // the screen keeps drawing between deletions
constexpr const char* kRegisterAge = "20";
// Compared with the whole error message, so it must match the transport's text exactly; otherwise
// a lost connection falls into the last branch of the failure handlers.
constexpr const char* kCannotResolve = "Cannot resolve destination host";

// The alphabet here has 64 entries: "QP" plus 10 digits and 52 letters. Q and P occur twice in it,
// so each is drawn with a chance of 2 in 64 and every other character with 1 in 64.
std::string RegisterUserName() { return LoginCheck::GetRandomString(kUserNameLength, true, true, true, false, "QP"); }

void ShowPop(const std::string& text, const std::string& button) {
  if (UI_PopCom::me) UI_PopCom::me->CallPopCom(text, button);
  else engine::Debug::LogWarning("弹窗：" + text);
}

}  // namespace

// ---------------------------------------------------------------- register and bind

bool LoginCheck::InputRefused(const std::string& email, const std::string& password) {
  // The first broken rule picks the term, so the order matters: a missing password is reported as
  // missing, not as too short. "a@b" with "12345" gets as far as L_lgn_cder, while the same
  // address with "123456" is accepted.
  const char* refusal = email.empty()                           ? "L_lgn_zh"
                        : email.find('@') == std::string::npos ? "L_lgn_maer"
                        : password.empty()                      ? "L_lgn_mm"
                        : engine::text::CodePointCount(password) < kShortestPassword ? "L_lgn_cder"
                                                                                      : nullptr;
  if (refusal) Prompt(refusal, kPromptPlain);
  return refusal != nullptr;
}

void LoginCheck::Btn_Register() {
  if (b_notCanRegister) {
    // Nothing would lower a wait here: the player is told, as on the guest button.
    FailureSet();
    Prompt("L_lgn_regclosed", kPromptLong);
    return;
  }
  // Set once a registration has passed its quota check. A second press after that must not create
  // another account.
  if (startToLobby) {
    engine::Debug::LogError("Same To Lobby");
    return;
  }
  const std::string email = FieldText(email_regId);
  const std::string password = FieldText(email_regPassword);
  if (InputRefused(email, password)) return;
  // Raised for the whole request. OnRegisterFailure lowers it, and on success each path through
  // OnRegisterSuccessIE does.
  UIManager::openWait = true;
  if (PlayFabManager::me) PlayFabManager::me->SaveAccount(email, password);
  platform::backend::RegisterPlayFabUserRequest request;
  request.Email = email;
  request.Password = password;
  request.Username = RegisterUserName();
  // The reply can arrive after this component has been destroyed, so both callbacks hold a Ref and
  // test it before calling a method.
  engine::Ref<LoginCheck> self(this);
  BackendClient::Get().RegisterPlayFabUser(
      request, [self](const platform::backend::RegisterPlayFabUserResult& r) { if (self) self->OnRegisterSuccess(r); },
      [self](const BackendError& e) { if (self) self->OnRegisterFailure(e); });
}

// Takes over the new id and clears the two social-login marks. The remaining steps wait over
// several frames, for the quota and for the terms panel, so they run as a coroutine.
void LoginCheck::OnRegisterSuccess(const platform::backend::RegisterPlayFabUserResult& result) {
  PlayFabManager::userName = result.PlayFabId;
  PlayFabManager::playfabID = result.PlayFabId;
  engine::PlayerPrefs::SetInt("loginWithGoogle", 0);
  engine::PlayerPrefs::SetInt("loginWithFacebook", 0);
  StartCoroutine(OnRegisterSuccessIE());
}

engine::Routine LoginCheck::OnRegisterSuccessIE() {
  if (b_limitRegister) {
    // A negative value means that no figure has arrived. It is reset before the request so that a
    // remainder from an earlier query cannot pass for the new answer.
    _remainLimitRegister = -1;
    GetLimitRegisterRemain("get");
    float waited = 0;
    while (WaitForQuota(waited)) co_await engine::NextFrame{};
    // Still no figure after the wait: the routine stops with startToLobby unset, so the register
    // button can be used again.
    if (_remainLimitRegister < 0) {
      UIManager::openWait = false;
      co_return;
    }
    if (_remainLimitRegister == 0) {
      UIManager::openWait = false;
      QuotaRefused();
      co_return;
    }
    // Sent only once the remainder is known to be above zero, so a refused or unanswered
    // registration takes nothing from the quota.
    GetLimitRegisterRemain("minus");
  }
  UIManager::openWait = false;
  // Set before the terms panel opens, because the routine may stay in the loop below for as long
  // as the player reads, and Btn_Register must refuse presses meanwhile.
  startToLobby = true;
  Close(registerPannel);
  // The routine is held until the player closes the terms. The loop tests the reference again each
  // frame, so a destroyed panel ends the wait too.
  if (mp_tiaokuan) {
    mp_tiaokuan->SetActive(true);
    while (mp_tiaokuan && mp_tiaokuan->activeSelf()) co_await engine::NextFrame{};
  }
  // With the age gate on, LoginSet is not called here: the login continues from IDCardCheking
  // after the identity check has passed.
  if (b_needIDCard) {
    CallIdCardPannel();
    co_return;
  }
  Prompt("L_lgn_mok", kPromptLong);
  // With the gate off no age is asked for, so a fixed one above the adult limit of 18 is handed
  // over.
  if (PlayFabManager::me) PlayFabManager::me->SetUserAge(kRegisterAge);
  ShowWaitAni(true);
  LoginSet();
}

void LoginCheck::OnRegisterFailure(const BackendError& error) {
  ShowWaitAni(false);
  UIManager::openWait = false;
  const std::string& message = error.ErrorMessage;
  if (message == kCannotResolve) {
    Prompt("L_er_network", kPromptLong);
  } else if (message == errors::kEmailNotAvailable) {
    // The address already has an account, so the player is steered to the login form: the address
    // is copied there, the password is left blank and the recovery button appears.
    Prompt("L_lgn_samem", kPromptLong);
    SetField(email_id, FieldText(email_regId));
    SetField(email_password, "");
    Show(btn_sendRecovery.get(), true);
  } else {
    Prompt("L_lgn_samec", kPromptLong);
  }
}

// Shares the form and the input rules with Btn_Register, but adds the e-mail login to the account
// already signed in. No account is created, so neither the quota nor the closed-registration
// switch is consulted.
void LoginCheck::Btn_BlindEmail() {
  const std::string email = FieldText(email_regId);
  const std::string password = FieldText(email_regPassword);
  if (InputRefused(email, password)) return;
  UIManager::openWait = true;
  if (PlayFabManager::me) PlayFabManager::me->SaveAccount(email, password);
  platform::backend::AddUsernamePasswordRequest request;
  request.Email = email;
  request.Password = password;
  request.Username = RegisterUserName();
  engine::Ref<LoginCheck> self(this);
  BackendClient::Get().AddUsernamePassword(
      request, [self](const platform::backend::AddUsernamePasswordResult& r) { if (self) self->OnAddSuccess(r); },
      [self](const BackendError& e) { if (self) self->OnAddFailure(e); });
}

void LoginCheck::OnAddSuccess(const platform::backend::AddUsernamePasswordResult&) {
  UIManager::openWait = false;
  Prompt("L_lgn_linkok", kPromptLong);
  engine::PlayerPrefs::SetFloat("anonymousModeGameTime", 0);
  if (PlayFabManager::me) {
    PlayFabManager::me->anonymousMode = false;
    PlayFabManager::me->b_emailLinkOver = true;
  }
  // In the lobby the player goes back to the login scene with signOut false, as the account stays
  // the same and has only gained another way to log in.
  if (LobbyManager::me) {
    if (UI_LinkAccount::me) UI_LinkAccount::me->SetLinkButtonShow();
    BackToLogin(false);
  }
  ClosePanelHolding();
}

void LoginCheck::OnAddFailure(const BackendError& error) {
  UIManager::openWait = false;
  const std::string& message = error.ErrorMessage;
  if (message == kCannotResolve) {
    Prompt("L_er_network", kPromptLong);
  } else if (message == errors::kEmailNotAvailable) {
    ShowPop(LG::St("L_lgn_linksame"), LG::St("L_queding"));
    SetField(email_id, FieldText(email_regId));
    SetField(email_password, "");
  } else if (message == errors::kAlreadyLinked) {
    // This account already has an e-mail login, so it no longer counts as anonymous and the form
    // is closed as after a success. The manager may be null, hence the tests on each use.
    PlayFabManager* manager = PlayFabManager::me;
    if (manager) manager->anonymousMode = false;
    Close(registerPannel);
    ShowPop(LG::St("L_youkeyiblindmail"), LG::St("L_queding"));
    ClosePanelHolding();
    if (LobbyManager::me && UI_LinkAccount::me) UI_LinkAccount::me->SetLinkButtonShow();
    // Zero and -1 both count as no known age here, so the identity panel follows when the gate is
    // on.
    if (manager && manager->_userAge <= 0 && b_needIDCard) CallIdCardPannel();
  } else {
    // The player sees only the network prompt for any other error, so the log is where its real
    // text can be found.
    engine::Debug::LogError(message);
    Prompt("L_er_network", kPromptLong);
  }
}

// Acts only in the lobby, where the object carrying this component is closed as a panel. In the
// login scene the same object must stay active, so the method returns at once.
void LoginCheck::ClosePanelHolding() {
  engine::GameObject* holder = gameObject();
  if (!LobbyManager::me || !holder) return;
  if (UIManager::uiManager) UIManager::uiManager->SetChildClosePannel(holder);
  else holder->SetActive(false);
}

std::string LoginCheck::GetRandomString(int length, bool useNum, bool useLow, bool useUpp, bool useSpe,
                                        const std::string& custom) {
  // Characters are appended without removing duplicates, so repeating one in custom, or naming one
  // that a flag adds as well, makes it more frequent.
  std::string alphabet = custom;
  if (useNum) alphabet += "0123456789";
  if (useLow) alphabet += "abcdefghijklmnopqrstuvwxyz";
  if (useUpp) alphabet += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // The range '!' to '~' holds 94 characters; without the 62 letters and digits, 32 punctuation
  // marks remain. Space is not among them.
  if (useSpe)
    for (char c = '!'; c <= '~'; ++c)
      if (!std::isalnum(static_cast<unsigned char>(c))) alphabet += c;
  // With an empty alphabet, size() - 1 below would wrap round to a huge upper bound and index past
  // the end.
  if (alphabet.empty() || length <= 0) return "";
  const std::string seedBytes = platform::Crypto::RandomBytes(4);
  std::uint32_t seed = 0;
  // The first byte ends up highest: 01 02 03 04 becomes 0x01020304. Reading them as unsigned char
  // keeps bytes above 0x7F from being sign-extended.
  for (unsigned char b : seedBytes) seed = (seed << 8) | b;
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string out;
  for (int i = 0; i < length; ++i) out += alphabet[pick(random)];
  return out;
}

// ---------------------------------------------------------------- the recovery mail

void LoginCheck::SendRecoveryEmail() {
  const std::string email = FieldText(email_id);
  if (email.empty()) return Prompt("L_lgn_backm", kPromptPlain);
  if (email.find('@') == std::string::npos) return Prompt("L_lgn_maer", kPromptPlain);
  // The attempt is counted before the request is sent, so a failed mail uses up one of the day's
  // five as well. Input refused above costs nothing.
  if (ToDayCountOver("SendRecoveryEmail", "SendRecoveryEmailDate", kRecoveryMailsPerDay, false))
    return Prompt("L_todayismax", kPromptPlain);
  UIManager::openWait = true;
  platform::backend::SendAccountRecoveryEmailRequest request;
  request.Email = email;
  request.TitleId = serverID.empty() ? BackendClient::Get().TitleId() : serverID;
  engine::Ref<LoginCheck> self(this);
  BackendClient::Get().SendAccountRecoveryEmail(
      request, [self](const platform::backend::SendAccountRecoveryEmailResult&) { if (self) self->SendEmailSuccess(); },
      [self](const BackendError& e) { if (self) self->SendEmailFailure(e); });
}

void LoginCheck::SendEmailSuccess() {
  UIManager::openWait = false;
  ShowPop(LG::St("L_lgn_mimachongz"), LG::St("L_queding"));
  Show(btn_sendRecovery.get(), false);
}

void LoginCheck::SendEmailFailure(const BackendError& error) {
  // Only a message that names the service is shown to the player, with that name replaced. Any
  // other text gives way to the network prompt; the original is logged first.
  std::string message = error.ErrorMessage;
  engine::Debug::Log(message);
  if (message.find("PlayFab") != std::string::npos) {
    message = engine::text::ReplaceAll(message, "PlayFab", "RORUZUREDOVODUZ");
  } else {
    message = LG::St("L_er_network");
  }
  UIManager::openWait = false;
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(message, kPromptLong);
  else engine::Debug::LogWarning("提示：" + message);
}

bool LoginCheck::ToDayCountOver(const std::string& countKey, const std::string& dateKey, int _maxCount,
                                bool b_notAdd) {
  const std::string today = engine::DeviceClock::Now().ToDateText();
  const std::string day = platform::SaveStore::Load<std::string>(dateKey, "");
  const int count = platform::SaveStore::Load<int>(countKey, 0);
  // With a limit of 5, a stored count of 4 for today becomes 5 and the call returns false; the
  // next call finds 5 and returns true without counting further. A stored 5 from another day does
  // not block, and the count restarts at 1.
  if (day == today && count >= _maxCount) {
    platform::SaveStore::Save<int>(countKey, count);
    return true;
  }
  if (!b_notAdd) {
    // Yesterday's count does not use up today's allowance.
    platform::SaveStore::Save<std::string>(dateKey, today);
    platform::SaveStore::Save<int>(countKey, day == today ? count + 1 : 1);
  }
  return false;
}

// ---------------------------------------------------------------- bans, sign-out, repair

void LoginCheck::GetUserBanAndShowPop(const platform::backend::ErrorDetailList& details) {
  // Cleared first so that a ban without details does not show the reason or expiry of an earlier
  // one.
  ban_reason.clear();
  ban_expires.clear();
  if (!details.empty()) {
    // Only the last entry counts: its key is the reason and the last of its values the expiry.
    // With no values the expiry stays empty, and the text below then offers help and leaves the
    // reason out.
    ban_reason = details.back().first;
    if (!details.back().second.empty()) ban_expires = details.back().second.back();
  }
  std::string text = LG::St("L_ban_des");
  if (ban_expires.empty()) text += LG::St("L_ban_help");
  else text += LG::St("L_ban_maxday") + ban_expires + LG::St("L_ban_reson") + ban_reason;
  UI_PopCom* pop = UI_PopCom::me;
  if (!pop) {
    engine::Debug::LogError(text);
    ResetAndBackToLogin();
    return;
  }
  pop->CallForcePopCom(text, LG::St("L_queding"), "");
  engine::Ref<LoginCheck> self(this);
  engine::Ref<UI_PopCom> popRef(pop);
  // The pop-up is shared, so listeners from its previous use must go, or this press would run them
  // too.
  pop->buttonOK.onClick.RemoveAllListeners();
  pop->buttonOK.onClick.AddListener([self, popRef] {
    if (popRef && UIManager::uiManager) UIManager::uiManager->SetClosePannel(popRef->gameObject());
    if (self) self->ResetAndBackToLogin();
  });
}

void LoginCheck::ResetAndBackToLogin() {
  // The login state is reset first, because ClearData(true) ends by leaving for the login scene.
  FailureSet();
  ClearData(true);
}

void LoginCheck::ClearData(bool b_errorToReturn) {
  // The login keys of this device only: the player's settings and the download
  // bookkeeping stay, so a sign-out keeps the volumes and downloads nothing again.
  for (const char* key : {kAccountKey, "frmSignOut", "loginWithGoogle", "loginWithFacebook", "myCodeVersion",
                          "SaveCard", "anonymousModeGameTime"})
    engine::PlayerPrefs::DeleteKey(key);
  engine::PlayerPrefs::Save();
  for (const char* key : {"saveByte", "selectTeamID", "altMirrorPath"})
    if (platform::SaveStore::KeyExists(key)) platform::SaveStore::DeleteKey(key);
  // Must come last: without a manager, BackToLogin writes frmSignOut, which is one of the keys
  // deleted above.
  if (b_errorToReturn) BackToLogin(true);
}

void LoginCheck::Btn_ClearAllData() {
  UI_PopCom* pop = UI_PopCom::me;
  // With no pop-up to ask for confirmation, the sign-out runs straight away.
  if (!pop) return ClearData(true);
  pop->CallPopCom(LG::St("L_lgn_czhuxiao"), LG::St("L_lgn_zhuxiao"), LG::St("L_thishi"));
  engine::Ref<LoginCheck> self(this);
  pop->buttonOK.onClick.RemoveAllListeners();
  pop->buttonOK.onClick.AddListener([self] {
    if (self) self->ClearData(true);
  });
}

void LoginCheck::Btn_FixClient() {
  UI_PopCom* pop = UI_PopCom::me;
  engine::Ref<LoginCheck> self(this);
  if (!pop) {
    StartCoroutine(FixClientIE(true));
    return;
  }
  pop->CallPopCom(LG::St("L_lgn_fixclient"), LG::St("L_xiufukehuduan"), LG::St("L_thishi"));
  pop->buttonOK.onClick.RemoveAllListeners();
  // The coroutine starts only on confirmation, and on this component, so the Ref is tested again
  // at the press.
  pop->buttonOK.onClick.AddListener([self] {
    if (self) self->StartCoroutine(self->FixClientIE(true));
  });
}

engine::Routine LoginCheck::FixClientIE(bool b_errorToReturn) {
  // The downloaded files (staging and journal with them) go as on a version change.
  co_await FileUpdateMgr::ClearDownloadsIE();
  UIManager::openWait = true;
  if (!patchFileName.empty()) {
    // The name is joined to the data folder through SafePath, and the deletion is skipped if that
    // yields no path or the file does not exist.
    const auto patch = engine::SafePath::Join(engine::Application::persistentDataPath(), patchFileName);
    if (patch && engine::Files::Exists(*patch)) {
      engine::Files::Delete(*patch);
      co_await engine::WaitForSecondsRealtime(kDeleteStep);
    }
  }
  UIManager::openWait = false;
  // A repair starts the client afresh: no preference survives it.
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::Save();
  // Still needed after DeleteAll: saveByte, selectTeamID and altMirrorPath live in the SaveStore,
  // which DeleteAll on the preferences does not touch. It also makes the return to login when
  // asked.
  ClearData(b_errorToReturn);
}
