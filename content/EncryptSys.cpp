/*
 * Scrambles and restores file contents by XOR of each byte with KEY. Applying it twice gives the
 * original back, so decrypt serves both directions and must run exactly once per buffer.
 */
#include "content/EncryptSys.h"

#include "content/JStream.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

void EncryptSys::decrypt(char* data, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) data[i] = static_cast<char>(static_cast<std::uint8_t>(data[i]) ^ KEY);
}

void EncryptSys::decrypt(std::string& bytes) { decrypt(bytes.data(), bytes.size()); }

std::optional<std::string> EncryptSys::LoadFile(const std::string& path) {
  auto bytes = engine::Files::ReadAllBytes(path);
  if (!bytes) return std::nullopt;
  decrypt(*bytes);
  return bytes;
}

bool EncryptSys::Encypt(const std::string& path) {
  // The whole file is read before the same path is opened in Create mode for writing.
  auto bytes = engine::Files::ReadAllBytes(path);
  if (!bytes) return false;
  JStream stream(path, JStream::Mode::Create);
  if (!stream.isOpen()) {
    engine::Debug::LogError("EncryptSys: cannot write " + path);
    return false;
  }
  const bool ok = stream.Write(bytes->data(), 0, bytes->size());
  stream.Close();
  if (!ok) engine::Debug::LogError("EncryptSys: writing " + path + " failed");
  return ok;
}
