#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "platform/backend/BackendTypes.h"

// The leaderboard screen, as far as the lord profile reads it: the BossFight and
// Season lists, each an array of entry records with "userName", absent until fetched.
class UI_Rank : public engine::Component {
 public:
  inline static UI_Rank* me = nullptr;
  std::optional<platform::backend::Json> bossFightRankData, seasonRankData;

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
