#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/backend_local/LocalBackend.h"

namespace platform::local {

// The one thread that writes the database. Callers on any thread queue their
// prepared calls; the writer takes everything queued, runs it as one batch
// (each call in its own savepoint) and commits it without a sync. A second
// thread then syncs the log once for every batch committed meanwhile and only
// after that hands each caller its answer, while the writer already runs the
// next batch: the calls that arrive during one sync share the next.
class GroupCommitWriter {
 public:
  explicit GroupCommitWriter(LocalBackend& backend, std::size_t mostPerBatch = 256);
  ~GroupCommitWriter();
  GroupCommitWriter(const GroupCommitWriter&) = delete;
  GroupCommitWriter& operator=(const GroupCommitWriter&) = delete;

  // Blocks until the call's batch is durable (or failed); calls after Stop are refused.
  backend::Reply Submit(PreparedCall call);

  // Runs fn with the backend between batches. What fn writes is durable only
  // with the next batch's sync or SyncNow.
  template <class F>
  auto Exclusive(F&& fn) {
    std::lock_guard<std::mutex> lock(backendMutex_);
    return fn(backend_);
  }
  // Makes everything committed so far durable; false when the sync failed.
  bool SyncNow();

  // Answers what is queued, then ends both threads.
  void Stop();

 private:
  struct Pending {
    PreparedCall call;
    std::promise<backend::Reply> answer;
  };
  struct Committed {
    std::vector<Pending*> batch;
    std::vector<backend::Reply> replies;
  };
  void Loop();
  void SyncLoop();

  LocalBackend& backend_;
  const std::size_t mostPerBatch_;
  std::mutex backendMutex_;
  std::mutex queueMutex_;
  std::condition_variable queued_;
  std::vector<Pending*> queue_;
  bool stopping_ = false;
  std::mutex committedMutex_;
  std::condition_variable committedReady_;
  std::deque<Committed> committed_;
  bool writerDone_ = false;
  std::thread thread_;
  std::thread syncer_;
};

}  // namespace platform::local
