#include "platform/backend_local/LoginThrottle.h"

#include <algorithm>

namespace platform::local {

namespace {
// Keys whose last failure is this old start again from nothing.
constexpr std::int64_t kForgetAfterSeconds = 24 * 3600;
constexpr std::size_t kForgetCheckSize = 10000;
}  // namespace

// Inside a window nothing is tried; outside one, a try may start while the
// ones in flight, if all failed, would still leave it within the free tries
// and the one that opens the first window (after a window: one at a time).
bool LoginThrottle::RefusedLocked(const Entry& e, std::int64_t now) const {
  if (now < e.refusedUntil) return true;
  return e.inFlight > 0 && e.failures + e.inFlight > freeFailures_;
}

bool LoginThrottle::Refused(const std::string& key, std::int64_t now) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = entries_.find(key);
  return it != entries_.end() && RefusedLocked(it->second, now);
}

bool LoginThrottle::Reserve(const std::string& key, std::int64_t now) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (entries_.size() >= kForgetCheckSize) ForgetStale(now);
  Entry& e = entries_[key];
  if (e.inFlight == 0 && e.lastFailure > 0 && now - e.lastFailure >= kForgetAfterSeconds) e = Entry{};
  if (RefusedLocked(e, now)) return false;
  ++e.inFlight;
  return true;
}

void LoginThrottle::RecordFailure(const std::string& key, std::int64_t now) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (entries_.size() >= kForgetCheckSize) ForgetStale(now);
  Entry& e = entries_[key];
  if (e.inFlight > 0) --e.inFlight;
  if (now - e.lastFailure >= kForgetAfterSeconds) e.failures = 0, e.refusedUntil = 0;
  e.lastFailure = now;
  const int over = ++e.failures - freeFailures_;
  if (over <= 0) return;
  const std::int64_t window =
      over >= 40 ? longestWindow_ : std::min<std::int64_t>(longestWindow_, std::int64_t{1} << std::max(0, over - 1));
  e.refusedUntil = std::max(e.refusedUntil, now + window);
}

void LoginThrottle::RecordSuccess(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  // Other tries still in flight keep their reservations.
  if (it->second.inFlight > 1)
    it->second = Entry{0, it->second.inFlight - 1, 0, 0};
  else
    entries_.erase(it);
}

void LoginThrottle::Release(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = entries_.find(key);
  if (it == entries_.end() || it->second.inFlight == 0) return;
  if (--it->second.inFlight == 0 && it->second.failures == 0) entries_.erase(it);
}

void LoginThrottle::ForgetStale(std::int64_t now) {
  for (auto it = entries_.begin(); it != entries_.end();)
    it = it->second.inFlight == 0 && now - it->second.lastFailure >= kForgetAfterSeconds && now >= it->second.refusedUntil
             ? entries_.erase(it)
             : std::next(it);
}

}  // namespace platform::local
