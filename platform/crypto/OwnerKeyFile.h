#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// The platform's protected key store, as this machine offers it: a secret
// kept in a file that only its owner may read, made at first use.
struct OwnerKeyFile {
  static constexpr std::size_t kKeyLength = 32;
  // The key held in the file at path; a missing or damaged file gets a fresh
  // random key (mode 0600). nullopt, with a log line, when the file cannot be
  // read or written.
  static std::optional<std::string> Key(const std::string& path);
};

}  // namespace platform
