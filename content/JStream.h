#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

// A file stream that scrambles everything it writes and descrambles
// everything it reads (see EncryptSys), so a bundle reader sees plain bytes.
class JStream {
 public:
  enum class Mode { Open, Create, Append };

  JStream(const std::string& path, Mode mode);
  ~JStream() { Close(); }
  JStream(const JStream&) = delete;
  JStream& operator=(const JStream&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  // Reads up to count bytes into buffer[offset..]; descrambles only the bytes
  // delivered. Returns how many were read (0 at the end or on error).
  std::size_t Read(char* buffer, std::size_t offset, std::size_t count);
  // Scrambles buffer[offset..offset+count) in place, then writes those bytes.
  bool Write(char* buffer, std::size_t offset, std::size_t count);
  void Close();

 private:
  std::FILE* file_ = nullptr;
};
