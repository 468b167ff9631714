/*
 * Wraps a C file handle and passes the bytes through EncryptSys::decrypt in both directions, after
 * each read and before each write.
 */
#include "content/JStream.h"

#include "content/EncryptSys.h"

JStream::JStream(const std::string& path, Mode mode) {
  const char* flags = mode == Mode::Open ? "rb" : mode == Mode::Create ? "wb" : "ab";
  file_ = std::fopen(path.c_str(), flags);
}

std::size_t JStream::Read(char* buffer, std::size_t offset, std::size_t count) {
  if (!file_) return 0;
  const std::size_t n = std::fread(buffer + offset, 1, count, file_);
  EncryptSys::decrypt(buffer + offset, n);
  return n;
}

bool JStream::Write(char* buffer, std::size_t offset, std::size_t count) {
  if (!file_) return false;
  EncryptSys::decrypt(buffer + offset, count);
  return std::fwrite(buffer + offset, 1, count, file_) == count;
}

void JStream::Close() {
  if (file_) std::fclose(file_);
  // The null handle makes a later Close, such as the destructor's, do nothing.
  file_ = nullptr;
}
