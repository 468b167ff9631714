#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include <sys/types.h>

namespace engine {

// Every write and rename of the file layer passes here, so tests can play a
// full disk: a budget of free bytes that writes use up (the write that
// crosses it stores what fits and fails as ENOSPC would), and a rename that
// fails after a count of good ones. Off unless a test arms it; the counters
// let a test find the byte and rename offsets of each step it wants to hit.
class FileFaults {
 public:
  // Bytes writes may still store; -1 is no limit.
  static void SetFreeBytes(std::int64_t bytes);
  // Renames that still succeed before every later one fails; -1 is no limit.
  static void SetRenamesLeft(std::int64_t renames);
  // Lifts both limits (the disk freed again).
  static void Free();

  // Bytes stored and renames done since the last reset.
  static void ResetCounts();
  static std::int64_t bytesWritten();
  static std::int64_t renames();

  // The steps a run took, while tracing: a write step is a run of writes to
  // one file (temporaries named as their target), a rename step one rename.
  struct Step {
    bool rename = false;
    std::string path;  // the written file, or the rename's target
    std::int64_t bytesBefore = 0;
    std::int64_t renamesBefore = 0;
  };
  static void Trace(bool on);
  static std::vector<Step> Steps();

  // write(2) to path's fd under the budget: -1 with errno ENOSPC once it is used up.
  static ssize_t Write(const std::string& path, int fd, const void* data, std::size_t size);
  // rename(2) under the rename limit; false with errno set on failure.
  static bool Rename(const std::string& from, const std::string& to);

 private:
  static std::atomic<std::int64_t> freeBytes_;
  static std::atomic<std::int64_t> renamesLeft_;
  static std::atomic<std::int64_t> written_;
  static std::atomic<std::int64_t> renamed_;
};

}  // namespace engine
