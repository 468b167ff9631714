#pragma once
#include <cstdint>

namespace engine {

// Counts the changes of parent links anywhere, so that what is found by
// walking up an object's ancestors can be kept until the next change.
class Hierarchy {
 public:
  static std::uint64_t version() { return version_; }
  static void Changed() { ++version_; }

 private:
  static inline std::uint64_t version_ = 0;
};

}  // namespace engine
