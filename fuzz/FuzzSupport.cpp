/*
 * Ends a run on a failed oracle, gives the process a private folder, finds and writes files, and
 * reads the fuzz input front to back. ResetProcess clears the engine state first and then points
 * the application folders at WorkFolder, which is made on first use and kept. The Input readers
 * share one position, so the order of reads decides what each gets. libFuzzer calls
 * LLVMFuzzerInitialize before the first input; with VARO_FUZZ_MAKE_SEEDS set, the process writes
 * seeds and exits there.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace fuzz {

namespace fs = std::filesystem;

void Fail(const std::string& what) {
  std::fprintf(stderr, "\n==== oracle failed: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

void Check(bool ok, const std::string& what) {
  if (!ok) Fail(what);
}

const fs::path& WorkFolder() {
  static const fs::path folder = [] {
    // In memory where the machine has it: the stores and the backend sync every write.
    std::error_code ec;
    const fs::path tmp = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path p = tmp / ("varo-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(WorkFolder(), ec);
    });
    return p;
  }();
  return folder;
}

void ResetProcess() {
  engine::ProcessState::ResetAll();
  engine::Application::UseFolders(WorkFolder().string());
}

fs::path SourceDir() { return VARO_SOURCE_DIR; }
fs::path PackedDir() { return VARO_PACKED_DIR; }

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> FilesUnder(const fs::path& folder, std::string_view extension) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return out;
  for (const auto& e : fs::recursive_directory_iterator(folder, ec))
    if (e.is_regular_file() && (extension.empty() || e.path().extension() == extension)) out.push_back(e.path());
  // Directory order is unspecified; sorting makes it repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

void WriteSeed(const fs::path& dir, const std::string& bytes) {
  fs::create_directories(dir);
  // Equal bytes get the same name, so a duplicate seed overwrites itself.
  char name[32];
  std::snprintf(name, sizeof name, "seed-%016zx", std::hash<std::string>{}(bytes));
  std::ofstream(dir / name, std::ios::binary) << bytes;
}

// Past the end this gives 0 and stays put, so a short input needs no length check.
std::uint8_t Input::Byte() { return at_ < size_ ? static_cast<std::uint8_t>(data_[at_++]) : 0; }

std::uint32_t Input::U32() {
  std::uint32_t v = 0;
  // High byte first: 00 00 01 02 gives 258, while a lone last byte 01 gives 0x01000000.
  for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
  return v;
}

std::string Input::Until(char stop) {
  std::size_t start = at_;
  while (at_ < size_ && data_[at_] != stop) ++at_;
  std::string out(data_ + start, at_ - start);
  // Steps over the stop byte only if one was found.
  if (at_ < size_) ++at_;
  return out;
}

std::string Input::Rest() {
  std::string out(data_ + std::min(at_, size_), size_ - std::min(at_, size_));
  at_ = size_;
  return out;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* dir = std::getenv("VARO_FUZZ_MAKE_SEEDS")) {
    fuzz::ResetProcess();
    MakeSeeds(dir);
    std::exit(0);
  }
  return 0;
}
