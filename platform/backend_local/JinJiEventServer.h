#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/backend_local/HttpServer.h"
#include "platform/backend_local/LocalBackend.h"

namespace platform::local {

// The JinJi event state of an embedded backend, served on 127.0.0.1 by GET of
// /release/JJ-GetData-166, as varo-backend serves its own. The embedded backend
// belongs to the main thread: a request waits on its connection thread until
// the next frame answers it from there (an engine hook), so the client's GET
// must be polled frame by frame, never waited for with the frames held.
class JinJiEventServer {
 public:
  // A request that no frame answers within answerTimeoutMs gets a 503.
  explicit JinJiEventServer(LocalBackend& backend, int answerTimeoutMs = 10000);
  ~JinJiEventServer();
  JinJiEventServer(const JinJiEventServer&) = delete;
  JinJiEventServer& operator=(const JinJiEventServer&) = delete;

  // Listens on 127.0.0.1; port 0 picks a free one. The bound port, or -1.
  int Start(int port = 0);
  void Stop();
  int port() const { return port_; }
  // "http://127.0.0.1:<port>", without a trailing "/".
  std::string baseUrl() const;

 private:
  struct Job {
    bool done = false;
    std::optional<std::string> body;
  };
  HttpResponse Serve(const HttpRequest& req);
  void AnswerWaiting();

  LocalBackend& backend_;
  const int answerTimeoutMs_;
  std::unique_ptr<HttpServer> http_;
  int port_ = -1;
  int hook_ = 0;
  std::mutex mutex_;
  std::condition_variable answered_;
  std::deque<std::shared_ptr<Job>> waiting_;
  bool stopping_ = false;
};

}  // namespace platform::local
