// The idle loop's results, its chosen level and its re-fights, judged from the
// server's own tables and records.
#include <algorithm>
#include <stdexcept>

#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/Attempts.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/XunHuanLevels.h"

namespace platform::local {

namespace xunhuan {

namespace {

constexpr const char* kChoiceRecord = "xunhuan";
constexpr const char* kRebattleRecord = "xunhuanRebattle";
constexpr int kDiamonds = 20;
constexpr int kRebattleStep = 5;
constexpr std::int64_t kLargestRebattleCount = 32767;
constexpr std::int64_t kLargestItemId = 32767;

std::string OpenedBy(const CloudContext& ctx, const char* script) { return std::string(script) + " " + ctx.requestId; }

LevelId ReadLevel(const CloudArgs& args, const char* name) {
  const auto level = Parse(args.Text(name));
  if (!level) throw ArgumentError(std::string(name) + " is not an idle-loop level");
  return *level;
}

int ReadBase(const CloudArgs& args, const char* name) {
  const auto base = args.Int(name, kFirstBase, kFirstBase + (kVariants - 1) * kVariantStep);
  if (!IsBase(base)) throw ArgumentError(std::string(name) + " is not a variant base");
  return static_cast<int>(base);
}

// The re-fight record "level=count"; nullopt when none or unreadable.
struct Rebattle {
  std::string level;
  std::int64_t count = 0;
};
std::optional<Rebattle> StoredRebattle(CloudContext& ctx) {
  const auto r = records::Get(ctx.db, ctx.playerId, kRebattleRecord);
  if (!r || !r->is_string()) return std::nullopt;
  const auto parts = SplitEntry(r->get<std::string>(), '=');
  const auto count = parts.size() == 2 ? CanonicalInteger(parts[1]) : std::nullopt;
  if (!count || *count < 0) return std::nullopt;
  return Rebattle{parts[0], *count};
}

// The level the loop goes on to after a won one; nullopt after the last.
std::optional<LevelId> After(const LevelId& level) {
  if (level.Order() + 1 >= kLevelCount) return std::nullopt;
  return LevelId::AtOrder(level.Order() + 1);
}

// "SaveLevelXunHuan": a won level, granted from its row, answering the open
// attempt of the level. A level neither cleared nor next, or one without an
// attempt it may answer yet: "[]", nothing changed.
Json SaveLevelXunHuan(CloudContext& ctx, const CloudArgs& args) {
  const LevelId level = ReadLevel(args, "rc_saveLevel");
  if (ReadBase(args, "rc_typeID") != level.base) throw ArgumentError("rc_typeID is not the level's variant");
  if (!Playable(ctx, level)) return answer::JsonText(Json::array());
  const auto row = Row(ctx, level);
  if (!row) throw std::runtime_error("no table row for " + level.Text());
  // An account from before attempts: its next new level counts as open since the start.
  if (!attempts::Kept(ctx, attempts::Mode::XunHuan))
    if (const auto next = NextNew(ctx); next && next->Order() == level.Order()) OpenFirstAttempt(ctx, 0);
  if (!attempts::Answerable(ctx, attempts::Mode::XunHuan, level.Text(), attempts::ShortestBattle(ctx, *row),
                            "SaveLevelXunHuan"))
    return answer::JsonText(Json::array());
  const bool first = !Cleared(ctx, level);
  const grants::ItemCounts drops = Drops(ctx, *row, level.line, first);
  if (first)
    ctx.db.Prepare("INSERT INTO levels(player_id, level_id, stars) VALUES(?1, ?2, 0)")
        .BindAll(ctx.playerId, level.Text())
        .Run();
  grants::Apply(ctx, "SaveLevelXunHuan", drops);
  CloseAttempt(ctx, level);
  // The loop goes on to the level after it: that battle is the next attempt.
  if (const auto next = After(level); next && Playable(ctx, *next))
    OpenAttempt(ctx, *next, OpenedBy(ctx, "SaveLevelXunHuan"));
  return answer::JsonText(grants::ItemRecords(drops));
}

// "SaveXunHuanSelectLayer": the chosen line, difficulty and variant, kept when
// their level is cleared or next.
Json SaveXunHuanSelectLayer(CloudContext& ctx, const CloudArgs& args) {
  const std::int64_t layer = args.Int("rc_layer", -1, kLines - 1);
  const int diff = static_cast<int>(args.Int("rc_diff", 1, kDifficulties));
  const int base = ReadBase(args, "rc_type");
  const LevelId level{diff, base, static_cast<int>(std::max<std::int64_t>(layer, 0))};
  if (!Playable(ctx, level)) return answer::Boolean(false);
  Json choice = records::Get(ctx.db, ctx.playerId, kChoiceRecord).value_or(Json::object());
  if (!choice.is_object()) choice = Json::object();
  choice["layer"] = layer;
  choice["diff"] = diff;
  choice["typeID"] = base;
  records::Put(ctx.db, ctx.playerId, kChoiceRecord, choice);
  // The loop fights the chosen level next.
  OpenAttempt(ctx, level, OpenedBy(ctx, "SaveXunHuanSelectLayer"));
  return answer::Boolean(true);
}

// "RebattleNowLevel": a re-fight of the same level costs 5 diamonds per
// re-fight before; another level starts its count again, free.
Json RebattleNowLevel(CloudContext& ctx, const CloudArgs& args) {
  const LevelId level = ReadLevel(args, "rc_nowLevel");
  const auto stored = StoredRebattle(ctx);
  std::int64_t price = 0, count = 1;
  if (stored && stored->level == level.Text()) {
    price = kRebattleStep * stored->count;
    if (items::Count(ctx.db, ctx.playerId, kDiamonds) < price) return answer::Number(0);
    count = std::min(stored->count + 1, kLargestRebattleCount);
  }
  if (price > 0) items::AddCount(ctx.db, ctx.playerId, kDiamonds, -price);
  records::Put(ctx.db, ctx.playerId, kRebattleRecord, level.Text() + "=" + std::to_string(count));
  if (Playable(ctx, level)) OpenAttempt(ctx, level, OpenedBy(ctx, "RebattleNowLevel"));
  return answer::Number(price);
}

// "GetBossItem": one of an item a boss of an idle-loop attempt may drop, within
// the allowance that attempt opened for its bosses (newest attempt first);
// false when none is left.
Json GetBossItem(CloudContext& ctx, const CloudArgs& args) {
  const auto item = static_cast<int>(args.Int("rc_itemLine", 1, kLargestItemId));
  if (allowances::UseNewest(ctx.db, ctx.playerId, BossPrefix(), item, 1) != 1) return answer::Boolean(false);
  grants::Apply(ctx, "GetBossItem", {{item, 1}});
  return answer::Boolean(true);
}

}  // namespace

std::optional<Json> DayState(CloudContext& ctx) {
  auto choice = records::Get(ctx.db, ctx.playerId, kChoiceRecord);
  const auto rebattle = records::Get(ctx.db, ctx.playerId, kRebattleRecord);
  if (!choice && !rebattle) return std::nullopt;
  Json out = choice && choice->is_object() ? *choice : Json::object();
  if (rebattle && rebattle->is_string()) out["rebattleCount"] = *rebattle;
  return out;
}

void OpenChosenAttempt(CloudContext& ctx) {
  const auto choice = records::Get(ctx.db, ctx.playerId, kChoiceRecord);
  if (choice && choice->is_object()) {
    const std::int64_t layer = std::max<std::int64_t>(levels::Member(*choice, "layer", 0), 0);
    const std::int64_t diff = levels::Member(*choice, "diff", 1);
    const std::int64_t base = levels::Member(*choice, "typeID", kFirstBase);
    if (layer < kLines && diff >= 1 && diff <= kDifficulties && IsBase(base)) {
      const LevelId shown{static_cast<int>(diff), static_cast<int>(base), static_cast<int>(layer)};
      if (const auto next = BattleAfterShown(ctx, shown); next && Playable(ctx, *next)) {
        OpenAttempt(ctx, *next, "the stored choice");
        return;
      }
    }
  }
  OpenFirstAttempt(ctx);
}

}  // namespace xunhuan

void RegisterXunHuanScripts(CloudScriptRegistry& registry) {
  registry.Register("SaveLevelXunHuan", xunhuan::SaveLevelXunHuan);
  registry.Register("SaveXunHuanSelectLayer", xunhuan::SaveXunHuanSelectLayer);
  registry.Register("RebattleNowLevel", xunhuan::RebattleNowLevel);
  registry.Register("GetBossItem", xunhuan::GetBossItem);
}

}  // namespace platform::local
