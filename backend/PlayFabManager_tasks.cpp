// The task progress upload.
#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "social/UI_Task.h"
#include "state/SaveManager.h"

namespace {
constexpr int kTaskResendLimit = 6;
const bool kRegistered = engine::ProcessState::Register([] { PlayFabManager::onTaskSaved = nullptr; });
}  // namespace

void PlayFabManager::SaveToServer_Task(const std::vector<std::string>& entries) {
  (void)kRegistered;
  // Resends carry the first request id, so the server counts the list once.
  SendTasks(entries, platform::backend::BackendClient::NewRequestId());
}

void PlayFabManager::SendTasks(std::vector<std::string> entries, std::string requestId) {
  SaveManager::savedTask = true;
  engine::Ref<PlayFabManager> self(this);
  ExecuteCloudScript(
      "SaveTaskMain", {{"rc_taskID", ListText(entries)}},
      [self, entries](const CloudResult&) {
        SaveManager::savedTask = false;
        if (!self) return;
        self->_networkReconnectCount = 0;
        if (UI_Task::me) UI_Task::me->ShowTaskBillTips(entries);
        if (onTaskSaved) onTaskSaved(entries);
      },
      [self, entries, requestId](const BackendError& e) {
        if (!self) return;
        // A list the server refuses as malformed would be refused again: the upload ends here.
        if (RefusedCall(e)) {
          SaveManager::savedTask = false;
          engine::Debug::LogError("SaveTaskMain 被服务拒绝，不再重发：" + e.ErrorMessage);
          return;
        }
        engine::Debug::Log("链接失败，重新尝试保存任务" + e.ErrorMessage);
        self->_networkReconnectCount += 1;
        if (self->_networkReconnectCount < kTaskResendLimit) self->SendTasks(entries, requestId);
        else self->NetWorkErroPop();
      },
      requestId);
}
