/*
 * Turns a hero grant into one change of the player's stored data, and loads and saves the hero
 * records that other scripts edit. An owned hero is one JSON document in the heroes table, found
 * by player id and hero key; the key is also the row index in the hero table. A first grant
 * inserts the document, a repeat edits it or pays gold instead. OwnedHero hands out a copy, so a
 * change lasts only once StoreHero has written the whole document back.
 */
#include "platform/backend_local/scripts/HeroGrants.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "data/HeroStar.h"
#include "data/TankDataClass.h"
#include "engine/core/Log.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/WeaponBoxes.h"

namespace platform::local::heroes {

namespace {
constexpr int kGold = 1;
constexpr std::int64_t kDuplicateSoul = 10;
// Compared with a strict greater-than: a star of 8 still takes star chips, 9 is full. The soul
// limit below works alike, full from level 3.
constexpr int kFullStarAbove = 8;
constexpr std::int64_t kFullSoulAbove = 2;

std::int64_t FullStarGold(Quality q) {
  switch (q) {
    case Quality::Q1: return 2000;
    case Quality::Q2: return 5000;
    case Quality::Q3: return 10000;
    case Quality::Q4: return 15000;
    default: return 500;
  }
}

// A field that is absent or not an integer reads as 0, so incomplete records need no special case
// in the callers.
std::int64_t Member(const Json& hero, const char* name) {
  const auto it = hero.find(name);
  return it != hero.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}
}  // namespace

HeroGrant GrantHero(CloudContext& ctx, std::int64_t chKey) {
  const auto rows = ctx.tables.Rows<TankDataClass>("DataTank(RO)(Cloud)");
  if (!rows || chKey < 0 || chKey >= static_cast<std::int64_t>(rows->size())) {
    engine::Debug::LogError("backend: no hero row " + std::to_string(chKey) + " to grant");
    return HeroGrant::Refused;
  }
  const TankDataClass& row = (*rows)[static_cast<std::size_t>(chKey)];
  auto s = ctx.db.Prepare("SELECT data FROM heroes WHERE player_id = ?1 AND ch_key = ?2");
  s.BindAll(ctx.playerId, chKey);
  if (!s.Step()) {
    const Json hero = {{"tankLine", chKey},   {"level", 1},       {"weaponKey", weaponboxes::DefaultKey(row.weaponLine)},
                       {"star", 1},           {"starChip", 0},    {"talent", Json::array()},
                       {"traits", Json::array()}, {"soulChip", 0}, {"soulLevel", 0}};
    ctx.db.Prepare("INSERT INTO heroes(player_id, ch_key, data) VALUES(?1, ?2, ?3)")
        .BindAll(ctx.playerId, chKey, hero.dump())
        .Run();
    weaponboxes::StoreDefault(ctx, row.weaponLine, chKey);
    return HeroGrant::NewHero;
  }
  // With exceptions off, unreadable text parses to a discarded value, which is no object; it
  // becomes an empty record whose counters all read 0.
  Json hero = Json::parse(s.Text(0), nullptr, false);
  if (!hero.is_object()) hero = Json::object();
  const int quality = static_cast<int>(row.quality);
  const std::int64_t chips = Member(hero, "starChip");
  // The chip count is 64-bit but GetChStar takes an int; clamping makes a huge count saturate
  // instead of wrapping to a wrong star.
  const auto starOf = [quality](std::int64_t c) {
    return HeroStar::GetChStar(static_cast<int>(std::clamp<std::int64_t>(c, INT_MIN, INT_MAX)), quality);
  };
  const bool fullStar = starOf(chips) > kFullStarAbove;
  const bool fullSoul = Member(hero, "soulLevel") > kFullSoulAbove;
  HeroGrant done = HeroGrant::StarChip;
  if (fullStar && fullSoul) {
    // The gold path returns before the UPDATE, so the hero record stays as it was; a full Q3 hero
    // pays 10000.
    items::AddCount(ctx.db, ctx.playerId, kGold, FullStarGold(row.quality));
    return HeroGrant::Gold;
  }
  if (fullStar) {
    hero["soulChip"] = Member(hero, "soulChip") + kDuplicateSoul;
    done = HeroGrant::SoulChips;
  } else {
    hero["starChip"] = chips + 1;
    // The stored star never drops: with 5 stored and chips worth 3, it stays 5.
    hero["star"] = std::max<std::int64_t>(Member(hero, "star"), starOf(chips + 1));
  }
  ctx.db.Prepare("UPDATE heroes SET data = ?3 WHERE player_id = ?1 AND ch_key = ?2")
      .BindAll(ctx.playerId, chKey, hero.dump())
      .Run();
  return done;
}

int StoreMissingDefaultWeapons(CloudContext& ctx) {
  const auto rows = ctx.tables.Rows<TankDataClass>("DataTank(RO)(Cloud)");
  if (!rows) return 0;
  std::vector<std::pair<std::int64_t, int>> missing;
  {
    // The keys are collected first, and this scope ends the SELECT before StoreDefault is called.
    auto s = ctx.db.Prepare("SELECT ch_key, data FROM heroes WHERE player_id = ?1 ORDER BY rowid");
    s.BindAll(ctx.playerId);
    while (s.Step()) {
      const std::int64_t chKey = s.Int(0);
      if (chKey < 0 || chKey >= static_cast<std::int64_t>(rows->size())) continue;
      const Json hero = Json::parse(s.Text(1), nullptr, false);
      // The object test must come first, because value() throws on JSON that is not an object.
      const int line = (*rows)[static_cast<std::size_t>(chKey)].weaponLine;
      // Only the key a grant gave: any other key is the player's own weapon.
      if (hero.is_object() && hero.value("weaponKey", std::string()) == weaponboxes::DefaultKey(line))
        missing.emplace_back(chKey, line);
    }
  }
  int stored = 0;
  // StoreDefault leaves a stored key alone.
  for (const auto& [chKey, line] : missing) stored += weaponboxes::StoreDefault(ctx, line, chKey) ? 1 : 0;
  if (stored > 0) engine::Debug::Log("backend: stored " + std::to_string(stored) + " missing default weapons");
  return stored;
}

// Only a missing row gives nullopt. An owned hero with unreadable data comes back as an empty
// object, so callers read its fields with defaults.
std::optional<Json> OwnedHero(CloudContext& ctx, std::int64_t chKey) {
  auto s = ctx.db.Prepare("SELECT data FROM heroes WHERE player_id = ?1 AND ch_key = ?2");
  s.BindAll(ctx.playerId, chKey);
  if (!s.Step()) return std::nullopt;
  Json hero = Json::parse(s.Text(0), nullptr, false);
  return hero.is_object() ? hero : Json::object();
}

// An UPDATE alone: for a hero the player does not own it matches no row and creates none.
void StoreHero(CloudContext& ctx, std::int64_t chKey, const Json& hero) {
  ctx.db.Prepare("UPDATE heroes SET data = ?3 WHERE player_id = ?1 AND ch_key = ?2")
      .BindAll(ctx.playerId, chKey, hero.dump())
      .Run();
}

}  // namespace platform::local::heroes
