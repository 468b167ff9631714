#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace platform::local {

// Stands in for Google's sign-in service: after a player signs in with a
// Google account it hands the game a server auth code, which the backend
// redeems for the account id. A code is random, redeemable once, and only for
// a short while; the code itself says nothing about the account. Thread-safe.
class GoogleSignInStandIn {
 public:
  static constexpr std::int64_t kCodeLifetimeSeconds = 300;

  // A new code for the Google account id, issued at `now` (seconds).
  std::string IssueCode(const std::string& googleId, std::int64_t now);
  // The account id the code was issued for; nullopt for an unknown, used or
  // expired code. Either way the code cannot be used again.
  std::optional<std::string> Redeem(const std::string& code, std::int64_t now);

 private:
  struct Issued {
    std::string googleId;
    std::int64_t expires = 0;
  };
  std::mutex mutex_;
  std::map<std::string, Issued> codes_;
};

}  // namespace platform::local
