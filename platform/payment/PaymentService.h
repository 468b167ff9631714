#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::payment {

// Stands in for the store's in-app payment: a purchase ends one frame later,
// completed with a signed receipt, cancelled by the player or failed, as set
// by `nextOutcome` (tests and the runner choose it). The receipts are signed
// with a private key kept in an owner-only file made at first use; the
// backend verifies them with the matching public key.
class PaymentService {
 public:
  static PaymentService& Get();

  enum class Outcome { Completed, Cancelled, Failed };
  using Done = std::function<void(Outcome, const std::string& receipt)>;

  Outcome nextOutcome = Outcome::Completed;
  // Who pays: the signed-in player's id, written into the receipt.
  std::string playerId;

  // The key file: VARO_PAYMENT_KEY_FILE, else ~/.varo/payment_ed25519.key.
  static std::string DefaultKeyPath();
  void SetKeyPath(std::string path) { keyPath_ = std::move(path); }
  const std::string& keyPath() const { return keyPath_; }
  // The public key of the key file (made when missing); nullopt (logged) when it cannot be made.
  std::optional<std::string> PublicKey() const;

  // Starts a purchase; `done` runs a frame later. A receipt is empty unless completed.
  void Purchase(const std::string& productId, int count, Done done);
  std::size_t pending() const { return pending_.size(); }
  // Ends every purchase started before this frame (the engine's frame hook calls it).
  void EndDue(long long frame);
  void Reset();

 private:
  PaymentService();
  struct Pending {
    std::string productId;
    int count = 0;
    Done done;
    Outcome outcome = Outcome::Completed;
    long long frame = 0;
  };
  std::string keyPath_;
  std::vector<Pending> pending_;
};

}  // namespace platform::payment
