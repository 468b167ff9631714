#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
    calls.emplace_back(api, body);
    if (failWith) {
      if (auto e = failWith(api, body)) {
        done(platform::backend::Reply::Fail(*e));
        return;
      }
    }
    if (answerWith) {
      if (auto d = answerWith(api, body)) {
        done(platform::backend::Reply::Ok(std::move(*d)));
        return;
      }
    }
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
  // When set and answering an error, the call fails with it instead of reaching the service.
  std::function<std::optional<platform::backend::BackendError>(const std::string&, const Json&)> failWith;
  // When set and answering data, the call succeeds with that data instead of reaching the service.
  std::function<std::optional<Json>(const std::string&, const Json&)> answerWith;
  // Every call that reached the transport: API name and request body.
  std::vector<std::pair<std::string, Json>> calls;

 private:
  std::unique_ptr<platform::backend::Transport> inner_;
};

}  // namespace backend_testing
