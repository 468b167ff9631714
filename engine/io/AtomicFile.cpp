/*
 * Replaces a file as a unit and reads one back whole. Write fills a uniquely named temporary
 * through FileFaults, syncs and closes it, then renames it over the target. A failed write or
 * rename removes the temporary and leaves the target as it was.
 */
#include "engine/io/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/FileFaults.h"

namespace engine {

bool AtomicFile::Write(const std::string& path, const std::string& bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // A name of this write's own in the same folder: two writers of one file
  // (two clients, or two threads) never share a temporary.
  std::string tmp = path + ".tmp.XXXXXX";
  // mkostemp fills in the X's inside tmp itself, so the lines below work with the real name.
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    Debug::LogError("cannot write " + tmp);
    return false;
  }
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = FileFaults::Write(tmp, fd, p, left);
    // Zero counts as a failure too, or the loop would spin.
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      Debug::LogError("write failed for " + tmp);
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  if (!FileFaults::Rename(tmp, path)) {
    ::unlink(tmp.c_str());
    Debug::LogError("cannot replace " + path);
    return false;
  }
  return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file gives an empty string, not nullopt.
  return ss.str();
}

}  // namespace engine
