/*
 * Picks the first matching fault in insertion order and uses up one of its counted applications.
 */
#include "platform/backend/FaultInjector.h"

namespace platform::backend {

std::optional<Fault> FaultInjector::Take(const std::string& api, const std::string& functionName) {
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (!it->match.empty() && it->match != api && it->match != functionName) continue;
    Fault f = *it;
    // A negative count is never decremented, so that fault stays. The copy above outlives the
    // erase.
    if (it->times > 0 && --it->times == 0) faults_.erase(it);
    return f;
  }
  return std::nullopt;
}

}  // namespace platform::backend
