/*
 * Plays the login's identity check against a gateway started by this object, then prints one line
 * for the age result and one for the code patch. Start has to come before Configure, which leaves
 * the scene settings untouched while there is no gateway. Frame and ReportPatch poll the shared
 * LoginCheck::me and do nothing while it is null.
 */
#include "app/client/RunnerLoginGates.h"

#include <cstdio>

#include "backend/IDCardVerification.h"
#include "backend/LoginCheck.h"
#include "backend/LoginScene.h"
#include "backend/PlayFabManager.h"
#include "engine/io/Files.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "platform/backend_local/IdentityGatewayStandIn.h"
#include "platform/crypto/Crypto.h"
#include "platform/hotpatch/HotPatchRuntime.h"

namespace app {

namespace {

// The adult of the demo identities.
constexpr const char* kAdultNumber = "110101199003071233";
constexpr const char* kAdultName = "张伟";
constexpr int kAdultAge = 18;

bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

}  // namespace

RunnerLoginGates::RunnerLoginGates() = default;
// Defined here because the header only forward-declares the gateway type, and unique_ptr needs the
// complete type to delete it.
RunnerLoginGates::~RunnerLoginGates() = default;

bool RunnerLoginGates::Start(const std::string& identitiesFile) {
  const auto text = engine::Files::ReadAllBytes(identitiesFile);
  if (!text) {
    std::fprintf(stderr, "varo: the demo identities are missing: %s\n", identitiesFile.c_str());
    return false;
  }
  // A signing pair of this run only: the gateway and the client share it in memory.
  signId_ = "varo-runner";
  signKey_ = platform::Crypto::ToHex(platform::Crypto::RandomBytes(16));
  platform::local::IdentityGatewayStandIn::Settings settings;
  settings.signId = signId_;
  settings.signKey = signKey_;
  settings.identities = platform::local::IdentityGatewayStandIn::ReadIdentities(*text);
  // The settings are moved away here, so Configure relies on the copies kept in signId_ and
  // signKey_.
  gateway_ = std::make_unique<platform::local::IdentityGatewayStandIn>(std::move(settings));
  if (!gateway_->Start()) {
    std::fprintf(stderr, "varo: the identity gateway cannot listen on loopback\n");
    return false;
  }
  return true;
}

void RunnerLoginGates::Configure(LoginSceneSettings& settings) const {
  if (!gateway_) return;
  settings.identityUrl = gateway_->url();
  settings.identityId = signId_;
  settings.identityKey = signKey_;
}

bool RunnerLoginGates::outsideInFlight() const {
  const LoginCheck* login = LoginCheck::me;
  if (!login) return false;
  // The identity wait begins once this login's panel was submitted and lasts while the status code
  // is negative; loginSeting or a reshown panel ends it.
  const bool identity = filledFor_.get() == login && IDCardVerification::_statusCode < 0 && !login->loginSeting &&
                        !Active(login->idCardCheckP);
  // The patch wait follows it: it starts with loginSeting, ends with AddressOver, and never
  // applies when b_closeCodePatch is set.
  const bool patch = !login->b_closeCodePatch && login->loginSeting && !login->AddressOver;
  return identity || patch;
}

void RunnerLoginGates::Frame() {
  LoginCheck* login = LoginCheck::me;
  if (!login) return;
  // The identity panel, filled once per login scene as the adult would (a
  // refused check shows it again; the runner does not retry).
  if (filledFor_.get() != login && Active(login->idCardCheckP) && login->btn_goIdCardCheck) {
    filledFor_ = engine::Ref<LoginCheck>(login);
    if (login->InputName) login->InputName->SetText(kAdultName);
    if (login->inputID) login->inputID->SetText(kAdultNumber);
    login->btn_goIdCardCheck->onClick.Invoke();
  }
  PlayFabManager* manager = PlayFabManager::me;
  // The flag is never reset, so a later login scene prints no second line. An age of 18 prints
  // "adult", 17 prints "minor of 17".
  if (!ageReported_ && login->b_needIDCard && login->loginSeting && manager) {
    ageReported_ = true;
    if (manager->_userAge >= kAdultAge) std::printf("age gate: passed, adult\n");
    else std::printf("age gate: passed, minor of %d\n", manager->_userAge);
  }
}

void RunnerLoginGates::ReportPatch() {
  LoginCheck* login = LoginCheck::me;
  if (!patchReported_ && login && login->loginSeting && login->AddressOver && !login->b_closeCodePatch) {
    // Set before the empty check, so "none loaded" is also a final answer.
    patchReported_ = true;
    const auto& loaded = platform::HotPatchRuntime::Get().loaded();
    if (loaded.empty()) {
      std::printf("code patch: none loaded\n");
      return;
    }
    // back() needs a non-empty list, which the return above ensures; only the last entry is named.
    std::printf("code patch %s: %s\n", loaded.back().version.c_str(),
                login->patchFromSaved ? "saved copy" : "sha256 ok, applied");
  }
}

}  // namespace app
