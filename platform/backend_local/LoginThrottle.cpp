#include "platform/backend_local/LoginThrottle.h"

#include <algorithm>

namespace platform::local {

namespace {
// Keys whose last failure is this old start again from nothing.
constexpr std::int64_t kForgetAfterSeconds = 24 * 3600;
constexpr std::size_t kForgetCheckSize = 10000;
}  // namespace

bool LoginThrottle::Refused(const std::string& key, std::int64_t now) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = entries_.find(key);
  return it != entries_.end() && now < it->second.refusedUntil;
}

void LoginThrottle::RecordFailure(const std::string& key, std::int64_t now) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (entries_.size() >= kForgetCheckSize) ForgetStale(now);
  Entry& e = entries_[key];
  if (now - e.lastFailure >= kForgetAfterSeconds) e = Entry{};
  e.lastFailure = now;
  const int over = ++e.failures - freeFailures_;
  if (over <= 0) return;
  const std::int64_t window = over >= 40 ? longestWindow_ : std::min<std::int64_t>(longestWindow_, std::int64_t{1} << (over - 1));
  e.refusedUntil = now + window;
}

void LoginThrottle::RecordSuccess(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.erase(key);
}

void LoginThrottle::ForgetStale(std::int64_t now) {
  for (auto it = entries_.begin(); it != entries_.end();)
    it = now - it->second.lastFailure >= kForgetAfterSeconds && now >= it->second.refusedUntil ? entries_.erase(it)
                                                                                                : std::next(it);
}

}  // namespace platform::local
