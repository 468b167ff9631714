// Single server actions that screens call directly: claimed tasks, the ChongTu
// ranking, spending a play and the rename.
#include <algorithm>

#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "heroes/UI_Lord.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend/NameRules.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
// Sends single actions to the server and carries each result back into the game's state and
// prompts. Claimed tasks leave their list, travel as one upload and return to it if the upload is
// given up. A rename passes through three calls in turn: the display name, the server's own record
// and then the gold count. Actions that must not count twice keep one request ID across resends.
// Tasks and renames also share _networkReconnectCount with the manager's other calls.
constexpr int kGold = 1;
constexpr int kOverTaskResendLimit = 2;
constexpr int kRenameResendLimit = 5;

// A missing answer and one that cannot be read as a boolean both count as false.
bool AnswerTrue(const PlayFabManager::CloudResult& r) {
  return r && platform::backend::read::Bool(*r).value_or(false);
}

void Prompt(const std::string& term, int ani) {
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St(term), ani);
}
}  // namespace

// ---------------------------------------------------------------- claimed tasks

void PlayFabManager::SaveToServer_OverTaskMain() {
  if (readySave_TaskList.empty()) return;
  std::vector<std::string> sent = std::move(readySave_TaskList);
  // A moved-from vector has no guaranteed content, so it is cleared explicitly before new claims
  // are added.
  readySave_TaskList.clear();
  // Paired with FlushEnded, which runs once the upload is answered or given up. A resend stays
  // within the same flush and does not call either again.
  FlushStarted(ChangeQueue::OverTask);
  StartCoroutine(OverTaskRoutine(sent, platform::backend::BackendClient::NewRequestId()));
}

// Uploads take turns through overTaskDoing: a routine waits for the flag to fall, raises it and
// lowers it when its call ends. The list is held by value because it must survive the waits and
// resends.
engine::Routine PlayFabManager::OverTaskRoutine(std::vector<std::string> sent, std::string requestId) {
  while (SaveManager::me && SaveManager::me->overTaskDoing) co_await engine::NextFrame{};
  if (SaveManager::me) SaveManager::me->overTaskDoing = true;
  while (SaveManager::b_upCoinDoing) co_await engine::NextFrame{};
  engine::Ref<PlayFabManager> self(this);
  const auto lower = [] {
    if (SaveManager::me) SaveManager::me->overTaskDoing = false;
  };
  // Claims made since go after the ones given back.
  const auto giveBack = [self, sent] {
    std::vector<std::string> merged = sent;
    for (const auto& t : self->readySave_TaskList)
      if (std::find(merged.begin(), merged.end(), t) == merged.end()) merged.push_back(t);
    self->readySave_TaskList = std::move(merged);
  };
  ExecuteCloudScript(
      "OverTaskMain", {{"rc_taskID", ListText(sent)}},
      [self, lower](const CloudResult& r) {
        lower();
        if (!self) return;
        if (r) {
          engine::Debug::Log("[完成任务] 数据上传完毕!");
          self->_networkReconnectCount = 0;
        } else {
          engine::Debug::LogError("[任务完成] 数据上传ERROR!");
        }
        self->FlushEnded(ChangeQueue::OverTask);
      },
      [self, lower, giveBack, sent, requestId](const BackendError& e) {
        // A failed call ends this upload: the next one must not wait on it.
        lower();
        if (!self) return;
        const bool refused = RefusedCall(e);
        // From 0, three failures lead to a resend and the fourth gives up. A refused call gives up
        // at once, since repeating it would not help, and shows no network error.
        const bool pastLimit = self->_networkReconnectCount > kOverTaskResendLimit;
        if (refused || pastLimit) {
          if (refused) engine::Debug::LogError("OverTaskMain 被服务拒绝，不再重发：" + e.ErrorMessage);
          // The tasks go back before the flush is reported as ended, so the list is complete again
          // by then.
          giveBack();
          self->FlushEnded(ChangeQueue::OverTask);
          if (pastLimit) self->NetWorkErroPop();
          return;
        }
        self->_networkReconnectCount += 1;
        // The resend enters the routine from the top and queues for the flag again, because it was
        // lowered above. The request ID stays the same.
        self->StartCoroutine(self->OverTaskRoutine(sent, requestId));
      },
      requestId);
}

// ---------------------------------------------------------------- ChongTu ranking

void PlayFabManager::SaveRank_ChongTu(const std::string& vic) {
  // Sent once: a failure is only logged, and the player sees nothing of it.
  ExecuteCloudScript(
      "SaveChongTuRank", {{"rc_victory", vic}},
      [](const CloudResult& r) {
        if (!r) engine::Debug::LogError(" object re = null");
        else if (AnswerTrue(r)) engine::Debug::Log("保存[排行]完毕");
        else engine::Debug::LogError(" object re = false");
      },
      [](const BackendError&) { engine::Debug::LogError("服务器出错保存[排行]失败！"); });
}

// ---------------------------------------------------------------- spending a play

void PlayFabManager::SaveToServer_MinusCount(std::function<void(const CloudResult&)> overAction,
                                             const std::string& type) {
  // Resent until answered, after growing pauses, under one request id: one play is spent once.
  CallAgain(
      "MinusModeCount", {{"rc_type", type}},
      [overAction](const CloudResult& r) {
        // The answer is handed on unjudged, so the caller has to check whether it is empty or a
        // refusal.
        if (overAction) overAction(r);
      },
      [] { Prompt("L_tip_poserror", 0); });
}

// ---------------------------------------------------------------- rename

void PlayFabManager::SetUserName(const std::string& inputName, const std::string& b_free) {
  std::string name = inputName;
  // The backend's shortest name is 3 units.
  if (platform::backend::names::Utf16Length(name) <= platform::backend::names::kPaddedUpTo) name += " ";
  // One request id for every resend: a paid rename is charged once.
  SendRename(name, b_free, platform::backend::BackendClient::NewRequestId());
}

// A resend repeats both steps, the display name and the server call, but only the server call
// carries the request ID. The wait raised here has to be lowered on every way out, or the screen
// stays blocked.
void PlayFabManager::SendRename(std::string name, std::string b_free, std::string requestId) {
  UIManager::openWait = true;
  engine::Ref<PlayFabManager> self(this);
  platform::backend::BackendClient::Get().UpdateUserTitleDisplayName(
      {name},
      [self, name, b_free, requestId](const platform::backend::UpdateUserTitleDisplayNameResult&) {
        if (!self) return;
        ExecuteCloudScript(
            "SetUserName", {{"rc_name", name}, {"rc_free", b_free}, {"rc_language", language}},
            [self, name, b_free](const CloudResult& r) {
              UIManager::openWait = false;
              if (!self) return;
              self->_networkReconnectCount = 0;
              // A false answer is final: the player is asked for another name and nothing is
              // resent.
              if (!AnswerTrue(r)) {
                engine::Debug::Log("改名失败！");
                Prompt("L_tip_haveerst", 3);
                return;
              }
              if (LobbyManager* lobby = LobbyManager::me) {
                lobby->b_newGameCanSetUserName = false;
                if (lobby->setUserNamePannel) lobby->setUserNamePannel->SetActive(false);
                Prompt("L_zxchenggong", 2);
                if (UI_Lord::action_GetSetUserName) UI_Lord::action_GetSetUserName(name);
              }
              // The server decides whether the rename was free: its gold count is the
              // price paid. The wait stays up until it is read.
              (void)b_free;
              UIManager::openWait = true;
              ExecuteCloudScript(
                  "GetUserItems", {{"itemType", "all"}},
                  [](const CloudResult& items) {
                    UIManager::openWait = false;
                    Json list;
                    try {
                      list = platform::backend::read::Array(items);
                    } catch (const platform::backend::MalformedAnswer& e) {
                      engine::Debug::LogError(std::string("GetUserItems 数据格式错误: ") + e.what());
                      return;
                    }
                    // The records sit one level down, in the first element of the answer. An empty
                    // list or another shape leaves the gold as it was.
                    if (list.empty() || !list[0].is_array() || !SaveManager::me) return;
                    for (const Json& r : list[0])
                      if (const auto record = ItemRecord(r); record && record->first == kGold)
                        SaveManager::me->dic_HaveItems[kGold] = record->second;
                  },
                  [](const BackendError& e) {
                    UIManager::openWait = false;
                    engine::Debug::LogWarning("GetUserItems 失败，金币下次登录再读：" + e.ErrorMessage);
                  });
            },
            [self, name, b_free, requestId](const BackendError& e) {
              UIManager::openWait = false;
              if (!self) return;
              if (RefusedCall(e)) {
                engine::Debug::LogError("SetUserName 被服务拒绝，不再重发：" + e.ErrorMessage);
                Prompt("L_tip_haveerst", 3);
                return;
              }
              // From 0, six failures are retried and the seventh shows the network error.
              // SendRename raises the wait again for each retry.
              if (self->_networkReconnectCount > kRenameResendLimit) {
                self->NetWorkErroPop();
                return;
              }
              self->_networkReconnectCount += 1;
              self->SendRename(name, b_free, requestId);
            },
            requestId);
      },
      [](const platform::backend::BackendError&) {
        // The rename ends here before the SetUserName call, which is the one that can charge, has
        // been made.
        UIManager::openWait = false;
        Prompt("L_tip_nameishave", 3);
      });
}
