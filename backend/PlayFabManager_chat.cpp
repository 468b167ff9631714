// The lobby's chat lines: the barrage's poll and the own-line post.
#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "lobby/LobbyManager.h"
#include "lobby/UI_ChatBarrage.h"
#include "state/ItemManager.h"

// Polls for chat lines. Any successful answer, even a null one, runs ReconnectReBack and settles
// b_networkBreak; handing the lines on also needs a lobby and a non-null answer.
void PlayFabManager::LoadServer_GetChat() {
  engine::Ref<PlayFabManager> self(this);
  ExecuteCloudScript(
      "ChatGet", {{"rc_get", "get"}},
      [self](const CloudResult& result) {
        if (!self) return;
        self->ReconnectReBack();
        if (LobbyManager::me && result && !result->is_null()) {
          ArrayList list = ArrayList::array();
          try {
            // An unreadable answer leaves the list empty and is only logged, so the callback still
            // reaches the b_networkBreak step below.
            list = jsonToArrayList(result);
          } catch (const platform::backend::MalformedAnswer& e) {
            engine::Debug::LogError(std::string("chat lines unreadable: ") + e.what());
          }
          UI_ChatBarrage* barrage = UI_ChatBarrage::me;
          if (barrage && barrage->gameObject()->activeInHierarchy()) barrage->CallChatBarg_Queue(list);
        }
        // After a break the item reset is requested once: the flag drops here, so the next poll
        // doesn't repeat it.
        if (self->b_networkBreak) {
          if (ItemManager::me) ItemManager::me->Cloud_ResetItemsAndGoldExp();
          self->b_networkBreak = false;
        }
      },
      [self](const BackendError& e) {
        engine::Debug::LogError("ChatGet: " + e.ErrorMessage);
        if (!self) return;
        self->ReconnectAdd();
        if (self->_networkReconnectCount > 2) self->NetWorkErroPop();
      });
}

void PlayFabManager::SaveToServer_ChatAddNew(const Json& chat) {
  // A one-shot gate: it closes before the call, and neither callback reopens it. A line posted
  // while it is closed is dropped.
  if (!b_canUpChatData) return;
  b_canUpChatData = false;
  ExecuteCloudScript(
      "ChatAddNew", {{"rc_chat", chat.dump()}}, [](const CloudResult&) {}, [](const BackendError&) {});
}
