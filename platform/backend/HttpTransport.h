#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/backend/Transport.h"

namespace platform::backend {

// JSON over HTTP to the local backend server. Requests run one after another on
// a worker thread owned by the transport; answers go back through `done`, which
// the client turns into main-thread callbacks.
class HttpTransport : public Transport {
 public:
  HttpTransport(std::string host, int port, float timeoutSeconds = 10.0f);
  ~HttpTransport() override;

  void Exchange(const std::string& api, const std::string& ticket, const Json& body,
                std::function<void(Reply)> done) override;
  const char* Name() const override { return "http"; }

  // Header that carries the session ticket.
  static constexpr const char* kTicketHeader = "X-Authorization";

 private:
  struct Job {
    std::string api, ticket, body;
    std::function<void(Reply)> done;
  };
  void Run();

  std::string host_;
  int port_;
  float timeoutSeconds_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform::backend
