// The JinJi event's scripts: ticket purchases, the end reward and the death
// boxes, judged from the stored event and the player's JinJi record in the day
// state. A refusal answers the script's empty answer and changes nothing.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/JinJiEvent.h"
#include "platform/backend_local/scripts/SocialRecords.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/RankBands.h"

namespace platform::local {

namespace jinji {

namespace {

// One record with two lifetimes: buyCount lasts for the day in playDay, while the reward status
// and the claims last for the event in "event". Mine takes the two apart on each read.
constexpr const char* kRecord = "jinjiMoWu";
constexpr int kDiamond = 20, kTicket = 18;
constexpr std::int64_t kTicketsBought = 10, kFirstPrice = 20, kPriceStep = 50;
constexpr std::int64_t kClaimed = -1;
// The end ranks: monsters below level 30, 30 to 59, 60 and up, each band its reward table.
struct Band {
  std::int64_t low, high;
  const char* table;
};
// Both ends are inclusive and the bands do not overlap, so a monster level falls into exactly one.
// The position in this array names the answer's members, rank1_position to rank3_position, so the
// order matters.
constexpr Band kBands[] = {{0, 29, "DataRankReward_JinJiL"},
                           {30, 59, "DataRankReward_JinJiM"},
                           {60, INT64_MAX, "DataRankReward_JinJiH"}};

// Stored events count from 1, so 0 stands for having no event.
std::int64_t Serial(const std::optional<Event>& event) { return event ? event->serial : 0; }

// The player's record: today's purchases; the status and claims of event `serial` only.
Json Mine(CloudContext& ctx, std::int64_t serial) {
  const Json stored = levels::DayRecord(ctx, kRecord);
  // Gives the stored record if it was written today, else the fresh one with buyCount 0 and
  // today's playDay. Nothing is saved until a caller passes the result to PutMine.
  const Json today = levels::TodaysPlays(ctx, kRecord, Json{{"buyCount", 0}});
  // The fallback -1 equals no serial, so a record without an event matches none. A record of event
  // 3 with status -1, read at serial 4, gives status 0 and no claims.
  const bool sameEvent = levels::Member(stored, "event", -1) == serial;
  Json claimed = sameEvent ? stored.value("deadBoxRewardOverPoints", Json::object()) : Json::object();
  if (!claimed.is_object()) claimed = Json::object();
  return Json{{"buyCount", std::max<std::int64_t>(0, levels::Member(today, "buyCount", 0))},
              {"playDay", today.value("playDay", Json())},
              {"event", serial},
              {"rewardStatus", sameEvent ? levels::Member(stored, "rewardStatus", 0) : 0},
              {"deadBoxRewardOverPoints", claimed}};
}

void PutMine(CloudContext& ctx, const Json& mine) { levels::PutDayRecord(ctx, kRecord, mine); }

std::string DisplayName(CloudContext& ctx) {
  auto s = ctx.db.Prepare("SELECT display_name FROM accounts WHERE player_id = ?1");
  s.BindAll(ctx.playerId);
  return s.Step() && !s.IsNull(0) ? s.Text(0) : std::string();
}

// The reference lies inside the monster, so writing to it changes the event state. A missing or
// malformed rank is replaced by an empty one first.
Json& RankOf(Json& monster) {
  Json& rank = monster["rank"];
  if (!rank.is_object()) rank = Json::object();
  return rank;
}

// Damage adds up over calls, while the name is overwritten, so the rank shows the one last used.
void Credit(Json& monster, const std::string& player, const std::string& name, std::int64_t damage) {
  Json& rank = RankOf(monster);
  const std::int64_t before = rank.contains(player) ? Number(rank[player], "allDamage") : 0;
  rank[player] = {{"allDamage", before + damage}, {"username", name}};
}

// The player's 0-based place by damage on the band's monsters (most first,
// equal damage by player id); -1 without damage there.
std::int64_t PlaceIn(const Json& state, const Band& band, const std::string& player) {
  // Damage is summed over all monsters of the band, dead ones included, so 30 on one and 20 on
  // another count as 50. The band goes by the monster's level, not the player's.
  std::map<std::string, std::int64_t> totals;
  for (const Json& m : state.value("mowu", Json::array())) {
    const std::int64_t level = Number(m, "_level");
    if (level < band.low || level > band.high) continue;
    const Json rank = m.value("rank", Json::object());
    for (auto it = rank.begin(); it != rank.end(); ++it) totals[it.key()] += Number(it.value(), "allDamage");
  }
  const auto mine = totals.find(player);
  if (mine == totals.end() || mine->second <= 0) return -1;
  std::int64_t ahead = 0;
  // Breaking ties by id gives each player a place of their own: with c at 80 and both a and b at
  // 50, c gets 0, a gets 1 and b gets 2.
  for (const auto& [id, total] : totals)
    if (total > mine->second || (total == mine->second && id < player)) ++ahead;
  return ahead;
}

// "BuyJinJiCount" {rc_buy: "buy"}: ten tickets for 20 diamonds at the day's
// first purchase, else 50 times the purchases made today; false when short.
Json BuyJinJiCount(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_buy", {"buy"});
  // Tickets can be bought without an event too; the record then carries serial 0.
  Json mine = Mine(ctx, Serial(Load(ctx)));
  const std::int64_t bought = mine["buyCount"].get<std::int64_t>();
  // The prices of one day run 20, 50, 100, 150: after two purchases the next costs 50 * 2 = 100.
  const std::int64_t price = bought <= 0 ? kFirstPrice : kPriceStep * bought;
  // Checked before anything is written, so a refusal leaves diamonds, tickets and the count as
  // they were.
  if (items::Count(ctx.db, ctx.playerId, kDiamond) < price) return answer::Boolean(false);
  items::AddCount(ctx.db, ctx.playerId, kDiamond, -price);
  grants::Apply(ctx, "BuyJinJiCount", {{kTicket, kTicketsBought}});
  mine["buyCount"] = bought + 1;
  PutMine(ctx, mine);
  return answer::Boolean(true);
}

// "GetJinJiEndReward" {rc_get: "get"}: once the event has ended, its three
// places and the items of their bands, once; "0" before the end or once claimed.
Json GetJinJiEndReward(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_get", {"get"});
  const auto event = Load(ctx);
  if (!event || !Ended(event->state)) return answer::Zero();
  Json mine = Mine(ctx, event->serial);
  if (mine["rewardStatus"].get<std::int64_t>() == kClaimed) return answer::Zero();
  Json out = Json::object();
  grants::ItemCounts items;
  for (std::size_t b = 0; b < std::size(kBands); ++b) {
    const std::int64_t place = PlaceIn(event->state, kBands[b], ctx.playerId);
    out["rank" + std::to_string(b + 1) + "_position"] = place;
    // PlaceIn counts from 0 and RewardOf is given the place counted from 1. A band without damage
    // still reports its -1 but adds no items.
    if (place >= 0) items = grants::Merge(std::move(items), bands::RewardOf(ctx, kBands[b].table, place + 1));
  }
  grants::Apply(ctx, "GetJinJiEndReward", items);
  // Set even when no band gave an item, so a player without a place also gets the full answer only
  // once per event.
  mine["rewardStatus"] = kClaimed;
  PutMine(ctx, mine);
  out["itemArr"] = grants::ItemRecords(items);
  return answer::JsonText(out);
}

// "JinJiGetMonsterDeadBoxReward" {rc_get: "get"}: the boxes of the dead points
// that rank the player and were not claimed; "0" when there is none.
Json JinJiGetMonsterDeadBoxReward(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_get", {"get"});
  const auto event = Load(ctx);
  if (!event) return answer::Zero();
  Json mine = Mine(ctx, event->serial);
  // A reference into `mine`, so points marked in the loop are stored by the PutMine at the end.
  Json& claimed = mine["deadBoxRewardOverPoints"];
  Json points = Json::object();
  grants::ItemCounts items;
  for (const Json& m : event->state.value("mowu", Json::array())) {
    const std::string point = std::to_string(Number(m, "_point"));
    const Json rank = m.value("rank", Json::object());
    // The event need not have ended: a box can be claimed as soon as its monster is dead, by
    // players who have an entry in that monster's rank.
    if (Alive(m) || !rank.is_object() || !rank.contains(ctx.playerId) || claimed.contains(point)) continue;
    const grants::ItemCounts box = DeadBox(ctx, Number(m, "_point"));
    // A point without a box is not marked as claimed, and it does not count as something to
    // answer.
    if (box.empty()) continue;
    items = grants::Merge(std::move(items), box);
    // `points` holds the claims of this call for the answer, `claimed` those of the whole event
    // for the record.
    points[point] = 1;
    claimed[point] = 1;
  }
  if (points.empty()) return answer::Zero();
  grants::Apply(ctx, "JinJiGetMonsterDeadBoxReward", items);
  PutMine(ctx, mine);
  return answer::JsonText(Json{{"pointJs", points}, {"itemArr", grants::ItemRecords(items)}});
}

}  // namespace

// Without an event the record is read under serial 0, so claims of earlier events do not show.
// Load may store due arrivals on the way.
Json DayState(CloudContext& ctx) {
  const Json mine = Mine(ctx, Serial(Load(ctx)));
  return Json{{"buyCount", mine["buyCount"]},
              {"rewardStatus", mine["rewardStatus"]},
              {"deadBoxRewardOverPoints", mine["deadBoxRewardOverPoints"]}};
}

// Loading first applies the arrivals due by now, so a monster that reached home during the battle
// can no longer be struck. A refused strike changes neither hit points nor ranks.
void Strike(CloudContext& ctx, std::int64_t point, std::int64_t dataLine, std::int64_t stars) {
  auto event = Load(ctx);
  const std::string at = "backend: JinJi point " + std::to_string(point) + " ";
  if (!event || Ended(event->state)) {
    engine::Debug::LogWarning(at + "not struck: the event is over or missing");
    return;
  }
  Json* m = Monster(event->state, point);
  if (!m || !Alive(*m) || Arrived(*m) || Number(*m, "_dataLine") != dataLine) {
    engine::Debug::LogWarning(at + "not struck: no living monster of line " + std::to_string(dataLine) +
                              " away from home there");
    return;
  }
  const std::int64_t left = Number(*m, "_remainHp");
  // With 1000 hit points and 3 stars the hit is 1000 * 3 / 10 = 300. With 5 hit points and 1 star
  // the division gives 0, which is raised to 1. The outer min comes last, so a monster with 120
  // left loses and credits 120, and hit points do not go below 0.
  const std::int64_t taken = std::min(left, std::max<std::int64_t>(1, Number(*m, "_allHp") * stars / 10));
  const std::string name = DisplayName(ctx);
  (*m)["_remainHp"] = left - taken;
  Credit(*m, ctx.playerId, name, taken);
  // Type 1 is written when this hit kills, type 0 otherwise.
  Log(event->state, left - taken <= 0 ? 1 : 0, name, point, taken, ctx.now);
  // `m` points into this state, so the new hit points, the credit and the log entry are stored
  // together.
  Save(ctx, *event);
  // The board is separate from the ranks inside the event: it is chosen by the monster's level and
  // told which event the damage belongs to.
  ranks::Add(ctx, ranks::JinJiBoard(Number(*m, "_level")), taken, event->serial);
}

void Seed(CloudContext& ctx, const Json& damage) {
  auto event = Load(ctx);
  const Json stored = levels::DayRecord(ctx, kRecord);
  if (!stored.empty()) {
    Json mine = stored;
    // Both stamps are needed: without today's playDay Mine would drop the seeded purchases, and
    // without the current serial it would drop the status and claims. A player without a record
    // gets none here.
    mine["playDay"] = levels::Today(ctx);
    mine["event"] = Serial(event);
    PutMine(ctx, mine);
  }
  if (!event || !damage.is_object()) return;
  const std::string name = DisplayName(ctx);
  for (auto it = damage.begin(); it != damage.end(); ++it) {
    const auto point = CanonicalInteger(it.key());
    const auto amount = backend::read::Int64(it.value());
    Json* m = point ? Monster(event->state, *point) : nullptr;
    // Entries whose key is no point of the event, or whose amount is not a positive whole number,
    // are skipped one by one; the others still count.
    if (m && amount && *amount > 0) {
      // Only the ranks change: the monster's hit points stay as they are, and no log entry is
      // written. Credit adds to what is there, so seeding the same damage twice doubles it.
      Credit(*m, ctx.playerId, name, *amount);
      ranks::Add(ctx, ranks::JinJiBoard(Number(*m, "_level")), *amount, event->serial);
    } else engine::Debug::LogWarning("backend: seeded JinJi damage on point " + it.key() + " skipped");
  }
  Save(ctx, *event);
}

}  // namespace jinji

// Strike, DayState and Seed are not scripts; they are plain functions for other backend code to
// call.
void RegisterJinJiScripts(CloudScriptRegistry& registry) {
  registry.Register("BuyJinJiCount", jinji::BuyJinJiCount);
  registry.Register("GetJinJiEndReward", jinji::GetJinJiEndReward);
  registry.Register("JinJiGetMonsterDeadBoxReward", jinji::JinJiGetMonsterDeadBoxReward);
}

}  // namespace platform::local
