#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::ads {

// Stands in for the rewarded-video ads package. A video ends one frame after it
// was asked for, watched, closed early or not there at all, as set by
// `nextOutcome` (tests and the runner choose it). A watched video is reported
// to the backend, signed with a private key kept in an owner-only file made at
// first use; it ends as watched only once the backend has recorded the view.
class AdService {
 public:
  static AdService& Get();

  enum class Outcome { Watched, ClosedEarly, None };
  // How a video ended for its caller: watched and recorded, not watched
  // (closed early, or the view was not recorded), or no video to show.
  enum class End { Watched, NotWatched, NotReady };
  using Done = std::function<void(End)>;

  Outcome nextOutcome = Outcome::Watched;

  // The user's consent to personalised ads.
  void SetConsent(bool granted) { consent_ = granted; }
  bool Consent() const { return consent_.value_or(false); }
  bool HasConsent() const { return consent_.has_value(); }
  void Initialize() { initialized_ = true; }
  bool initialized() const { return initialized_; }

  // The key file: VARO_ADS_KEY_FILE, else ~/.varo/ads_ed25519.key.
  static std::string DefaultKeyPath();
  void SetKeyPath(std::string path) { keyPath_ = std::move(path); }
  const std::string& keyPath() const { return keyPath_; }
  // The public key of the key file (made when missing); nullopt (logged) when it cannot be made.
  std::optional<std::string> PublicKey() const;
  // The clock of the view reports (seconds since the epoch); empty: the wall clock.
  std::function<std::int64_t()> clock;

  // Shows a video; `done` runs a frame later, or once the view report is answered.
  void Show(Done done);
  std::size_t pending() const { return pending_.size(); }
  // Ends every video asked for before this frame (the engine's frame hook calls it).
  void EndDue(long long frame);
  void Reset();

 private:
  AdService();
  struct Pending {
    Done done;
    Outcome outcome = Outcome::Watched;
    long long frame = 0;
  };
  void Report(Done done);
  std::optional<bool> consent_;
  bool initialized_ = false;
  std::string keyPath_;
  std::vector<Pending> pending_;
};

}  // namespace platform::ads
