#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/BackendTypes.h"
#include "platform/backend_local/Database.h"

namespace platform::local {
struct CloudContext;
}

namespace platform::local::grants {

using Json = backend::Json;
using ItemCounts = std::vector<std::pair<int, std::int64_t>>;

// The grant ledger: what a script granted itself, applied to the stored counts
// in the script's own transaction, by request id. The client only mirrors such
// a grant and never reports it again.
void Apply(CloudContext& ctx, const std::string& script, const ItemCounts& items);
// The grants recorded under a request id, oldest first (script, items).
std::vector<std::pair<std::string, ItemCounts>> Recorded(Database& db, const std::string& playerId,
                                                         const std::string& requestId);
// The items of `more` added to `into`: a count of an item it holds already grows.
ItemCounts Merge(ItemCounts into, const ItemCounts& more);
// The answer list of item records of a grant: [{"item": "id", "count": n}, ...].
Json ItemRecords(const ItemCounts& items);

}  // namespace platform::local::grants

namespace platform::local::allowances {

using Json = backend::Json;

// A gain the client earns locally and reports through "UpLoadCoins", allowed
// per source: the items with their caps, a cap on their sum, the script and
// request that opened it, and what reports have used of it. Each allowed unit
// is used once; a source is opened once.
struct Allowance {
  std::int64_t id = 0;
  std::string source;
  Json caps = Json::object();  // item id text -> cap
  std::int64_t total = 0;
  std::string openedBy;
  Json used = Json::object();  // item id text -> used
  std::int64_t UsedTotal() const;
  std::int64_t Remaining(int item) const;
};

// Opens `source`; false (nothing changed) when it was opened before.
bool Open(CloudContext& ctx, const std::string& source, const Json& caps, std::int64_t total,
          const std::string& openedBy);
std::optional<Allowance> Find(Database& db, const std::string& playerId, const std::string& source);
// Ends `source`: what it has not given is given no more.
void Close(Database& db, const std::string& playerId, const std::string& source);
// The allowances whose source starts with `prefix`, oldest first.
std::vector<Allowance> WithPrefix(Database& db, const std::string& playerId, const std::string& prefix);
// Sources beginning with this are spent only by the script that grants against
// them, never by a client's report.
constexpr const char* kGrantOnly = "grant:";
// Uses up to `amount` of `item` from the open allowances a report may use, oldest
// first; the amount used.
std::int64_t Use(Database& db, const std::string& playerId, int item, std::int64_t amount);
// Uses up to `amount` of `item` from the allowances whose source starts with
// `prefix`, newest first; the amount used.
std::int64_t UseNewest(Database& db, const std::string& playerId, const std::string& prefix, int item,
                       std::int64_t amount);

}  // namespace platform::local::allowances
