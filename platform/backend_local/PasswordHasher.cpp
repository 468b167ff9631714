/*
 * Turns passwords into salted PBKDF2 hashes and checks them again, and supplies random hex text
 * and plain SHA-256 digests. Hashing and checking run the same derivation, so a check succeeds
 * only with the salt and iteration count stored beside the hash. The one state the derivations
 * share is an atomic count of runs. A failing OpenSSL call surfaces as std::runtime_error.
 */
#include "platform/backend_local/PasswordHasher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <atomic>
#include <stdexcept>

namespace platform::local {

namespace {
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
std::atomic<std::uint64_t> g_derivations{0};

std::vector<unsigned char> Derive(const std::string& password, const std::vector<unsigned char>& salt,
                                  int iterations) {
  std::vector<unsigned char> out(kHashBytes);
  // Counted before the work starts, so a derivation that then throws is included.
  ++g_derivations;
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), iterations, EVP_sha256(), kHashBytes, out.data()) != 1)
    throw std::runtime_error("password hashing failed");
  return out;
}

std::vector<unsigned char> RandomBytes(int n) {
  std::vector<unsigned char> out(static_cast<std::size_t>(n));
  if (RAND_bytes(out.data(), n) != 1) throw std::runtime_error("random source failed");
  return out;
}
}  // namespace

PasswordHash HashPassword(const std::string& password, int iterations) {
  PasswordHash h;
  // The raised value is the one stored: a request for 0 iterations is hashed, kept and later
  // checked as 1.
  h.iterations = iterations < 1 ? 1 : iterations;
  h.salt = RandomBytes(kSaltBytes);
  h.hash = Derive(password, h.salt, h.iterations);
  return h;
}

std::uint64_t PasswordDerivations() { return g_derivations.load(); }

bool VerifyPassword(const std::string& password, const PasswordHash& stored) {
  // An incomplete record fails here without a derivation; the size test also keeps the 32-byte
  // compare below inside the stored hash.
  if (stored.hash.size() != kHashBytes || stored.salt.empty() || stored.iterations < 1) return false;
  auto h = Derive(password, stored.salt, stored.iterations);
  return CRYPTO_memcmp(h.data(), stored.hash.data(), kHashBytes) == 0;
}

std::string RandomHex(int bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : RandomBytes(bytes)) {
    // High half first: byte 0x3F gives "3F", so the text has two characters a byte.
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::vector<unsigned char> Sha256(const std::string& text) {
  // Fetched once: the one-shot SHA256() looks the algorithm up on every call,
  // which costs more than hashing a session ticket.
  static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  std::vector<unsigned char> out(SHA256_DIGEST_LENGTH);
  if (!sha256 || EVP_Digest(text.data(), text.size(), out.data(), nullptr, sha256, nullptr) != 1)
    throw std::runtime_error("SHA-256 is not available");
  return out;
}

}  // namespace platform::local
