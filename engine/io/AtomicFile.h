#pragma once
#include <optional>
#include <string>

namespace engine {

// Whole-file helpers. Writes go to a temporary beside the target and are
// renamed over it, so a crash mid-write leaves the previous file whole.
struct AtomicFile {
  static bool Write(const std::string& path, const std::string& bytes);
  static std::optional<std::string> Read(const std::string& path);
};

}  // namespace engine
