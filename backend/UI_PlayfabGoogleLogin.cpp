/*
 * Turns a button press into a backend login: a coroutine initialises the Google client and asks it
 * to authenticate, and the server auth code it yields goes to the backend, whose answer returns
 * through a success or an error callback. The wait animation goes up at the press and is taken
 * down here on a failed sign-in or a backend error. A success goes to LoginCheck outside the lobby
 * and is parked in LoginDataManager inside it.
 */
#include "backend/UI_PlayfabGoogleLogin.h"

#include "backend/LoginCheck.h"
#include "backend/LoginDataManager.h"
#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/ProcessState.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/BackendClient.h"
#include "platform/signin/GoogleSignIn.h"
#include "ui/LG.h"
#include "ui/UI_PopCom.h"

namespace {
const bool kRegistered = engine::ProcessState::Register([] { UI_PlayfabGoogleLogin::me = nullptr; });
}  // namespace

void UI_PlayfabGoogleLogin::Awake() {
  (void)kRegistered;
  me = this;
}

void UI_PlayfabGoogleLogin::OnDestroy() {
  // A component that has been replaced must not wipe the pointer of its successor.
  if (me == this) me = nullptr;
}

void UI_PlayfabGoogleLogin::Init() {
  b_initOver = false;
  platform::GoogleSignIn& google = platform::GoogleSignIn::Get();
  google.Initialize({"profile", true, false});
  google.Activate();
  engine::Debug::Log("Google Init Over");
  b_initOver = true;
}

void UI_PlayfabGoogleLogin::GoGoogleLogin() {
  if (LoginCheck::me) LoginCheck::me->ShowWaitAni(true);
  StartCoroutine(GoogleLoginIE());
}

engine::Routine UI_PlayfabGoogleLogin::GoogleLoginIE() {
  // Init sets the flag before it returns, so later presses skip it.
  if (!b_initOver) Init();
  while (!b_initOver) co_await engine::NextFrame{};
  // The answer may come after this component is destroyed, so the callback tests the Ref before it
  // touches a member.
  engine::Ref<UI_PlayfabGoogleLogin> self(this);
  platform::GoogleSignIn::Get().Authenticate([self](bool success) {
    if (!self) return;
    if (success) {
      self->serverAuthCode = platform::GoogleSignIn::Get().GetServerAuthCode();
      self->PlayfabLogin();
      return;
    }
    if (UI_PopCom::me) UI_PopCom::me->CallPopCom(LG::St("L_tip_googlelogin_error"), LG::St("L_queding"));
    engine::Debug::LogError("Google 登录失败");
    if (LoginCheck::me) LoginCheck::me->ShowWaitAni(false);
  });
}

void UI_PlayfabGoogleLogin::PlayfabLogin() {
  platform::backend::LoginWithGoogleAccountRequest request;
  request.ServerAuthCode = serverAuthCode;
  request.CreateAccount = true;
  engine::Ref<UI_PlayfabGoogleLogin> self(this);
  platform::backend::BackendClient::Get().LoginWithGoogleAccount(
      request, [self](const platform::backend::LoginResult& r) { if (self) self->OnPlayComplete(r); },
      [self](const platform::backend::BackendError& e) { if (self) self->OnPlayFabError(e); });
}

void UI_PlayfabGoogleLogin::OnPlayComplete(const platform::backend::LoginResult& result) {
  if (PlayFabManager::me) PlayFabManager::me->anonymousMode = false;
  // The two provider flags are written together, so a Google login replaces a remembered Facebook
  // one.
  engine::PlayerPrefs::SetInt("loginWithGoogle", 1);
  engine::PlayerPrefs::SetInt("loginWithFacebook", 0);
  engine::PlayerPrefs::Save();
  if (!LobbyManager::me) {
    engine::Debug::Log("Google 登录成功：" + result.PlayFabId);
    if (LoginCheck::me) LoginCheck::me->OnLoginSuccess(result);
    return;
  }
  if (LoginDataManager::me) LoginDataManager::me->loginResult = result;
}

void UI_PlayfabGoogleLogin::OnPlayFabError(const platform::backend::BackendError& error) {
  if (LoginCheck::me) LoginCheck::me->ShowWaitAni(false);
  engine::Debug::LogError(error.ErrorMessage);
}

void UI_PlayfabGoogleLogin::SignOut() {
  // A kept code marks a Google sign-in; clearing it below makes a repeated call do nothing.
  if (serverAuthCode.empty()) return;
  platform::GoogleSignIn::Get().SignOut();
  serverAuthCode.clear();
  engine::Debug::Log("登出Google");
}
