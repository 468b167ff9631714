#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace platform::local {

// Failed password tries per key (an account's e-mail, a caller's address).
// A few failures are free; after them each further failure shuts the key out
// for a window that doubles every time, so guessing a password or keeping the
// server hashing costs an attacker ever longer waits. Thread-safe.
class LoginThrottle {
 public:
  LoginThrottle(int freeFailures, std::int64_t longestWindowSeconds)
      : freeFailures_(freeFailures), longestWindow_(longestWindowSeconds) {}

  // Whether a try for the key is refused at `now` (seconds) without checking.
  bool Refused(const std::string& key, std::int64_t now);
  void RecordFailure(const std::string& key, std::int64_t now);
  void RecordSuccess(const std::string& key);

 private:
  struct Entry {
    int failures = 0;
    std::int64_t refusedUntil = 0;
    std::int64_t lastFailure = 0;
  };
  void ForgetStale(std::int64_t now);

  const int freeFailures_;
  const std::int64_t longestWindow_;
  std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

}  // namespace platform::local
