// The rune set a hero wears, chosen in the client's rune screen.
#include <cstdint>
#include <utility>
#include <vector>

#include "data/Rune_SetDataClass.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/HeroGrants.h"

namespace platform::local {

namespace {

// "chKey=runeID" entries, the rune id a row of the rune-set table, each
// applied or refused on its own: refused when it names a hero the player does
// not own or no rune-set row; the last entry of a hero wins. "1" when none was
// refused, else the refused entries.
Json ChangeRoleRuneID(CloudContext& ctx, const CloudArgs& args) {
  const std::vector<std::string> entries = args.List("rc_newRuneIDs");
  const auto sets = ctx.tables.Rows<Rune_SetDataClass>("DataRune_Set");
  if (!sets) throw ArgumentError("the rune-set table is missing");
  std::vector<std::pair<long long, long long>> read;
  for (const std::string& entry : entries) {
    const auto parts = SplitEntry(entry, '=');
    const auto chKey = parts.size() == 2 ? CanonicalInteger(parts[0]) : std::nullopt;
    const auto rune = parts.size() == 2 ? CanonicalInteger(parts[1]) : std::nullopt;
    if (!chKey || !rune) throw ArgumentError("entry is not chKey=runeID: " + entry);
    read.emplace_back(*chKey, *rune);
  }
  std::vector<std::string> refused;
  for (std::size_t i = 0; i < read.size(); ++i) {
    const auto [chKey, rune] = read[i];
    auto hero = chKey >= 0 && chKey <= INT32_MAX ? heroes::OwnedHero(ctx, chKey) : std::nullopt;
    if (rune < 0 || rune >= static_cast<long long>(sets->size()) || !hero) {
      refused.push_back(entries[i]);
      continue;
    }
    (*hero)["runeID"] = rune;
    heroes::StoreHero(ctx, chKey, *hero);
  }
  return answer::Refusing(answer::One(), refused);
}

}  // namespace

void RegisterHeroRuneScripts(CloudScriptRegistry& registry) { registry.Register("ChangeRoleRuneID", ChangeRoleRuneID); }

}  // namespace platform::local
