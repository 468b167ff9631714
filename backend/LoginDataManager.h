#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "platform/backend/BackendTypes.h"

// Keeps a login result across scenes: a login completed in the lobby is used
// by the next login scene instead of logging in again.
class LoginDataManager : public engine::Component {
 public:
  inline static LoginDataManager* me = nullptr;
  std::optional<platform::backend::LoginResult> loginResult;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
