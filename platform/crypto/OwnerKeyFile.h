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
  // The file named by the environment variable, else ~/.varo/fileName.
  static std::string DefaultPath(const char* environmentVariable, const char* fileName);
  // The Ed25519 public key of the file's key (made when missing); nullopt (logged) when it cannot be made.
  static std::optional<std::string> Ed25519PublicKey(const std::string& path);
};

}  // namespace platform
