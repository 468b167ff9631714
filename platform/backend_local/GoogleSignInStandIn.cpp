/*
 * Keeps issued codes in a map under one mutex, and redeeming takes the entry out.
 */
#include "platform/backend_local/GoogleSignInStandIn.h"

#include "platform/backend_local/PasswordHasher.h"

namespace platform::local {

std::string GoogleSignInStandIn::IssueCode(const std::string& googleId, std::int64_t now) {
  std::string code = "4/" + RandomHex(24);
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = codes_.begin(); it != codes_.end();) it = it->second.expires <= now ? codes_.erase(it) : std::next(it);
  // Issued at 1000, a code expires at 1300: redeemable at 1299, refused at 1300.
  codes_[code] = Issued{googleId, now + kCodeLifetimeSeconds};
  return code;
}

std::optional<std::string> GoogleSignInStandIn::Redeem(const std::string& code, std::int64_t now) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = codes_.find(code);
  if (it == codes_.end()) return std::nullopt;
  Issued issued = std::move(it->second);
  // Erased before the expiry check, so a late attempt uses the code up too.
  codes_.erase(it);
  if (issued.expires <= now) return std::nullopt;
  return issued.googleId;
}

}  // namespace platform::local
