#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Digests, signatures and ciphers over OpenSSL. Byte strings in and out;
// hex digests are lower case.
struct Crypto {
  static std::string Md5(std::string_view bytes);           // raw 16 bytes
  static std::string Md5Hex(std::string_view bytes);        // 32 hex digits
  // Streams the file; nullopt (with a log line) when it cannot be read.
  static std::optional<std::string> Md5FileHex(const std::string& path);
  static std::string Sha256(std::string_view bytes);        // raw 32 bytes
  static std::string Sha256Hex(std::string_view bytes);
  static std::string HmacSha1(std::string_view key, std::string_view data);  // raw 20 bytes
  static std::string HmacSha256(std::string_view key, std::string_view data);

  static std::string Base64Encode(std::string_view bytes);
  // nullopt for text that is not Base64 (standard alphabet, canonical "="
  // padding); blanks and line breaks are skipped.
  static std::optional<std::string> Base64Decode(std::string_view text);
  static std::string ToHex(std::string_view bytes);

  enum class Digest { Sha1, Sha256 };
  // PBKDF2 of a password and salt; SHA-1 is what the toolkit's cipher expects.
  static std::string Pbkdf2(std::string_view password, std::string_view salt, int iterations,
                            std::size_t length, Digest digest = Digest::Sha1);
  // AES-CBC with PKCS#7 padding; key of 16, 24 or 32 bytes, iv of 16.
  // Decrypt answers nullopt for a wrong key, bad padding or a cut text.
  static std::optional<std::string> AesCbcEncrypt(std::string_view key, std::string_view iv,
                                                  std::string_view plain);
  static std::optional<std::string> AesCbcDecrypt(std::string_view key, std::string_view iv,
                                                  std::string_view cipher);
  // AES-256-CBC whose key (32 bytes) and iv (16 bytes) are the first 48 bytes
  // of PBKDF2-SHA1(password, salt, iterations).
  static std::optional<std::string> EncryptWithPassword(std::string_view plain, std::string_view password,
                                                        std::string_view salt, int iterations = 1000);
  static std::optional<std::string> DecryptWithPassword(std::string_view cipher, std::string_view password,
                                                        std::string_view salt, int iterations = 1000);
  // Why a decryption gave nothing: a cipher text that is not whole blocks, or
  // a last block without valid padding (wrong password, damaged bytes).
  enum class CipherFailure { None, Length, Padding };
  static std::optional<std::string> DecryptWithPassword(std::string_view cipher, std::string_view password,
                                                        std::string_view salt, int iterations,
                                                        CipherFailure& failure);

  // Base64 with the URL alphabet ("-", "_") and no padding; Decode refuses
  // padding, blanks and any other character.
  static std::string Base64UrlEncode(std::string_view bytes);
  static std::optional<std::string> Base64UrlDecode(std::string_view text);

  // Ed25519 over a 32-byte private seed: its 32-byte public key and 64-byte
  // signatures; nullopt for a seed of another length.
  static constexpr std::size_t kEd25519KeyLength = 32;
  static constexpr std::size_t kEd25519SignatureLength = 64;
  static std::optional<std::string> Ed25519PublicKey(std::string_view seed);
  static std::optional<std::string> Ed25519Sign(std::string_view seed, std::string_view message);
  // False for a wrong signature, or a key or signature of the wrong length.
  static bool Ed25519Verify(std::string_view publicKey, std::string_view message, std::string_view signature);

  // Cryptographically strong random bytes.
  static std::string RandomBytes(std::size_t count);
};

// MD5 fed piece by piece (a file hashed as it is written).
class Md5Hasher {
 public:
  Md5Hasher();
  ~Md5Hasher();
  Md5Hasher(const Md5Hasher&) = delete;
  Md5Hasher& operator=(const Md5Hasher&) = delete;
  void Update(std::string_view bytes);
  // Feeds a file's first `length` bytes; false when they cannot be read.
  bool UpdateFromFile(const std::string& path, std::int64_t length);
  // 32 lower-case hex digits; the hasher starts again afterwards.
  std::string FinalHex();

 private:
  void* ctx_;
};

}  // namespace platform
