#pragma once
#include <functional>
#include <string>

#include "backend/PlayFabManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

// Starts builds: a box of a free line granted, or the next held box after a take.
class UI_BuildSet : public engine::Component {
 public:
  // Starts a build on line 0 (item 13) or 1 (item 14); empty until the scene holds the panel.
  inline static std::function<void(int)> Action_StartMake;

  engine::Ref<engine::GameObject> pannel;

  // "0|0|0|null|null" for line 0.
  static std::string BuildKey(int line);
  void StartMake(int line);
  void Build_OverSet(int line, const PlayFabManager::CloudResult& result);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Cloud_Build(int line, const std::string& requestId);
  inline static const bool registered_ = engine::ProcessState::Register([] { Action_StartMake = nullptr; });
};
