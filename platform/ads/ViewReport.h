#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ads {

// What the ads stand-in vouches for: one rewarded video watched to its end by a
// player. Its text form is the Base64url of the JSON record {"playerId",
// "viewId", "time"}, a ".", and the Base64url of its Ed25519 signature.
struct ViewReport {
  std::string playerId;
  std::string viewId;
  std::int64_t time = 0;  // seconds since the epoch, UTC

  bool operator==(const ViewReport&) const = default;

  // nullopt when the seed is not an Ed25519 private key.
  std::optional<std::string> Sign(std::string_view seed) const;
  // The report of a text signed by the holder of publicKey; nullopt (logged)
  // for any other text: not of the form, a wrong signature, a record with a
  // missing, empty or mistyped member.
  static std::optional<ViewReport> Verify(std::string_view text, std::string_view publicKey);
};

}  // namespace platform::ads
