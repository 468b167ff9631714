/*
 * Adds granted items to the player's stored counts, with a ledger row per grant, and manages
 * allowances, which limit how much of each item may be used and how much in total. Apply writes
 * the counts and the row; Recorded later reads back what a request was granted. An allowance is
 * opened once per source, drawn down by Use or UseNewest, both through UseFrom, and closed by
 * setting its total to zero. The shared state is in the database: an Allowance in memory is a
 * copy, and changes count only once written back.
 */
#include "platform/backend_local/scripts/Grants.h"

#include <algorithm>

#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/ItemLedger.h"

namespace platform::local {

namespace grants {

namespace {
// Writes pairs such as [[1,500],[46,112]], the form that Recorded expects to read.
Json ItemsJson(const ItemCounts& items) {
  Json out = Json::array();
  for (const auto& [item, count] : items) out.push_back(Json::array({item, count}));
  return out;
}
}  // namespace

void Apply(CloudContext& ctx, const std::string& script, const ItemCounts& items) {
  for (const auto& [item, count] : items) items::AddCount(ctx.db, ctx.playerId, item, count);
  // Written even for an empty list, so a script that granted nothing still shows up under its
  // request.
  ctx.db.Prepare("INSERT INTO grant_ledger(player_id, script, request_id, items, created) VALUES(?1, ?2, ?3, ?4, ?5)")
      .BindAll(ctx.playerId, script, ctx.requestId, ItemsJson(items).dump(), ctx.now)
      .Run();
}

std::vector<std::pair<std::string, ItemCounts>> Recorded(Database& db, const std::string& playerId,
                                                         const std::string& requestId) {
  auto s = db.Prepare("SELECT script, items FROM grant_ledger WHERE player_id = ?1 AND request_id = ?2 ORDER BY grant_id");
  s.BindAll(playerId, requestId);
  std::vector<std::pair<std::string, ItemCounts>> out;
  while (s.Step()) {
    ItemCounts items;
    const Json list = Json::parse(s.Text(1), nullptr, false);
    // Unreadable text leaves the script in the result with no items, and a malformed pair is
    // dropped alone.
    if (list.is_array())
      for (const Json& e : list)
        if (e.is_array() && e.size() == 2 && e[0].is_number_integer() && e[1].is_number_integer())
          items.emplace_back(e[0].get<int>(), e[1].get<std::int64_t>());
    out.emplace_back(s.Text(0), std::move(items));
  }
  return out;
}

// Sums counts of the same item and appends new ones, keeping the first list's order: {1: 5, 46: 2}
// with {46: 3, 7: 1} gives {1: 5, 46: 5, 7: 1}.
ItemCounts Merge(ItemCounts into, const ItemCounts& more) {
  for (const auto& [item, count] : more) {
    bool found = false;
    for (auto& [have, sum] : into)
      if (have == item) sum += count, found = true;
    if (!found) into.emplace_back(item, count);
  }
  return into;
}

Json ItemRecords(const ItemCounts& items) {
  Json out = Json::array();
  for (const auto& [item, count] : items) out.push_back(Json{{"item", std::to_string(item)}, {"count", count}});
  return out;
}

}  // namespace grants

namespace allowances {

namespace read = backend::read;

namespace {
// Missing or unreadable counts as 0, so an item that the caps don't name has nothing to use.
std::int64_t Member(const Json& object, const std::string& name) {
  const Json* v = read::Member(object, name);
  const auto n = v ? read::Int64(*v) : std::nullopt;
  return n ? *n : 0;
}

Json ParsedObject(const std::string& text) {
  Json v = Json::parse(text, nullptr, false);
  return v.is_object() ? v : Json::object();
}

// Row reads these columns by position, so their order must match its indexes 0 to 5.
constexpr const char* kColumns = "SELECT allowance_id, source, caps, total, opened_by, used FROM client_allowances ";

Allowance Row(Database::Statement& s) {
  return {s.Int(0), s.Text(1), ParsedObject(s.Text(2)), s.Int(3), s.Text(4), ParsedObject(s.Text(5))};
}
}  // namespace

std::int64_t Allowance::UsedTotal() const {
  std::int64_t sum = 0;
  for (const auto& [item, n] : used.items()) sum += Member(used, item);
  return sum;
}

std::int64_t Allowance::Remaining(int item) const {
  const std::string key = std::to_string(item);
  // The tighter of the item's cap and the common total decides: cap 100 with 30 used leaves 70,
  // but total 120 with 80 used over all items leaves 40, so 40 remain. The floor of 0 matters
  // after Close, when the total falls below what was used.
  return std::max<std::int64_t>(0, std::min(Member(caps, key) - Member(used, key), total - UsedTotal()));
}

bool Open(CloudContext& ctx, const std::string& source, const Json& caps, std::int64_t total,
          const std::string& openedBy) {
  // A closed allowance is still found, so its source can't be opened a second time.
  if (Find(ctx.db, ctx.playerId, source)) return false;
  ctx.db.Prepare("INSERT INTO client_allowances(player_id, source, caps, total, opened_by, used, created) "
                 "VALUES(?1, ?2, ?3, ?4, ?5, '{}', ?6)")
      .BindAll(ctx.playerId, source, caps.dump(), total, openedBy, ctx.now)
      .Run();
  return true;
}

std::optional<Allowance> Find(Database& db, const std::string& playerId, const std::string& source) {
  auto s = db.Prepare(std::string(kColumns) + "WHERE player_id = ?1 AND source = ?2");
  s.BindAll(playerId, source);
  if (!s.Step()) return std::nullopt;
  return Row(s);
}

void Close(Database& db, const std::string& playerId, const std::string& source) {
  // Keeps the row and its used counts; a total of 0 is enough to make Remaining 0 for every item.
  db.Prepare("UPDATE client_allowances SET total = 0 WHERE player_id = ?1 AND source = ?2").BindAll(playerId, source).Run();
}

std::vector<Allowance> WithPrefix(Database& db, const std::string& playerId, const std::string& prefix) {
  // Comparing the leading characters, rather than using LIKE, lets a % or _ in the prefix stand
  // for itself.
  auto s = db.Prepare(std::string(kColumns) + "WHERE player_id = ?1 AND substr(source, 1, length(?2)) = ?2 "
                                              "ORDER BY allowance_id");
  s.BindAll(playerId, prefix);
  std::vector<Allowance> out;
  while (s.Step()) out.push_back(Row(s));
  return out;
}

namespace {
// Spreads the amount over the list in its order: 50 asked of allowances with 30 and 40 left takes
// 30, then 20. When they run out, the part taken stays recorded and the smaller sum is returned,
// so callers must compare it with what they asked.
std::int64_t UseFrom(Database& db, std::vector<Allowance> open, int item, std::int64_t amount) {
  std::int64_t usedNow = 0;
  const std::string key = std::to_string(item);
  for (Allowance& a : open) {
    if (usedNow >= amount) break;
    const std::int64_t take = std::min(amount - usedNow, a.Remaining(item));
    if (take <= 0) continue;
    a.used[key] = Member(a.used, key) + take;
    db.Prepare("UPDATE client_allowances SET used = ?2 WHERE allowance_id = ?1").BindAll(a.id, a.used.dump()).Run();
    usedNow += take;
  }
  return usedNow;
}
}  // namespace

std::int64_t Use(Database& db, const std::string& playerId, int item, std::int64_t amount) {
  // Collected in full first, and the inner block ends the query before UseFrom updates the same
  // table. Sources starting with kGrantOnly are left out.
  std::vector<Allowance> open;
  {
    auto s = db.Prepare(std::string(kColumns) + "WHERE player_id = ?1 AND substr(source, 1, length(?2)) != ?2 "
                                                "ORDER BY allowance_id");
    s.BindAll(playerId, std::string(kGrantOnly));
    while (s.Step()) open.push_back(Row(s));
  }
  return UseFrom(db, std::move(open), item, amount);
}

std::int64_t UseNewest(Database& db, const std::string& playerId, const std::string& prefix, int item,
                       std::int64_t amount) {
  std::vector<Allowance> open = WithPrefix(db, playerId, prefix);
  // WithPrefix sorts by rising id, so reversing makes the latest allowance pay first.
  std::reverse(open.begin(), open.end());
  return UseFrom(db, std::move(open), item, amount);
}

}  // namespace allowances

}  // namespace platform::local
