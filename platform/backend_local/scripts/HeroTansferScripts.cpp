// Hero transfers: a point activated for its price from the cost table, and the
// free switch between the two branches at the same point number.
#include <climits>
#include <map>
#include <optional>
#include <vector>

#include "data/ListText.h"
#include "data/TankDataClass.h"
#include "data/TansferNeedDataClass.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/ItemLedger.h"

namespace platform::local {

namespace {

constexpr int kDiamond = 20;
constexpr int kFirstTansferItem = 58;
constexpr int kLastTansferItem = 61;
constexpr std::int64_t kDiamondsPerItem = 2;
constexpr std::int64_t kNoDiamondPrice = 9999;
constexpr const char* kTansferKey = "tansferID";

// A point id: branch letter 'A' or 'B', "t", number 1 to 3.
struct Point {
  char branch;
  int number;
  std::string Id() const { return std::string(1, branch) + "t" + std::to_string(number); }
};

std::optional<Point> ParsePoint(const std::string& id) {
  if (id.size() != 3 || (id[0] != 'A' && id[0] != 'B') || id[1] != 't' || id[2] < '1' || id[2] > '3')
    return std::nullopt;
  return Point{id[0], id[2] - '0'};
}

struct OwnedRow {
  TankDataClass row;
  Json hero;
};

std::optional<OwnedRow> Owned(CloudContext& ctx, std::int64_t chKey) {
  const auto rows = ctx.tables.Rows<TankDataClass>("DataTank(RO)(Cloud)");
  if (!rows) throw ArgumentError("the hero table is missing");
  if (chKey >= static_cast<std::int64_t>(rows->size())) return std::nullopt;
  auto s = ctx.db.Prepare("SELECT data FROM heroes WHERE player_id = ?1 AND ch_key = ?2");
  s.BindAll(ctx.playerId, chKey);
  if (!s.Step()) return std::nullopt;
  Json hero = Json::parse(s.Text(0), nullptr, false);
  return OwnedRow{(*rows)[static_cast<std::size_t>(chKey)], hero.is_object() ? hero : Json::object()};
}

std::optional<Point> StoredPoint(const Json& hero) {
  const auto it = hero.find(kTansferKey);
  if (it == hero.end()) return std::nullopt;
  const auto text = backend::read::Text(*it);
  return text ? ParsePoint(*text) : std::nullopt;
}

bool PointExists(const TankDataClass& row, const Point& p) {
  const std::string* columns[2][3] = {{&row.At1, &row.At2, &row.At3}, {&row.Bt1, &row.Bt2, &row.Bt3}};
  const std::string& column = *columns[p.branch == 'A' ? 0 : 1][p.number - 1];
  return !column.empty() && column != "0";
}

struct Need {
  std::int64_t item, count;
};

// "id|count" entries joined by "="; an entry of another form is no cost.
std::vector<Need> Cost(const std::string& need) {
  std::vector<Need> out;
  for (const std::string& entry : SplitEntry(need, '=')) {
    const auto parts = SplitEntry(entry, '|');
    const auto item = parts.size() == 2 ? CanonicalInteger(parts[0]) : std::nullopt;
    const auto count = parts.size() == 2 ? CanonicalInteger(parts[1]) : std::nullopt;
    if (item && count && *item > 0 && *item <= INT32_MAX && *count > 0 && *count <= INT32_MAX)
      out.push_back({*item, *count});
  }
  return out;
}

void Store(CloudContext& ctx, std::int64_t chKey, Json hero, const Point& p) {
  hero[kTansferKey] = p.Id();
  ctx.db.Prepare("UPDATE heroes SET data = ?3 WHERE player_id = ?1 AND ch_key = ?2")
      .BindAll(ctx.playerId, chKey, hero.dump())
      .Run();
}

// The need column of a point in the first cost row naming the job; nullopt without one.
std::optional<std::string> NeedOf(CloudContext& ctx, int idJob, const Point& p) {
  const auto rows = ctx.tables.Rows<TansferNeedDataClass>("DataTansferNeed(Cloud)");
  if (!rows) throw ArgumentError("the transfer cost table is missing");
  for (const TansferNeedDataClass& r : *rows) {
    bool names = false;
    for (int job : ListText::IntList(r.jobsID)) names = names || job == idJob;
    if (!names) continue;
    const std::string* columns[2][3] = {{&r.At1_need, &r.At2_need, &r.At3_need}, {&r.Bt1_need, &r.Bt2_need, &r.Bt3_need}};
    return *columns[p.branch == 'A' ? 0 : 1][p.number - 1];
  }
  return std::nullopt;
}

// True when the point is the next of the hero's branch (point 1 of either
// branch without a transfer) and the price from the cost table is held; the
// price is spent and the point stored. False, nothing changed, otherwise.
Json Tansfer(CloudContext& ctx, const CloudArgs& args) {
  const std::int64_t chKey = args.Int("rc_chKey", 0, INT32_MAX);
  const std::string id = args.Text("rc_tansferID");
  const bool diamonds = args.Bool("rc_useDiamond");
  const auto target = ParsePoint(id);
  auto owned = Owned(ctx, chKey);
  if (!target || !owned || !PointExists(owned->row, *target)) return answer::Boolean(false);
  const auto stored = StoredPoint(owned->hero);
  const bool next = stored ? stored->branch == target->branch && stored->number + 1 == target->number
                           : target->number == 1;
  if (!next) return answer::Boolean(false);
  const auto need = NeedOf(ctx, owned->row._idJob, *target);
  if (!need) return answer::Boolean(false);
  std::map<int, std::int64_t> price;
  if (diamonds) {
    std::int64_t count = -1;
    for (const Need& c : Cost(*need))
      if (count < 0 && c.item >= kFirstTansferItem && c.item <= kLastTansferItem) count = c.count;
    price[kDiamond] = count < 0 ? kNoDiamondPrice : kDiamondsPerItem * count;
  } else {
    for (const Need& c : Cost(*need)) price[static_cast<int>(c.item)] += c.count;
  }
  for (const auto& [item, count] : price)
    if (items::Count(ctx.db, ctx.playerId, item) < count) return answer::Boolean(false);
  for (const auto& [item, count] : price)
    if (count > 0) items::AddCount(ctx.db, ctx.playerId, item, -count);
  Store(ctx, chKey, std::move(owned->hero), *target);
  return answer::Boolean(true);
}

// True when the target is the stored point or the same number on the other
// branch, and the hero row has that point; free. False, nothing changed, otherwise.
Json TansferToOther(CloudContext& ctx, const CloudArgs& args) {
  const std::int64_t chKey = args.Int("rc_chKey", 0, INT32_MAX);
  const auto target = ParsePoint(args.Text("rc_target"));
  auto owned = Owned(ctx, chKey);
  if (!target || !owned) return answer::Boolean(false);
  const auto stored = StoredPoint(owned->hero);
  if (!stored || stored->number != target->number || !PointExists(owned->row, *target)) return answer::Boolean(false);
  if (stored->branch != target->branch) Store(ctx, chKey, std::move(owned->hero), *target);
  return answer::Boolean(true);
}

}  // namespace

void RegisterHeroTansferScripts(CloudScriptRegistry& registry) {
  registry.Register("Tansfer", Tansfer);
  registry.Register("TansferToOther", TansferToOther);
}

}  // namespace platform::local
