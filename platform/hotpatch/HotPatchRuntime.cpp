#include "platform/hotpatch/HotPatchRuntime.h"

#include "engine/core/ProcessState.h"
#include "platform/crypto/Crypto.h"

namespace platform {

namespace {
const bool kRegistered = engine::ProcessState::Register([] { HotPatchRuntime::Get().Reset(); });
}  // namespace

HotPatchRuntime& HotPatchRuntime::Get() {
  (void)kRegistered;
  static HotPatchRuntime instance;
  return instance;
}

bool HotPatchRuntime::Load(const std::string& bytes, const std::string& version, const std::string& sha256) {
  if (Crypto::Sha256Hex(bytes) != sha256) return false;
  loaded_.push_back({version, sha256, bytes.size()});
  return true;
}

}  // namespace platform
