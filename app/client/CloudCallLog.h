#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backend/Transport.h"

namespace platform::local {
class LocalBackend;
}

namespace app {

// Sits between the backend client and its transport and notes every
// cloud-script call and the answer the service gave it, so the runner can
// report what the server said without asking the game code.
class CloudCallLog : public platform::backend::Transport {
 public:
  using Json = platform::backend::Json;

  // One answered cloud-script call.
  struct Answer {
    std::string functionName;
    Json parameter;
    bool ok = false;
    // FunctionResult when ok (null when the script returned nothing); else the error message.
    Json result;
    std::string error;
  };

  // `inner` empty: the embedded backend, made on the first call with the
  // client's title id as the client itself would make it.
  explicit CloudCallLog(std::unique_ptr<platform::backend::Transport> inner = nullptr);
  // The inner transport goes first: its last answers still find this log.
  ~CloudCallLog() override { inner_.reset(); }

  void Exchange(const std::string& api, const std::string& ticket, const Json& body,
                std::function<void(platform::backend::Reply)> done) override;
  const char* Name() const override;

  // The answers that arrived since the last call, oldest first.
  std::vector<Answer> TakeAnswers();
  // Calls of that function sent and not answered yet.
  int Unanswered(const std::string& functionName) const;
  // The embedded backend once the first call made it; null before, or when remote.
  platform::local::LocalBackend* EmbeddedBackend();

 private:
  std::unique_ptr<platform::backend::Transport> inner_;
  // Answers may arrive on the transport's own thread.
  mutable std::mutex mutex_;
  std::vector<Answer> answers_;
  std::map<std::string, int> unanswered_;
};

}  // namespace app
