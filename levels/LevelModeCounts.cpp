/*
 * Gives mode panels forgiving access to counts in JSON records, plus two small widget updates that
 * do nothing when their widget is null.
 */
#include "levels/LevelModeCounts.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace LevelModeCounts {

namespace rd = platform::backend::read;
using Json = platform::backend::Json;

std::optional<int> Read(const Json& record, const std::string& key) {
  const Json* v = record.is_object() ? rd::Member(record, key) : nullptr;
  if (!v) return std::nullopt;
  // A value that Int16 rejects ends as none, just like a missing key, so callers cannot tell the
  // two apart.
  const auto n = rd::Int16(*v);
  return n ? std::optional<int>(*n) : std::nullopt;
}

void Write(Json& record, const std::string& key, int value) {
  // Anything that is not an object is replaced whole, so its former content is lost.
  if (!record.is_object()) record = Json::object();
  record[key] = value;
}

void ShowTimeLeft(engine::TextBase* text, const std::string& endTime) {
  SaveManager* s = SaveManager::me;
  if (!text || !s) return;
  text->SetText(SaveManager::MinutesReturnDateNoMin(s->TwoDifferTimeMinutes(s->serverNowTime, endTime)));
}

void LockBtn(engine::Button* button) {
  if (!button) return;
  if (UIManager::uiManager) UIManager::uiManager->SetImageGray(button->gameObject()->GetComponent<engine::Image>(), true);
  button->SetInteractable(false);
}

}  // namespace LevelModeCounts
