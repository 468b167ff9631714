// Talent books: the level-ups made in the talent list, paid by the prices the
// client uses, and the one grant rule every granting handler applies.
#include <set>

#include "data/TalentBookRules.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/Periods.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/TalentBooks.h"

namespace platform::local {

namespace {

// Keeps a player's books in one stored record with two maps by table line: "level" says a book is
// owned and how far it is raised, "chip" counts its spare copies. GrantBook loads, changes and
// saves that record for each book, while TalentLevelUp loads it once, works through all entries
// against running balances and writes record, items and period count together at the end. Code
// that holds a loaded record across a GrantBook call would overwrite the grant when it saves.
// Slots and PutSlots work on a hero's own JSON and leave this record alone.
constexpr int kGold = 1;
constexpr int kTalentExp = 7;
constexpr const char* kRecord = "talentLines";
constexpr const char* kTable = "DataTalent(Cloud)";
constexpr std::size_t kSlots = 3;

// Throws instead of returning null, so callers can use the rows directly. The shared pointer keeps
// the table alive while they do.
std::shared_ptr<const std::vector<TalentDataClass>> Rows(CloudContext& ctx) {
  auto rows = ctx.tables.Rows<TalentDataClass>(kTable);
  if (!rows) throw ArgumentError("the talent table is missing");
  return rows;
}

// Needs a record from talents::Load: indexing a const Json requires the member to exist, and Load
// makes sure of both. An absent or non-integer entry gives -1, which keeps "not stored" apart from
// 0.
long long Stored(const Json& record, const char* member, int line) {
  const Json& m = record[member];
  const auto it = m.find(std::to_string(line));
  return it != m.end() && it->is_number_integer() ? it->get<long long>() : -1;
}

// "line=level" entries, each applied or refused on its own: refused when its
// line is not owned, is named twice, is not above its stored level or goes
// past 20, or when the gold or talent EXP left by the entries before it does
// not pay it. true when none was refused, else the refused entries.
Json TalentLevelUp(CloudContext& ctx, const CloudArgs& args) {
  const std::vector<std::string> entries = args.List("rc_newLevels");
  const auto rows = Rows(ctx);
  Json record = talents::Load(ctx);
  struct Entry {
    std::string text;
    long long line, level;
  };
  // All entries are parsed before any is applied, so one malformed entry throws before anything is
  // written.
  std::vector<Entry> read;
  for (const std::string& entry : entries) {
    const auto parts = SplitEntry(entry, '=');
    const auto line = parts.size() == 2 ? CanonicalInteger(parts[0]) : std::nullopt;
    const auto level = parts.size() == 2 ? CanonicalInteger(parts[1]) : std::nullopt;
    if (!line || !level) throw ArgumentError("entry is not line=level: " + entry);
    read.push_back({entry, *line, *level});
  }
  std::vector<std::string> refused;
  // Holds every line named so far, refused ones included: a second entry for a line fails even if
  // its first was refused.
  std::set<long long> seen;
  std::int64_t raised = 0;
  // Working balances, lowered as entries are accepted. With 100 gold and costs of 60, 50 and 40,
  // the first and third pass and the second is refused.
  std::int64_t gold = items::Count(ctx.db, ctx.playerId, kGold), exp = items::Count(ctx.db, ctx.playerId, kTalentExp);
  const std::int64_t goldHeld = gold, expHeld = exp;
  for (const Entry& e : read) {
    const bool first = seen.insert(e.line).second;
    const bool known = first && e.line >= 0 && e.line < static_cast<long long>(rows->size());
    // An unknown or repeated line becomes -1 and fails the ownership test below, so the row lookup
    // is reached only with a valid index.
    const long long stored = known ? Stored(record, "level", static_cast<int>(e.line)) : -1;
    if (stored < 1 || e.level <= stored || e.level > kTalentMaxLevel) {
      refused.push_back(e.text);
      continue;
    }
    const int quality = static_cast<int>((*rows)[static_cast<std::size_t>(e.line)].quality);
    std::int64_t needGold = 0, needExp = 0;
    // Each step has its own price: going from level 3 to 5 pays for 4 and 5.
    for (long long t = stored + 1; t <= e.level; ++t) {
      needGold += TalentLevelUpNeedGold(static_cast<int>(t), quality);
      needExp += TalentLevelUpNeedExp(static_cast<int>(t), quality);
    }
    // Both currencies must suffice; a refused entry takes nothing, so a cheaper one after it can
    // still pass.
    if (needGold > gold || needExp > exp) {
      refused.push_back(e.text);
      continue;
    }
    gold -= needGold;
    exp -= needExp;
    record["level"][std::to_string(e.line)] = e.level;
    raised += e.level - stored;
  }
  // When every entry was refused the balances are untouched and nothing is written. The amounts
  // booked are negative: 100 held and 40 left books -60.
  if (gold != goldHeld || exp != expHeld) {
    talents::Save(ctx, record);
    items::AddCount(ctx.db, ctx.playerId, kGold, gold - goldHeld);
    items::AddCount(ctx.db, ctx.playerId, kTalentExp, exp - expHeld);
    periods::Count(ctx, talents::kLevelsRaised, raised);
  }
  return answer::Refusing(answer::Boolean(true), refused);
}

}  // namespace

namespace talents {

// Gives both members as objects even for a new player or a misshapen record, which Stored and the
// writers rely on.
Json Load(CloudContext& ctx) {
  std::optional<Json> stored = records::Get(ctx.db, ctx.playerId, kRecord);
  Json record = stored && stored->is_object() ? *stored : Json::object();
  for (const char* member : {"level", "chip"})
    if (!record.contains(member) || !record[member].is_object()) record[member] = Json::object();
  return record;
}

void Save(CloudContext& ctx, const Json& record) { records::Put(ctx.db, ctx.playerId, kRecord, record); }

// The full-star case is settled first and leaves without saving, since only the item balance
// changes.
Gain GrantBook(CloudContext& ctx, int talentLine) {
  const auto rows = Rows(ctx);
  if (talentLine < 0 || talentLine >= static_cast<int>(rows->size())) return Gain::Unknown;
  const int quality = static_cast<int>((*rows)[static_cast<std::size_t>(talentLine)].quality);
  Json record = Load(ctx);
  const std::string key = std::to_string(talentLine);
  // Turns the -1 of an absent entry into 0 copies.
  const long long copies = std::max(0LL, Stored(record, "chip", talentLine));
  // The count is capped before it is narrowed to int, so a huge stored number cannot wrap to a
  // negative one.
  if (TalentStarFromCopies(static_cast<int>(std::min<long long>(copies, 1 << 20)), quality) >= kTalentMaxStar) {
    items::AddCount(ctx.db, ctx.playerId, kTalentExp, TalentFullStarCopyExp(quality));
    return Gain::Exp;
  }
  Gain gain = Gain::Copy;
  if (Stored(record, "level", talentLine) >= 1) {
    // Ownership is a level of at least 1; only then does a book add to the copies, so the first
    // one sets the level and leaves "chip" alone.
    record["chip"][key] = copies + 1;
  } else {
    record["level"][key] = 1;
    gain = Gain::New;
  }
  Save(ctx, record);
  return gain;
}

// The result has three places whatever is stored: extra entries are ignored, and missing or
// unreadable ones stay -1.
std::vector<long long> Slots(const Json& hero) {
  std::vector<long long> out(kSlots, -1);
  const Json* t = hero.is_object() ? backend::read::Member(hero, "talent") : nullptr;
  if (!t || !t->is_array()) return out;
  for (std::size_t i = 0; i < t->size() && i < out.size(); ++i) {
    const auto text = backend::read::Text((*t)[i]);
    if (!text) continue;
    // Without a "|" the search gives npos and the whole text is taken, so "12|3" and "12" both
    // read as 12.
    const auto line = CanonicalInteger(text->substr(0, text->find('|')));
    if (line && *line >= 0) out[i] = *line;
  }
  return out;
}

// Writes the numbers as text. An empty slot becomes "-1", which Slots reads back as -1.
void PutSlots(Json& hero, const std::vector<long long>& slots) {
  Json t = Json::array();
  for (long long s : slots) t.push_back(std::to_string(s));
  hero["talent"] = t;
}

}  // namespace talents

void RegisterTalentScripts(CloudScriptRegistry& registry) { registry.Register("TalentLevelUp", TalentLevelUp); }

}  // namespace platform::local
