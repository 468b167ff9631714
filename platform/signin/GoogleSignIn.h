#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Stands in for the device's Google Play Games sign-in: a configured,
// activated client signs in the device's Google account and hands out a
// server auth code for the backend to redeem. The codes come from the
// backend's own stand-in (`issuer`), so they are single-use and short-lived
// as real ones are; without an issuer (a remote backend) every sign-in fails.
class GoogleSignIn {
 public:
  static GoogleSignIn& Get();

  struct Config {
    std::string scope;
    bool requestServerAuthCode = false;
    bool forceRefreshToken = false;
  };
  void Initialize(const Config& config);
  void Activate();
  bool activated() const { return activated_; }

  // The device's Google account id; empty: the player refuses the sign-in.
  std::string account;
  std::function<std::optional<std::string>(const std::string& googleId)> issuer;

  // Signs the account in and fetches a fresh server auth code; `done` runs at once.
  void Authenticate(const std::function<void(bool success)>& done);
  const std::string& GetServerAuthCode() const { return code_; }
  bool signedIn() const { return signedIn_; }
  void SignOut();
  // Counts sign-ins, for the runner and tests.
  int signIns() const { return signIns_; }
  void Reset();

 private:
  Config config_;
  bool activated_ = false;
  bool signedIn_ = false;
  std::string code_;
  int signIns_ = 0;
};

}  // namespace platform
