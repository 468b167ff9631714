#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace platform::local {

// Failed password tries per key (an account's e-mail, a caller's address).
// A few failures are free; after them each further failure shuts the key out
// for a window that doubles every time, so guessing a password or keeping the
// server hashing costs an attacker ever longer waits. A try is reserved before
// its password is hashed, and tries still being checked count as failures
// when deciding whether another may start: a burst of parallel guesses gets
// no more checks than the same guesses one after another. Thread-safe.
class LoginThrottle {
 public:
  LoginThrottle(int freeFailures, std::int64_t longestWindowSeconds)
      : freeFailures_(freeFailures), longestWindow_(longestWindowSeconds) {}

  // Whether a try for the key is refused at `now` (seconds) without checking.
  bool Refused(const std::string& key, std::int64_t now);
  // Reserves a try unless it is refused; a reserved try ends with
  // RecordFailure, RecordSuccess or Release.
  bool Reserve(const std::string& key, std::int64_t now);
  void RecordFailure(const std::string& key, std::int64_t now);
  void RecordSuccess(const std::string& key);
  // Ends a reserved try that came to no verdict on the password.
  void Release(const std::string& key);

 private:
  struct Entry {
    int failures = 0;
    int inFlight = 0;
    std::int64_t refusedUntil = 0;
    std::int64_t lastFailure = 0;
  };
  bool RefusedLocked(const Entry& e, std::int64_t now) const;
  void ForgetStale(std::int64_t now);

  const int freeFailures_;
  const std::int64_t longestWindow_;
  std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

}  // namespace platform::local
