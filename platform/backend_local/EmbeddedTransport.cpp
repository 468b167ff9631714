#include "platform/backend_local/EmbeddedTransport.h"

#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"

namespace platform::local {

namespace {
LocalBackendSettings& Defaults() {
  static LocalBackendSettings settings;
  return settings;
}
const bool kRegistered = engine::ProcessState::Register([] { Defaults() = LocalBackendSettings{}; });
}  // namespace

LocalBackendSettings& DefaultEmbeddedSettings() {
  (void)kRegistered;
  return Defaults();
}

std::unique_ptr<backend::Transport> MakeEmbeddedTransport(const std::string& titleId) {
  LocalBackendSettings s = DefaultEmbeddedSettings();
  if (s.dataFolder.empty()) {
    const std::string& persistent = engine::Application::persistentDataPath();
    s.dataFolder = persistent.empty() ? std::string("backend-data") : persistent + "/backend";
  }
  if (s.titleId.empty()) s.titleId = titleId;
  return std::make_unique<EmbeddedTransport>(std::move(s));
}

void EmbeddedTransport::Exchange(const std::string& api, const std::string& ticket, const Json& body,
                                 std::function<void(backend::Reply)> done) {
  const Json wireBody = Json::parse(body.dump());
  backend::Reply reply = backend_->Handle(api, ticket, wireBody);
  if (reply.ok) reply.data = Json::parse(reply.data.dump());
  done(std::move(reply));
}

}  // namespace platform::local
