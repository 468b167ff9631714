#include "backend/ChangePlayfabSetting.h"

#include "engine/core/TextUtil.h"
#include "platform/savestore/SaveStore.h"
#include "ui/UIManager.h"

namespace {
constexpr std::size_t kTitleIdLength = 5;

void Prompt(const std::string& text) {
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(text, 0);
}
}  // namespace

void ChangePlayfabSetting::Start() {
  if (!btn_ok) return;
  engine::Ref<ChangePlayfabSetting> self(this);
  btn_ok->onClick.AddListener([self] {
    if (self) self->ChangePlayfabServerID();
  });
}

void ChangePlayfabSetting::ChangePlayfabServerID() {
  if (!inputField) return;
  const std::string text = inputField->text();
  // In this order, so "clear" is never taken as a title id.
  if (text == "clear") {
    for (const char* key : {kTitleIdKey, kMirrorKey})
      if (platform::SaveStore::KeyExists(key)) platform::SaveStore::DeleteKey(key);
    Prompt("clear!");
  } else if (text == "CN" || text == "cn") {
    platform::SaveStore::Save(kMirrorKey, 1);
    Prompt("OK Restart!");
  } else if (engine::text::CodePointCount(text) == kTitleIdLength) {
    platform::SaveStore::Save(kTitleIdKey, text);
    Prompt("Server Change!  Restart!");
  }
}
