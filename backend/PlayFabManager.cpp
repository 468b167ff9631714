#include "backend/PlayFabManager.h"

#include <algorithm>

#include "battle/flow/BattleGoldBagManager.h"
#include "battle/flow/IdleModeManager.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/UI_Loading.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend/ListText.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace {
constexpr int kLoginScene = 0;
constexpr int kChatPollNormal = 180;
constexpr int kChatPollShort = 20;
constexpr float kFirstResendDelay = 1.0f;
constexpr float kLongestResendDelay = 30.0f;

const bool kRegistered = engine::ProcessState::Register([] {
  PlayFabManager::me = nullptr;
  PlayFabManager::userName.clear();
  PlayFabManager::userGroup.clear();
  PlayFabManager::countryCode.clear();
  PlayFabManager::language.clear();
  PlayFabManager::playfabID.clear();
  PlayFabManager::b_isInterneTest = false;
  PlayFabManager::b_getAgeDoing = false;
  PlayFabManager::b_rankNeedUpData = false;
  PlayFabManager::_ABTestID = 0;
  PlayFabManager::clientAndServerVerison.clear();
});

}  // namespace

engine::Routine PlayFabManager::ResendLater(float seconds, std::function<void()> send) {
  co_await engine::WaitForSecondsRealtime(seconds);
  send();
}

void PlayFabManager::Awake() {
  (void)kRegistered;
  me = this;
  serverCodeFixVersion.reset();
}

void PlayFabManager::OnDestroy() {
  // A destroyed manager must not be reached through `me`: its memory goes with it.
  if (me == this) me = nullptr;
}

// ---------------------------------------------------------------- call convention

void PlayFabManager::ExecuteCloudScript(const std::string& functionName, Json args, AnswerFn ok, ErrorFn err,
                                        const std::string& requestId, bool generateEvent) {
  platform::backend::ExecuteCloudScriptRequest r;
  r.FunctionName = functionName;
  r.FunctionParameter = std::move(args);
  r.GeneratePlayStreamEvent = generateEvent;
  r.RequestId = requestId;
  platform::backend::BackendClient::Get().ExecuteCloudScript(
      r,
      [ok = std::move(ok)](const platform::backend::ExecuteCloudScriptResult& res) {
        if (ok) ok(res.FunctionResult);
      },
      std::move(err));
}

std::string PlayFabManager::ListText(const std::vector<std::string>& entries) {
  return platform::backend::EncodeListText(entries);
}

void PlayFabManager::CallWithLimit(const std::string& functionName, Json args, int limit, AnswerFn ok,
                                   const std::string& requestId, std::function<void()> onResend,
                                   std::function<void()> onRefused, std::function<void()> onGiveUp) {
  Retry(functionName, std::move(args), limit, std::move(ok),
        requestId.empty() ? platform::backend::BackendClient::NewRequestId() : requestId, std::move(onResend),
        std::move(onRefused), std::move(onGiveUp));
}

void PlayFabManager::GiveUp(const std::function<void()>& onGiveUp) {
  // No answer will come to lower the waits: the forced pop-up stands alone.
  UIManager::openWait = false;
  if (UIManager::uiManager) UIManager::uiManager->ForceCloseWaitBuy();
  if (onGiveUp) onGiveUp();
  NetWorkErroPop();
}

bool PlayFabManager::RefusedCall(const BackendError& e) {
  return e.HttpCode == 400 && (e.Error == "CloudScriptArgumentError" || e.Error == "CloudScriptNotFound");
}

namespace {
// The end of a refused call: its own path, else the answer callback with no answer.
void EndRefused(const std::string& functionName, const PlayFabManager::BackendError& e,
                const std::function<void()>& onRefused, const PlayFabManager::AnswerFn& ok) {
  engine::Debug::LogError(functionName + " 被服务拒绝，不再重发：" + e.ErrorMessage);
  if (onRefused) onRefused();
  else if (ok) ok(std::nullopt);
}
}  // namespace

void PlayFabManager::Retry(std::string functionName, Json args, int limit, AnswerFn ok, std::string requestId,
                           std::function<void()> onResend, std::function<void()> onRefused,
                           std::function<void()> onGiveUp) {
  engine::Ref<PlayFabManager> self(this);
  ExecuteCloudScript(
      functionName, args,
      [self, ok](const CloudResult& result) {
        if (self) self->_networkReconnectCount = 0;
        if (ok) ok(result);
      },
      [self, functionName, args, limit, ok, requestId, onResend, onRefused, onGiveUp](const BackendError& e) {
        if (!self) return;  // back at login: this manager's calls end with it
        if (RefusedCall(e)) {
          EndRefused(functionName, e, onRefused, ok);
          return;
        }
        engine::Debug::LogWarning(functionName + " 失败：" + e.ErrorMessage);
        if (self->_networkReconnectCount > limit) {
          self->GiveUp(onGiveUp);
          return;
        }
        if (onResend) onResend();
        self->_networkReconnectCount += 1;
        self->Retry(functionName, args, limit, ok, requestId, onResend, onRefused, onGiveUp);
      },
      requestId);
}

float PlayFabManager::NextAgainDelay(float lastDelay) {
  return lastDelay <= 0 ? kFirstResendDelay : std::min(lastDelay * 2, kLongestResendDelay);
}

float PlayFabManager::AgainDelay(int resendIndex) {
  float d = NextAgainDelay(0);
  for (int i = 0; i < resendIndex && d < kLongestResendDelay; ++i) d = NextAgainDelay(d);
  return d;
}

void PlayFabManager::CallAgain(const std::string& functionName, Json args, AnswerFn ok,
                               std::function<void()> onEachError, const std::string& requestId,
                               std::function<void()> onRefused) {
  Again(functionName, std::move(args), std::move(ok), std::move(onEachError),
        requestId.empty() ? platform::backend::BackendClient::NewRequestId() : requestId, 0, std::move(onRefused));
}

void PlayFabManager::Again(std::string functionName, Json args, AnswerFn ok, std::function<void()> onEachError,
                           std::string requestId, int resends, std::function<void()> onRefused) {
  engine::Ref<PlayFabManager> self(this);
  ExecuteCloudScript(
      functionName, args, ok,
      [self, functionName, args, ok, onEachError, requestId, resends, onRefused](const BackendError& e) {
        if (!self) return;
        if (RefusedCall(e)) {
          EndRefused(functionName, e, onRefused, ok);
          return;
        }
        engine::Debug::LogWarning(functionName + " 失败，稍后重试：" + e.ErrorMessage);
        if (onEachError) onEachError();
        self->StartCoroutine(ResendLater(AgainDelay(resends), [self, functionName, args, ok, onEachError, requestId,
                                                               resends, onRefused] {
          if (self) self->Again(functionName, args, ok, onEachError, requestId, resends + 1, onRefused);
        }));
      },
      requestId);
}

// ---------------------------------------------------------------- readers

PlayFabManager::Hashtable PlayFabManager::jsonStringToHashtable(const CloudResult& answer) {
  return platform::backend::read::Object(answer);
}

PlayFabManager::ArrayList PlayFabManager::jsonToArrayList(const CloudResult& answer) {
  return platform::backend::read::Array(answer);
}

std::optional<std::pair<int, int>> PlayFabManager::ItemRecord(const Json& record) {
  namespace rd = platform::backend::read;
  const Json* item = record.is_object() ? rd::Member(record, "item") : nullptr;
  const Json* count = record.is_object() ? rd::Member(record, "count") : nullptr;
  const auto id = item ? rd::Int16(*item) : std::nullopt;
  const auto n = count ? rd::Int32(*count) : std::nullopt;
  if (!id || *id < 0 || !n) return std::nullopt;
  return std::pair<int, int>{*id, *n};
}

// ---------------------------------------------------------------- failure policy

void PlayFabManager::NetWorkErroPop() {
  b_networkBreak = true;
  engine::Debug::LogWarning("网络错误弹窗，重连计数：" + std::to_string(_networkReconnectCount));
  ForcedPop("L_tip_networker");
}

void PlayFabManager::NetWorkOfflineLongPop() { ForcedPop("L_tip_longtimenoani"); }

void PlayFabManager::ForcedPop(const std::string& term) {
  UI_PopCom* pop = UI_PopCom::me;
  if (!pop) {
    // Without the shared pop-up the player could never leave: go back at once.
    engine::Debug::LogError("网络错误弹窗不存在，直接返回登录");
    ErrorToRetrun(true);
    return;
  }
  engine::Ref<PlayFabManager> self(this);
  pop->buttonOK.onClick.RemoveAllListeners();
  pop->buttonOK.onClick.AddListener([self] {
    if (self) self->ErrorToRetrun(true);
    else engine::SceneManager::LoadScene(kLoginScene);
  });
  pop->CallForcePopCom(LG::St(term), LG::St("L_queding"), "");
}

void PlayFabManager::ErrorToRetrun(bool frmSignOut) {
  // A load in progress ends here: its count must not complete it on the way out.
  startCheck = false;
  engine::PlayerPrefs::SetInt("frmSignOut", frmSignOut ? 1 : 0);
  engine::PlayerPrefs::Save();
  if (saveGameObject) engine::Object::Destroy(saveGameObject.get());
  userName.clear();
  SaveManager::LowerBusyFlags();
  b_getAgeDoing = false;
  // The gold-bag upload ends with this object; the next login loads what the server granted.
  BattleGoldBagManager::b_upCoinDoing = false;
  // The equipment screens wait on it; its upload ends with this object.
  UIManager::toServing = false;
  if (IdleModeManager::me) IdleModeManager::b_inBattle = false;

  LobbyManager* lobby = LobbyManager::me;
  UI_Loading* loading = nullptr;
  if (lobby && lobby->ui_loading) {
    engine::GameObject* panel = lobby->ui_loading.get();
    if (!panel->activeSelf()) panel->SetActive(true);
    // Opening through the hub also brings back a panel parked off screen.
    if (UIManager::uiManager)
      UIManager::uiManager->SetOpenPannel_LastSibling(panel);
    else
      panel->transform()->SetAsLastSibling();
    loading = panel->GetComponent<UI_Loading>();
  }
  // Queue our own end before the load: outside a frame the load replaces the
  // scene at once, and this object with it.
  engine::Object::Destroy(gameObject());
  if (lobby && loading) loading->LoadLevel(kLoginScene, 0.1f);
  else engine::SceneManager::LoadScene(kLoginScene);
}

void PlayFabManager::ReconnectAdd() {
  _networkReconnectCount += 1;
  if (LobbyManager::me) LobbyManager::me->serchMaxTime = kChatPollShort;
}

void PlayFabManager::ReconnectReBack() {
  _networkReconnectCount = 0;
  if (LobbyManager::me) LobbyManager::me->serchMaxTime = kChatPollNormal;
}
