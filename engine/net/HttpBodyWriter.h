#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

// A transfer's own writer thread: the frame hands the body over as it
// arrives, the thread passes it to the sink in blocks of blockBytes (writing
// and hashing stay off the frame). Used by Http for requests with a body sink.
class HttpBodyWriter {
 public:
  static constexpr std::size_t kBlockBytes = 1u << 20;

  explicit HttpBodyWriter(std::function<bool(std::string_view)> sink);
  ~HttpBodyWriter();
  HttpBodyWriter(const HttpBodyWriter&) = delete;
  HttpBodyWriter& operator=(const HttpBodyWriter&) = delete;

  // Main thread: appends bytes; each full block goes to the thread.
  void Add(const char* data, std::size_t size);
  // Main thread: hands over the partial block (the body has ended).
  void Flush();
  // Bytes handed over or gathering that the sink has not taken yet.
  std::size_t pending() const;
  // The sink answered false; later bytes are dropped.
  bool failed() const;
  // Every byte handed over has been taken.
  bool drained() const;
  // Ends the thread after the block in hand; queued blocks are dropped.
  void Stop();
  // Hands over the partial block and ends the thread once every block is
  // taken (an aborted transfer keeps what arrived, for a resume).
  void StopAfterDrain();

 private:
  void Run();

  std::function<bool(std::string_view)> sink_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> blocks_;
  std::string gathering_;
  std::size_t queued_ = 0;
  bool busy_ = false;
  bool failed_ = false;
  bool stopping_ = false;
  bool draining_ = false;
  std::thread thread_;
};

}  // namespace engine
