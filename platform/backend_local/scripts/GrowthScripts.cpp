// Talent slots, talent boxes with their pity counters, technology levels,
// hero traits and genius lines: each judged on the stored state only.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "data/GeniusDataClass.h"
#include "data/ListText.h"
#include "data/TalentDataClass.h"
#include "data/TankDataClass.h"
#include "data/TechnologyCost.h"
#include "data/TechnologyDataClass.h"
#include "data/TraitsDataClass.h"
#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/GrowthRecords.h"
#include "platform/backend_local/scripts/HeroGrants.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/TalentBooks.h"

namespace platform::local {

namespace {

namespace rd = backend::read;

constexpr int kDiamond = 20;
constexpr int kBoxTicket = 36;
constexpr int kTicketsPerBox = 10;
constexpr int kTraitsResetDiamonds = 10;
// Slots are indexed 0 to 2; the last one, kSlots - 1, is the one gated by kThirdSlotLevel.
constexpr int kSlots = 3;
constexpr int kThirdSlotLevel = 150;
// Waits are in seconds, like kDay, and compared with "less than": 964 seconds after the last claim
// is refused, 965 passes.
constexpr std::int64_t kQ1Wait = 965;
constexpr std::int64_t kQ3Wait = 43265;
constexpr int kQ1ClaimsADay = 4;
// The counter is raised before it is compared, so a stored 49 makes the next counted draw the
// forced one.
constexpr int kPityQ4 = 50;
// The only quality the pity may target.
constexpr int kTargetQuality = 4;
// Works like kPityQ4, with a stored 14 leading to the forced draw, but replaces the drawn line
// only when its quality is below 3.
constexpr int kPityQ3 = 15;
constexpr std::int64_t kDay = 86400;
constexpr const char* kBoxRecord = "talentBox";
constexpr const char* kTalentTable = "DataTalent(Cloud)";
constexpr const char* kHeroTable = "DataTank(RO)(Cloud)";

// ---------------------------------------------------------------- heroes

using talents::PutSlots;
using talents::Slots;

// ---------------------------------------------------------------- talent slots

// A put-in (a book line) or a removal ("-1") of one slot. Null, nothing
// changed, when the hero is not owned, the slot is not open at the stored
// level, the slot does not hold what the client saw, or the book is not owned.
// A book moved from another slot leaves that slot empty.
Json TalentWash(CloudContext& ctx, const CloudArgs& args) {
  const std::int64_t chKey = args.Int("rc_chKey", 0, 65535);
  const std::int64_t seen = args.Int("rc_deletTalentKey", -1, 65535);
  const std::int64_t slot = args.Int("rc_slotID", 0, 65535);
  const auto book = CanonicalInteger(args.Text("rc_washTalentKey1"));
  // -1 stays legal here because it asks for a removal; text that is no integer is an error, not a
  // refusal.
  if (!book || *book < -1 || *book > 65535) throw ArgumentError("rc_washTalentKey1 is not a line");
  auto hero = heroes::OwnedHero(ctx, chKey);
  // The slot bound has to be settled before slots is indexed with it below.
  if (!hero || slot >= kSlots) return answer::None();
  if (slot == kSlots - 1 && levels::Member(*hero, "level", 1) < kThirdSlotLevel) return answer::None();
  std::vector<long long> slots = Slots(*hero);
  // The client names what it believes the slot holds. If the slot stores 12 and the client sends
  // -1, its view is stale and the request is refused instead of overwriting book 12.
  if (slots[static_cast<std::size_t>(slot)] != seen) return answer::None();
  // A removal ends here: it needs no owned book and touches no other hero.
  if (*book == -1) {
    slots[static_cast<std::size_t>(slot)] = -1;
    PutSlots(*hero, slots);
    heroes::StoreHero(ctx, chKey, *hero);
    return answer::Number(-1);
  }
  const Json books = talents::Load(ctx);
  // A book counts as owned when its line has a stored level of at least 1; an absent or unreadable
  // level counts as 0.
  const Json* level = rd::Member(books["level"], std::to_string(*book));
  if (!level || rd::Int64(*level).value_or(0) < 1) return answer::None();
  // Every other slot holding the book gives it up.
  auto s = ctx.db.Prepare("SELECT ch_key, data FROM heroes WHERE player_id = ?1 ORDER BY rowid");
  s.BindAll(ctx.playerId);
  // Changed heroes are collected first and stored after the loop, so the heroes table is not
  // written while the SELECT is still stepping through it.
  std::vector<std::pair<std::int64_t, Json>> others;
  while (s.Step()) {
    const std::int64_t key = s.Int(0);
    // The target hero is left out because its copy in memory is edited and stored last; a second
    // copy written from this row would only be overwritten.
    if (key == chKey) continue;
    // With exceptions turned off, unparsable text gives a discarded value, which is no object, so
    // that hero is skipped and its row stays as it is.
    Json other = Json::parse(s.Text(1), nullptr, false);
    if (!other.is_object()) continue;
    std::vector<long long> theirs = Slots(other);
    if (std::find(theirs.begin(), theirs.end(), *book) == theirs.end()) continue;
    std::replace(theirs.begin(), theirs.end(), *book, -1LL);
    PutSlots(other, theirs);
    others.emplace_back(key, std::move(other));
  }
  for (const auto& [key, other] : others) heroes::StoreHero(ctx, key, other);
  // The book may sit in another slot of this same hero. Moving 7 to slot 1 turns [7,-1,-1] into
  // [-1,-1,-1] and then [-1,7,-1]; assigning before replacing would wipe the new slot too.
  std::replace(slots.begin(), slots.end(), *book, -1LL);
  slots[static_cast<std::size_t>(slot)] = *book;
  PutSlots(*hero, slots);
  heroes::StoreHero(ctx, chKey, *hero);
  return answer::Number(*book);
}

// ---------------------------------------------------------------- talent boxes

std::int64_t DayOf(std::int64_t t) { return t >= 0 ? t / kDay : (t - kDay + 1) / kDay; }

// Reads a time stored as text. A value that is no object, an absent member and an unreadable time
// all give nullopt, which LoadBoxes takes as no claim known.
std::optional<std::int64_t> TimeMember(const Json& o, const char* name) {
  const Json* v = o.is_object() ? rd::Member(o, name) : nullptr;
  const auto text = v ? rd::Text(*v) : std::nullopt;
  return text ? ParseTime(*text) : std::nullopt;
}

// A free box without a claim of its own counts from the account's creation,
// as the client's timer does from its first start.
Json& StartedAtCreation(CloudContext& ctx, Json& box) {
  if (box.contains("q1Last") && box.contains("q3Last")) return box;
  // Without a known creation time the wait starts at ctx.now, so a free box filled in this way is
  // refused in the same call: 0 seconds have passed. The box is changed in memory only; it lasts
  // only if the caller stores it.
  const std::int64_t created = records::AccountCreated(ctx.db, ctx.playerId).value_or(ctx.now);
  for (const char* last : {"q1Last", "q3Last"})
    if (!box.contains(last)) box[last] = created;
  return box;
}

// The box record; before the first box it starts from the day state the
// account was given, so the day load and the judge agree.
Json LoadBoxes(CloudContext& ctx) {
  // A stored record wins outright. The day state is read only while there is none, so once
  // BuyTalentBox or SetBaoDiTalent has stored the box, later changes to "day" have no effect here.
  auto r = records::Get(ctx.db, ctx.playerId, kBoxRecord);
  Json box = r && r->is_object() ? *r : Json::object();
  if (r && r->is_object()) return StartedAtCreation(ctx, box);
  const auto day = records::Get(ctx.db, ctx.playerId, "day");
  const Json saveTime = day && day->is_object() ? day->value("saveTime", Json::object()) : Json::object();
  if (!saveTime.is_object()) return StartedAtCreation(ctx, box);
  const Json q1 = saveTime.value("Q1TimeTalentBox", Json::object());
  // Day and count are taken over only together with a readable last time, since the count means
  // nothing without the day it belongs to. A negative count is raised to 0.
  if (auto t = TimeMember(q1, "lastTime")) {
    box["q1Last"] = *t;
    box["q1Day"] = DayOf(*t);
    box["q1Count"] = std::max<std::int64_t>(0, levels::Member(q1, "freeCount", 0));
  }
  if (auto t = TimeMember(saveTime.value("Q3TimeTalentBox", Json::object()), "lastTime")) box["q3Last"] = *t;
  const Json tx = saveTime.value("TXTalentBox", Json::object());
  // Translates the day state's names into the record's. The fallback for the target is -1, meaning
  // none, because 0 is a valid table line; the counters fall back to 0.
  for (const auto& [from, to] : {std::pair{"baodiCount", "q4Count"}, {"baodiGet", "q4Target"}, {"baodiCountQ3", "q3Count"}})
    if (tx.is_object() && tx.contains(from)) box[to] = levels::Member(tx, from, to == std::string("q4Target") ? -1 : 0);
  return StartedAtCreation(ctx, box);
}

// "freeQ1" claims made on the server day of `now`.
std::int64_t Q1ClaimsToday(const Json& box, std::int64_t now) {
  // The count is never reset at midnight; it just stops applying once its day differs. With
  // q1Count 4 stored for day 100, a call on day 101 sees 0 claims. A record without a day also
  // gives 0.
  if (levels::Member(box, "q1Day", -1) != DayOf(now)) return 0;
  return levels::Member(box, "q1Count", 0);
}

// A line is the row's index in the table. The -1 for a line outside it serves callers as an
// existence test, and makes an unset target of -1 match no quality.
int Quality(const std::vector<TalentDataClass>& rows, long long line) {
  return line >= 0 && line < static_cast<long long>(rows.size()) ? static_cast<int>(rows[static_cast<std::size_t>(line)].quality) : -1;
}

// A line drawn by weight from the box's pool; nullopt for an empty pool.
std::optional<long long> Draw(CloudContext& ctx, const std::vector<std::pair<long long, std::int64_t>>& pool) {
  std::int64_t total = 0;
  for (const auto& [line, w] : pool) total += w;
  // Leaves before a random number is asked for with a bound of 0.
  if (total <= 0) return std::nullopt;
  auto roll = static_cast<std::int64_t>(records::NextRandom(ctx.db, ctx.playerId, static_cast<std::uint64_t>(total)));
  // Walks the pool, taking each weight off the roll. With weights 5, 3, 2 and a roll of 6, the
  // first entry fails (6 is not below 5), the rest is 1, and 1 < 3 picks the second.
  for (const auto& [line, w] : pool) {
    if (roll < w) return line;
    roll -= w;
  }
  // Reached only by a roll not below the total; the pool has an entry here, as the total is
  // positive.
  return pool.back().first;
}

// The rows of exactly that quality, each weighted 1.
std::vector<std::pair<long long, std::int64_t>> RowsOfQuality(const std::vector<TalentDataClass>& rows, int quality) {
  // Equal weights make Draw pick evenly among these rows; a quality without rows gives an empty
  // pool, for which Draw returns nullopt.
  std::vector<std::pair<long long, std::int64_t>> out;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (static_cast<int>(rows[i].quality) == quality) out.emplace_back(static_cast<long long>(i), 1);
  return out;
}

// Opens one to five boxes. The pool is checked first, then the wait or the ticket price, and only
// then are lines drawn, granted and counted, so each refusal with a null answer comes before
// anything is paid or given.
Json BuyTalentBox(CloudContext& ctx, const CloudArgs& args) {
  const std::string type = args.OneOf("rc_typeID", {"freeQ1", "freeQ3", "TXTalentBox"});
  const std::int64_t count = args.Int("rc_count", 1, 5);
  const bool paid = type == "TXTalentBox";
  if (!paid && count != 1) throw ArgumentError("a free box is opened one at a time");
  const auto rows = ctx.tables.Rows<TalentDataClass>(kTalentTable);
  if (!rows) throw ArgumentError("the talent table is missing");
  const auto content = records::ReadContent(ctx.backend.settings(), "talent_boxes.json");
  std::vector<std::pair<long long, std::int64_t>> pool;
  if (content && content->is_object())
    if (const Json* weights = rd::Member(*content, type); weights && weights->is_object())
      for (auto it = weights->begin(); it != weights->end(); ++it) {
        const auto line = CanonicalInteger(it.key());
        const auto w = rd::Int64(it.value());
        // A pool entry with a malformed line, a weight that is not positive or a line the table
        // lacks is dropped on its own; the remaining weights still form the pool.
        if (line && w && *w > 0 && Quality(*rows, *line) >= 0) pool.emplace_back(*line, *w);
      }
  // Checked before tickets or claims are used. It also guarantees that Draw finds a positive total
  // in the loop below, where its result is used unchecked.
  if (pool.empty()) {
    engine::Debug::LogError("backend: no talent box pool for " + type);
    return answer::None();
  }
  Json box = LoadBoxes(ctx);
  if (type == "freeQ1") {
    // Two separate limits hold for this box: the claims of the day and the wait since the last
    // claim, which also runs across midnight.
    const std::int64_t claims = Q1ClaimsToday(box, ctx.now);
    if (claims >= kQ1ClaimsADay) return answer::None();
    if (box.contains("q1Last") && ctx.now - levels::Member(box, "q1Last", 0) < kQ1Wait) return answer::None();
    // The next wait runs from this claim, not from the moment the box became ready, so unclaimed
    // time does not add up to extra boxes.
    box["q1Last"] = ctx.now;
    box["q1Day"] = DayOf(ctx.now);
    // On a new day claims is 0, so the count restarts at 1 together with the new q1Day.
    box["q1Count"] = claims + 1;
  } else if (type == "freeQ3") {
    if (box.contains("q3Last") && ctx.now - levels::Member(box, "q3Last", 0) < kQ3Wait) return answer::None();
    box["q3Last"] = ctx.now;
  } else {
    // Five boxes cost 50 tickets. The whole price must be held; a request is never filled in part.
    const std::int64_t price = kTicketsPerBox * count;
    if (items::Count(ctx.db, ctx.playerId, kBoxTicket) < price) return answer::None();
    items::AddCount(ctx.db, ctx.playerId, kBoxTicket, -price);
  }
  // The counters are worked on as locals across all boxes of the request, so the pity can fall due
  // in the middle of a batch.
  std::int64_t q4 = levels::Member(box, "q4Count", 0), q3 = levels::Member(box, "q3Count", 0);
  const std::int64_t target = levels::Member(box, "q4Target", -1);
  Json drawn = Json::array();
  for (std::int64_t n = 0; n < count; ++n) {
    long long line = *Draw(ctx, pool);
    // "freeQ1" draws neither raise nor clear the counters; the other two types share one pair.
    if (type != "freeQ1") {
      q4 += 1;
      q3 += 1;
      // The quality-4 pity comes first, and when both are due only this branch runs; its result
      // clears both counters. If the table has no quality-4 row the ordinary draw stands and q4
      // stays at 50 or more, so the next counted draw tries again.
      if (q4 >= kPityQ4) {
        // The target's quality is looked up again here, because a target taken from the day state
        // did not pass the check in SetBaoDiTalent.
        if (Quality(*rows, target) == kTargetQuality) line = target;
        else if (auto q = Draw(ctx, RowsOfQuality(*rows, kTargetQuality))) line = *q;
      } else if (q3 >= kPityQ3 && Quality(*rows, line) < 3) {
        if (auto q = Draw(ctx, RowsOfQuality(*rows, 3))) line = *q;
      }
      // Judged on the final line, after any replacement, so a lucky ordinary draw clears the
      // counters just as a forced one does. Quality 3 clears only q3, quality 4 clears both: from
      // q4 20 and q3 9, a quality-3 draw leaves 21 and 0.
      const int quality = Quality(*rows, line);
      if (quality >= kTargetQuality || line == target) q4 = 0;
      if (quality >= 3) q3 = 0;
    }
    talents::GrantBook(ctx, static_cast<int>(line));
    drawn.push_back(Json{{"talentKey", std::to_string(line)}});
  }
  box["q4Count"] = q4;
  box["q3Count"] = q3;
  // Stores the claim times and the counters at once. For an account's first box this also turns
  // the state taken from the day data into a record of its own.
  records::Put(ctx.db, ctx.playerId, kBoxRecord, box);
  // Counters and target go out as text under the day-data names, the same shape
  // TalentBoxDayMembers gives them.
  const Json pity = {{"baodiCount", std::to_string(q4)},
                     {"baodiGet", std::to_string(target)},
                     {"baodiCountQ3", std::to_string(q3)}};
  return answer::JsonText(Json{{"talentArry", drawn}, {"timeJson", {{"TXTalentBox", pity}}}});
}

// The quality-4 target of the pity: "-1" clears it. Null, nothing changed, for
// a line the table lacks or a talent of another quality.
Json SetBaoDiTalent(CloudContext& ctx, const CloudArgs& args) {
  const auto line = CanonicalInteger(args.Text("rc_talentLine"));
  if (!line) throw ArgumentError("rc_talentLine is not a line");
  const auto rows = ctx.tables.Rows<TalentDataClass>(kTalentTable);
  if (!rows) throw ArgumentError("the talent table is missing");
  // -1 has to be let through explicitly, as Quality gives -1 for it and would have it refused.
  if (*line != -1 && Quality(*rows, *line) != kTargetQuality) {
    engine::Debug::LogWarning("backend: SetBaoDiTalent refused line " + std::to_string(*line) + ", not of quality 4");
    return answer::None();
  }
  Json box = LoadBoxes(ctx);
  // Only the target changes; q4Count keeps its progress, so with 49 counted a newly set target is
  // given on the next counted draw.
  box["q4Target"] = *line;
  records::Put(ctx.db, ctx.playerId, kBoxRecord, box);
  return answer::One();
}

// ---------------------------------------------------------------- technology

std::int64_t HighestHeroLevel(CloudContext& ctx) {
  // An account without heroes gives 0, which fails a hero-level lock of 1 or more; a hero without
  // a stored level counts as 1.
  std::int64_t best = 0;
  auto s = ctx.db.Prepare("SELECT data FROM heroes WHERE player_id = ?1");
  s.BindAll(ctx.playerId);
  while (s.Step()) {
    const Json hero = Json::parse(s.Text(0), nullptr, false);
    best = std::max(best, levels::Member(hero, "level", 1));
  }
  return best;
}

// "line=level" entries in order, each raising its line from the stored level
// (or the entry before) once it is unlocked; the table's cost of every level
// is charged. Each entry is applied or refused on its own: refused for a line
// the table lacks, a level not above the present one or past the top, a locked
// node or a cost the items left by the entries before it do not hold. "1" when
// none was refused, else the refused entries.
Json TechnologyLevelUp(CloudContext& ctx, const CloudArgs& args) {
  const std::vector<std::string> entries = args.List("rc_newLevels");
  const auto rows = ctx.tables.Rows<TechnologyDataClass>("DataTechnology(Cloud)");
  if (!rows) throw ArgumentError("the technology table is missing");
  auto stored = records::Get(ctx.db, ctx.playerId, "technology");
  Json levels = stored && stored->is_object() ? *stored : Json::object();
  // The whole list is read before any entry is judged, so a malformed one throws with nothing
  // applied. Each entry adds exactly one pair, which keeps read[i] and entries[i] in step for the
  // refusals.
  std::vector<std::pair<long long, long long>> read;
  for (const std::string& entry : entries) {
    // A single empty entry stands for an empty list, not for a malformed one.
    if (entry.empty() && entries.size() == 1) break;
    const auto parts = SplitEntry(entry, '=');
    const auto line = parts.size() == 2 ? CanonicalInteger(parts[0]) : std::nullopt;
    const auto level = parts.size() == 2 ? CanonicalInteger(parts[1]) : std::nullopt;
    if (!line || !level) throw ArgumentError("entry is not line=level: " + entry);
    read.emplace_back(*line, *level);
  }
  const std::int64_t heroLevel = HighestHeroLevel(ctx);
  const std::int64_t layer = levels::FurthestCleared(ctx, 1, 40000, 49999).value_or(0);
  // Cost per item of the entries accepted so far. Stored counts are lowered only after the loop,
  // so this is subtracted when checking: with 100 held and 70 spent, an entry costing 40 is
  // refused and a later one costing 30 still passes.
  std::map<int, std::int64_t> spent;
  std::vector<std::string> refused;
  for (std::size_t i = 0; i < read.size(); ++i) {
    const auto [line, level] = read[i];
    if (line < 0 || line >= static_cast<long long>(rows->size())) {
      refused.push_back(entries[i]);
      continue;
    }
    const TechnologyDataClass& row = (*rows)[static_cast<std::size_t>(line)];
    const std::string key = std::to_string(line);
    // Reads the working levels, not the stored ones. For "3=1" followed by "3=2" the second entry
    // starts from 1 and pays for one level only.
    const std::int64_t from = levels::Member(levels, key.c_str(), 0);
    const TechUnlock unlock = ParseTechFactor(row);
    // A node locked behind another technology also looks at the working levels, so an earlier
    // entry of the same request can open it; the reverse order is refused.
    const bool open = unlock.kind == TechUnlock::Kind::None ||
                      (unlock.kind == TechUnlock::Kind::Role && heroLevel >= unlock.level) ||
                      (unlock.kind == TechUnlock::Kind::Level && layer >= unlock.level) ||
                      (unlock.kind == TechUnlock::Kind::Technology &&
                       levels::Member(levels, std::to_string(unlock.line).c_str(), 0) >= unlock.level);
    std::int64_t cost = 0;
    // The cost is summed only for a level within the table's top, which bounds the loop; otherwise
    // it stays 0 and the entry is refused below.
    if (open && level > from && level <= row._fullLevel) {
      const technology::Factors factors = technology::ReadFactors(row);
      // Each step is priced by the level it leaves: going from 2 to 5 adds the costs for 2, 3 and
      // 4.
      for (std::int64_t l = from; l < level; ++l)
        cost += technology::NeedCount(static_cast<int>(l), row._needGold, factors);
    }
    if (!open || level <= from || level > row._fullLevel ||
        items::Count(ctx.db, ctx.playerId, row._needItem) - spent[row._needItem] < cost) {
      refused.push_back(entries[i]);
      continue;
    }
    spent[row._needItem] += cost;
    levels[key] = level;
  }
  if (read.size() > refused.size()) {
    // Looking up spent[item] creates a zero entry even for a refused line; such entries are passed
    // over here.
    for (const auto& [item, n] : spent)
      if (n > 0) items::AddCount(ctx.db, ctx.playerId, item, -n);
    records::Put(ctx.db, ctx.playerId, "technology", levels);
  }
  return answer::Refusing(answer::One(), refused);
}

// ---------------------------------------------------------------- traits

std::vector<int> HeroTraitLines(const TankDataClass& row) {
  return row.traitsIDs.empty() ? std::vector<int>{} : ListText::IntList(row.traitsIDs, '|');
}

// Entries that are no integers are left out, and a hero without a list has no active traits.
// TraitsReset takes its price from the length of this result.
std::vector<long long> StoredTraits(const Json& hero) {
  std::vector<long long> out;
  if (const Json* t = rd::Member(hero, "traits"); t && t->is_array())
    for (const Json& v : *t)
      if (auto n = rd::Int64(v)) out.push_back(*n);
  return out;
}

// "chKey=line|line" entries: each trait one of the hero's, not active yet,
// and all within the points its stored stars give (a missing star counts 1).
// Each entry is applied or refused on its own. "1" when none was refused,
// else the refused entries.
Json ChangeRoleTraits(CloudContext& ctx, const CloudArgs& args) {
  const std::vector<std::string> entries = args.List("rc_traits");
  const auto traits = ctx.tables.Rows<TraitsDataClass>("DataTraits");
  const auto heroRows = ctx.tables.Rows<TankDataClass>(kHeroTable);
  if (!traits || !heroRows) throw ArgumentError("the trait or hero table is missing");
  std::vector<std::pair<long long, std::vector<long long>>> read;
  for (const std::string& entry : entries) {
    if (entry.empty() && entries.size() == 1) break;
    const auto parts = SplitEntry(entry, '=');
    const auto chKey = parts.size() == 2 ? CanonicalInteger(parts[0]) : std::nullopt;
    // chKey has a value only when the entry split into two parts, so parts[1] exists after this
    // check.
    if (!chKey) throw ArgumentError("entry is not chKey=traits: " + entry);
    std::vector<long long> lines;
    for (const std::string& p : SplitEntry(parts[1], '|')) {
      const auto line = CanonicalInteger(p);
      if (!line) throw ArgumentError("entry is not chKey=traits: " + entry);
      lines.push_back(*line);
    }
    read.emplace_back(*chKey, std::move(lines));
  }
  // Working copies of the heroes touched so far. A second entry for the same hero builds on the
  // first one's traits and points, and each hero is stored once at the end.
  std::map<std::int64_t, Json> changed;
  std::vector<std::string> refused;
  for (std::size_t i = 0; i < read.size(); ++i) {
    // Named, not bound: a lambda cannot capture structured bindings under clang 14.
    const auto chKey = read[i].first;
    const auto& lines = read[i].second;
    // Judges one entry on a copy of the hero. A nullopt at any step drops the copy, so an entry
    // with one bad trait leaves none of its traits behind.
    const auto hero = [&]() -> std::optional<Json> {
      if (chKey < 0 || chKey >= static_cast<long long>(heroRows->size())) return std::nullopt;
      Json h;
      if (auto it = changed.find(chKey); it != changed.end()) h = it->second;
      else if (auto owned = heroes::OwnedHero(ctx, chKey)) h = *owned;
      else return std::nullopt;
      std::vector<long long> active = StoredTraits(h);
      const std::vector<int> allowed = HeroTraitLines((*heroRows)[static_cast<std::size_t>(chKey)]);
      // Accepted lines join active at once, so a trait named twice in one entry, as in "5=8|8", is
      // refused at the second 8.
      for (long long line : lines) {
        if (std::find(allowed.begin(), allowed.end(), line) == allowed.end()) return std::nullopt;
        if (std::find(active.begin(), active.end(), line) != active.end()) return std::nullopt;
        active.push_back(line);
      }
      std::int64_t points = 0;
      // Sums old and new traits against the stars: with 4 stars and 2 points in use, a trait
      // needing 3 makes 5 and is refused. Lines outside the trait table add nothing.
      for (long long line : active)
        if (line >= 0 && line < static_cast<long long>(traits->size()))
          points += (*traits)[static_cast<std::size_t>(line)]._needPoint;
      if (points > levels::Member(h, "star", 1)) return std::nullopt;
      Json list = Json::array();
      for (long long line : active) list.push_back(line);
      h["traits"] = list;
      return h;
    }();
    if (!hero) {
      refused.push_back(entries[i]);
      continue;
    }
    changed[chKey] = *hero;
  }
  for (const auto& [chKey, hero] : changed) heroes::StoreHero(ctx, chKey, hero);
  return answer::Refusing(answer::One(), refused);
}

// Frees every active trait of a hero for 10 diamonds each. "0", nothing
// changed, for a hero not owned, without traits, or diamonds not held.
Json TraitsReset(CloudContext& ctx, const CloudArgs& args) {
  const auto chKey = CanonicalInteger(args.Text("rc_chKey"));
  if (!chKey || *chKey < 0 || *chKey > 65535) throw ArgumentError("rc_chKey is not a hero key");
  auto hero = heroes::OwnedHero(ctx, *chKey);
  if (!hero) return answer::Zero();
  const auto n = static_cast<std::int64_t>(StoredTraits(*hero).size());
  const std::int64_t price = kTraitsResetDiamonds * n;
  // n is tested separately because a price of 0 would always be covered. Three traits cost 30
  // diamonds.
  if (n == 0 || items::Count(ctx.db, ctx.playerId, kDiamond) < price) return answer::Zero();
  items::AddCount(ctx.db, ctx.playerId, kDiamond, -price);
  (*hero)["traits"] = Json::array();
  heroes::StoreHero(ctx, *chKey, *hero);
  return answer::One();
}

// ---------------------------------------------------------------- genius

Json LoadAccount(CloudContext& ctx) {
  auto a = records::Get(ctx.db, ctx.playerId, "account");
  return a && a->is_object() ? *a : Json::object();
}

// The taken genius lines, whole: rows of the table, none twice, at most one
// per two user levels. "0", nothing changed, otherwise.
Json SaveGenius(CloudContext& ctx, const CloudArgs& args) {
  std::vector<std::string> entries = args.List("rc_geniusLines");
  // A single empty entry means no lines, so it clears the stored choice and is not read as a
  // malformed line.
  if (entries.size() == 1 && entries[0].empty()) entries.clear();
  const auto rows = ctx.tables.Rows<GeniusDataClass>("DataGenius");
  if (!rows) throw ArgumentError("the genius table is missing");
  // The account record is loaded whole and only "genius" is replaced, so its other members survive
  // the write below.
  Json account = LoadAccount(ctx);
  const std::int64_t userLevel = levels::UserLevel(ctx);
  // Integer division: level 3 gives 1 line, level 7 gives 3, and levels below 2 give none.
  const std::int64_t points = userLevel < 2 ? 0 : userLevel / 2;
  std::set<long long> seen;
  Json lines = Json::array();
  for (const std::string& e : entries) {
    const auto line = CanonicalInteger(e);
    if (!line) throw ArgumentError("not a genius line: " + e);
    // insert reports false for a line already seen, so a repeat refuses the whole list; nothing
    // has been stored by then.
    if (*line < 0 || *line >= static_cast<long long>(rows->size()) || !seen.insert(*line).second) return answer::Zero();
    lines.push_back(*line);
  }
  if (static_cast<std::int64_t>(lines.size()) > points) return answer::Zero();
  account["genius"] = lines;
  records::Put(ctx.db, ctx.playerId, "account", account);
  return answer::One();
}

}  // namespace

namespace growth {

Json TalentBoxDayMembers(CloudContext& ctx) {
  // LoadBoxes has filled in start times for unclaimed free boxes, so the timers sent here match
  // the ones BuyTalentBox judges by. Nothing is stored.
  const Json box = LoadBoxes(ctx);
  Json out = Json::object();
  if (box.contains("q1Last"))
    out["Q1TimeTalentBox"] = {{"lastTime", FormatTime(levels::Member(box, "q1Last", 0))},
                              {"freeCount", std::to_string(Q1ClaimsToday(box, ctx.now))}};
  if (box.contains("q3Last")) out["Q3TimeTalentBox"] = {{"lastTime", FormatTime(levels::Member(box, "q3Last", 0))}};
  // Sent even before the first box, then with counters of "0" and a target of "-1" unless the day
  // state held others.
  out["TXTalentBox"] = {{"baodiCount", std::to_string(levels::Member(box, "q4Count", 0))},
                        {"baodiGet", std::to_string(levels::Member(box, "q4Target", -1))},
                        {"baodiCountQ3", std::to_string(levels::Member(box, "q3Count", 0))}};
  return out;
}

Json GeniusLines(CloudContext& ctx) {
  const Json account = LoadAccount(ctx);
  const Json* g = rd::Member(account, "genius");
  // The list is copied out, since g points into the local account.
  return g && g->is_array() ? *g : Json::array();
}

}  // namespace growth

void RegisterGrowthScripts(CloudScriptRegistry& registry) {
  registry.Register("TalentWash", TalentWash);
  registry.Register("BuyTalentBox", BuyTalentBox);
  registry.Register("SetBaoDiTalent", SetBaoDiTalent);
  registry.Register("TechnologyLevelUp", TechnologyLevelUp);
  registry.Register("ChangeRoleTraits", ChangeRoleTraits);
  registry.Register("TraitsReset", TraitsReset);
  registry.Register("SaveGenius", SaveGenius);
}

}  // namespace platform::local
