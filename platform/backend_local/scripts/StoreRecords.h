#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/BackendTypes.h"

namespace platform::local {
struct CloudContext;
class CloudArgs;
}

namespace platform::local::store {

using Json = backend::Json;

// The player's shop record: {"random": {"lines", "lastTime"}, "bought":
// {"diamond"|"season"|"pack": {line: n}}, "packPeriod": {line: period},
// "vipCard": {line: {"endDate", "getDate"}}, "orders": [order ids]}.
Json Load(CloudContext& ctx);
void Save(CloudContext& ctx, const Json& record);

// "yyyy/MM/dd HH:mm:ss", the form the shop's times travel in.
std::string SlashTime(std::int64_t epoch);
// A time in either form; nullopt when malformed.
std::optional<std::int64_t> ReadTime(const std::string& text);

// Draws the random lines anew and stamps them with now.
void DrawRandom(CloudContext& ctx, Json& record);

// Purchases of a gift-pack line that count against its limit: a day or week
// pack counts only those of the current day (UTC) or week (from Monday).
std::int64_t PackBought(const Json& record, int line, const std::string& limitKind, std::int64_t now);
void AddPackBought(Json& record, int line, const std::string& limitKind, std::int64_t now, std::int64_t count);

// The named counters of "GetUserItems" ("useMoney", "firstPay", ...).
std::int64_t Counter(CloudContext& ctx, const std::string& key);
void AddCounter(CloudContext& ctx, const std::string& key, std::int64_t amount);

// The one receipt of rc_checkItemArr, verified: signed by the payment
// stand-in, for the caller, the product and a count of 1, with an order id
// not seen before (then kept in the record). False, logged, for anything else.
bool TakeReceipt(CloudContext& ctx, const CloudArgs& args, Json& record, const std::string& productId);

}  // namespace platform::local::store
