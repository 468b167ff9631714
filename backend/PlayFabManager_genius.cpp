// The taken genius lines: kept with the account on the server, sent whole.
#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"

// Sends the complete list each time, so a missing list and an empty one both go up as an empty
// list.
void PlayFabManager::SaveToServer_Genius() {
  if (!SaveManager::me) return;
  std::vector<std::string> lines;
  if (SaveManager::me->list_AddedGeniusLine)
    for (int line : *SaveManager::me->list_AddedGeniusLine) lines.push_back(std::to_string(line));
  engine::Ref<PlayFabManager> self(this);
  CallAgain("SaveGenius", {{"rc_geniusLines", ListText(lines)}}, [self](const CloudResult& answer) {
    if (!self) return;
    // Just the answer "1" clears geniusIsChge. After any other answer the flag keeps its value, so
    // the lines still count as changed.
    if (platform::backend::read::AnswerText(answer) == std::optional<std::string>("1")) {
      self->geniusIsChge = false;
      engine::Debug::Log("天赋点保存完毕");
    } else {
      engine::Debug::LogWarning("天赋点保存被拒绝");
    }
  });
}
