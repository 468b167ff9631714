#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "platform/backend/BackendTypes.h"

// The Season mode panel: after a Season victory it spends one play on the server.
class UI_LevelMode_Season : public engine::Component {
 public:
  inline static UI_LevelMode_Season* me = nullptr;
  // The last "MinusModeCount" answer read as a boolean: one play was spent.
  bool playSpent = false;
  int answers = 0;
  // The remaining time of the Season; the leaderboard copies it when it opens.
  engine::Ref<engine::TextBase> tx_reaminSeasonTime;

  // Spends one Season play ("MinusModeCount" with "season").
  void SpendPlay();
  // Applies the answer: true means one play was spent; anything else, none.
  void UseOverSet(const std::optional<platform::backend::Json>& obj);

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
