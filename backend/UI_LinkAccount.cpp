/*
 * Shows which sign-in methods are linked to the player's account and carries out linking and
 * unlinking against the backend. The link flags live on PlayFabManager, not on the panel, so they
 * outlast it; the panel reads them from the backend once and afterwards redraws from them. Each
 * backend call raises or keeps the wait screen first, and its answer updates the flags, the stored
 * login preference and the pop-up. A successful link or unlink leads back to the login scene,
 * normally through the OK of a forced pop-up. Callbacks may arrive after the panel is destroyed,
 * so those that use it hold a Ref and test it.
 */
#include "backend/UI_LinkAccount.h"

#include "backend/PlayFabManager.h"
#include "backend/UI_PlayfabFacebookLogin.h"
#include "backend/UI_PlayfabGoogleLogin.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "platform/backend/BackendClient.h"
#include "platform/signin/GoogleSignIn.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace {

namespace errors = platform::backend::errors;
using platform::backend::BackendClient;
using platform::backend::BackendError;

const bool kRegistered = engine::ProcessState::Register([] { UI_LinkAccount::me = nullptr; });

// Switches the button's im_light child on or off; a missing button or child is passed over.
void Mark(const engine::Ref<engine::Button>& button, bool on) {
  if (!button) return;
  if (engine::Transform* light = UIManager::GetChild(button->transform(), "im_light"))
    light->gameObject()->SetActive(on);
}

void Pop(const std::string& text) {
  if (UI_PopCom::me) UI_PopCom::me->CallPopCom(text, LG::St("L_queding"));
  else engine::Debug::LogWarning(text);
}

// The common pop-up's OK, replaced.
void OnOk(std::function<void()> action) {
  if (!UI_PopCom::me) return;
  // Earlier listeners go first, otherwise one press of OK would also run the action left by a
  // previous pop-up.
  UI_PopCom::me->buttonOK.onClick.RemoveAllListeners();
  UI_PopCom::me->buttonOK.onClick.AddListener(std::move(action));
}

// A forced pop-up whose OK returns to the login scene; without a pop-up the
// return happens at once where `atOnceWithoutPop`.
void PopThenReturnToLogin(const std::string& text, bool returnFlag, bool atOnceWithoutPop) {
  // Held as a Ref because OK may be pressed long after this returns, when the manager may no
  // longer exist.
  engine::Ref<PlayFabManager> manager(PlayFabManager::me);
  if (!UI_PopCom::me) {
    if (atOnceWithoutPop && manager) manager->ErrorToRetrun(returnFlag);
    return;
  }
  UI_PopCom::me->CallForcePopCom(text, LG::St("L_chongxinks"));
  OnOk([manager, returnFlag] {
    if (manager) manager->ErrorToRetrun(returnFlag);
  });
}

}  // namespace

void UI_LinkAccount::Awake() {
  (void)kRegistered;
  me = this;
}

void UI_LinkAccount::OnDestroy() {
  // Clears the pointer only if it is still this panel's: a newer panel may have set it in Awake
  // before the old one is destroyed.
  if (me == this) me = nullptr;
}

// The flag is set only by a successful read, so after a failed one the next enable asks the
// backend again.
void UI_LinkAccount::OnEnable() {
  PlayFabManager* manager = PlayFabManager::me;
  if (manager && manager->b_linkCheckOver) return SetLinkButtonShow();
  ReadAccountInfo();
}

void UI_LinkAccount::ReadAccountInfo() {
  platform::backend::GetAccountInfoRequest request;
  request.PlayFabId = PlayFabManager::playfabID;
  engine::Ref<UI_LinkAccount> self(this);
  BackendClient::Get().GetAccountInfo(
      request,
      [self](const platform::backend::GetAccountInfoResult& r) {
        PlayFabManager* manager = PlayFabManager::me;
        // The flags are stored even if the panel has closed; just the redraw below needs it.
        if (!manager) return;
        manager->b_linkCheckOver = true;
        manager->b_facebookLinkOver = r.AccountInfo.FacebookId.has_value();
        manager->b_googleLinkOver = r.AccountInfo.GoogleId.has_value();
        // E-mail needs a non-empty address, since an Email field that is present but blank means
        // no link. Google and Facebook count as soon as their field is present.
        manager->b_emailLinkOver = r.AccountInfo.Email.has_value() && !r.AccountInfo.Email->empty();
        if (self) self->SetLinkButtonShow();
      },
      [](const BackendError&) { engine::Debug::Log("error：PlayFabClientAPI.GetAccountInfo"); });
}

void UI_LinkAccount::SetLinkButtonShow() {
  const PlayFabManager* manager = PlayFabManager::me;
  if (!manager) return;
  Mark(btn_linkFacebook, manager->b_facebookLinkOver);
  Mark(btn_linkGoogle, manager->b_googleLinkOver);
  Mark(btn_linkEmail, manager->b_emailLinkOver);
  // A linked e-mail can't be pressed again. The Google button stays active because its press then
  // offers to unlink.
  if (btn_linkEmail) btn_linkEmail->SetInteractable(!manager->b_emailLinkOver);
}

// True for no link as well as for one: Google alone gives 0 + 1 + 0 = 1 and true, Google with
// e-mail gives 2 and false. Without a manager it also answers true, which leads to the sterner
// warning.
bool UI_LinkAccount::B_IsOnlyOneLink() const {
  const PlayFabManager* manager = PlayFabManager::me;
  if (!manager) return true;
  return int(manager->b_facebookLinkOver) + int(manager->b_googleLinkOver) + int(manager->b_emailLinkOver) < 2;
}

// Before a player id is known nothing can differ, so an empty id gives false.
bool UI_LinkAccount::NotSamePlayfabID(const platform::backend::LoginResult& result) {
  return !PlayFabManager::playfabID.empty() && PlayFabManager::playfabID != result.PlayFabId;
}

// One button, two roles: it links while Google is unlinked and otherwise asks before unlinking.
// Google is already linked when the text is chosen, so a count below two means it is the last
// link, and the red warning is shown.
void UI_LinkAccount::LinckGoogle() {
  const PlayFabManager* manager = PlayFabManager::me;
  if (!manager || !manager->b_googleLinkOver) {
    StartCoroutine(LinkGoogle());
    return;
  }
  engine::Ref<UI_LinkAccount> self(this);
  const std::string text = B_IsOnlyOneLink() ? "<color=#FF453B>" + LG::St("L_link_zhuyi") + "</color>"
                                             : UIManager::ReplaceF1(LG::St("L_link_jcgl"), "google");
  if (UI_PopCom::me) UI_PopCom::me->CallPopCom(text, LG::St("L_link_jiechu"));
  // Without a pop-up OnOk does nothing either, so an unlink can't start unconfirmed.
  OnOk([self] {
    if (self) self->UnLinkGoogle();
  });
}

// Runs as a coroutine because setting up the login component can take several frames. The steps
// must keep their order: set-up, sign-in, then the link call with the server auth code that
// sign-in produced.
engine::Routine UI_LinkAccount::LinkGoogle() {
  UIManager::openWait = true;
  UI_PlayfabGoogleLogin* login = UI_PlayfabGoogleLogin::me;
  if (login) {
    // Drops the code of an earlier sign-in, so that a failed attempt leaves no old one behind.
    login->serverAuthCode.clear();
    if (!login->b_initOver) login->Init();
    while (UI_PlayfabGoogleLogin::me && !UI_PlayfabGoogleLogin::me->b_initOver) co_await engine::NextFrame{};
  } else {
    // No login component in this scene: the platform is set up here.
    platform::GoogleSignIn::Get().Initialize({"profile", true, false});
    platform::GoogleSignIn::Get().Activate();
  }
  engine::Ref<UI_LinkAccount> self(this);
  platform::GoogleSignIn::Get().Authenticate([self](bool success) {
    if (!self) return;
    if (!success) {
      Pop(LG::St("L_tip_poserror"));
      UIManager::openWait = false;
      return;
    }
    const std::string code = platform::GoogleSignIn::Get().GetServerAuthCode();
    if (UI_PlayfabGoogleLogin::me) UI_PlayfabGoogleLogin::me->serverAuthCode = code;
    // The code is redeemed once, by the link; the login scene signs in afresh.
    platform::backend::LinkGoogleAccountRequest request;
    request.ServerAuthCode = code;
    BackendClient::Get().LinkGoogleAccount(
        request, [self](const platform::backend::EmptyResult&) { if (self) self->LinkGoogleOverSet(); },
        [self](const BackendError& e) { if (self) self->LinkError(e); });
  });
}

// Undoes the sign-in as well as reporting: Google is signed out and the flag cleared, so the next
// press starts a new link. An account that belongs to another player gets its own text; other
// errors show the backend's message.
void UI_LinkAccount::LinkError(const BackendError& error) {
  if (PlayFabManager::me) PlayFabManager::me->b_googleLinkOver = false;
  if (UI_PlayfabGoogleLogin::me) UI_PlayfabGoogleLogin::me->SignOut();
  else platform::GoogleSignIn::Get().SignOut();
  Pop(error.ErrorMessage == errors::kLinkedToOther ? LG::St("L_link_notreplace")
                                                   : LG::St("L_caozuoshibai") + error.ErrorMessage);
  UIManager::openWait = false;
}

void UI_LinkAccount::LinkGoogleOverSet() {
  UIManager::openWait = false;
  if (PlayFabManager::me) PlayFabManager::me->b_googleLinkOver = true;
  SetLinkButtonShow();
  // The two preferences are kept exclusive and saved before the return to the login scene.
  engine::PlayerPrefs::SetInt("loginWithGoogle", 1);
  engine::PlayerPrefs::SetInt("loginWithFacebook", 0);
  engine::PlayerPrefs::Save();
  PopThenReturnToLogin(LG::St("L_lgn_linkok"), false, true);
}

// The flag and preference change only once the backend confirms, so after an error Google still
// counts as linked.
void UI_LinkAccount::UnLinkGoogle() {
  if (UI_PopCom::me) UI_PopCom::me->BtnCloseSet();
  UIManager::openWait = true;
  engine::Ref<UI_LinkAccount> self(this);
  BackendClient::Get().UnlinkGoogleAccount(
      [self](const platform::backend::EmptyResult&) {
        UIManager::openWait = false;
        engine::PlayerPrefs::SetInt("loginWithGoogle", 0);
        if (PlayFabManager::me) PlayFabManager::me->b_googleLinkOver = false;
        if (UI_PlayfabGoogleLogin::me) UI_PlayfabGoogleLogin::me->SignOut();
        else platform::GoogleSignIn::Get().SignOut();
        PopThenReturnToLogin(LG::St("L_zxchenggong"), true, true);
      },
      [](const BackendError& e) {
        Pop(LG::St("L_caozuoshibai") + e.ErrorMessage);
        UIManager::openWait = false;
      });
}

void UI_LinkAccount::UnLinkFacebook() {
  if (UI_PopCom::me) UI_PopCom::me->BtnCloseSet();
  UIManager::openWait = true;
  // The callbacks capture nothing from the panel and so work after it closes. Unlike the Google
  // unlink, this passes false last: with no pop-up there is no return to the login scene.
  BackendClient::Get().UnlinkFacebookAccount(
      [](const platform::backend::EmptyResult&) {
        UIManager::openWait = false;
        engine::PlayerPrefs::SetInt("loginWithFacebook", 0);
        if (PlayFabManager::me) PlayFabManager::me->b_facebookLinkOver = false;
        if (UI_PlayfabFacebookLogin::me) UI_PlayfabFacebookLogin::me->SignOut();
        PopThenReturnToLogin(LG::St("L_zxchenggong"), true, false);
      },
      [](const BackendError& e) {
        Pop(LG::St("L_caozuoshibai") + e.ErrorMessage);
        UIManager::openWait = false;
      });
}

// Signs out and reports like LinkError, but leaves the Facebook link flag as it is.
void UI_LinkAccount::LinkFacebookAccountResultError(const BackendError& error) {
  if (UI_PlayfabFacebookLogin::me) UI_PlayfabFacebookLogin::me->SignOut();
  Pop(error.ErrorMessage == errors::kLinkedToOther ? LG::St("L_link_notreplace")
                                                   : LG::St("L_caozuoshibai") + error.ErrorMessage);
  UIManager::openWait = false;
}

void UI_LinkAccount::CallLinkErrorPop() { Pop(LG::St("L_caozuoshibai")); }
