#pragma once
#include <memory>
#include <string>

#include "backend/LoginCheck.h"
#include "engine/core/Ref.h"

struct LoginSceneSettings;

namespace platform::local {
class IdentityGatewayStandIn;
}

namespace app {

// The login's age gate and code-patch step as the runner plays them: the
// identity-gateway stand-in on loopback with the demo identities, the identity
// panel filled with the adult, and one line for each gate's outcome.
class RunnerLoginGates {
 public:
  RunnerLoginGates();
  ~RunnerLoginGates();
  RunnerLoginGates(const RunnerLoginGates&) = delete;
  RunnerLoginGates& operator=(const RunnerLoginGates&) = delete;

  // False when the gateway cannot listen or the demo identities are missing.
  bool Start(const std::string& identitiesFile);
  // The gateway's address and signing pair for the login scene (never printed).
  void Configure(LoginSceneSettings& settings) const;
  // Called after each frame: fills the identity panel, reports the age gate.
  void Frame();
  // Called after the road's lines of a frame: reports the code patch's outcome.
  void ReportPatch();
  // True while the identity check or the code patch is on its way: their
  // answers take wall time and the patch's watchdogs count frame time, so the
  // runner paces frames by the wall clock meanwhile.
  bool outsideInFlight() const;

 private:
  std::unique_ptr<platform::local::IdentityGatewayStandIn> gateway_;
  std::string signId_, signKey_;
  // The login controller whose identity panel was filled (empty once it is gone).
  engine::Ref<LoginCheck> filledFor_;
  bool ageReported_ = false;
  bool patchReported_ = false;
};

}  // namespace app
