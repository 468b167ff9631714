/*
 * Turns a receipt into signed text and back. Sign writes the four members as JSON and hands them
 * to SignedText; Verify has SignedText open the text under the public key, and only then parses
 * the record and checks its members. A refusal at any step goes through Refused, which logs the
 * reason and yields nullopt.
 */
#include "platform/payment/Receipt.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/crypto/SignedText.h"

namespace platform::payment {

namespace {

using Json = nlohmann::ordered_json;

// Receipts are short; anything far longer is not one.
constexpr std::size_t kLongestText = 4096;
// Inclusive: a count of 1000 is accepted and 1001 refused.
constexpr int kMostUnits = 1000;

std::optional<Receipt> Refused(const char* why) {
  engine::Debug::LogWarning(std::string("payment: receipt refused, ") + why);
  return std::nullopt;
}

// Absent, not a string and empty all give nullopt, so the caller needs a single test.
std::optional<std::string> Member(const Json& record, const char* name) {
  const auto it = record.find(name);
  if (it == record.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::optional<std::string> Receipt::Sign(std::string_view seed) const {
  return SignedText::Sign(
      seed, Json{{"orderId", orderId}, {"productId", productId}, {"playerId", playerId}, {"count", count}}.dump());
}

std::optional<Receipt> Receipt::Verify(std::string_view text, std::string_view publicKey) {
  const auto opened = SignedText::Open(text, publicKey, kLongestText);
  if (!opened.record) return Refused(opened.refusal);
  // With exceptions turned off, bad JSON gives a discarded value, which is not an object and is
  // refused on the next line.
  const Json record = Json::parse(*opened.record, nullptr, false);
  if (!record.is_object()) return Refused("not a JSON record");
  Receipt out;
  const auto order = Member(record, "orderId"), product = Member(record, "productId"), player = Member(record, "playerId");
  const auto count = record.find("count");
  if (!order || !product || !player || count == record.end() || !count->is_number_integer())
    return Refused("a member is missing");
  // Read wide and checked before narrowing to int: 4294967297 would otherwise typically become 1
  // and pass as a valid count.
  const auto n = count->get<long long>();
  if (n < 1 || n > kMostUnits) return Refused("count out of range");
  out.orderId = *order;
  out.productId = *product;
  out.playerId = *player;
  out.count = static_cast<int>(n);
  return out;
}

}  // namespace platform::payment
