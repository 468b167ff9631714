#include "platform/crypto/OwnerKeyFile.h"

#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "platform/crypto/Crypto.h"

namespace platform {

namespace {

std::optional<std::string> ReadKey(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string key(OwnerKeyFile::kKeyLength + 1, '\0');
  const ssize_t n = ::read(fd, key.data(), key.size());
  ::close(fd);
  if (n != static_cast<ssize_t>(OwnerKeyFile::kKeyLength)) return std::nullopt;
  key.resize(OwnerKeyFile::kKeyLength);
  return key;
}

bool WriteKey(const std::string& path, const std::string& key) {
  const std::string temp = path + ".new";
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return false;
  const bool whole = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!whole || !synced || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> OwnerKeyFile::Key(const std::string& path) {
  if (auto key = ReadKey(path)) {
    // Others must never read it, whatever left the file open to them.
    ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
    return key;
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::string key = Crypto::RandomBytes(kKeyLength);
  if (!WriteKey(path, key)) {
    engine::Debug::LogError("key file cannot be written: " + path);
    return std::nullopt;
  }
  return key;
}

std::string OwnerKeyFile::DefaultPath(const char* environmentVariable, const char* fileName) {
  if (const char* path = std::getenv(environmentVariable); path && *path) return path;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.varo/" + fileName;
}

std::optional<std::string> OwnerKeyFile::Ed25519PublicKey(const std::string& path) {
  const auto seed = Key(path);
  return seed ? Crypto::Ed25519PublicKey(*seed) : std::nullopt;
}

}  // namespace platform
