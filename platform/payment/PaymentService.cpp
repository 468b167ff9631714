/*
 * Queues purchases and settles them from a hook in the engine's input phase, which passes the
 * current frame number to EndDue. A completed purchase is signed into a receipt with the key from
 * the owner key file, and the callback then gets the outcome and the receipt text. The one service
 * instance holds the queue, the player id, the next outcome and the key path, and a process reset
 * puts all four back to their defaults.
 */
#include "platform/payment/PaymentService.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "platform/crypto/Crypto.h"
#include "platform/crypto/OwnerKeyFile.h"
#include "platform/payment/Receipt.h"

namespace platform::payment {

namespace {

const bool kResetRegistered = engine::ProcessState::Register([] { PaymentService::Get().Reset(); });

}  // namespace

PaymentService& PaymentService::Get() {
  static PaymentService service;
  return service;
}

PaymentService::PaymentService() : keyPath_(DefaultKeyPath()) {
  (void)kResetRegistered;
  engine::Engine::Get().AddHook(
      engine::FramePhase::Input, [] { Get().EndDue(engine::Time::frameCount()); }, true);
}

std::string PaymentService::DefaultKeyPath() {
  return OwnerKeyFile::DefaultPath("VARO_PAYMENT_KEY_FILE", "payment_ed25519.key");
}

std::optional<std::string> PaymentService::PublicKey() const { return OwnerKeyFile::Ed25519PublicKey(keyPath_); }

void PaymentService::Purchase(const std::string& productId, int count, Done done) {
  // The outcome is fixed here, so a later change of nextOutcome affects only later purchases. The
  // player id is not stored: the receipt takes playerId as it is when the purchase ends.
  pending_.push_back({productId, count, std::move(done), nextOutcome, engine::Time::frameCount()});
}

void PaymentService::EndDue(long long frame) {
  // Due purchases are moved out before any callback runs. A callback may call Purchase again,
  // which grows pending_ and would invalidate an iterator still walking it.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    // A purchase made in frame 10 is kept while EndDue(10) runs and ends at EndDue(11).
    if (it->frame != frame) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due) {
    Outcome outcome = p.outcome;
    std::string receipt;
    if (outcome == Outcome::Completed) {
      Receipt r{Crypto::ToHex(Crypto::RandomBytes(16)), p.productId, playerId, p.count};
      const auto seed = OwnerKeyFile::Key(keyPath_);
      const auto signedText = seed ? r.Sign(*seed) : std::nullopt;
      if (signedText) {
        receipt = *signedText;
        engine::Debug::Log("payment: " + p.productId + " x" + std::to_string(p.count) + " completed, order " + r.orderId);
      } else {
        engine::Debug::LogError("payment: no signing key, the purchase of " + p.productId + " failed");
        // Without a signature a completed purchase turns into Failed, so Completed is never
        // reported with an unsigned receipt.
        outcome = Outcome::Failed;
      }
    }
    if (p.done) p.done(outcome, receipt);
  }
}

void PaymentService::Reset() {
  nextOutcome = Outcome::Completed;
  playerId.clear();
  // Purchases still waiting are dropped without their callbacks being run.
  pending_.clear();
  keyPath_ = DefaultKeyPath();
}

}  // namespace platform::payment
