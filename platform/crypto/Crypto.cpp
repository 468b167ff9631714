/*
 * Wraps OpenSSL's digests, HMAC, PBKDF2, AES-CBC and Ed25519, and adds hex and Base64 conversion.
 * Data goes in and out as byte strings, so results may hold zero bytes unless they are hex or
 * Base64 text. The AES functions share one routine, and the password variants first derive its key
 * and IV. Functions that can refuse their input return an empty optional, or false for signature
 * checks. Md5Hasher keeps a running digest between calls for data that arrives in pieces.
 */
#include "platform/crypto/Crypto.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "engine/core/Log.h"

namespace platform {

namespace {

// OpenSSL takes unsigned bytes; this only changes the pointer type, so the view's memory must
// outlive the call.
const unsigned char* U(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Frees the context on each return path of its users, including the early ones.
struct MdCtx {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~MdCtx() { EVP_MD_CTX_free(ctx); }
};

// Returns the raw digest, 16 bytes for MD5 and 32 for SHA-256. The string is built with an
// explicit length because the bytes may include zeros.
std::string DigestOf(const EVP_MD* md, std::string_view bytes) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(bytes.data(), bytes.size(), out, &len, md, nullptr);
  return std::string(reinterpret_cast<char*>(out), len);
}

std::string Hmac(const EVP_MD* md, std::string_view key, std::string_view data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  HMAC(md, key.data(), static_cast<int>(key.size()), U(data), data.size(), out, &len);
  return std::string(reinterpret_cast<char*>(out), len);
}

// The key length alone picks AES-128, AES-192 or AES-256; any other length gives null, which
// Cipher turns into a refusal.
const EVP_CIPHER* AesFor(std::size_t keyLen) {
  switch (keyLen) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: return nullptr;
  }
}

// Does both directions of AES-CBC with OpenSSL's default block padding. The optional tells success
// from failure; failure only adds the reason when the ciphertext has a wrong length or bad
// padding, and stays None for other errors.
std::optional<std::string> Cipher(bool encrypt, std::string_view key, std::string_view iv, std::string_view in,
                                  Crypto::CipherFailure* failure = nullptr) {
  if (failure) *failure = Crypto::CipherFailure::None;
  const EVP_CIPHER* cipher = AesFor(key.size());
  if (!cipher || iv.size() != 16) {
    engine::Debug::LogError("AES: key must be 16, 24 or 32 bytes and iv 16");
    return std::nullopt;
  }
  // Padded CBC output is always whole blocks of 16 bytes, so any other length is a cut or foreign
  // text. An empty input passes this test and is refused at the final step as Padding.
  if (!encrypt && in.size() % 16 != 0) {
    if (failure) *failure = Crypto::CipherFailure::Length;
    return std::nullopt;
  }
  std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, U(key), U(iv), encrypt ? 1 : 0) != 1) return std::nullopt;
  // Padding adds 1 to 16 bytes when encrypting: 15 bytes become 16, and 16 become 32. One extra
  // block is therefore always enough.
  std::string out(in.size() + 16, '\0');
  int n1 = 0, n2 = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), o, &n1, U(in), static_cast<int>(in.size())) != 1) return std::nullopt;
  // Writes after the n1 bytes already produced. When decrypting, the last block is held back until
  // here and its padding checked, so a wrong key usually shows up at this point.
  if (EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1) {
    if (failure) *failure = Crypto::CipherFailure::Padding;
    return std::nullopt;
  }
  // Cuts the spare room: decrypting one block that holds 5 bytes gives n1 = 0 and n2 = 5.
  out.resize(static_cast<std::size_t>(n1 + n2));
  return out;
}

}  // namespace

std::string Crypto::Md5(std::string_view bytes) { return DigestOf(EVP_md5(), bytes); }
std::string Crypto::Md5Hex(std::string_view bytes) { return ToHex(Md5(bytes)); }
std::string Crypto::Sha256(std::string_view bytes) { return DigestOf(EVP_sha256(), bytes); }
std::string Crypto::Sha256Hex(std::string_view bytes) { return ToHex(Sha256(bytes)); }

// Hashes the file in pieces of 64 KiB, so its size does not matter for memory. An empty file gives
// the digest of no bytes, while one that cannot be opened gives no value.
std::optional<std::string> Crypto::Md5FileHex(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Debug::LogError("MD5: cannot read " + path);
    return std::nullopt;
  }
  MdCtx c;
  EVP_DigestInit_ex(c.ctx, EVP_md5(), nullptr);
  std::vector<char> buf(1 << 16);
  while (in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    // The last read usually comes up short and ends the loop, yet its bytes still count: 70000
    // bytes arrive as 65536 and then 4464.
    if (in.gcount() > 0) EVP_DigestUpdate(c.ctx, buf.data(), static_cast<std::size_t>(in.gcount()));
  }
  // Reaching the end of the file is normal and does not set bad(); a real read error does, and a
  // digest of part of the file must not be returned.
  if (in.bad()) {
    engine::Debug::LogError("MD5: read failed for " + path);
    return std::nullopt;
  }
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_DigestFinal_ex(c.ctx, out, &len);
  return ToHex(std::string_view(reinterpret_cast<char*>(out), len));
}

std::string Crypto::HmacSha1(std::string_view key, std::string_view data) { return Hmac(EVP_sha1(), key, data); }
std::string Crypto::HmacSha256(std::string_view key, std::string_view data) {
  return Hmac(EVP_sha256(), key, data);
}

std::string Crypto::ToHex(std::string_view bytes) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Reading each byte as unsigned keeps values above 127 from becoming negative indexes into
  // kDigits.
  for (unsigned char b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

std::string Crypto::Base64Encode(std::string_view bytes) {
  // Four characters for every started group of three bytes, plus one for the zero that
  // EVP_EncodeBlock writes at the end: 5 bytes need 8 + 1. The resize then drops the spare one.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), U(bytes), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::optional<std::string> Crypto::Base64Decode(std::string_view text) {
  // Standard alphabet; blanks and line breaks are skipped; "=" only as the
  // canonical padding of the last group of four.
  auto valueOf = [](char ch) -> int {
    if (ch >= 'A' && ch <= 'Z') return ch - 'A';
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
    if (ch >= '0' && ch <= '9') return ch - '0' + 52;
    if (ch == '+') return 62;
    if (ch == '/') return 63;
    return -1;
  };
  std::string out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int inGroup = 0, padding = 0;
  for (char ch : text) {
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') continue;
    if (ch == '=') {
      // One digit carries 6 bits, less than a byte, so padding needs at least two digits before
      // it. After a complete group inGroup is 0 again, so "Zm9v=" is refused here too.
      if (inGroup < 2) return std::nullopt;  // "A===", "===="
      ++padding;
      if (inGroup + padding > 4) return std::nullopt;
      continue;
    }
    const int v = valueOf(ch);
    if (v < 0 || padding > 0) return std::nullopt;  // not Base64, or data after "="
    // Collects 6 bits per digit; four digits make the 24 bits that are written out as three bytes,
    // highest first.
    group = (group << 6) | static_cast<std::uint32_t>(v);
    if (++inGroup == 4) {
      out.push_back(static_cast<char>(group >> 16));
      out.push_back(static_cast<char>(group >> 8));
      out.push_back(static_cast<char>(group));
      group = 0;
      inGroup = 0;
    }
  }
  if (padding > 0) {
    if (inGroup + padding != 4) return std::nullopt;
    // Fills the missing digits with zero bits. For "Zm8=" the digits 25, 38 and 60 give 104892,
    // and shifting by 6 makes it 0x666F00, whose first two bytes are "fo".
    group <<= 6 * padding;
    out.push_back(static_cast<char>(group >> 16));
    if (inGroup == 3) out.push_back(static_cast<char>(group >> 8));
  } else if (inGroup != 0) {
    return std::nullopt;  // a cut group
  }
  // Only the one canonical text of these bytes is accepted: stray low bits in
  // the last group ("Zm9=") are refused like misplaced padding.
  std::string compact;
  compact.reserve(text.size());
  // Must skip the same blanks as the decoding loop, or a text with line breaks would fail the
  // comparison.
  for (char ch : text)
    if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n') compact.push_back(ch);
  // "Zm9=" decodes to "fo" as well, but "fo" encodes to "Zm8=", so the two texts differ and it is
  // refused.
  if (Base64Encode(out) != compact) return std::nullopt;
  return out;
}

// Fills exactly the requested number of bytes; the same password, salt, iterations, length and
// digest always give the same result.
std::string Crypto::Pbkdf2(std::string_view password, std::string_view salt, int iterations, std::size_t length,
                           Digest digest) {
  std::string out(length, '\0');
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), U(salt), static_cast<int>(salt.size()),
                    iterations, digest == Digest::Sha1 ? EVP_sha1() : EVP_sha256(), static_cast<int>(length),
                    reinterpret_cast<unsigned char*>(out.data()));
  return out;
}

std::optional<std::string> Crypto::AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain) {
  return Cipher(true, key, iv, plain);
}

std::optional<std::string> Crypto::AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher) {
  return Cipher(false, key, iv, cipher);
}

std::optional<std::string> Crypto::EncryptWithPassword(std::string_view plain, std::string_view password,
                                                       std::string_view salt, int iterations) {
  // The first 32 derived bytes are the AES-256 key and the next 16 the IV. Only the ciphertext is
  // returned, so the caller must keep the salt and iteration count for decryption.
  std::string km = Pbkdf2(password, salt, iterations, 48);
  return AesCbcEncrypt(std::string_view(km).substr(0, 32), std::string_view(km).substr(32, 16), plain);
}

std::optional<std::string> Crypto::DecryptWithPassword(std::string_view cipher, std::string_view password,
                                                       std::string_view salt, int iterations) {
  CipherFailure ignored;
  return DecryptWithPassword(cipher, password, salt, iterations, ignored);
}

std::optional<std::string> Crypto::DecryptWithPassword(std::string_view cipher, std::string_view password,
                                                       std::string_view salt, int iterations,
                                                       CipherFailure& failure) {
  // Must split the derived bytes exactly as EncryptWithPassword does, or nothing it wrote could be
  // read back.
  std::string km = Pbkdf2(password, salt, iterations, 48);
  return Cipher(false, std::string_view(km).substr(0, 32), std::string_view(km).substr(32, 16), cipher, &failure);
}

// Drops the padding and swaps the two characters that have a meaning in URLs, so "Zm8=" becomes
// "Zm8".
std::string Crypto::Base64UrlEncode(std::string_view bytes) {
  std::string out = Base64Encode(bytes);
  while (!out.empty() && out.back() == '=') out.pop_back();
  for (char& ch : out) ch = ch == '+' ? '-' : ch == '/' ? '_' : ch;
  return out;
}

std::optional<std::string> Crypto::Base64UrlDecode(std::string_view text) {
  // A remainder of one digit holds only 6 bits and cannot encode a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string standard;
  standard.reserve(text.size() + 2);
  for (char ch : text) {
    // Base64Decode would accept these characters or skip the blanks, so they are refused before
    // the text is translated.
    if (ch == '+' || ch == '/' || ch == '=' || std::isspace(static_cast<unsigned char>(ch))) return std::nullopt;
    standard.push_back(ch == '-' ? '+' : ch == '_' ? '/' : ch);
  }
  while (standard.size() % 4 != 0) standard.push_back('=');
  // The padding restored above makes this the standard form: two missing characters become "=="
  // and one becomes "=". Stray low bits, as in "Zm9", are refused here.
  return Base64Decode(standard);
}

namespace {

struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

// Gives null for a seed of the wrong length or when OpenSSL refuses it; both callers test for that
// before using the key.
Pkey PrivateEd25519(std::string_view seed) {
  if (seed.size() != Crypto::kEd25519KeyLength) return nullptr;
  return Pkey(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, U(seed), seed.size()));
}

}  // namespace

std::optional<std::string> Crypto::Ed25519PublicKey(std::string_view seed) {
  const Pkey key = PrivateEd25519(seed);
  std::string out(kEd25519KeyLength, '\0');
  // Goes in as the buffer's size and comes back as the bytes written, which is why it is compared
  // again afterwards.
  std::size_t length = out.size();
  if (!key || EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(out.data()), &length) != 1 ||
      length != kEd25519KeyLength)
    return std::nullopt;
  return out;
}

std::optional<std::string> Crypto::Ed25519Sign(std::string_view seed, std::string_view message) {
  const Pkey key = PrivateEd25519(seed);
  const MdCtx md;
  std::string out(kEd25519SignatureLength, '\0');
  std::size_t length = out.size();
  // No digest is named because Ed25519 does its own hashing, and the message goes in with one
  // call. The conditions stop at the first failure, so a null key or context never reaches
  // OpenSSL.
  if (!key || !md.ctx || EVP_DigestSignInit(md.ctx, nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(md.ctx, reinterpret_cast<unsigned char*>(out.data()), &length, U(message), message.size()) != 1 ||
      length != kEd25519SignatureLength)
    return std::nullopt;
  return out;
}

// A wrong length, a key that cannot be loaded and a signature that does not match all give false,
// so the caller cannot tell them apart.
bool Crypto::Ed25519Verify(std::string_view publicKey, std::string_view message, std::string_view signature) {
  if (publicKey.size() != kEd25519KeyLength || signature.size() != kEd25519SignatureLength) return false;
  const Pkey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, U(publicKey), publicKey.size()));
  const MdCtx md;
  return key && md.ctx && EVP_DigestVerifyInit(md.ctx, nullptr, nullptr, nullptr, key.get()) == 1 &&
         EVP_DigestVerify(md.ctx, U(signature), signature.size(), U(message), message.size()) == 1;
}

std::string Crypto::RandomBytes(std::size_t count) {
  std::string out(count, '\0');
  if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
    engine::Debug::LogError("random source failed");
  return out;
}

// Starts the digest at once, so Update can be called straight after construction.
Md5Hasher::Md5Hasher() : ctx_(EVP_MD_CTX_new()) {
  EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(ctx_), EVP_md5(), nullptr);
}

Md5Hasher::~Md5Hasher() { EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(ctx_)); }

void Md5Hasher::Update(std::string_view bytes) {
  EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(ctx_), bytes.data(), bytes.size());
}

// Adds exactly the first length bytes of the file to the running digest. A missing file is
// accepted only if nothing was wanted from it. On false, any bytes already read stay in the
// digest.
bool Md5Hasher::UpdateFromFile(const std::string& path, std::int64_t length) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return length <= 0;
  std::vector<char> buf(1 << 16);
  while (length > 0) {
    // The last piece is cut to what is still wanted, so a file longer than length adds nothing
    // beyond it.
    in.read(buf.data(), static_cast<std::streamsize>(std::min<std::int64_t>(length, static_cast<std::int64_t>(buf.size()))));
    const std::streamsize got = in.gcount();
    // The file ended or failed before length bytes were read.
    if (got <= 0) return false;
    Update(std::string_view(buf.data(), static_cast<std::size_t>(got)));
    length -= got;
  }
  return true;
}

std::string Md5Hasher::FinalHex() {
  auto* c = static_cast<EVP_MD_CTX*>(ctx_);
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_DigestFinal_ex(c, out, &len);
  // Starts afresh so the object can hash something else; a second FinalHex right after would give
  // the digest of no bytes.
  EVP_DigestInit_ex(c, EVP_md5(), nullptr);
  return Crypto::ToHex(std::string_view(reinterpret_cast<char*>(out), len));
}

}  // namespace platform
