/*
 * Keeps a player's item counts and answers two cloud scripts from them: one applies the changes a
 * client reports, the other builds the login load. Counts are stored as totals, while gains the
 * client may claim wait in a separate pool that AllowClientGain fills and UpLoadCoins draws down.
 * A report is parsed whole before it touches the database, then each item's net change goes
 * through AddCount, which keeps the total in range. The login load is an array of fixed length
 * whose positions carry the meaning.
 */
#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <climits>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/HandBook.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/Periods.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/TaskJudge.h"

namespace platform::local {

namespace items {

// An item without a row counts as 0, the same as one spent down to nothing.
std::int64_t Count(Database& db, const std::string& playerId, int item) {
  auto s = db.Prepare("SELECT count FROM items WHERE player_id = ?1 AND item_id = ?2");
  s.BindAll(playerId, item);
  return s.Step() ? s.Int(0) : 0;
}

// The total is held between 0 and INT_MAX, and a shortfall is not reported: with 30 held, a delta
// of -50 stores and returns 0. A caller that needs the full price paid must compare Count with it
// first, as Tansfer does.
std::int64_t AddCount(Database& db, const std::string& playerId, int item, std::int64_t delta) {
  const std::int64_t now = std::clamp<std::int64_t>(Count(db, playerId, item) + delta, 0, INT_MAX);
  // The new total replaces the old one here, since the delta is already added in; the first change
  // of an item creates its row.
  db.Prepare("INSERT INTO items(player_id, item_id, count) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(player_id, item_id) DO UPDATE SET count = excluded.count")
      .BindAll(playerId, item, now)
      .Run();
  return now;
}

// Amounts add up in the pool: 5 and then 3 leave 8. Zero and negative amounts are ignored, so this
// call cannot lower it.
void AllowClientGain(Database& db, const std::string& playerId, int item, std::int64_t amount) {
  if (amount <= 0) return;
  db.Prepare("INSERT INTO item_client_gains(player_id, item_id, amount) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(player_id, item_id) DO UPDATE SET amount = amount + excluded.amount")
      .BindAll(playerId, item, amount)
      .Run();
}

// Covers the pooled allowance only; the per-source ones are drawn through allowances::Use.
std::int64_t AllowedClientGain(Database& db, const std::string& playerId, int item) {
  auto s = db.Prepare("SELECT amount FROM item_client_gains WHERE player_id = ?1 AND item_id = ?2");
  s.BindAll(playerId, item);
  return s.Step() ? s.Int(0) : 0;
}

}  // namespace items

namespace {

constexpr int kLargestItemId = 255;
// Bounds each entry on both sides, which keeps the 64-bit sum of repeated ids far from overflow.
constexpr std::int64_t kLargestDelta = INT_MAX;

// "id|delta" entries, summed per id in first-seen order.
engine::OrderedMap<int, std::int64_t> ReadDeltas(const std::vector<std::string>& entries) {
  engine::OrderedMap<int, std::int64_t> out;
  for (const std::string& e : entries) {
    // A single empty entry means an empty report; an empty entry among others has no bar and
    // throws below.
    if (e.empty() && entries.size() == 1) break;
    // Exactly one bar is accepted: "3|5" passes, "3" and "3|5|1" throw.
    const std::size_t bar = e.find('|');
    if (bar == std::string::npos || e.find('|', bar + 1) != std::string::npos)
      throw ArgumentError("rc_coinArr: entry is not id|count: " + e);
    const std::string_view text(e);
    const auto id = CanonicalInteger(text.substr(0, bar));
    const auto delta = CanonicalInteger(text.substr(bar + 1));
    if (!id || !delta) throw ArgumentError("rc_coinArr: entry is not id|count: " + e);
    if (*id < 0 || *id > kLargestItemId) throw ArgumentError("rc_coinArr: item id out of range: " + e);
    if (*delta < -kLargestDelta || *delta > kLargestDelta) throw ArgumentError("rc_coinArr: count out of range: " + e);
    // Repeated ids are netted before any allowance is checked: "3|5" with "3|-2" is one gain of 3.
    out[static_cast<int>(*id)] += *delta;
  }
  return out;
}

// The client's own report of item changes. Gains are applied up to what the
// server recorded as collectable by the client; the rest is refused and
// answered in "refused". Spendings lower the count, never below 0.
Json UpLoadCoins(CloudContext& ctx, const CloudArgs& args) {
  // Parsing comes before any change, so one malformed entry rejects the whole report with nothing
  // applied.
  const auto deltas = ReadDeltas(args.List("rc_coinArr"));
  tasks::EndPastRewards(ctx);
  Json applied = Json::array();
  Json refused = Json::array();
  for (const auto& [item, delta] : deltas) {
    // Spendings keep their full delta; only a gain is cut down below.
    std::int64_t take = delta;
    if (delta > 0) {
      // The per-source allowances first, then the pooled one.
      const std::int64_t fromSources = allowances::Use(ctx.db, ctx.playerId, item, delta);
      // For a gain of 10 with 4 from the sources and 5 in the pool, pooled is min(6, 5) = 5, take
      // is 9 and 1 is refused.
      const std::int64_t pooled = std::min(delta - fromSources, items::AllowedClientGain(ctx.db, ctx.playerId, item));
      // What is used leaves the pool, so the same allowance cannot be claimed twice; the min above
      // keeps the pool from going below 0.
      if (pooled > 0)
        ctx.db.Prepare("UPDATE item_client_gains SET amount = amount - ?3 WHERE player_id = ?1 AND item_id = ?2")
            .BindAll(ctx.playerId, item, pooled)
            .Run();
      take = fromSources + pooled;
      if (delta > take) refused.push_back(Json{{"item", std::to_string(item)}, {"count", delta - take}});
    }
    // A fully refused gain or a net change of 0 writes nothing, but the item is still answered
    // with its current total.
    const std::int64_t count = take != 0 ? items::AddCount(ctx.db, ctx.playerId, item, take)
                                         : items::Count(ctx.db, ctx.playerId, item);
    applied.push_back(Json{{"item", std::to_string(item)}, {"count", count}});
  }
  return answer::JsonText(Json{{"items", applied}, {"refused", refused}});
}

// The login's item and account-state load: 15 positions, read by position.
// 1 holds the owned weapons; 2 and 4 are not read by the client; a position
// without stored data is "0".
constexpr int kUserItemsElements = 15;

// The fallback is the text "0", not the number; a stored null counts as no data.
Json RecordOrZero(CloudContext& ctx, const char* name) {
  auto r = records::Get(ctx.db, ctx.playerId, name);
  return r && !r->is_null() ? *r : Json("0");
}

// Records of a keyed table (weapons, devices) by key, in the order they were stored.
Json KeyedRecords(CloudContext& ctx, const char* table, const char* key) {
  // SQL parameters cannot stand for table or column names, so these are joined into the text and
  // must be fixed names from the code, not request input.
  auto s = ctx.db.Prepare(std::string("SELECT ") + key + ", data FROM " + table + " WHERE player_id = ?1 ORDER BY rowid");
  s.BindAll(ctx.playerId);
  Json out = Json::object();
  while (s.Step()) {
    Json d = Json::parse(s.Text(1), nullptr, false);
    // An unreadable record keeps its key with an empty object, so the entry is still listed.
    out[s.Text(0)] = d.is_discarded() ? Json::object() : d;
  }
  return out.empty() ? Json("0") : out;
}

// The Season runs in weeks ending on Monday 00:00; the boss fight in days.
Json ModeEnds(std::int64_t now) {
  // The end of the current period is the start of the next, hence the + 1: during day 100 the boss
  // fight ends where day 101 starts.
  return Json{{"SeasonOverTime", FormatTime(periods::WeekStart(periods::Week(now) + 1))},
              {"BossFightOverTime", FormatTime(periods::DayStart(periods::Day(now) + 1))}};
}

Json GetUserItems(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("itemType", {"all"});
  Json records = Json::array();
  auto s = ctx.db.Prepare("SELECT item_id, count FROM items WHERE player_id = ?1 ORDER BY item_id");
  s.BindAll(ctx.playerId);
  while (s.Step()) records.push_back(Json{{"item", std::to_string(s.Int(0))}, {"count", s.Int(1)}});
  Json out = Json::array();
  out.push_back(records);
  // All positions are filled first, so the assignments below can come in any order and the length
  // stays 15; positions 2 and 4 keep this "0".
  for (int i = 1; i < kUserItemsElements; ++i) out.push_back("0");
  out[3] = RecordOrZero(ctx, "account");
  out[5] = RecordOrZero(ctx, "technology");
  out[6] = RecordOrZero(ctx, "forge");
  out[1] = KeyedRecords(ctx, "weapons", "wea_key");
  out[7] = KeyedRecords(ctx, "devices", "dev_key");
  out[8] = handbook::LoginMap(ctx);
  out[9] = RecordOrZero(ctx, "useCount");
  out[10] = ModeEnds(ctx.now);
  out[11] = RecordOrZero(ctx, "talentLines");
  out[12] = RecordOrZero(ctx, "mail");
  out[13] = ctx.backend.settings().countryCode;
  std::string now = FormatTime(ctx.now);
  // Only this time has its dashes turned into slashes; the end times at position 10 stay as
  // FormatTime wrote them.
  std::replace(now.begin(), now.end(), '-', '/');
  out[14] = Json{{"nowTime", now}, {"nowWeek", periods::WeekDay(ctx.now)}};
  return answer::JsonText(out);
}

}  // namespace

void RegisterItemScripts(CloudScriptRegistry& registry) {
  registry.Register("UpLoadCoins", UpLoadCoins);
  registry.Register("GetUserItems", GetUserItems);
}

}  // namespace platform::local
