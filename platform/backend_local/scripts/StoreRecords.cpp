/*
 * Keeps a player's store state: the random offer, pack purchases counted per limit period, and the
 * order ids of receipts already used. Load hands out a copy of the store record, which DrawRandom,
 * AddPackBought and TakeReceipt change in memory only, so a caller has to pass it to Save for the
 * changes to last. The use counters live in a separate record that AddCounter writes at once,
 * without Save.
 */
#include "platform/backend_local/scripts/StoreRecords.h"

#include <algorithm>

#include "data/StoreItemDataClass.h"
#include "engine/core/Log.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/Periods.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/payment/PaymentService.h"
#include "platform/payment/Receipt.h"

namespace platform::local::store {

namespace {

constexpr const char* kRecord = "store";
constexpr const char* kCounters = "useCount";
constexpr int kRandomLines = 6;

// The reference points into the record, so writes through it land there. A value that is not an
// object is replaced by an empty one.
Json& Member(Json& record, const char* name) {
  if (!record.contains(name) || !record[name].is_object()) record[name] = Json::object();
  return record[name];
}

// The period a limit kind counts in; one for every time for "once".
std::int64_t Period(const std::string& limitKind, std::int64_t now) {
  // Any kind other than "day" and "week" falls through to 0, a period that never changes, so its
  // count never starts over.
  if (limitKind == "day") return periods::Day(now);
  if (limitKind == "week") return periods::Week(now);
  return 0;
}

}  // namespace

Json Load(CloudContext& ctx) {
  std::optional<Json> stored = records::Get(ctx.db, ctx.playerId, kRecord);
  return stored && stored->is_object() ? *stored : Json::object();
}

// Writes the whole record, replacing whatever was stored since the matching Load.
void Save(CloudContext& ctx, const Json& record) { records::Put(ctx.db, ctx.playerId, kRecord, record); }

std::string SlashTime(std::int64_t epoch) {
  std::string t = FormatTime(epoch);
  std::replace(t.begin(), t.end(), '-', '/');
  return t;
}

// Takes both separators, so times written by SlashTime read back as well as those with dashes.
std::optional<std::int64_t> ReadTime(const std::string& text) {
  std::string t = text;
  std::replace(t.begin(), t.end(), '/', '-');
  return ParseTime(t);
}

void DrawRandom(CloudContext& ctx, Json& record) {
  const auto rows = ctx.tables.Rows<StoreItemDataClass>("DataStore(Cloud)");
  std::vector<int> pool;
  // The pool holds row indices, counted from 0; a missing table leaves it empty and the offer has
  // no lines.
  for (std::size_t i = 0; rows && i < rows->size(); ++i) pool.push_back(static_cast<int>(i));
  Json lines = Json::array();
  for (int n = 0; n < kRandomLines && !pool.empty(); ++n) {
    const auto pick = records::NextRandom(ctx.db, ctx.playerId, pool.size());
    lines.push_back(pool[pick]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  record["random"] = Json{{"lines", lines}, {"lastTime", SlashTime(ctx.now)}};
}

std::int64_t PackBought(const Json& record, int line, const std::string& limitKind, std::int64_t now) {
  const std::string key = std::to_string(line);
  const Json* bought = record.contains("bought") && record["bought"].is_object() && record["bought"].contains("pack")
                           ? &record["bought"]["pack"]
                           : nullptr;
  if (!bought || !bought->is_object() || !bought->contains(key) || !(*bought)[key].is_number_integer()) return 0;
  const Json periods = record.value("packPeriod", Json::object());
  const std::int64_t stored = periods.is_object() ? periods.value(key, std::int64_t{0}) : 0;
  // A count is valid only in the period it was stored for: 3 bought on day 100 read as 0 on day
  // 101. Nothing is cleared here; the next AddPackBought overwrites the old count.
  if (stored != Period(limitKind, now)) return 0;
  return (*bought)[key].get<std::int64_t>();
}

void AddPackBought(Json& record, int line, const std::string& limitKind, std::int64_t now, std::int64_t count) {
  // Must be read before the period is updated below, or a count from an earlier period would pass
  // as current. With 2 bought yesterday under a daily limit, adding 1 today stores 1, not 3.
  const std::int64_t before = PackBought(record, line, limitKind, now);
  const std::string key = std::to_string(line);
  Member(Member(record, "bought"), "pack")[key] = before + count;
  Member(record, "packPeriod")[key] = Period(limitKind, now);
}

std::int64_t Counter(CloudContext& ctx, const std::string& key) {
  const auto counters = records::Get(ctx.db, ctx.playerId, kCounters);
  if (!counters || !counters->is_object() || !counters->contains(key) || !(*counters)[key].is_number_integer()) return 0;
  return (*counters)[key].get<std::int64_t>();
}

void AddCounter(CloudContext& ctx, const std::string& key, std::int64_t amount) {
  auto counters = records::Get(ctx.db, ctx.playerId, kCounters).value_or(Json::object());
  if (!counters.is_object()) counters = Json::object();
  // A missing or non-integer value starts from 0; the other counters in the record are kept.
  const std::int64_t before = counters.contains(key) && counters[key].is_number_integer() ? counters[key].get<std::int64_t>() : 0;
  counters[key] = before + amount;
  records::Put(ctx.db, ctx.playerId, kCounters, counters);
}

bool TakeReceipt(CloudContext& ctx, const CloudArgs& args, Json& record, const std::string& productId) {
  // The text "null" stands for no receipts, just like an absent argument; exactly one receipt is
  // then required.
  const std::vector<std::string> receipts = args.Has("rc_checkItemArr") && args.Text("rc_checkItemArr") != "null"
                                                ? args.List("rc_checkItemArr")
                                                : std::vector<std::string>{};
  if (receipts.size() != 1) {
    engine::Debug::LogWarning("backend: a real-money purchase without one receipt");
    return false;
  }
  // A key in the backend settings takes precedence over the payment service's.
  std::string publicKey = ctx.backend.settings().paymentPublicKey;
  if (publicKey.empty()) publicKey = payment::PaymentService::Get().PublicKey().value_or("");
  const auto receipt = payment::Receipt::Verify(receipts[0], publicKey);
  if (!receipt) return false;
  // A verified receipt still has to match this purchase: same player, same product, a count of
  // one.
  if (receipt->playerId != ctx.playerId || receipt->productId != productId || receipt->count != 1) {
    engine::Debug::LogWarning("backend: a receipt for another player, product or count");
    return false;
  }
  Json& orders = record["orders"];
  if (!orders.is_array()) orders = Json::array();
  for (const Json& seen : orders)
    if (seen == receipt->orderId) {
      engine::Debug::LogWarning("backend: order " + receipt->orderId + " was used before");
      return false;
    }
  // Reached only after every check, so a refused receipt does not use up its order id. The id is
  // added to the caller's record alone; unless that is saved, the same receipt would be accepted
  // again.
  orders.push_back(receipt->orderId);
  return true;
}

}  // namespace platform::local::store
