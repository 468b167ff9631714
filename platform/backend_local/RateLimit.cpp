/*
 * Keeps a fractional allowance per key and tops it up from the elapsed time when the key is next
 * used.
 */
#include "platform/backend_local/RateLimit.h"

#include <algorithm>

namespace platform::local {

namespace {
constexpr std::size_t kForgetCheckSize = 10000;
}  // namespace

bool RateLimit::Take(const std::string& key, std::int64_t now) {
  if (perHour_ <= 0) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  const double full = perHour_;
  const auto refilled = [&](const Bucket& b) {
    // With perHour 60, 30 seconds give back 30 * 60 / 3600 = 0.5; a clock set back gives nothing.
    return std::min(full, b.left + static_cast<double>(std::max<std::int64_t>(0, now - b.at)) * full / 3600.0);
  };
  // A full bucket behaves like a missing one, so erasing it changes no answer.
  if (buckets_.size() >= kForgetCheckSize)
    for (auto it = buckets_.begin(); it != buckets_.end();) it = refilled(it->second) >= full ? buckets_.erase(it) : std::next(it);
  auto it = buckets_.try_emplace(key, Bucket{full, now}).first;
  Bucket& b = it->second;
  b.left = refilled(b);
  b.at = std::max(b.at, now);
  if (b.left < 1.0) return false;
  b.left -= 1.0;
  return true;
}

}  // namespace platform::local
