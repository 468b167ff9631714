/*
 * Passes body bytes from the main thread to a sink on a thread of its own. Bytes gather without a
 * lock, then move as blocks through a queue guarded by mutex_; the sink runs with the lock
 * released, so the main thread can go on queueing.
 */
#include "engine/net/HttpBodyWriter.h"

namespace engine {

// thread_ is declared last in the class, so all that Run uses exists before the thread starts.
HttpBodyWriter::HttpBodyWriter(std::function<bool(std::string_view)> sink)
    : sink_(std::move(sink)), thread_([this] { Run(); }) {}

HttpBodyWriter::~HttpBodyWriter() { Stop(); }

void HttpBodyWriter::Add(const char* data, std::size_t size) {
  gathering_.append(data, size);
  if (gathering_.size() >= kBlockBytes) Flush();
}

void HttpBodyWriter::Flush() {
  if (gathering_.empty()) return;
  std::string block;
  block.reserve(kBlockBytes + kBlockBytes / 2);
  // Moves the bytes without copying and leaves gathering_ with the freshly reserved buffer.
  block.swap(gathering_);
  {
    std::lock_guard lock(mutex_);
    if (failed_ || stopping_) return;
    queued_ += block.size();
    blocks_.push_back(std::move(block));
  }
  wake_.notify_one();
}

std::size_t HttpBodyWriter::pending() const {
  std::lock_guard lock(mutex_);
  return queued_ + gathering_.size();
}

bool HttpBodyWriter::failed() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

bool HttpBodyWriter::drained() const {
  std::lock_guard lock(mutex_);
  return blocks_.empty() && !busy_ && gathering_.empty();
}

void HttpBodyWriter::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    blocks_.clear();
    queued_ = 0;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void HttpBodyWriter::StopAfterDrain() {
  Flush();
  {
    std::lock_guard lock(mutex_);
    draining_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void HttpBodyWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || draining_ || !blocks_.empty(); });
    if (stopping_ || blocks_.empty()) return;
    std::string block = std::move(blocks_.front());
    blocks_.pop_front();
    // Marks a block that has left the queue but is not taken yet; without it drained() would
    // answer true too early.
    busy_ = true;
    lock.unlock();
    const bool ok = sink_(block);
    lock.lock();
    busy_ = false;
    // Stop has set queued_ to zero, so the subtraction below would wrap around.
    if (stopping_) return;
    queued_ -= block.size();
    if (!ok) {
      failed_ = true;
      blocks_.clear();
      queued_ = 0;
    }
  }
}

}  // namespace engine
