#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace platform::local {

// At most `perHour` takes per key (a caller's address) in any hour, spread as
// a bucket that refills evenly: a burst may use the whole hour's allowance at
// once, then one take comes free every 3600 / perHour seconds. Thread-safe.
class RateLimit {
 public:
  explicit RateLimit(int perHour) : perHour_(perHour) {}

  // Takes one at `now` (seconds); false when the key's allowance is used up.
  // A limit of 0 or less allows everything.
  bool Take(const std::string& key, std::int64_t now);

 private:
  struct Bucket {
    double left = 0;
    std::int64_t at = 0;
  };
  const int perHour_;
  std::mutex mutex_;
  std::map<std::string, Bucket> buckets_;
};

}  // namespace platform::local
