#include "backend/LoginDataManager.h"

#include "engine/core/ProcessState.h"

namespace {
const bool kRegistered = engine::ProcessState::Register([] { LoginDataManager::me = nullptr; });
}  // namespace

void LoginDataManager::Awake() {
  (void)kRegistered;
  me = this;
  loginResult.reset();
}

void LoginDataManager::OnDestroy() {
  if (me == this) me = nullptr;
}
