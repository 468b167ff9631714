/*
 * Keeps one shared sign-in client whose Authenticate drops the old code, tries the issuer and
 * reports through done before it returns.
 */
#include "platform/signin/GoogleSignIn.h"

#include "engine/core/ProcessState.h"

namespace platform {

namespace {
const bool kRegistered = engine::ProcessState::Register([] { GoogleSignIn::Get().Reset(); });
}  // namespace

GoogleSignIn& GoogleSignIn::Get() {
  (void)kRegistered;
  static GoogleSignIn instance;
  return instance;
}

void GoogleSignIn::Initialize(const Config& config) {
  config_ = config;
  activated_ = false;
}

void GoogleSignIn::Activate() { activated_ = true; }

// Success needs activation, an account and an issuer. Without requestServerAuthCode the issuer is
// not called, and the sign-in succeeds with an empty code.
void GoogleSignIn::Authenticate(const std::function<void(bool)>& done) {
  code_.clear();
  signedIn_ = false;
  if (activated_ && !account.empty() && issuer) {
    // A code is asked only by a client configured for one.
    if (auto code = config_.requestServerAuthCode ? issuer(account) : std::optional<std::string>(""); code) {
      code_ = *code;
      signedIn_ = true;
      ++signIns_;
    }
  }
  if (done) done(signedIn_);
}

void GoogleSignIn::SignOut() {
  signedIn_ = false;
  code_.clear();
}

void GoogleSignIn::Reset() {
  *this = GoogleSignIn();
}

}  // namespace platform
