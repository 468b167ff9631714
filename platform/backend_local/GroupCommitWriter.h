#pragma once
#include <condition_variable>
#include <cstddef>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/backend_local/LocalBackend.h"

namespace platform::local {

// The one thread that writes the database. Callers on any thread queue their
// prepared calls; the writer takes everything queued, runs it as one batch
// (each call in its own savepoint), commits once with a full sync, and only
// then hands each caller its answer. One sync is shared by every call that
// arrived while the previous batch was committing.
class GroupCommitWriter {
 public:
  explicit GroupCommitWriter(LocalBackend& backend, std::size_t mostPerBatch = 256);
  ~GroupCommitWriter();
  GroupCommitWriter(const GroupCommitWriter&) = delete;
  GroupCommitWriter& operator=(const GroupCommitWriter&) = delete;

  // Blocks until the call's batch committed (or failed); calls after Stop are refused.
  backend::Reply Submit(PreparedCall call);

  // Runs fn with the backend between batches.
  template <class F>
  auto Exclusive(F&& fn) {
    std::lock_guard<std::mutex> lock(backendMutex_);
    return fn(backend_);
  }

  // Answers what is queued, then ends the thread.
  void Stop();

 private:
  struct Pending {
    PreparedCall call;
    std::promise<backend::Reply> answer;
  };
  void Loop();

  LocalBackend& backend_;
  const std::size_t mostPerBatch_;
  std::mutex backendMutex_;
  std::mutex queueMutex_;
  std::condition_variable queued_;
  std::vector<Pending*> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform::local
