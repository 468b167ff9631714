/*
 * Keeps two processes out of one data folder with a non-blocking flock on its ".lock" file. Held
 * maps each locked folder to its open descriptor, and the lock lasts as long as that descriptor.
 * ReleaseAll closes them and is also registered with ProcessState.
 */
#include "engine/io/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/ProcessState.h"

namespace engine {

namespace {

std::map<std::string, int>& Held() {
  static std::map<std::string, int> held;
  return held;
}

const bool kRegistered = ProcessState::Register([] { FolderLock::ReleaseAll(); });

}  // namespace

bool FolderLock::Acquire(const std::string& folder, std::string& error) {
  (void)kRegistered;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Made after the folder exists, so links and ".." resolve and two spellings of one folder share
  // a key.
  const std::string key = fs::weakly_canonical(fs::absolute(folder, ec), ec).string();
  // Must come before the open: flock treats a second open of the file as a rival, even in the same
  // process.
  if (Held().contains(key)) return true;
  const std::string path = key + "/.lock";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot lock the data folder " + key + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, since close may change errno.
    const int why = errno;
    ::close(fd);
    error = why == EWOULDBLOCK ? "the data folder " + key + " is in use by another client"
                               : "cannot lock the data folder " + key + ": " + std::strerror(why);
    return false;
  }
  Held()[key] = fd;
  return true;
}

void FolderLock::ReleaseAll() {
  // Closing drops the lock; the ".lock" file stays, and its presence alone locks nothing.
  for (const auto& [folder, fd] : Held()) ::close(fd);
  Held().clear();
}

}  // namespace engine
