#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/backend_local/LocalBackend.h"

namespace httplib {
class Server;
}

namespace platform::local {

// The local backend behind HTTP: POST /Client/<API> with a JSON body, the
// session ticket in the X-Authorization header. Calls are served one at a time.
class LocalBackendServer {
 public:
  explicit LocalBackendServer(LocalBackendSettings settings);
  ~LocalBackendServer();

  // Binds and starts serving on a thread of its own; port 0 picks a free one.
  // Returns the bound port, or -1 when binding failed.
  int Start(const std::string& host = "127.0.0.1", int port = 0);
  void Stop();
  int port() const { return port_; }

  // Runs fn with the backend while no call is being served (operator actions, tests).
  template <class F>
  auto WithBackend(F&& fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    return fn(*backend_);
  }

 private:
  std::unique_ptr<LocalBackend> backend_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::mutex mutex_;
  int port_ = -1;
};

}  // namespace platform::local
