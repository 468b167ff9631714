#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A record vouched for by an Ed25519 key, as text: the Base64url of the record,
// a ".", and the Base64url of its signature (receipts, view reports).
struct SignedText {
  // nullopt when the seed is not an Ed25519 private key.
  static std::optional<std::string> Sign(std::string_view seed, std::string_view record);
  // The record of a text signed by the holder of publicKey; otherwise no record
  // and why: "too long", "not payload.signature", "not Base64url", "bad signature".
  struct Opened {
    std::optional<std::string> record;
    const char* refusal = nullptr;
  };
  static Opened Open(std::string_view text, std::string_view publicKey, std::size_t longest);
};

}  // namespace platform
