// Level results of the lobby modes and the ticket spend that opens their attempts,
// judged from the backend's own tables and records.
#include <optional>
#include <string>

#include "data/LevelDataClass.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/LevelDrops.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace platform::local {

namespace {

constexpr const char* kNormalTable = "DataLevel(Cloud)";
constexpr const char* kPataTable = "DataLevelPaTa(Cloud)";
constexpr int kNormalMode = 0, kPataMode = 2, kJinJiMode = 6;
constexpr int kStamina = 47, kPataTicket = 19, kJinJiTicket = 18;
constexpr int kJinJiTicketNeed = 10;
constexpr int kPataBase = 20000, kJinJiBase = 60000;
constexpr int kNormalLast = 9999;
constexpr int kMaxStars = 3;

struct Level {
  int diff = 1;
  int number = 0;
  std::string Text() const { return std::to_string(diff) + "|" + std::to_string(number); }
};

std::optional<Level> ParseLevel(const std::string& text, int low, int high) {
  const auto parts = SplitEntry(text, '|');
  if (parts.size() != 2) return std::nullopt;
  const auto d = CanonicalInteger(parts[0]);
  const auto n = CanonicalInteger(parts[1]);
  if (!d || !n || *d < 1 || *d > 3 || *n < low || *n > high) return std::nullopt;
  return Level{static_cast<int>(*d), static_cast<int>(*n)};
}

bool Cleared(CloudContext& ctx, const std::string& level) {
  auto s = ctx.db.Prepare("SELECT 1 FROM levels WHERE player_id = ?1 AND level_id = ?2");
  s.BindAll(ctx.playerId, level);
  return s.Step();
}

std::optional<LevelDataClass> Row(CloudContext& ctx, const char* table, long long line) {
  const auto rows = ctx.tables.Rows<LevelDataClass>(table);
  if (!rows || line < 0 || line >= static_cast<long long>(rows->size())) return std::nullopt;
  return (*rows)[static_cast<std::size_t>(line)];
}

// The one open attempt of a mode: the level "CheckTickets" spent a ticket for.
std::string AttemptRecord(int mode) { return "attempt." + std::to_string(mode); }
bool AttemptOpen(CloudContext& ctx, int mode, const std::string& level) {
  const auto r = records::Get(ctx.db, ctx.playerId, AttemptRecord(mode));
  return r && r->is_string() && r->get<std::string>() == level;
}
void CloseAttempt(CloudContext& ctx, int mode) { records::Put(ctx.db, ctx.playerId, AttemptRecord(mode), nullptr); }

// Records a clear, keeping the best stars.
void RecordClear(CloudContext& ctx, const std::string& level, std::int64_t stars) {
  ctx.db.Prepare("INSERT INTO levels(player_id, level_id, stars) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(player_id, level_id) DO UPDATE SET stars = MAX(stars, excluded.stars)")
      .BindAll(ctx.playerId, level, stars)
      .Run();
}

// "SaveLevelNormal": a won Normal level that is open (the first, a cleared one
// or the next after a cleared one) with its attempt opened; anything else is
// refused with "[]" and changes nothing.
Json SaveLevelNormal(CloudContext& ctx, const CloudArgs& args) {
  const auto level = ParseLevel(args.Text("rc_saveLevel"), 0, kNormalLast);
  if (!level) throw ArgumentError("rc_saveLevel is not a Normal level");
  const std::int64_t stars = args.Int("rc_saveLevelStar", 0, kMaxStars);
  const auto row = Row(ctx, kNormalTable, level->number);
  const std::string id = level->Text();
  const bool first = !Cleared(ctx, id);
  const bool open = level->number == 0 || !first || Cleared(ctx, Level{level->diff, level->number - 1}.Text());
  if (!row || !open || !AttemptOpen(ctx, kNormalMode, id)) return answer::JsonText(Json::array());
  const grants::ItemCounts items = drops::Roll(ctx, *row, first, drops::Factor(kNormalMode, first));
  RecordClear(ctx, id, stars);
  grants::Apply(ctx, "SaveLevelNormal", items);
  CloseAttempt(ctx, kNormalMode);
  return answer::JsonText(grants::ItemRecords(items));
}

// "CheckTickets": spends the ticket of a lobby battle and opens its attempt;
// "0" (nothing spent) when the player is short or the mode has no ticket here.
Json CheckTickets(CloudContext& ctx, const CloudArgs& args) {
  const std::int64_t mode = args.Int("rc_modeID", 0, 7);
  const std::int64_t diff = args.Int("rc_difficulty", 0, 3);
  const std::int64_t line = args.Int("rc_dataLine", 0, kNormalLast);
  int item = 0;
  std::int64_t need = 0;
  std::string level;
  if (mode == kNormalMode || mode == kPataMode) {
    const auto row = Row(ctx, mode == kNormalMode ? kNormalTable : kPataTable, line);
    if (!row) return answer::Zero();
    item = mode == kNormalMode ? kStamina : kPataTicket;
    need = row->_ticketNeed;
    level = std::to_string(diff) + "|" + std::to_string(line + (mode == kPataMode ? kPataBase : 0));
  } else if (mode == kJinJiMode) {
    item = kJinJiTicket;
    need = kJinJiTicketNeed;
    level = std::to_string(diff) + "|" + std::to_string(line + kJinJiBase);
  } else {
    return answer::Zero();
  }
  if (need < 0 || items::Count(ctx.db, ctx.playerId, item) < need) return answer::Zero();
  if (need > 0) items::AddCount(ctx.db, ctx.playerId, item, -need);
  records::Put(ctx.db, ctx.playerId, AttemptRecord(static_cast<int>(mode)), level);
  return answer::One();
}

}  // namespace

void RegisterLevelScripts(CloudScriptRegistry& registry) {
  registry.Register("SaveLevelNormal", SaveLevelNormal);
  registry.Register("CheckTickets", CheckTickets);
}

}  // namespace platform::local
