#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform::local {

// A password kept as PBKDF2-HMAC-SHA256 over a per-account random salt.
struct PasswordHash {
  std::vector<unsigned char> salt;
  std::vector<unsigned char> hash;
  int iterations = 0;
};

PasswordHash HashPassword(const std::string& password, int iterations);
// Constant-time comparison with the stored hash.
bool VerifyPassword(const std::string& password, const PasswordHash& stored);
// How many derivations (hashes and checks) this process has run: the work a
// caller can make the server do.
std::uint64_t PasswordDerivations();

// Hex text of `bytes` bytes from the cryptographic random source.
std::string RandomHex(int bytes);
std::vector<unsigned char> Sha256(const std::string& text);

}  // namespace platform::local
