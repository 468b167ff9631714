// Hero summons: the server draws with the player's seeded source from the
// backend's gacha content, spends the cost from its stored counts, keeps both
// pools' pity, the tavern count and the free draws in the day record, and
// grants each drawn hero through the one hero-grant path.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/TankDataClass.h"
#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Gacha.h"
#include "platform/backend_local/scripts/HeroGrants.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/Periods.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace platform::local {

namespace gacha {

namespace {

namespace read = backend::read;

constexpr const char* kContent = "gacha.json";
constexpr const char* kHeroTable = "DataTank(RO)(Cloud)";
constexpr int kTavernItem = 50, kPool1Item = 51, kDiamondItem = 20;
constexpr std::int64_t kPityEvery = 50;
constexpr std::int64_t kFreePerDay = 3;
constexpr int kPityQuality = 4;
constexpr int kLargestKey = 32767;

struct Entry {
  // Index of the hero's row in the hero table; ReadPool checks it against the table's size.
  int chKey = 0;
  // Share of a draw relative to the sum of the list's weights, not a percentage.
  std::int64_t weight = 0;
  std::int64_t minLayer = 0;
  // Copied from the hero's table row, so that the pity draw can pick out the top heroes without
  // the table.
  int quality = 0;
};

struct Pool {
  std::int64_t luckyPercent = 0;
  std::vector<Entry> entries;
};

// The tavern level of a tavern count, as the client shows it.
int TavernLevel(std::int64_t n) { return n >= 470 ? 5 : n >= 170 ? 4 : n >= 70 ? 3 : n < 20 ? 1 : 2; }

// The pool's list for a tavern level (the highest level the content lists at or
// below it), limited to the heroes the player's layer opens; nullopt (logged) when broken.
std::optional<Pool> ReadPool(CloudContext& ctx, const std::string& pool, int level, std::int64_t layer) {
  const auto content = records::ReadContent(ctx.backend.settings(), kContent);
  const Json* pools = content && content->is_object() ? read::Member(*content, "pools") : nullptr;
  const Json* p = pools && pools->is_object() ? read::Member(*pools, pool) : nullptr;
  const Json* levels = p && p->is_object() ? read::Member(*p, "levels") : nullptr;
  const auto rows = ctx.tables.Rows<TankDataClass>(kHeroTable);
  if (!levels || !levels->is_object() || !rows) {
    engine::Debug::LogError(std::string("backend: no summon pool ") + pool + " in " + kContent);
    return std::nullopt;
  }
  const Json* list = nullptr;
  // Steps down until a list is found: with lists for levels 1 and 3, level 2 uses the first and
  // level 5 the third.
  for (int l = level; l >= 1 && !list; --l) list = read::Member(*levels, std::to_string(l));
  Pool out;
  // A missing percentage stays 0 and means no lucky offers; an unreadable one becomes -1, which
  // the range check below treats as broken.
  if (const Json* lucky = read::Member(*p, "luckyPercent")) out.luckyPercent = read::Int64(*lucky).value_or(-1);
  bool ok = list && list->is_array() && out.luckyPercent >= 0 && out.luckyPercent <= 100;
  // An unusable list is replaced by an empty array, so the loop is skipped and the check after it
  // reports the pool.
  for (const Json& e : ok ? *list : Json::array()) {
    const auto key = e.is_object() && read::Member(e, "chKey") ? read::Int64(*read::Member(e, "chKey")) : std::nullopt;
    const auto weight = e.is_object() && read::Member(e, "weight") ? read::Int64(*read::Member(e, "weight")) : std::nullopt;
    const Json* min = e.is_object() ? read::Member(e, "minLayer") : nullptr;
    const auto minLayer = min ? read::Int64(*min) : std::optional<std::int64_t>(0);
    // One bad entry breaks the whole pool, since dropping it would quietly shift the odds of the
    // others. The key's bounds must be tested before the row is looked up with it.
    if (!key || !weight || !minLayer || *key < 0 || *key > kLargestKey || *key >= static_cast<std::int64_t>(rows->size()) ||
        *weight < 1 || *weight > INT_MAX || (*rows)[static_cast<std::size_t>(*key)].iAmSummon) {
      ok = false;
      break;
    }
    // Comes after the checks, so a bad entry breaks the pool even while its hero is still closed.
    // A closed hero's weight leaves the total, which raises the chances of the rest.
    if (*minLayer > layer) continue;
    out.entries.push_back({static_cast<int>(*key), *weight, *minLayer,
                           static_cast<int>((*rows)[static_cast<std::size_t>(*key)].quality)});
  }
  // A list whose heroes are all still closed to the player ends here too, so callers get at least
  // one entry.
  if (!ok || out.entries.empty()) {
    engine::Debug::LogError(std::string("backend: the summon pool ") + pool + " in " + kContent + " is broken");
    return std::nullopt;
  }
  return out;
}

// Picks by weight: with weights 5, 3 and 2 the roll runs from 0 to 9; a 6 is not below 5, drops to
// 1, and is below 3, so the second entry wins. The list must not be empty.
int Draw(CloudContext& ctx, const std::vector<Entry>& from) {
  std::int64_t total = 0;
  for (const Entry& e : from) total += e.weight;
  auto roll = static_cast<std::int64_t>(records::NextRandom(ctx.db, ctx.playerId, static_cast<std::uint64_t>(total)));
  for (const Entry& e : from) {
    if (roll < e.weight) return e.chKey;
    roll -= e.weight;
  }
  return from.back().chKey;
}

// The summon members of the stored day record.
struct State {
  // The whole day record is kept, so that Save writes back its other members unchanged.
  Json day;
  // point1 and point2 are the pity counts of pools "1" and "2"; tavern counts draws from all three
  // pools.
  std::int64_t point1 = 0, point2 = 0, tavern = 0, freeLeft = 0;
  std::int64_t today = 0;
};

// Only reads: renewed free draws exist in the returned state until a Save, so a refused request
// leaves the stored record as it was.
State Load(CloudContext& ctx) {
  State s;
  s.day = records::Get(ctx.db, ctx.playerId, "day").value_or(Json::object());
  if (!s.day.is_object()) s.day = Json::object();
  s.today = periods::Day(ctx.now);
  const Json* saveTime = read::Member(s.day, "saveTime");
  const Json* g = saveTime && saveTime->is_object() ? read::Member(*saveTime, "gachaPoint") : nullptr;
  if (g && g->is_object()) {
    s.point1 = levels::Member(*g, "_nowPoint", 0);
    s.point2 = levels::Member(*g, "_nowPointType2", 0);
    s.tavern = levels::Member(*g, "_heapGachaPijiu", 0);
    s.freeLeft = levels::Member(*g, "_remainFree", 0);
    // A new server day renews the free draws; a record without its day keeps what it holds.
    if (const Json* d = read::Member(*g, "_freeDay"); d && read::Int64(*d).value_or(s.today) != s.today)
      s.freeLeft = kFreePerDay;
  } else {
    // A player with no summon record yet starts with a full day's free draws.
    s.freeLeft = kFreePerDay;
  }
  return s;
}

void Save(CloudContext& ctx, State& s) {
  if (!s.day.contains("saveTime") || !s.day["saveTime"].is_object()) s.day["saveTime"] = Json::object();
  // operator[] adds a null member when there is none, which the next line turns into an object; an
  // existing one keeps its other fields.
  Json& g = s.day["saveTime"]["gachaPoint"];
  if (!g.is_object()) g = Json::object();
  g["_nowPoint"] = s.point1;
  g["_nowPointType2"] = s.point2;
  g["_heapGachaPijiu"] = s.tavern;
  g["_remainFree"] = std::to_string(s.freeLeft);
  // Marks the free draws as today's. Without it Load would go by an older day and renew them on
  // each request.
  g["_freeDay"] = s.today;
  records::Put(ctx.db, ctx.playerId, "day", s.day);
}

struct Cost {
  int item = 0;
  std::int64_t count = 0;
  int draws = 1;
};

// Only type 0 picks its price by rc_count, and only 10 or 100 will do; the other types have fixed
// prices. Ten draws cost ten times one draw. The free type has a count of 0, so no item is checked
// or spent for it.
std::optional<Cost> CostOf(int type, std::int64_t rcCount) {
  switch (type) {
    case -1: return Cost{0, 0, 1};
    case 0:
      if (rcCount == 10) return Cost{kTavernItem, 10, 1};
      if (rcCount == 100) return Cost{kTavernItem, 100, 10};
      return std::nullopt;
    case 1: return Cost{kPool1Item, 1, 1};
    case 2: return Cost{kPool1Item, 10, 10};
    case 3: return Cost{kDiamondItem, 60, 1};
    case 4: return Cost{kDiamondItem, 600, 10};
    default: return std::nullopt;
  }
}

Json Refuse(const std::string& why) {
  engine::Debug::LogWarning("backend: GaChaRole refused: " + why);
  return answer::Zero();
}

// "GaChaRole" {rc_type, rc_luck, rc_count, rc_maxLayer}: {"point", "role"} or
// {"luckyRole"}; "0" with nothing changed for a refusal or a bad argument.
Json GaChaRole(CloudContext& ctx, const CloudArgs& args) {
  const auto type = args.Has("rc_type") ? CanonicalInteger(args.Text("rc_type")) : std::nullopt;
  // The range check also makes the later narrowing to int lossless.
  if (!type || *type < -1 || *type > 4) return Refuse("rc_type");
  const Json* countArg = read::Member(args.record(), "rc_count");
  const auto rcCount = countArg ? read::Int64(*countArg) : std::nullopt;
  if (!rcCount) return Refuse("rc_count");
  // The client's layer is its own figure: the draws follow the server's records.
  const Json* layerArg = read::Member(args.record(), "rc_maxLayer");
  if (!layerArg || !read::Int64(*layerArg)) return Refuse("rc_maxLayer");
  const int t = static_cast<int>(*type);
  const auto cost = CostOf(t, *rcCount);
  if (!cost) return Refuse("rc_count " + std::to_string(*rcCount) + " for type " + std::to_string(t));
  State s = Load(ctx);
  if (t == -1 && s.freeLeft <= 0) return Refuse("no free draw left");
  if (cost->count > 0 && items::Count(ctx.db, ctx.playerId, cost->item) < cost->count)
    return Refuse("item " + std::to_string(cost->item) + " short");
  // Types -1 and 0 draw from pool "0", 1 and 2 from "1", 3 and 4 from "2".
  const std::string poolName = t <= 0 ? "0" : t <= 2 ? "1" : "2";
  // The level comes from the count before this request: ten draws starting at 65 all use level 2,
  // though they end at 75, and the next request uses level 3.
  const auto pool = ReadPool(ctx, poolName, TavernLevel(s.tavern), levels::FurthestCleared(ctx, 1, 40000, 49999).value_or(0));
  if (!pool) return answer::Zero();

  // The first write of a cost, placed after the last check that answers "0", so a short item or a
  // broken pool costs nothing.
  if (cost->count > 0) items::AddCount(ctx.db, ctx.playerId, cost->item, -cost->count);
  if (t == -1) --s.freeLeft;

  // Only single draws can turn lucky; for ten draws the condition stops before taking a random
  // number. At 5 percent the rolls 0 to 4 win.
  if (cost->draws == 1 && static_cast<std::int64_t>(records::NextRandom(ctx.db, ctx.playerId, 100)) < pool->luckyPercent) {
    std::vector<Entry> left = pool->entries;
    Json offer = Json::object();
    for (int n = 1; n <= 3 && !left.empty(); ++n) {
      const int k = Draw(ctx, left);
      // Removing each pick from the copy makes the three offered heroes differ.
      std::erase_if(left, [k](const Entry& e) { return e.chKey == k; });
      offer["role" + std::to_string(n)] = Json::array({k});
    }
    // A pool with fewer than three different heroes can't fill an offer, so the request goes on as
    // an ordinary draw.
    if (offer.size() == 3) {
      records::Put(ctx.db, ctx.playerId, "gachaOffer", offer);
      // The cost or free draw is spent, but no hero is granted until GaChaSelectOne. Returning
      // here also means that neither the pity nor the tavern count rises for a lucky offer.
      Save(ctx, s);
      return answer::JsonText(Json{{"luckyRole", offer}});
    }
  }

  // Pool "0" has no pity and always answers a point of 0.
  std::int64_t* pity = poolName == "1" ? &s.point1 : poolName == "2" ? &s.point2 : nullptr;
  std::vector<Entry> top;
  for (const Entry& e : pool->entries)
    if (e.quality == kPityQuality) top.push_back(e);
  Json role = Json::array();
  for (int d = 0; d < cost->draws; ++d) {
    int k = 0;
    // The count rises first, in the condition itself: 49 becomes 50 and the draw is made among the
    // top heroes, then it restarts at 0. If the pool has none, it climbs past 50 and the pity
    // stays due. An ordinary draw that happens to give a top hero does not reset it.
    if (pity && ++*pity >= kPityEvery && !top.empty()) {
      k = Draw(ctx, top);
      *pity = 0;
    } else {
      k = Draw(ctx, pool->entries);
    }
    // By now the cost and perhaps earlier heroes are written, so an answer of "0", which stands
    // for nothing changed, would be untrue; the refusal leaves as an exception instead.
    if (heroes::GrantHero(ctx, k) == heroes::HeroGrant::Refused) throw std::runtime_error("summon grant refused");
    role.push_back(k);
  }
  // Each draw counts here, whichever pool it came from.
  s.tavern += cost->draws;
  Save(ctx, s);
  engine::Debug::Log("backend: GaChaRole type " + std::to_string(t) + " drew " + role.dump());
  return answer::JsonText(Json{{"point", pity ? *pity : 0}, {"role", role}});
}

// "GaChaSelectOne" {rc_selectID 1-3}: the picked hero of the open lucky offer,
// granted, and the offer closed; "0" when there is none.
Json GaChaSelectOne(CloudContext& ctx, const CloudArgs& args) {
  const auto id = args.Has("rc_selectID") ? CanonicalInteger(args.Text("rc_selectID")) : std::nullopt;
  if (!id || *id < 1 || *id > 3) return answer::Zero();
  const auto offer = records::Get(ctx.db, ctx.playerId, "gachaOffer");
  const Json* pick = offer && offer->is_object() ? read::Member(*offer, "role" + std::to_string(*id)) : nullptr;
  // Each offered hero is stored as a one-element array, hence the front().
  const auto key = pick && pick->is_array() && !pick->empty() ? read::Int64(pick->front()) : std::nullopt;
  if (!key) return answer::Zero();
  // A refused grant returns before the offer is closed, so the offer stays open for another pick.
  if (heroes::GrantHero(ctx, *key) == heroes::HeroGrant::Refused) return answer::Zero();
  // The null stored here fails the is_object() test above, so one offer yields one hero.
  records::Put(ctx.db, ctx.playerId, "gachaOffer", Json());
  engine::Debug::Log("backend: GaChaSelectOne granted " + std::to_string(*key));
  return answer::Number(*key);
}

}  // namespace

Json TodaysView(CloudContext& ctx, const Json& gachaPoint) {
  Json out = gachaPoint;
  const Json* d = gachaPoint.is_object() ? read::Member(gachaPoint, "_freeDay") : nullptr;
  const std::int64_t today = periods::Day(ctx.now);
  // Follows the same day rule as Load but changes only the returned copy; the stored count is
  // renewed by the next summon that saves. With _freeDay 100 and today 101 the client reads "3".
  if (d && read::Int64(*d).value_or(today) != today) out["_remainFree"] = std::to_string(kFreePerDay);
  return out;
}

}  // namespace gacha

void RegisterGachaScripts(CloudScriptRegistry& registry) {
  registry.Register("GaChaRole", gacha::GaChaRole);
  registry.Register("GaChaSelectOne", gacha::GaChaSelectOne);
}

}  // namespace platform::local
