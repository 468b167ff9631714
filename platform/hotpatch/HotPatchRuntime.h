#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Stands in for the hot-patch runtime that replaces method bodies from a code
// patch: it records what it was handed (version, digest, size) and runs
// nothing. The caller has checked the digest; the runtime checks it again and
// refuses bytes that do not match.
class HotPatchRuntime {
 public:
  struct Loaded {
    std::string version;
    std::string sha256;
    std::size_t size = 0;
  };
  static HotPatchRuntime& Get();

  // False (nothing recorded) when the bytes' SHA-256 is not `sha256`.
  bool Load(const std::string& bytes, const std::string& version, const std::string& sha256);
  const std::vector<Loaded>& loaded() const { return loaded_; }
  void Reset() { loaded_.clear(); }

 private:
  std::vector<Loaded> loaded_;
};

}  // namespace platform
