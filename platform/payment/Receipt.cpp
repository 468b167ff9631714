#include "platform/payment/Receipt.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/crypto/Crypto.h"

namespace platform::payment {

namespace {

using Json = nlohmann::ordered_json;

// Receipts are short; anything far longer is not one.
constexpr std::size_t kLongestText = 4096;
constexpr int kMostUnits = 1000;

std::optional<Receipt> Refused(const char* why) {
  engine::Debug::LogWarning(std::string("payment: receipt refused, ") + why);
  return std::nullopt;
}

std::optional<std::string> Member(const Json& record, const char* name) {
  const auto it = record.find(name);
  if (it == record.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::optional<std::string> Receipt::Sign(std::string_view seed) const {
  const std::string payload =
      Json{{"orderId", orderId}, {"productId", productId}, {"playerId", playerId}, {"count", count}}.dump();
  const auto signature = Crypto::Ed25519Sign(seed, payload);
  if (!signature) return std::nullopt;
  return Crypto::Base64UrlEncode(payload) + "." + Crypto::Base64UrlEncode(*signature);
}

std::optional<Receipt> Receipt::Verify(std::string_view text, std::string_view publicKey) {
  if (text.size() > kLongestText) return Refused("too long");
  const auto dot = text.find('.');
  if (dot == std::string_view::npos) return Refused("not payload.signature");
  const auto payload = Crypto::Base64UrlDecode(text.substr(0, dot));
  const auto signature = Crypto::Base64UrlDecode(text.substr(dot + 1));
  if (!payload || !signature) return Refused("not Base64url");
  if (!Crypto::Ed25519Verify(publicKey, *payload, *signature)) return Refused("bad signature");
  const Json record = Json::parse(*payload, nullptr, false);
  if (!record.is_object()) return Refused("not a JSON record");
  Receipt out;
  const auto order = Member(record, "orderId"), product = Member(record, "productId"), player = Member(record, "playerId");
  const auto count = record.find("count");
  if (!order || !product || !player || count == record.end() || !count->is_number_integer())
    return Refused("a member is missing");
  const auto n = count->get<long long>();
  if (n < 1 || n > kMostUnits) return Refused("count out of range");
  out.orderId = *order;
  out.productId = *product;
  out.playerId = *player;
  out.count = static_cast<int>(n);
  return out;
}

}  // namespace platform::payment
