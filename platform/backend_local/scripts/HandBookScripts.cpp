// The handbook: awakenings of reached stages are stored; the stages themselves
// follow from the stored hero and talent stars.
#include <algorithm>
#include <climits>
#include <optional>

#include "data/HeroStar.h"
#include "data/TalentBookRules.h"
#include "data/TankDataClass.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/HandBook.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/TalentBooks.h"

namespace platform::local {

namespace {

constexpr const char* kRecord = "handbook";
constexpr int kStages = 4;
// The index is the stage and the value the star it needs: a hero of star 6 reaches stages 0, 1 and
// 2. Both arrays need kStages entries.
constexpr int kHeroThreshold[kStages] = {1, 3, 6, 9};
constexpr int kTalentThreshold[kStages] = {1, 2, 3, 4};
constexpr int kReached = 1;
constexpr int kAwakened = 2;
constexpr int kTopHeroStar = 9;

// Stored stars of what the player owns, by type and line.
struct Stars {
  // An entry means the line is owned, even at star 0; a line not owned has no entry, which is how
  // HandBookQualityAwake and LoginMap tell the two apart.
  std::map<long long, int> role, talent;
};

Stars OwnedStars(CloudContext& ctx) {
  Stars out;
  // A table the backend was not given leaves its type without lines.
  const auto heroRows = ctx.tables.Rows<TankDataClass>("DataTank(RO)(Cloud)");
  auto s = ctx.db.Prepare("SELECT ch_key, data FROM heroes WHERE player_id = ?1 ORDER BY ch_key");
  s.BindAll(ctx.playerId);
  // heroRows is tested before each step, so without the hero table no row is read and role stays
  // empty.
  while (heroRows && s.Step()) {
    const long long chKey = s.Int(0);
    // The key is used as the row index of the hero table, so keys outside it are skipped first.
    if (chKey < 0 || chKey >= static_cast<long long>(heroRows->size())) continue;
    const TankDataClass& row = (*heroRows)[static_cast<std::size_t>(chKey)];
    if (row.iAmSummon) continue;
    const Json hero = Json::parse(s.Text(1), nullptr, false);
    const auto chip = hero.is_object() ? hero.find("starChip") : hero.end();
    // The star is worked out from the stored chips and the row's quality. A hero whose chips are
    // absent or no integer counts as having 0 and still gets an entry.
    const long long chips = chip != hero.end() && chip->is_number_integer() ? chip->get<long long>() : 0;
    // The chips are clamped before the cast, as a stored 64-bit value could otherwise change when
    // narrowed to int.
    const int star = HeroStar::GetChStar(static_cast<int>(std::clamp<long long>(chips, 0, INT32_MAX)),
                                         static_cast<int>(row.quality));
    out.role[chKey] = std::min(star, kTopHeroStar);
  }
  const auto talentRows = ctx.tables.Rows<TalentDataClass>("DataTalent(Cloud)");
  if (!talentRows) return out;
  const Json books = talents::Load(ctx);
  for (const auto& [key, level] : books["level"].items()) {
    const auto line = CanonicalInteger(key);
    if (!line || *line < 0 || *line >= static_cast<long long>(talentRows->size())) continue;
    // Ownership comes from the book's level, the star from its copies: a line below level 1 is
    // left out however many copies are stored.
    if (!level.is_number_integer() || level.get<long long>() < 1) continue;
    const auto chip = books["chip"].find(key);
    const long long copies = chip != books["chip"].end() && chip->is_number_integer() ? chip->get<long long>() : 0;
    out.talent[*line] = TalentStarFromCopies(static_cast<int>(std::clamp<long long>(copies, 0, 1 << 20)),
                                             static_cast<int>((*talentRows)[static_cast<std::size_t>(*line)].quality));
  }
  return out;
}

Json StoredRecord(CloudContext& ctx) {
  auto r = records::Get(ctx.db, ctx.playerId, kRecord);
  return r && r->is_object() ? *r : Json::object();
}

// Walks type, line and stage; any step that is absent or of the wrong kind means not awakened, as
// does any value other than 2.
bool Awakened(const Json& record, const std::string& type, long long line, int stage) {
  const auto t = record.find(type);
  if (t == record.end() || !t->is_object()) return false;
  const auto l = t->find(std::to_string(line));
  if (l == t->end() || !l->is_object()) return false;
  const auto st = l->find(std::to_string(stage));
  return st != l->end() && st->is_number_integer() && st->get<long long>() == kAwakened;
}

// Null marks an unknown type, which makes the caller refuse the entry.
const int* Thresholds(const std::string& type) {
  if (type == "role") return kHeroThreshold;
  if (type == "talent") return kTalentThreshold;
  return nullptr;
}

// "type|line|stage" entries of reached stages are stored as awakened; the
// answer lists the entries that were not (an unknown type or line, a stage
// the stored star does not reach, a malformed entry).
Json HandBookQualityAwake(CloudContext& ctx, const CloudArgs& args) {
  const std::vector<std::string> entries = args.List("rc_awakeArr");
  const Stars stars = OwnedStars(ctx);
  Json record = StoredRecord(ctx);
  Json refused = Json::array();
  bool changed = false;
  for (const std::string& e : entries) {
    const auto parts = SplitEntry(e, '|');
    // Each check feeds the next: without three parts and a known type, line and stage stay empty,
    // and the test below stops at the empty stage before thresholds is read.
    const int* thresholds = parts.size() == 3 ? Thresholds(parts[0]) : nullptr;
    const auto line = thresholds ? CanonicalInteger(parts[1]) : std::nullopt;
    const auto stage = thresholds ? CanonicalInteger(parts[2]) : std::nullopt;
    const auto& owned = parts[0] == "role" ? stars.role : stars.talent;
    const auto star = line ? owned.find(*line) : owned.end();
    // With star 5, "role|12|2" is refused, as stage 2 needs 6; at star 6 it is stored.
    if (!stage || *stage < 0 || *stage >= kStages || star == owned.end() ||
        star->second < thresholds[static_cast<std::size_t>(*stage)]) {
      // An empty entry is dropped without being reported.
      if (!e.empty()) refused.push_back(e);
      continue;
    }
    // Reached only by accepted entries, so refused types and lines never create members in the
    // record. Levels that are absent or no object are made anew.
    Json& type = record[parts[0]];
    if (!type.is_object()) type = Json::object();
    Json& stages = type[std::to_string(*line)];
    if (!stages.is_object()) stages = Json::object();
    // Awakening a stage again writes the same value and is not refused.
    stages[std::to_string(*stage)] = kAwakened;
    changed = true;
  }
  if (changed) records::Put(ctx.db, ctx.playerId, kRecord, record);
  return answer::JsonText(refused);
}

}  // namespace

namespace handbook {

Json LoginMap(CloudContext& ctx) {
  const Stars stars = OwnedStars(ctx);
  const Json record = StoredRecord(ctx);
  Json out = Json::object();
  // Both types are always sent, with an empty object when nothing is owned. Lines come from the
  // owned stars, so an awakening stored for a line no longer owned is not shown.
  for (const char* type : {"role", "talent"}) {
    const auto& owned = std::string(type) == "role" ? stars.role : stars.talent;
    const int* thresholds = Thresholds(type);
    Json lines = Json::object();
    for (const auto& [line, star] : owned) {
      Json stages = Json::object();
      // A stored awakening wins over the star check. A hero of star 3 with stage 0 awakened gives
      // 2, 1, 0, 0.
      for (int stage = 0; stage < kStages; ++stage)
        stages[std::to_string(stage)] = Awakened(record, type, line, stage) ? kAwakened
                                        : star >= thresholds[stage]          ? kReached
                                                                             : 0;
      lines[std::to_string(line)] = std::move(stages);
    }
    out[type] = std::move(lines);
  }
  return out;
}

}  // namespace handbook

void RegisterHandBookScripts(CloudScriptRegistry& registry) {
  registry.Register("HandBookQualityAwake", HandBookQualityAwake);
}

}  // namespace platform::local
