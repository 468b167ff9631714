// "SetUserName": puts the name the player's display-name call reserved in effect, free
// at the first naming and for 1000 gold afterwards.
#include "platform/backend/NameRules.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/NameReservation.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace platform::local {

namespace naming {

namespace {
// Shared by the functions below and bound into the SQL of TakenByAnother(), so they all look at
// the same record.
constexpr const char* kRecord = "nameReservation";
}

void Reserve(Database& db, const std::string& playerId, const std::string& name) {
  records::Put(db, playerId, kRecord, Json(name));
}

// A missing record and one that is not a string both read as empty, which Decide() relies on.
std::string Reserved(Database& db, const std::string& playerId) {
  const auto v = records::Get(db, playerId, kRecord);
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

// Reserved() accepts strings only, so after this null it answers empty.
void DropReservation(Database& db, const std::string& playerId) { records::Put(db, playerId, kRecord, nullptr); }

bool TakenByAnother(Database& db, const std::string& playerId, const std::string& name) {
  {
    // NOCASE folds ASCII letters only: "Ann" meets "ANN", but "Ä" does not meet "ä". A player
    // without an account row has a NULL title, which matches nothing.
    auto s = db.Prepare(
        "SELECT 1 FROM accounts WHERE title_id = (SELECT title_id FROM accounts WHERE player_id = ?1) "
        "AND display_name = ?2 COLLATE NOCASE AND player_id <> ?1");
    s.BindAll(playerId, name);
    if (s.Step()) return true;
  }
  // The query below names player_records, and preparing it would fail if the table did not exist.
  records::EnsureTables(db);
  auto s = db.Prepare(
      "SELECT 1 FROM player_records r JOIN accounts a ON a.player_id = r.player_id "
      "WHERE r.name = ?3 AND r.player_id <> ?1 AND r.data = ?2 COLLATE NOCASE "
      "AND a.title_id = (SELECT title_id FROM accounts WHERE player_id = ?1)");
  // Reservations are kept as JSON, so the name is compared in its dumped form, quotes included:
  // Ann is looked up as "Ann" with the quotation marks.
  s.BindAll(playerId, Json(name).dump(), kRecord);
  return s.Step();
}

}  // namespace naming

namespace {

constexpr int kGold = 1;
constexpr std::int64_t kRenamePrice = 1000;

// The name as the player typed it: a short name travels with one space appended.
std::string Typed(const std::string& sent) {
  // Removes one space at most, and only if the rest is short enough to have been padded; a longer
  // name keeps its trailing space.
  if (!sent.empty() && sent.back() == ' ' &&
      backend::names::Utf16Length(std::string_view(sent).substr(0, sent.size() - 1)) <= backend::names::kPaddedUpTo)
    return sent.substr(0, sent.size() - 1);
  return sent;
}

// False for a NULL display name, which makes the coming naming free.
bool Named(CloudContext& ctx) {
  auto s = ctx.db.Prepare("SELECT display_name FROM accounts WHERE player_id = ?1");
  s.Bind(1, ctx.playerId);
  return s.Step() && !s.IsNull(0);
}

// Every refusal comes before the first write, so a refused call costs no gold. The character and
// length rules judge the typed form, while the reservation, the duplicate check and the stored
// name use the name as sent.
bool Decide(CloudContext& ctx, const std::string& name, const std::string& language) {
  const std::string typed = Typed(name);
  if (backend::names::HasForbiddenCharacter(typed, language) || !backend::names::LengthFits(typed, language))
    return false;
  // The empty test is needed because Reserved() answers empty when nothing is reserved, and an
  // empty name would then match.
  if (name.empty() || naming::Reserved(ctx.db, ctx.playerId) != name) return false;
  if (naming::TakenByAnother(ctx.db, ctx.playerId, name)) return false;
  // The client's free flag is not trusted: only the first naming is free.
  if (Named(ctx)) {
    // Exactly 1000 gold is enough and leaves 0; 999 is refused.
    if (items::Count(ctx.db, ctx.playerId, kGold) < kRenamePrice) return false;
    items::AddCount(ctx.db, ctx.playerId, kGold, -kRenamePrice);
  }
  ctx.db.Prepare("UPDATE accounts SET display_name = ?1 WHERE player_id = ?2").BindAll(name, ctx.playerId).Run();
  return true;
}

Json SetUserName(CloudContext& ctx, const CloudArgs& args) {
  const std::string name = args.Text("rc_name");
  args.OneOf("rc_free", {"true", "false"});
  const std::string language = args.Text("rc_language");
  const bool done = Decide(ctx, name, language);
  // Dropped on success and refusal alike, so another try needs a new reservation first.
  naming::DropReservation(ctx.db, ctx.playerId);
  return answer::Boolean(done);
}

}  // namespace

void RegisterNameScripts(CloudScriptRegistry& registry) { registry.Register("SetUserName", SetUserName); }

}  // namespace platform::local
