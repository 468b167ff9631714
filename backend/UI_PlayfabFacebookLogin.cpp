/*
 * Turns a Facebook login attempt into an immediate failure and holds the handlers for both
 * outcomes. Whether LobbyManager exists decides where an outcome goes: outside the lobby
 * LoginCheck receives it, inside the lobby it does not continue the login.
 */
#include "backend/UI_PlayfabFacebookLogin.h"

#include "backend/LoginCheck.h"
#include "backend/LoginDataManager.h"
#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/ProcessState.h"
#include "lobby/LobbyManager.h"
#include "ui/UIManager.h"

namespace {
const bool kRegistered = engine::ProcessState::Register([] { UI_PlayfabFacebookLogin::me = nullptr; });
}  // namespace

void UI_PlayfabFacebookLogin::Awake() {
  (void)kRegistered;
  me = this;
}

void UI_PlayfabFacebookLogin::OnDestroy() {
  if (me == this) me = nullptr;
}

void UI_PlayfabFacebookLogin::SetMessage(const std::string& message, bool error) {
  _message = message;
  if (error) engine::Debug::LogError(message);
  else engine::Debug::Log(message);
}

void UI_PlayfabFacebookLogin::GoFacebookLogin() {
  UIManager::openWait = true;
  SetMessage("Initializing Facebook...", false);
  // Nothing would ever answer: the attempt ends here instead of waiting for ever.
  platform::backend::BackendError unavailable;
  // Builds the error by hand so the attempt takes the same path as a backend failure, which also
  // lowers the wait screen raised above.
  unavailable.Error = "NotAvailable";
  unavailable.ErrorMessage = "Facebook sign-in is not available";
  OnPlayfabFacebookAuthFailed(unavailable);
}

void UI_PlayfabFacebookLogin::OnFacebookInitialized() { SetMessage("Logging into Facebook...", false); }

// The preferences are set before LoginCheck runs. In the lobby the result is just stored in
// LoginDataManager.
void UI_PlayfabFacebookLogin::OnPlayfabFacebookAuthComplete(const platform::backend::LoginResult& result) {
  if (PlayFabManager::me) PlayFabManager::me->anonymousMode = false;
  engine::PlayerPrefs::SetInt("loginWithFacebook", 1);
  engine::PlayerPrefs::SetInt("loginWithGoogle", 0);
  if (!LobbyManager::me) {
    SetMessage("Facebook登陆成功: ", false);
    if (LoginCheck::me) LoginCheck::me->OnLoginSuccess(result);
    return;
  }
  if (LoginDataManager::me) LoginDataManager::me->loginResult = result;
}

void UI_PlayfabFacebookLogin::OnPlayfabFacebookAuthFailed(const platform::backend::BackendError& error) {
  SetMessage("Facebook登陆失败: " + error.GenerateErrorReport(), true);
  UIManager::openWait = false;
  if (LoginCheck::me) LoginCheck::me->ShowWaitAni(false);
  // In the lobby a failure ends with the log line and the wait displays switched off, as the
  // player is already logged in.
  if (!LobbyManager::me && LoginCheck::me) LoginCheck::me->OnLoginFailure(error);
}
