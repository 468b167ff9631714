#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform::payment {

// What the payment stand-in vouches for: one order of a product by a player.
// Its text form is the Base64url of the JSON record {"orderId", "productId",
// "playerId", "count"}, a ".", and the Base64url of its Ed25519 signature.
struct Receipt {
  std::string orderId;
  std::string productId;
  std::string playerId;
  int count = 0;

  bool operator==(const Receipt&) const = default;

  // nullopt when the seed is not an Ed25519 private key.
  std::optional<std::string> Sign(std::string_view seed) const;
  // The receipt of a text signed by the holder of publicKey; nullopt (logged)
  // for any other text: not of the form, a wrong signature, a record with a
  // missing, empty or mistyped member, a count below 1.
  static std::optional<Receipt> Verify(std::string_view text, std::string_view publicKey);
};

}  // namespace platform::payment
