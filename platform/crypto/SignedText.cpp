#include "platform/crypto/SignedText.h"

#include "platform/crypto/Crypto.h"

namespace platform {

std::optional<std::string> SignedText::Sign(std::string_view seed, std::string_view record) {
  const auto signature = Crypto::Ed25519Sign(seed, record);
  if (!signature) return std::nullopt;
  return Crypto::Base64UrlEncode(record) + "." + Crypto::Base64UrlEncode(*signature);
}

SignedText::Opened SignedText::Open(std::string_view text, std::string_view publicKey, std::size_t longest) {
  if (text.size() > longest) return {std::nullopt, "too long"};
  const auto dot = text.find('.');
  if (dot == std::string_view::npos) return {std::nullopt, "not payload.signature"};
  auto record = Crypto::Base64UrlDecode(text.substr(0, dot));
  const auto signature = Crypto::Base64UrlDecode(text.substr(dot + 1));
  if (!record || !signature) return {std::nullopt, "not Base64url"};
  if (!Crypto::Ed25519Verify(publicKey, *record, *signature)) return {std::nullopt, "bad signature"};
  return {std::move(record), nullptr};
}

}  // namespace platform
