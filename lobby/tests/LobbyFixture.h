#pragma once
#include <memory>
#include <string>

#include "backend/tests/RecordingTransport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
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

  // The arguments of the last call of a script; null when none was sent.
  platform::backend::Json LastArgs(const std::string& script) const {
    for (auto it = sent_->calls.rbegin(); it != sent_->calls.rend(); ++it)
      if (it->second.value("FunctionName", "") == script) return it->second.value("FunctionParameter", platform::backend::Json{});
    return {};
  }
  // A prompt of the hub's stock template shows the text.
  static bool Prompted(const std::string& text) {
    for (engine::GameObject* go : engine::Engine::Get().AllObjects()) {
      if (go->name() != "Prompt(Clone)") continue;
      auto* t = go->GetComponentInChildren<engine::TextBase>(true);
      if (t && t->text() == text) return true;
    }
    return false;
  }

  backend_testing::RecordingTransport* sent_ = nullptr;
};

}  // namespace lobby_testing
