#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/HttpTransport.h"
#include "platform/backend/Transport.h"
#include "platform/backend_local/EmbeddedTransport.h"
#include "platform/backend_local/LocalBackendServer.h"

namespace backend_testing {

// The local backend with the demo tables and a fixed server clock, reached in
// process or over http on loopback; tests reach its data between calls.
class LocalBackendRoad {
 public:
  // The transport to it; null when the http server could not bind.
  std::unique_ptr<platform::backend::Transport> Start(const std::filesystem::path& folder, bool http,
                                                      std::int64_t serverNow) {
    Stop();
    platform::local::LocalBackendSettings s;
    s.dataFolder = folder.string();
    s.passwordIterations = 1000;
    s.tablesFolder = std::string(VARO_SOURCE_DIR) + "/assets/tables";
    // The clock stands still: results are not held to their battles' length.
    s.fastClients = true;
    auto clock = [serverNow](platform::local::LocalBackend& b) { return b.clock = [serverNow] { return serverNow; }, 0; };
    if (http) {
      server_ = std::make_unique<platform::local::LocalBackendServer>(s);
      const int port = server_->Start("127.0.0.1", 0);
      if (port <= 0) return nullptr;
      server_->WithBackend(clock);
      return std::make_unique<platform::backend::HttpTransport>("127.0.0.1", port, 5.0f);
    }
    auto e = std::make_unique<platform::local::EmbeddedTransport>(s);
    embedded_ = &e->backend();
    clock(*embedded_);
    return e;
  }
  // The backend holds its data file exclusively: the client's transport goes first.
  void Stop() {
    server_.reset();
    embedded_ = nullptr;
  }
  bool http() const { return server_ != nullptr; }
  platform::local::LocalBackend* embedded() const { return embedded_; }
  template <class F>
  void WithBackend(F&& f) {
    if (server_) server_->WithBackend([&](platform::local::LocalBackend& b) { return f(b), 0; });
    else f(*embedded_);
  }

 private:
  std::unique_ptr<platform::local::LocalBackendServer> server_;
  platform::local::LocalBackend* embedded_ = nullptr;
};

}  // namespace backend_testing
