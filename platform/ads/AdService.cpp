/*
 * Queues requests for a rewarded video and ends them in a later frame, so a caller's callback does
 * not run inside Show. Show stores the callback with its outcome, and the engine's input hook
 * hands the current frame to EndDue. EndDue answers at once or, for a watched video, goes through
 * Report, which signs a ViewReport and lets the backend's answer decide the end.
 */
#include "platform/ads/AdService.h"

#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "platform/ads/ViewReport.h"
#include "platform/backend/BackendClient.h"
#include "platform/crypto/Crypto.h"
#include "platform/crypto/OwnerKeyFile.h"

namespace platform::ads {

namespace {

const bool kResetRegistered = engine::ProcessState::Register([] { AdService::Get().Reset(); });

}  // namespace

AdService& AdService::Get() {
  static AdService service;
  return service;
}

AdService::AdService() : keyPath_(DefaultKeyPath()) {
  (void)kResetRegistered;
  engine::Engine::Get().AddHook(
      engine::FramePhase::Input, [] { Get().EndDue(engine::Time::frameCount()); }, true);
}

std::string AdService::DefaultKeyPath() { return OwnerKeyFile::DefaultPath("VARO_ADS_KEY_FILE", "ads_ed25519.key"); }

std::optional<std::string> AdService::PublicKey() const { return OwnerKeyFile::Ed25519PublicKey(keyPath_); }

void AdService::Show(Done done) {
  // The outcome is fixed here: changing nextOutcome or calling Initialize after Show does not
  // alter a queued video.
  Outcome outcome = initialized_ ? nextOutcome : Outcome::None;
  pending_.push_back({std::move(done), outcome, engine::Time::frameCount()});
}

void AdService::EndDue(long long frame) {
  // Due entries leave pending_ before any callback runs, because a callback may call Show or
  // Reset, which would invalidate the iterators.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    // With frame 7, a video asked for in frame 6 ends and one from frame 7 stays. An entry from
    // frame 500 ends too if the count has restarted since.
    if (it->frame != frame) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due) {
    switch (p.outcome) {
      case Outcome::Watched:
        Report(std::move(p.done));
        break;
      case Outcome::ClosedEarly:
        if (p.done) p.done(End::NotWatched);
        break;
      case Outcome::None:
        if (p.done) p.done(End::NotReady);
        break;
    }
  }
}

// The view counts only once the backend has checked and recorded its report.
void AdService::Report(Done done) {
  auto& client = backend::BackendClient::Get();
  const auto seed = OwnerKeyFile::Key(keyPath_);
  const std::int64_t now = clock ? clock() : static_cast<std::int64_t>(std::time(nullptr));
  const ViewReport report{client.PlayFabId(), Crypto::ToHex(Crypto::RandomBytes(16)), now};
  const auto text = seed ? report.Sign(*seed) : std::nullopt;
  // PlayFabId is empty until a login is answered, and ViewReport::Verify refuses an empty id.
  if (!text || report.playerId.empty()) {
    engine::Debug::LogError("ads: the view could not be reported (no signing key or no player)");
    if (done) done(End::NotWatched);
    return;
  }
  client.Call(
      "ReportAdView", backend::Json{{"View", *text}},
      [done, view = report.viewId](const backend::Json& data) {
        const bool recorded = data.is_object() && data.value("Recorded", false);
        engine::Debug::Log("ads: view " + view + (recorded ? " recorded" : " not recorded"));
        if (done) done(recorded ? End::Watched : End::NotWatched);
      },
      [done](const backend::BackendError& e) {
        engine::Debug::LogWarning("ads: view report failed: " + e.ErrorMessage);
        if (done) done(End::NotWatched);
      });
}

void AdService::Reset() {
  nextOutcome = Outcome::Watched;
  consent_.reset();
  initialized_ = false;
  // Queued videos are dropped without running their callbacks; a report already sent is not
  // cancelled here.
  pending_.clear();
  clock = nullptr;
  keyPath_ = DefaultKeyPath();
}

}  // namespace platform::ads
