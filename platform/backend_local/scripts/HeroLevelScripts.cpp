// Hero levels raised in the client's hero editor: the rise is paid with hero
// experience (item 2) by the same need rule the client uses. A level reset
// gives that experience back; a sublimation spends soul chips of a full-star hero.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>

#include "data/MyDataClass.h"
#include "data/HeroExpNeed.h"
#include "data/HeroStar.h"
#include "data/TankDataClass.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/HeroGrants.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"

namespace platform::local {

namespace {

constexpr int kHeroExp = 2;
constexpr int kLevelCapRow = 11;
constexpr int kGold = 1;
constexpr int kDiamond = 20;
constexpr std::int64_t kResetGold = 5000;
constexpr std::int64_t kResetDiamonds = 100;
constexpr int kMaxSoulLevel = 3;
constexpr int kFullStarAbove = 8;

// "chKey=level" entries, each applied or refused on its own: refused when it
// names a hero twice or one the player does not own, a level below the stored
// one or above the cap, or a rise the experience left by the entries before it
// does not pay; an entry already in force changes nothing. "1" when none was
// refused, else the refused entries.
Json ChangeRoleLevels(CloudContext& ctx, const CloudArgs& args) {
  const std::vector<std::string> entries = args.List("rc_newLevels");
  const auto heroRows = ctx.tables.Rows<TankDataClass>("DataTank(RO)(Cloud)");
  const auto constants = ctx.tables.Rows<MyDataClass>("DataMy");
  if (!heroRows || !constants || static_cast<int>(constants->size()) <= kLevelCapRow)
    throw ArgumentError("the hero tables are missing");
  const long long cap = static_cast<long long>((*constants)[kLevelCapRow]._count);
  struct Entry {
    std::string text;
    long long chKey, level;
  };
  std::vector<Entry> read;
  for (const std::string& entry : entries) {
    const auto parts = SplitEntry(entry, '=');
    if (parts.size() != 2) throw ArgumentError("entry is not chKey=level: " + entry);
    const auto chKey = CanonicalInteger(parts[0]);
    const auto level = CanonicalInteger(parts[1]);
    if (!chKey || !level) throw ArgumentError("entry is not chKey=level: " + entry);
    read.push_back({entry, *chKey, *level});
  }
  std::vector<std::string> refused;
  std::set<long long> seen;
  std::int64_t exp = items::Count(ctx.db, ctx.playerId, kHeroExp);
  const std::int64_t held = exp;
  for (const Entry& e : read) {
    const bool first = seen.insert(e.chKey).second;
    auto hero = first && e.chKey >= 0 && e.chKey < static_cast<long long>(heroRows->size())
                    ? heroes::OwnedHero(ctx, e.chKey)
                    : std::nullopt;
    if (!hero) {
      refused.push_back(e.text);
      continue;
    }
    const long long stored = hero->value("level", 1LL);
    if (e.level == stored) continue;
    if (e.level < stored || e.level > cap) {
      refused.push_back(e.text);
      continue;
    }
    const TankDataClass& row = (*heroRows)[static_cast<std::size_t>(e.chKey)];
    std::int64_t cost = 0;
    for (long long t = stored + 1; t <= e.level; ++t)
      cost += HeroExpNeed(row.expBase, row.expGrowing, static_cast<int>(t));
    if (cost > exp) {
      refused.push_back(e.text);
      continue;
    }
    exp -= cost;
    (*hero)["level"] = e.level;
    heroes::StoreHero(ctx, e.chKey, *hero);
  }
  if (exp != held) items::AddCount(ctx.db, ctx.playerId, kHeroExp, exp - held);
  return answer::Refusing(answer::One(), refused);
}

const TankDataClass* HeroRow(CloudContext& ctx, std::int64_t chKey, std::shared_ptr<const std::vector<TankDataClass>>& rows) {
  rows = ctx.tables.Rows<TankDataClass>("DataTank(RO)(Cloud)");
  if (!rows) throw ArgumentError("the hero table is missing");
  if (chKey < 0 || chKey >= static_cast<std::int64_t>(rows->size())) return nullptr;
  return &(*rows)[static_cast<std::size_t>(chKey)];
}

// The experience given back, E; 0 with nothing changed when the hero is not
// owned, stands at level 1, or the price is not held. Gold returns 75 %.
Json RoleLevelReset(CloudContext& ctx, const CloudArgs& args) {
  const std::int64_t chKey = args.Int("rc_chKey", 0, INT32_MAX);
  const bool diamonds = args.Bool("rc_useDimaond");
  std::shared_ptr<const std::vector<TankDataClass>> rows;
  const TankDataClass* row = HeroRow(ctx, chKey, rows);
  auto hero = heroes::OwnedHero(ctx, chKey);
  if (!row || !hero) return answer::Number(0);
  const long long level = hero->value("level", 1LL);
  if (level <= 1) return answer::Number(0);
  const int priceItem = diamonds ? kDiamond : kGold;
  const std::int64_t price = diamonds ? kResetDiamonds : kResetGold;
  if (items::Count(ctx.db, ctx.playerId, priceItem) < price) return answer::Number(0);
  std::int64_t spent = 0;
  for (long long t = 2; t <= level; ++t) spent += HeroExpNeed(row->expBase, row->expGrowing, static_cast<int>(t));
  // The client's promise is worked out in single precision and truncated.
  const std::int64_t back =
      diamonds ? spent : static_cast<std::int64_t>(static_cast<float>(spent) * 75.0f * 0.01f);
  items::AddCount(ctx.db, ctx.playerId, priceItem, -price);
  (*hero)["level"] = 1;
  heroes::StoreHero(ctx, chKey, *hero);
  if (back > 0) grants::Apply(ctx, "RoleLevelReset", {{kHeroExp, back}});
  return answer::Number(back);
}

// True when the hero is at full star (by its stored star chips), below the top
// soul level and holds the chips; false with nothing changed otherwise.
Json SoulLevelUp(CloudContext& ctx, const CloudArgs& args) {
  const std::int64_t chKey = args.Int("rc_chKey", 0, INT32_MAX);
  std::shared_ptr<const std::vector<TankDataClass>> rows;
  const TankDataClass* row = HeroRow(ctx, chKey, rows);
  auto hero = heroes::OwnedHero(ctx, chKey);
  if (!row || !hero) return answer::Boolean(false);
  const auto number = [&](const char* name) {
    const auto it = hero->find(name);
    return it != hero->end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
  };
  const int quality = static_cast<int>(row->quality);
  const std::int64_t chips = number("starChip");
  const int star = HeroStar::GetChStar(static_cast<int>(std::clamp<std::int64_t>(chips, INT32_MIN, INT32_MAX)), quality);
  const std::int64_t soul = number("soulLevel");
  const std::int64_t soulChips = number("soulChip");
  const std::int64_t need = HeroStar::SoulSublimeNeed(static_cast<int>(row->quality));
  if (star <= kFullStarAbove || soul >= kMaxSoulLevel || soulChips < need) return answer::Boolean(false);
  (*hero)["soulChip"] = soulChips - need;
  (*hero)["soulLevel"] = soul + 1;
  heroes::StoreHero(ctx, chKey, *hero);
  return answer::Boolean(true);
}

}  // namespace

void RegisterHeroLevelScripts(CloudScriptRegistry& registry) {
  registry.Register("ChangeRoleLevels", ChangeRoleLevels);
  registry.Register("RoleLevelReset", RoleLevelReset);
  registry.Register("SoulLevelUp", SoulLevelUp);
}

}  // namespace platform::local
