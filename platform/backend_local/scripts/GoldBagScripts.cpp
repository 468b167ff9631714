// The ground gold bags of the idle loop: the gold picked on the field, granted
// within what the player's idle income allows since the last bag grant.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "data/AutoIncomeDataClass.h"
#include "engine/core/Log.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/IdleIncome.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace platform::local {

namespace goldbag {

namespace {

constexpr const char* kScript = "UpLoadCoins_BattleGoldBag";
constexpr const char* kGrantRecord = "goldBagGrant";
constexpr const char* kIncomeTable = "DataAutoIncome(onlyCloud)";
constexpr int kGold = 1;
constexpr double kBagShare = 0.5;
constexpr std::size_t kMostDigits = 15;

// A whole decimal text of at least 0 (digits only).
std::int64_t ReadCount(const CloudArgs& args, const char* name) {
  const std::string t = args.Text(name);
  if (t.empty() || t.size() > kMostDigits || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw ArgumentError(std::string(name) + " is not a whole decimal text");
  return std::stoll(t);
}

std::set<std::string> ClearedLevels(CloudContext& ctx) {
  std::set<std::string> out;
  auto s = ctx.db.Prepare("SELECT level_id FROM levels WHERE player_id = ?1");
  s.BindAll(ctx.playerId);
  while (s.Step()) out.insert(s.Text(0));
  return out;
}

}  // namespace

int IdleGold(CloudContext& ctx) {
  const auto rows = ctx.tables.Rows<AutoIncomeDataClass>(kIncomeTable);
  if (!rows) throw std::runtime_error(std::string("no idle-income table ") + kIncomeTable);
  const std::set<std::string> cleared = ClearedLevels(ctx);
  AutoIncomeDataClassTable table;
  table.Rows = std::const_pointer_cast<std::vector<AutoIncomeDataClass>>(rows);
  return IdleGoldPerMinute(table, [&cleared](const std::string& level) { return cleared.contains(level); });
}

namespace {

// The last bag grant; the first counts from the account's creation.
std::int64_t LastGrant(CloudContext& ctx) {
  if (const auto r = records::Get(ctx.db, ctx.playerId, kGrantRecord); r && r->is_number_integer())
    return r->get<std::int64_t>();
  auto s = ctx.db.Prepare("SELECT created FROM accounts WHERE player_id = ?1");
  s.BindAll(ctx.playerId);
  if (s.Step())
    if (const auto created = ParseTime(s.Text(0))) return *created;
  return ctx.now;
}

// "UpLoadCoins_BattleGoldBag": the picked gold, granted up to half a minute's
// idle gold for every whole minute on the server clock since the last grant,
// counting no more minutes than offline income does.
Json UpLoadCoins_BattleGoldBag(CloudContext& ctx, const CloudArgs& args) {
  const std::int64_t coin = ReadCount(args, "rc_coin");
  const std::int64_t heapMinutes = ReadCount(args, "rc_heapMinutes");
  const std::int64_t minutes = std::clamp<std::int64_t>((ctx.now - LastGrant(ctx)) / 60, 0, kMostIdleMinutes);
  // Nearest integer, halves to even (the default rounding mode).
  const auto perMinute = static_cast<std::int64_t>(std::nearbyint(kBagShare * IdleGold(ctx)));
  const std::int64_t cap = perMinute * minutes;
  const std::int64_t granted = std::min(coin, std::max<std::int64_t>(cap, 0));
  engine::Debug::Log("backend: gold bags of " + std::to_string(heapMinutes) + " client minutes, " +
                     std::to_string(minutes) + " server minutes: " + std::to_string(coin) + " asked, " +
                     std::to_string(granted) + " granted");
  grants::Apply(ctx, kScript, granted > 0 ? grants::ItemCounts{{kGold, granted}} : grants::ItemCounts{});
  records::Put(ctx.db, ctx.playerId, kGrantRecord, ctx.now);
  return answer::Number(granted);
}

}  // namespace

}  // namespace goldbag

void RegisterGoldBagScripts(CloudScriptRegistry& registry) {
  registry.Register("UpLoadCoins_BattleGoldBag", goldbag::UpLoadCoins_BattleGoldBag);
}

}  // namespace platform::local
