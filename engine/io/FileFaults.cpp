/*
 * Passes writes and renames on to the system after charging them to two optional budgets, and
 * counts what succeeded. The budgets and counters are atomics, so threads can share them without a
 * lock; the step trace has its own mutex. Write and Rename note their step first, so a step
 * carries the totals from before it ran.
 */
#include "engine/io/FileFaults.h"

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <mutex>

#include <unistd.h>

#include "engine/core/ProcessState.h"

namespace engine {

std::atomic<std::int64_t> FileFaults::freeBytes_{-1};
std::atomic<std::int64_t> FileFaults::renamesLeft_{-1};
std::atomic<std::int64_t> FileFaults::written_{0};
std::atomic<std::int64_t> FileFaults::renamed_{0};

namespace {

struct Tracer {
  std::mutex mutex;
  bool on = false;
  std::vector<FileFaults::Step> steps;
};
// Built on first use, so it is ready whatever order static objects are set up in.
Tracer& T() {
  static Tracer t;
  return t;
}

void Note(bool rename, const std::string& path, std::int64_t bytes, std::int64_t renames) {
  Tracer& t = T();
  std::lock_guard lock(t.mutex);
  if (!t.on) return;
  std::string target = path;
  // "x.json.tmp.Ab12Cd" is cut to "x.json", so the writes and the rename of one save carry the
  // same name.
  if (auto at = target.rfind(".tmp."); at != std::string::npos) target.resize(at);
  // Consecutive writes to one target stay one step, which keeps the counts from before its first
  // write.
  if (!rename && !t.steps.empty() && !t.steps.back().rename && t.steps.back().path == target) return;
  t.steps.push_back({rename, target, bytes, renames});
}

const bool kRegistered = ProcessState::Register([] {
  FileFaults::Free();
  FileFaults::ResetCounts();
  FileFaults::Trace(false);
});

}  // namespace

void FileFaults::Trace(bool on) {
  std::lock_guard lock(T().mutex);
  T().on = on;
  T().steps.clear();
}

std::vector<FileFaults::Step> FileFaults::Steps() {
  std::lock_guard lock(T().mutex);
  return T().steps;
}

void FileFaults::SetFreeBytes(std::int64_t bytes) {
  (void)kRegistered;
  freeBytes_ = bytes;
}

void FileFaults::SetRenamesLeft(std::int64_t renames) { renamesLeft_ = renames; }

void FileFaults::Free() {
  freeBytes_ = -1;
  renamesLeft_ = -1;
}

void FileFaults::ResetCounts() {
  written_ = 0;
  renamed_ = 0;
}

std::int64_t FileFaults::bytesWritten() { return written_; }
std::int64_t FileFaults::renames() { return renamed_; }

ssize_t FileFaults::Write(const std::string& path, int fd, const void* data, std::size_t size) {
  Note(false, path, written_, renamed_);
  std::size_t allowed = size;
  std::int64_t left = freeBytes_.load();
  // With 10 bytes left, a write of 16 stores 10 and sets the budget to 0; the caller's next try
  // for the other 6 gets ENOSPC. A negative budget skips the loop.
  while (left >= 0) {
    allowed = static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(size)));
    // A failed exchange reloads left, so allowed is worked out again from the current budget.
    if (freeBytes_.compare_exchange_weak(left, left - static_cast<std::int64_t>(allowed))) break;
  }
  if (size > 0 && allowed == 0) {
    errno = ENOSPC;
    return -1;
  }
  const ssize_t n = ::write(fd, data, allowed);
  if (n > 0) written_ += n;
  // Bytes the budget set aside but the system did not take go back.
  if (left >= 0 && n < static_cast<ssize_t>(allowed)) freeBytes_ += static_cast<std::int64_t>(allowed) - std::max<ssize_t>(n, 0);
  return n;
}

bool FileFaults::Rename(const std::string& from, const std::string& to) {
  Note(true, to, written_, renamed_);
  std::int64_t left = renamesLeft_.load();
  while (left >= 0) {
    if (left == 0) {
      errno = ENOSPC;
      return false;
    }
    // The count is taken before the system call, so a rename the system refuses still uses one up.
    if (renamesLeft_.compare_exchange_weak(left, left - 1)) break;
  }
  if (std::rename(from.c_str(), to.c_str()) != 0) return false;
  ++renamed_;
  return true;
}

}  // namespace engine
