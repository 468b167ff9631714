#include "levels/UI_LevelMode_Season.h"

#include "backend/PlayFabManager.h"
#include "engine/core/Ref.h"
#include "platform/backend/AnswerReaders.h"

void UI_LevelMode_Season::SpendPlay() {
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf) return;
  engine::Ref<UI_LevelMode_Season> self(this);
  pf->SaveToServer_MinusCount(
      [self](const PlayFabManager::CloudResult& r) {
        if (self) self->UseOverSet(r);
      },
      "season");
}

void UI_LevelMode_Season::UseOverSet(const std::optional<platform::backend::Json>& obj) {
  answers += 1;
  playSpent = obj && platform::backend::read::Bool(*obj).value_or(false);
}
