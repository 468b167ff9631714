#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The byte scrambling of data bundles: every byte XORed with one key byte.
// The same pass scrambles and descrambles. The key is part of the bundle
// file format (obfuscation, not a secret): the packer and every reader use
// this one constant.
class EncryptSys {
 public:
  static constexpr std::uint8_t KEY = 0xA7;

  // XORs every byte in place.
  static void decrypt(std::string& bytes);
  static void decrypt(char* data, std::size_t length);
  // The whole file, each byte XORed; nullopt (logged) when it cannot be read.
  static std::optional<std::string> LoadFile(const std::string& path);
  // Scrambles the file in place; false (logged) when it cannot be read or written.
  static bool Encypt(const std::string& path);
};
