/*
 * Decides whether the player may leave the login scene. SetPost starts a coroutine that waits for
 * LoginCheck's address step, starts the data fetch, and then tests the client version before the
 * server state. The outcome is either StartGame, which loads the lobby, or the post panel with an
 * update, ban or closed notice. The version test comes first, so testers with an outdated client
 * are stopped too.
 */
#include "backend/UI_StartPost.h"

#include "backend/LoginCheck.h"
#include "backend/MyGmaeServerPath.h"
#include "backend/PlayFabManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/TextUtil.h"
#include "engine/ui/RectTransform.h"
#include "lobby/UI_Loading.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
constexpr float kLoadDelay = 0.1f;
constexpr float kNoticeDelay = 0.15f;
constexpr int kClosed = 0;
constexpr int kBanned = -1;

const bool kRegistered = engine::ProcessState::Register([] { UI_StartPost::me = nullptr; });
}  // namespace

void UI_StartPost::Awake() {
  (void)kRegistered;
  me = this;
}

void UI_StartPost::OnDestroy() {
  if (me == this) me = nullptr;
}

void UI_StartPost::SetPost(int _type, const std::string& content) { StartCoroutine(SetPostRoutine(_type, content)); }

// The content is taken by value because the coroutine outlives the SetPost call whose reference it
// came from.
engine::Routine UI_StartPost::SetPostRoutine(int type, std::string content) {
  while (!LoginCheck::me || !LoginCheck::me->AddressOver) co_await engine::NextFrame{};
  if (PlayFabManager::me) PlayFabManager::me->StartGetData();

  // This is a plain substring test: with "55", version "1.55.2" passes and "1.5.5" does not.
  if (engine::Application::version().find(versionFragment) == std::string::npos) {
    ShowPostPannel();
    if (btn_postOK) {
      btn_postOK->gameObject()->SetActive(true);
      // SetPost can run again, and without this each run would add another listener and open the
      // store once more per press.
      btn_postOK->onClick.RemoveAllListeners();
      engine::Ref<UI_StartPost> self(this);
      btn_postOK->onClick.AddListener([self] {
        if (self) self->BtnGOStoreDown();
      });
      if (PlayFabManager::b_isInterneTest) btn_postOK->gameObject()->SetActive(false);
    }
    if (tx_postContent) tx_postContent->SetText(LG::St("L_up_dangqiandabbgx"));
    co_return;
  }
  const bool tester = LoginCheck::me && IsInWhiteList(LoginCheck::me->passedEmail);
  // Type 1 enters, 0 shows the notice, -1 shows the ban text, and -7 would log a warning and then
  // show the notice.
  if (type > kClosed || tester) {
    StartGame();
    co_return;
  }
  if (type == kBanned) {
    ShowPostPannel();
    if (btn_postOK) btn_postOK->gameObject()->SetActive(false);
    if (tx_postContent) tx_postContent->SetText(LG::St("L_ban_des"));
    co_return;
  }
  // Closed, or a state this client does not know: the notice, so the wait panel never stays up.
  if (type != kClosed) engine::Debug::LogWarning("未知的服务器状态 " + std::to_string(type) + "，显示公告");
  if (LoginCheck::me) {
    LoginCheck::me->CloseLoadNetPannel(true);
    LoginCheck::me->b_postGetOver = true;
  }
  co_await engine::WaitForSeconds(kNoticeDelay);
  ShowPostPannel();
  if (tx_postContent) {
    tx_postContent->SetText(content);
    auto* rect = dynamic_cast<engine::RectTransform*>(tx_postContent->transform());
    if (rect) {
      // Counts characters, not bytes, so Chinese text is not measured three times too tall: 100
      // characters give a height of 334.
      const float height = static_cast<float>(engine::text::CodePointCount(content)) * kNoticeLineHeight;
      rect->SetSizeDelta({rect->sizeDelta().x, height});
    }
  }
}

void UI_StartPost::ShowPostPannel() {
  if (!postPannel) return;
  if (!postPannel->activeSelf()) postPannel->SetActive(true);
  if (UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(postPannel.get());
}

void UI_StartPost::StartGame() {
  // The lobby load would otherwise destroy the manager along with the login scene.
  if (PlayFabManager::me) engine::GameObject::DontDestroyOnLoad(PlayFabManager::me->gameObject());
  UI_Loading* loading = ui_loading ? ui_loading.get() : UI_Loading::me;
  if (loading) {
    if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel(loading->gameObject());
    else loading->gameObject()->SetActive(true);
    loading->LoadLevel(kLobbyScene, kLoadDelay);
  } else {
    engine::Debug::LogError("登录场景没有加载界面，无法进入大厅");
  }
  if (LoginCheck::me) LoginCheck::me->CloseLoadNetPannel(false);
}

bool UI_StartPost::IsInWhiteList(const std::string& userEmal) const {
  if (userEmal.empty()) return false;
  // Both sides are lowered and compared whole, so a partial address never matches.
  const std::string wanted = engine::text::Lower(userEmal);
  for (const std::string& tester : testerEmails)
    if (!tester.empty() && engine::text::Lower(tester) == wanted) return true;
  return false;
}

void UI_StartPost::BtnGOStoreDown() { engine::Application::OpenURL(MyGmaeServerPath::StoreURL()); }
