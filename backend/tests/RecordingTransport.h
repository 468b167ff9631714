#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "platform/backend/Transport.h"

namespace backend_testing {

// Records the cloud scripts sent on their way to the real transport: how
// often each was sent, when (unscaled time) and in which frame.
class RecordingTransport : public platform::backend::Transport {
 public:
  using Json = platform::backend::Json;
  explicit RecordingTransport(std::unique_ptr<platform::backend::Transport> inner) : inner_(std::move(inner)) {}
  void Exchange(const std::string& api, const std::string& ticket, const Json& body,
                std::function<void(platform::backend::Reply)> done) override {
    if (api == "ExecuteCloudScript") {
      const std::string name = body.value("FunctionName", "");
      sends[name] += 1;
      sendTimes[name].push_back(engine::Time::clock().unscaledTime);
      sent.emplace_back(name, engine::Time::frameCount());
    }
    inner_->Exchange(api, ticket, body, std::move(done));
  }
  const char* Name() const override { return inner_->Name(); }

  std::map<std::string, int> sends;
  std::map<std::string, std::vector<double>> sendTimes;
  std::vector<std::pair<std::string, int>> sent;

 private:
  std::unique_ptr<platform::backend::Transport> inner_;
};

}  // namespace backend_testing
