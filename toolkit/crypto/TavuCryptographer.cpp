/*
 * Encrypts and decrypts bytes, texts and XML files with a password. Encrypt and Decrypt reach the
 * cipher through the platform layer; the string methods wrap them in UTF-16LE and Base64, the file
 * methods in a marker and XML. For an empty password these two return no array, which the wrappers
 * turn into ArgumentNullException. The salt setting is the shared state, read again on each call,
 * so data must be decrypted under the salt it was encrypted with.
 */
#include "toolkit/crypto/TavuCryptographer.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/TextUtil.h"
#include "engine/io/Files.h"
#include "platform/crypto/Crypto.h"

namespace TavuEngine {

namespace {

// Used in both directions. With another count the derived key changes and data encrypted before
// can no longer be decrypted.
constexpr int kIterations = 1000;
constexpr std::size_t kMarkerLength = 16;
// "Mirtavol", two bytes per character, low byte first.
constexpr std::array<char, kMarkerLength> kMarker = {'M', 0, 'i', 0, 'r', 0, 't', 0,
                                                     'a', 0, 'v', 0, 'o', 0, 'l', 0};

// Registers a reset that puts the salt setting back to its default.
const bool kRegistered = engine::ProcessState::Register([] { TavuCryptographer::settings() = {}; });

bool PasswordMissing(std::string_view password) {
  if (!password.empty()) return false;
  engine::Debug::LogError("Password is empty.");
  return true;
}

std::string Salt() { return engine::text::Utf8ToUtf16Le(TavuCryptographer::settings().saltText); }

[[noreturn]] void ThrowFileError(std::errc code, const std::string& path) {
  throw std::filesystem::filesystem_error("cannot use file", path, std::make_error_code(code));
}

}  // namespace

// The function-local static is built on first use, so the settings are ready whenever they are
// asked for. Callers get a reference to the one object, and a change affects each later call.
TavuCryptographer::Settings& TavuCryptographer::settings() {
  static Settings s;
  return s;
}

// The length is passed because the marker contains zero bytes and has no terminator.
std::string_view TavuCryptographer::FileMarker() { return {kMarker.data(), kMarker.size()}; }

std::optional<std::string> TavuCryptographer::Encrypt(const std::string& dataToEncrypt, std::string_view password) {
  if (PasswordMissing(password)) return std::nullopt;
  auto cipher = platform::Crypto::EncryptWithPassword(dataToEncrypt, password, Salt(), kIterations);
  if (!cipher) throw engine::CryptographicException("Encryption failed.");
  return cipher;
}

std::optional<std::string> TavuCryptographer::Decrypt(const std::string& dataToDecrypt, std::string_view password) {
  if (PasswordMissing(password)) return std::nullopt;
  platform::Crypto::CipherFailure why = platform::Crypto::CipherFailure::None;
  auto plain = platform::Crypto::DecryptWithPassword(dataToDecrypt, password, Salt(), kIterations, why);
  if (plain) return plain;
  if (why == platform::Crypto::CipherFailure::Length)
    throw engine::CryptographicException("The input data is not a complete block.");
  throw engine::CryptographicException("Padding is invalid and cannot be removed.");
}

std::string TavuCryptographer::EncryptString(const std::string& stringToEncrypt, std::string_view password) {
  auto cipher = Encrypt(engine::text::Utf8ToUtf16Le(stringToEncrypt), password);
  // Encrypt returns no array just for an empty password, and it has logged that already.
  if (!cipher) throw engine::ArgumentNullException("inArray");
  return platform::Crypto::Base64Encode(*cipher);
}

std::string TavuCryptographer::DecryptString(const std::string& stringToDecrypt, std::string_view password) {
  // Decoding comes before the password check, so malformed Base64 raises FormatException even when
  // the password is empty too.
  auto bytes = platform::Crypto::Base64Decode(stringToDecrypt);
  if (!bytes) throw engine::FormatException("The input is not a valid Base-64 string.");
  auto plain = Decrypt(*bytes, password);
  if (!plain) throw engine::ArgumentNullException("bytes");
  return engine::text::Utf16LeToUtf8(*plain);
}

bool TavuCryptographer::IsFileEncrypted(const std::string& path) {
  std::error_code ec;
  // This overload reports through ec instead of throwing, so a directory or a path that cannot be
  // queried ends in the same error as a missing file.
  if (!std::filesystem::is_regular_file(path, ec)) ThrowFileError(std::errc::no_such_file_or_directory, path);
  std::ifstream in(path, std::ios::binary);
  if (!in) ThrowFileError(std::errc::permission_denied, path);
  // The zero fill matters: a short file leaves the rest of the array as it is. The marker ends in
  // a zero byte, so a file with just its first 15 bytes still matches.
  std::array<char, kMarkerLength> head{};
  in.read(head.data(), head.size());
  // Reaching the end early sets the eof and fail bits but not bad, so a short file goes on to the
  // comparison.
  if (in.bad()) ThrowFileError(std::errc::io_error, path);
  return head == kMarker;
}

void TavuCryptographer::EncryptAndSaveXmlDocument(const XmlDocument& xmlDoc, const std::string& path,
                                                  std::string_view password) {
  auto cipher = Encrypt(xmlDoc.Save(), password);
  if (!cipher) throw engine::ArgumentNullException("password");
  // The writer would make a missing folder; a missing folder is the caller's error.
  const auto folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  // A bare file name has an empty parent path and means the current folder, so it skips the check.
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
    ThrowFileError(std::errc::no_such_file_or_directory, folder.string());
  if (!engine::Files::WriteAllBytes(path, std::string(FileMarker()) + *cipher))
    ThrowFileError(std::errc::io_error, path);
}

XmlDocument TavuCryptographer::DecryptAndLoadXmlDocument(const std::string& path, std::string_view password) {
  if (!engine::Files::Exists(path)) ThrowFileError(std::errc::no_such_file_or_directory, path);
  auto bytes = engine::Files::ReadAllBytes(path);
  if (!bytes) ThrowFileError(std::errc::io_error, path);
  // Without this check substr would throw std::out_of_range for a shorter file. A file of exactly
  // 16 bytes passes and hands Decrypt an empty cipher.
  if (bytes->size() < kMarkerLength)
    throw engine::FormatException("Encrypted file is shorter than its marker: " + path);
  auto plain = Decrypt(bytes->substr(kMarkerLength), password);
  if (!plain) throw engine::ArgumentNullException("buffer");
  XmlDocument doc;
  doc.Load(*plain);
  return doc;
}

}  // namespace TavuEngine
