#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/crypto/XmlDocument.h"

namespace TavuEngine {

// Password-based AES for byte arrays, texts and XML files. Key and iv come
// from PBKDF2-HMAC-SHA1 over the password and the salt setting, afresh on
// every call. Bytes travel in std::string; "no array" is an empty optional.
class TavuCryptographer {
 public:
  TavuCryptographer() = delete;

  struct Settings {
    // Its UTF-16LE bytes are the key derivation's salt; files written under
    // another salt read back only under that one.
    std::string saltText = "Mirtavol";
  };
  static Settings& settings();

  // The 16 bytes in front of an encrypted XML file: "Mirtavol" in UTF-16LE.
  // A format constant, kept apart from the salt setting.
  static std::string_view FileMarker();

  // An empty password logs "Password is empty." and gives no array.
  static std::optional<std::string> Encrypt(const std::string& dataToEncrypt, std::string_view password);
  // Raises CryptographicException for a cipher text that is not whole blocks
  // or whose padding is wrong (nearly always a wrong password). The input is
  // left as it was.
  static std::optional<std::string> Decrypt(const std::string& dataToDecrypt, std::string_view password);

  // UTF-8 text in, Base64 of the cipher of its UTF-16LE bytes out. An empty
  // password logs and then raises ArgumentNullException.
  static std::string EncryptString(const std::string& stringToEncrypt, std::string_view password);
  // Text that is not Base64 raises FormatException before any decryption.
  static std::string DecryptString(const std::string& stringToDecrypt, std::string_view password);

  // Whether the file starts with the marker (a shorter file counts as padded
  // with zero bytes). A missing or unreadable file raises filesystem_error.
  static bool IsFileEncrypted(const std::string& path);
  // Marker and cipher bytes replace the file in one step, so a failure keeps
  // the old file. An empty password logs and raises before the file is
  // touched; a missing folder or a failed write raises filesystem_error.
  static void EncryptAndSaveXmlDocument(const XmlDocument& xmlDoc, const std::string& path,
                                        std::string_view password);
  // The first 16 bytes are skipped unchecked. A missing file raises
  // filesystem_error, one shorter than the marker FormatException, XML that
  // does not load FormatException.
  static XmlDocument DecryptAndLoadXmlDocument(const std::string& path, std::string_view password);
};

}  // namespace TavuEngine
