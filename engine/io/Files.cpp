/*
 * Gives the game its file and folder calls, a check for relative paths from outside, and a stream
 * over one descriptor. Whole-file reads and writes go to AtomicFile, while appends and streamed
 * writes change the file in place. Writes and renames end up in FileFaults, so its limits reach
 * them too. Filesystem calls take an error_code, which turns failures into return values instead
 * of exceptions.
 */
#include "engine/io/Files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileFaults.h"

namespace engine {

namespace fs = std::filesystem;

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  // An error counts as no, and so does a folder: only a regular file, or a link to one, passes.
  return fs::is_regular_file(path, ec);
}

bool Files::DirectoryExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::optional<std::string> Files::ReadAllBytes(const std::string& path) { return AtomicFile::Read(path); }

bool Files::WriteAllBytes(const std::string& path, const std::string& bytes) {
  return AtomicFile::Write(path, bytes);
}

bool Files::AppendAllBytes(const std::string& path, const std::string& bytes) {
  FileStream f;
  if (!f.Open(path)) return false;
  // Open leaves the position at 0, so the seek is what makes this an append. If Length fails, its
  // -1 is refused by Seek and nothing is written.
  if (f.Seek(f.Length()) && f.Write(bytes)) return true;
  Debug::LogError("cannot append to " + path);
  return false;
}

std::int64_t Files::Length(const std::string& path) {
  struct stat st {};
  // A folder has a size as well, so the type check is what makes it answer -1.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

bool Files::Move(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::path target(to);
  // A rename does not make missing folders. An error here is not checked, because the rename then
  // fails and reports it.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  if (!FileFaults::Rename(from, to)) {
    Debug::LogError("cannot move " + from + " to " + to + ": " + std::error_code(errno, std::generic_category()).message());
    return false;
  }
  return true;
}

bool Files::Delete(const std::string& path) {
  std::error_code ec;
  // Removing a missing file sets no error, so it ends in true.
  fs::remove(path, ec);
  if (ec) {
    Debug::LogError("cannot delete " + path + ": " + ec.message());
    return false;
  }
  return true;
}

bool Files::CreateDirectory(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Judged by the end state, so a folder that was there before also gives true.
  return fs::is_directory(path, ec);
}

bool Files::DeleteDirectory(const std::string& path, bool recursive) {
  std::error_code ec;
  // Without recursive, a folder that still has entries is an error and stays.
  if (recursive)
    fs::remove_all(path, ec);
  else
    fs::remove(path, ec);
  if (ec) {
    Debug::LogError("cannot delete folder " + path + ": " + ec.message());
    return false;
  }
  return true;
}

namespace {
// Writes of at least this size start their write-back at once.
constexpr std::size_t kWriteBackBytes = 256u << 10;

std::vector<std::string> List(const std::string& folder, bool wantDirs) {
  std::vector<std::string> out;
  std::error_code ec;
  // A missing or unreadable folder sets ec and gives an empty list. Each entry's type check uses
  // ec2, so one bad entry is skipped without ending the walk.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ec2;
    bool isDir = it->is_directory(ec2);
    bool isFile = it->is_regular_file(ec2);
    if ((wantDirs && isDir) || (!wantDirs && isFile)) out.push_back(it->path().filename().string());
  }
  // The system returns entries in no fixed order. This sort is by byte value, so capitals come
  // before small letters.
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

std::vector<std::string> Files::GetFiles(const std::string& folder) { return List(folder, false); }
std::vector<std::string> Files::GetDirectories(const std::string& folder) { return List(folder, true); }

std::string Files::Combine(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  // "a/" and "b" give "a/b". A slash at the start of b is kept, so "a" and "/b" give "a//b".
  if (a.back() == '/') return a + b;
  return a + "/" + b;
}

// ---- SafePath ----

bool SafePath::IsSafeRelative(std::string_view rel) {
  if (rel.empty() || rel.front() == '/') return false;
  if (rel.find('\\') != std::string_view::npos || rel.find('\0') != std::string_view::npos) return false;
  if (rel.size() >= 2 && rel[1] == ':') return false;  // drive letter
  std::size_t start = 0;
  while (start <= rel.size()) {
    std::size_t end = rel.find('/', start);
    if (end == std::string_view::npos) end = rel.size();
    std::string_view seg = rel.substr(start, end - start);
    // Whole segments are compared: "a/../x" splits into "a", ".." and "x" and is refused, while
    // "a..b" is one segment and passes.
    if (seg == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> SafePath::Join(const std::string& base, std::string_view relative) {
  if (!IsSafeRelative(relative)) {
    Debug::LogWarning("refused path outside its folder: " + std::string(relative));
    return std::nullopt;
  }
  return Files::Combine(base, std::string(relative));
}

// ---- FileStream ----

FileStream& FileStream::operator=(FileStream&& o) noexcept {
  if (this != &o) {
    // Closes this stream's own descriptor before taking over the other's. Setting o.fd_ to -1 then
    // leaves a single owner to close it.
    Close();
    fd_ = o.fd_;
    path_ = std::move(o.path_);
    o.fd_ = -1;
  }
  return *this;
}

bool FileStream::Open(const std::string& path) {
  Close();
  std::error_code ec;
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  // There is no O_TRUNC, so old content stays, and the position starts at 0.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  path_ = path;
  if (fd_ < 0) Debug::LogError("cannot open " + path);
  return fd_ >= 0;
}

std::int64_t FileStream::Length() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

std::int64_t FileStream::Position() const { return fd_ < 0 ? -1 : ::lseek(fd_, 0, SEEK_CUR); }

bool FileStream::Seek(std::int64_t position) {
  // Seeking past the end is allowed; a later write there leaves a gap that reads as zeros.
  return fd_ >= 0 && position >= 0 && ::lseek(fd_, position, SEEK_SET) == position;
}

bool FileStream::Write(const void* data, std::size_t size) {
  if (fd_ < 0) return false;
  const std::size_t whole = size;
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = FileFaults::Write(path_, fd_, p, size);
    // Bytes stored by earlier passes stay in the file, and the position has moved past them.
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  // A large block starts on its way to the disk at once (without waiting for
  // it): the sync that ends a downloaded file then finds little left to write.
  if (whole >= kWriteBackBytes) {
    // The position now stands just past the block. A block of 300000 bytes written at 1000 ends at
    // 301000, so the range starts again at 1000. This is only a head start: Flush is still what
    // waits for the data.
    const off_t end = ::lseek(fd_, 0, SEEK_CUR);
    const auto length = static_cast<off_t>(whole);
    if (end >= length) ::sync_file_range(fd_, end - length, length, SYNC_FILE_RANGE_WRITE);
  }
  return true;
}

bool FileStream::Flush() { return fd_ >= 0 && ::fsync(fd_) == 0; }

void FileStream::Close() {
  if (fd_ >= 0) ::close(fd_);
  // Marks the stream closed, so a second Close or the destructor does nothing.
  fd_ = -1;
}

}  // namespace engine
