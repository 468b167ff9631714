#include "backend/LoginCheck.h"

#include "engine/core/ProcessState.h"

LoginCheck* LoginCheck::me = nullptr;

namespace {
const bool kRegistered = engine::ProcessState::Register([] { LoginCheck::me = nullptr; });
}  // namespace

void LoginCheck::Awake() { me = this; }

void LoginCheck::OnDestroy() {
  if (me == this) me = nullptr;
}
