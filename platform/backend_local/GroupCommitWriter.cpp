/*
 * Turns blocking calls from many threads into batches that share log syncs. Submit queues a call
 * and waits; Loop runs the queued calls against the backend and passes calls and replies on;
 * SyncLoop syncs the log and only then releases the waiting callers. Each handover has its own
 * mutex and condition variable, so new batches can commit while a sync is running.
 */
#include "platform/backend_local/GroupCommitWriter.h"

#include "engine/core/Log.h"

namespace platform::local {

GroupCommitWriter::GroupCommitWriter(LocalBackend& backend, std::size_t mostPerBatch)
    : backend_(backend), mostPerBatch_(mostPerBatch < 1 ? 1 : mostPerBatch) {
  // Comes before the threads start, so that the first batch already commits without its own sync.
  backend_.db().DeferCommitSync();
  thread_ = std::thread([this] { Loop(); });
  syncer_ = std::thread([this] { SyncLoop(); });
}

GroupCommitWriter::~GroupCommitWriter() { Stop(); }

backend::Reply GroupCommitWriter::Submit(PreparedCall call) {
  // Lives on the caller's stack while the queue holds a bare pointer to it. That works because
  // get() below blocks until SyncLoop sets the answer, after which nothing may touch it.
  Pending pending{std::move(call), {}};
  auto answer = pending.answer.get_future();
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Tested under the lock Stop sets it under: a call is either queued in time to be answered or
    // refused here.
    if (stopping_) {
      backend::BackendError e;
      e.HttpCode = 503;
      e.HttpStatus = "ServiceUnavailable";
      e.Error = "ServiceUnavailable";
      e.ErrorMessage = "The service is stopping";
      return backend::Reply::Fail(e);
    }
    queue_.push_back(&pending);
  }
  queued_.notify_one();
  return answer.get();
}

bool GroupCommitWriter::SyncNow() {
  if (backend_.db().SyncLog()) return true;
  engine::Debug::LogError("backend: the database log could not be synced");
  return false;
}

void GroupCommitWriter::Stop() {
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    stopping_ = true;
  }
  queued_.notify_one();
  // The writer drains the queue and sets writerDone_, which lets the syncer finish, hence this
  // order. A repeated Stop finds neither thread joinable.
  if (thread_.joinable()) thread_.join();
  if (syncer_.joinable()) syncer_.join();
}

void GroupCommitWriter::Loop() {
  std::vector<Pending*> batch;
  std::vector<const PreparedCall*> calls;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(queueMutex_);
      queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) break;  // stopping, and everything taken
      // With 10 calls waiting and a limit of 4, the batches are 4, 4 and 2.
      const std::size_t take = std::min(queue_.size(), mostPerBatch_);
      batch.assign(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(take));
      queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(take));
    }
    calls.clear();
    for (Pending* p : batch) calls.push_back(&p->call);
    std::vector<backend::Reply> replies;
    try {
      std::lock_guard<std::mutex> lock(backendMutex_);
      replies = backend_.RunBatch(calls);
    } catch (const std::exception&) {
      // Out of memory or the like: nothing was committed for sure, and no caller waits forever.
      replies.assign(batch.size(), backend::Reply::Fail(InternalError()));
    }
    {
      std::lock_guard<std::mutex> lock(committedMutex_);
      committed_.push_back({std::move(batch), std::move(replies)});
    }
    committedReady_.notify_one();
    batch.clear();
  }
  {
    std::lock_guard<std::mutex> lock(committedMutex_);
    // Set after the last batch was handed over, so SyncLoop cannot leave with answers outstanding.
    writerDone_ = true;
  }
  committedReady_.notify_one();
}

// Answers leave in commit order, each only after a sync that began after its
// commit: an answered change survives a crash of the machine, and an answer
// never rests on a change that might not.
void GroupCommitWriter::SyncLoop() {
  std::deque<Committed> ready;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(committedMutex_);
      committedReady_.wait(lock, [this] { return writerDone_ || !committed_.empty(); });
      if (committed_.empty()) return;  // the writer ended and everything was answered
      // Takes all waiting batches at once and frees the lock: three batches committed during the
      // previous sync share the next one.
      ready.swap(committed_);
    }
    const bool synced = backend_.db().SyncLog();
    if (!synced)
      engine::Debug::LogError("backend: the database log could not be synced; the calls waiting on it are answered "
                              "with an error");
    for (Committed& c : ready)
      for (std::size_t i = 0; i < c.batch.size(); ++i) {
        // Replies are matched to calls by position, so RunBatch must return one per call, in
        // order.
        backend::Reply& r = c.replies[i];
        c.batch[i]->answer.set_value(synced ? std::move(r) : backend::Reply::Fail(InternalError()));
      }
    ready.clear();
  }
}

}  // namespace platform::local
