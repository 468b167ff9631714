#pragma once
// Shared by the fuzz targets: oracles that end the run with their reason (so
// libFuzzer keeps the input), a fresh process state per input, and the seed
// files each target writes from the demo content.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Prints the reason and aborts when ok is false.
void Check(bool ok, const std::string& what);
[[noreturn]] void Fail(const std::string& what);

// This process's private folder (removed at exit).
const std::filesystem::path& WorkFolder();
// Fresh engine and platform state with the application folders in WorkFolder().
void ResetProcess();

// Where the demo content and this build's packed copy of it lie.
std::filesystem::path SourceDir();
std::filesystem::path PackedDir();

std::optional<std::string> ReadFile(const std::filesystem::path& path);
// Regular files under a folder (recursive), sorted; empty when it is missing.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder, std::string_view extension = {});
// Writes one seed input into the corpus folder under a name made unique by its content.
void WriteSeed(const std::filesystem::path& dir, const std::string& bytes);

// A literal's bytes, NULs included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

// Reads the fuzz input front to back.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(reinterpret_cast<const char*>(data)), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t Byte();
  std::uint32_t U32();
  // Up to the next stop byte (dropped) or the end.
  std::string Until(char stop);
  std::string Rest();

 private:
  const char* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The store targets: after a fresh state, an even first byte makes the rest a
// file's text, an odd one a run of calls.
template <class File, class Calls>
void FileOrCalls(const std::uint8_t* data, std::size_t size, File fromFile, Calls fromCalls) {
  ResetProcess();
  Input in(data, size);
  if (in.Byte() % 2 == 0)
    fromFile(in.Rest());
  else
    fromCalls(in);
}

}  // namespace fuzz

// Each target writes its seed inputs into dir (run with VARO_FUZZ_MAKE_SEEDS=<dir>).
void MakeSeeds(const std::filesystem::path& dir);
