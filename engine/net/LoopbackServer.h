#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// A small HTTP/1.1 file server on 127.0.0.1 (the runner's download server,
// and the download tests'): serves one folder to GET and HEAD, ignores a
// query string, honours "Range: bytes=a-b" (an end past the file is
// clamped, as content servers do), and can cut a body after some bytes or
// answer slowly. It runs on threads of its own; the client under test does not.
class LoopbackServer {
 public:
  explicit LoopbackServer(std::string folder);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>/"
  std::string baseUrl() const;

  // Close the connection after this many body bytes of each answer (-1: never).
  void SetDropAfterBytes(std::int64_t bytes) { dropAfter_ = bytes; }
  // Wait this long before each answer.
  void SetAnswerDelayMs(int ms) { answerDelayMs_ = ms; }
  // Wait this long between body chunks of chunkBytes.
  void SetChunkDelayMs(int ms, std::size_t chunkBytes = 16 * 1024) {
    chunkDelayMs_ = ms;
    chunkBytes_ = chunkBytes;
  }

  // Answer the next `count` GETs of existing files with a 500 and a text body.
  void SetFailGets(int count) { failGets_ = count; }

  // "METHOD /path [Range]" per request, in arrival order.
  std::vector<std::string> Requests() const;

 private:
  void AcceptLoop();
  void Serve(int fd);

  std::string folder_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<std::int64_t> dropAfter_{-1};
  std::atomic<int> answerDelayMs_{0};
  std::atomic<int> failGets_{0};
  std::atomic<int> chunkDelayMs_{0};
  std::atomic<std::size_t> chunkBytes_{256 * 1024};
  std::thread acceptThread_;
  mutable std::mutex mutex_;
  std::vector<std::thread> workers_;
  std::vector<int> clientFds_;
  std::vector<std::string> requests_;
};

}  // namespace engine
