#pragma once
#include <memory>
#include <string>

#include "platform/backend/Transport.h"
#include "platform/backend_local/LocalBackend.h"

namespace platform::local {

// The local backend in the same process. Bodies and answers pass through their
// JSON text as on the wire, so both transports see the same values.
class EmbeddedTransport : public backend::Transport {
 public:
  explicit EmbeddedTransport(LocalBackendSettings settings)
      : backend_(std::make_unique<LocalBackend>(std::move(settings))) {}

  void Exchange(const std::string& api, const std::string& ticket, const Json& body,
                std::function<void(backend::Reply)> done) override;
  const char* Name() const override { return "embedded"; }

  LocalBackend& backend() { return *backend_; }

 private:
  std::unique_ptr<LocalBackend> backend_;
};

// Settings of the embedded backend the client uses when no transport was chosen:
// its database under the persistent-data folder.
LocalBackendSettings& DefaultEmbeddedSettings();
std::unique_ptr<backend::Transport> MakeEmbeddedTransport(const std::string& titleId);

}  // namespace platform::local
