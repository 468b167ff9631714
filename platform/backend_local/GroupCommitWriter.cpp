#include "platform/backend_local/GroupCommitWriter.h"

namespace platform::local {

GroupCommitWriter::GroupCommitWriter(LocalBackend& backend, std::size_t mostPerBatch)
    : backend_(backend), mostPerBatch_(mostPerBatch < 1 ? 1 : mostPerBatch), thread_([this] { Loop(); }) {}

GroupCommitWriter::~GroupCommitWriter() { Stop(); }

backend::Reply GroupCommitWriter::Submit(PreparedCall call) {
  Pending pending{std::move(call), {}};
  auto answer = pending.answer.get_future();
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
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

void GroupCommitWriter::Stop() {
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    stopping_ = true;
  }
  queued_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void GroupCommitWriter::Loop() {
  std::vector<Pending*> batch;
  std::vector<const PreparedCall*> calls;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(queueMutex_);
      queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and everything answered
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
      backend::BackendError e;
      e.HttpCode = 500;
      e.HttpStatus = "InternalServerError";
      e.Error = "InternalServerError";
      e.ErrorMessage = "Internal server error";
      replies.assign(batch.size(), backend::Reply::Fail(e));
    }
    for (std::size_t i = 0; i < batch.size(); ++i) batch[i]->answer.set_value(std::move(replies[i]));
  }
}

}  // namespace platform::local
