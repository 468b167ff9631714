#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/backend/BackendTypes.h"

class UI_LevelStageButton;

// The chapter chests' coordinator: finds each chest's table line by its level,
// forwards chest presses (claim or preview) and refreshes every chest.
class UI_LevelStageReward : public engine::Component {
 public:
  inline static UI_LevelStageReward* me = nullptr;

  engine::OrderedMap<std::string, int> dic_DiffAndLevelID_DataLine;
  std::vector<engine::Ref<UI_LevelStageButton>> btns;
  bool b_dicGetOver = false;

  // Claim answers still waiting for the purchase mask.
  bool Applying() const { return applying_.running() || !pending_.empty(); }

  void AwkSet();
  void AllButtonrReset();
  void BtnGetRward(UI_LevelStageButton* com);
  void SaveToServer_OpenStageBox(UI_LevelStageButton* com);
  void ShowCanGetItems(UI_LevelStageButton* com);
  // The claim answer: the reward reader takes it; null or "0" changes nothing.
  void ClaimAnswered(UI_LevelStageButton* com, const std::optional<platform::backend::Json>& result);

 protected:
  void Awake() override { me = this; }
  void OnEnable() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine ResetIE();
  // Answers wait for the purchase mask to close; the routine reads them from here.
  engine::Routine ApplyClaimsIE();
  void Apply(UI_LevelStageButton* com, const std::optional<platform::backend::Json>& result);
  std::vector<std::pair<engine::Ref<UI_LevelStageButton>, std::optional<platform::backend::Json>>> pending_;
  engine::RoutineHandle applying_;
  bool firstEnable_ = true;
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
