#include "platform/backend_local/EmbeddedTransport.h"

#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "platform/backend_local/RequestBody.h"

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
  // The server in the process is as old as the time the process has run on
  // its engine clock: a headless run is judged by the time it simulated.
  if (!s.clock) {
    const double wall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const double start = wall - engine::Time::clock().unscaledSinceStart;
    s.clock = [start] { return static_cast<std::int64_t>(start + engine::Time::clock().unscaledSinceStart); };
  }
  return std::make_unique<EmbeddedTransport>(std::move(s));
}

void EmbeddedTransport::Exchange(const std::string& api, const std::string& ticket, const Json& body,
                                 std::function<void(backend::Reply)> done) {
  // The same reading and the same call path as the server's, with one writer: this thread.
  // As on the wire, a byte that is not UTF-8 travels as a replacement character.
  constexpr auto kReplace = Json::error_handler_t::replace;
  auto wireBody = ParseRequestBody(body.dump(-1, ' ', false, kReplace));
  BackendCall call{api, ticket, wireBody ? std::move(*wireBody) : Json(), {}};
  const PreparedCall prepared = wireBody ? backend_->Prepare(std::move(call)) : LocalBackend::Unreadable(std::move(call));
  backend::Reply reply = std::move(backend_->RunBatch({&prepared}).front());
  if (reply.ok) reply.data = Json::parse(reply.data.dump(-1, ' ', false, kReplace));
  done(std::move(reply));
}

}  // namespace platform::local
