#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file and folder operations as the game uses them. Failures log a line
// and answer false / nullopt / -1; nothing throws.
struct Files {
  static bool Exists(const std::string& path);
  static bool DirectoryExists(const std::string& path);
  static std::optional<std::string> ReadAllBytes(const std::string& path);
  // Written to a temporary beside the target and renamed over it.
  static bool WriteAllBytes(const std::string& path, const std::string& bytes);
  static bool AppendAllBytes(const std::string& path, const std::string& bytes);
  // Length in bytes, -1 when the file is missing.
  static std::int64_t Length(const std::string& path);
  // Renames a file over another (same file system), making the target's folders.
  static bool Move(const std::string& from, const std::string& to);
  // True when the file is gone afterwards (also when it never existed).
  static bool Delete(const std::string& path);
  static bool CreateDirectory(const std::string& path);
  static bool DeleteDirectory(const std::string& path, bool recursive);
  // Names (not paths) of the files / sub-folders directly inside, sorted.
  static std::vector<std::string> GetFiles(const std::string& folder);
  static std::vector<std::string> GetDirectories(const std::string& folder);
  static std::string Combine(const std::string& a, const std::string& b);
};

// Joins a relative path that came from outside (a file list, a server answer)
// to its base folder, refusing anything that could leave the folder: absolute
// paths, "..", backslashes, drive letters, empty or NUL-carrying names.
struct SafePath {
  static bool IsSafeRelative(std::string_view relative);
  // base + "/" + relative, or nullopt (with a warning) when relative is unsafe.
  static std::optional<std::string> Join(const std::string& base, std::string_view relative);
};

// A file opened for reading and writing at a position, created when missing
// and keeping its content (the resumable downloader appends to it).
class FileStream {
 public:
  FileStream() = default;
  ~FileStream() { Close(); }
  FileStream(FileStream&& o) noexcept : fd_(o.fd_), path_(std::move(o.path_)) { o.fd_ = -1; }
  FileStream& operator=(FileStream&& o) noexcept;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  // Creates parent folders as needed.
  bool Open(const std::string& path);
  bool isOpen() const { return fd_ >= 0; }
  std::int64_t Length() const;
  std::int64_t Position() const;
  bool Seek(std::int64_t position);
  // False with errno set, and no log line: a transfer's writer thread calls it.
  bool Write(const void* data, std::size_t size);
  bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
  bool Flush();
  void Close();

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace engine
