#pragma once
#include <memory>
#include <string>

#include "backend/tests/RecordingTransport.h"
#include "state/tests/StateFixture.h"

namespace lobby_testing {

// A logged-in player on the embedded backend, every cloud script recorded on its way.
class LobbyTest : public state_testing::StateTest {
 protected:
  std::unique_ptr<platform::backend::Transport> WrapTransport(
      std::unique_ptr<platform::backend::Transport> embedded) override {
    auto t = std::make_unique<backend_testing::RecordingTransport>(std::move(embedded));
    sent_ = t.get();
    return t;
  }
  int Sends(const std::string& script) const {
    auto it = sent_->sends.find(script);
    return it == sent_->sends.end() ? 0 : it->second;
  }

  backend_testing::RecordingTransport* sent_ = nullptr;
};

}  // namespace lobby_testing
