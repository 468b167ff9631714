// The lobby's broadcast lines: players post their achievements and every lobby
// reads back the newest ones.
#include <cctype>
#include <string>

#include "platform/backend_local/CloudScriptRegistry.h"

namespace platform::local {

namespace {

// Both handlers meet only in the chat_lines table, which each creates on demand, so either can run
// first. A post is checked and rebuilt member by member, stamped with ctx.now and stored as JSON
// text. A read takes the stored texts back by age and insertion order. Expired rows are deleted
// only when a post is accepted, so reads filter by age themselves.
constexpr std::int64_t kShownLines = 20;
constexpr std::int64_t kKeptSeconds = 24 * 60 * 60;
constexpr std::int64_t kPostGapSeconds = 300;
constexpr std::int64_t kMostType = 6;

void EnsureChatTable(Database& db) {
  db.Exec("CREATE TABLE IF NOT EXISTS chat_lines("
          "line_id INTEGER PRIMARY KEY, player_id TEXT NOT NULL, posted INTEGER NOT NULL, record TEXT NOT NULL)");
  db.Exec("CREATE INDEX IF NOT EXISTS chat_lines_posted ON chat_lines(posted)");
  db.Exec("CREATE INDEX IF NOT EXISTS chat_lines_player ON chat_lines(player_id, posted)");
}

// A whole number member within [min, max] of the posted record.
std::int64_t RecordInt(const Json& record, const char* name, std::int64_t min, std::int64_t max) {
  // Absent members and fractional forms are refused alike: 3 passes, 3.0 and "3" throw.
  const auto it = record.find(name);
  if (it == record.end() || !it->is_number_integer()) throw ArgumentError(std::string(name) + " is not a whole number");
  const std::int64_t v = it->get<std::int64_t>();
  if (v < min || v > max) throw ArgumentError(std::string(name) + " is out of range");
  return v;
}

std::string HexColour(const Json& record) {
  const auto it = record.find("color");
  if (it == record.end() || !it->is_string()) throw ArgumentError("color is not a text");
  const std::string c = it->get<std::string>();
  if (c.size() != 6) throw ArgumentError("color is not six hex digits");
  // The cast matters because isxdigit is undefined for negative char values, which non-ASCII bytes
  // can be.
  for (char ch : c)
    if (!std::isxdigit(static_cast<unsigned char>(ch))) throw ArgumentError("color is not six hex digits");
  return c;
}

// Empty when the account has no row or its name is NULL, so a post still goes through without a
// name.
std::string DisplayName(CloudContext& ctx) {
  auto s = ctx.db.Prepare("SELECT display_name FROM accounts WHERE player_id = ?1");
  s.BindAll(ctx.playerId);
  return s.Step() && !s.IsNull(0) ? s.Text(0) : std::string();
}

// "ChatGet": the newest lines of the last day, oldest first; "0" when there are none.
Json ChatGet(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_get", {"get"});
  EnsureChatTable(ctx.db);
  // The inner query picks the highest line_ids and the outer one turns them round: of 25 recent
  // lines, 6 to 25 come back in that order.
  auto s = ctx.db.Prepare("SELECT record FROM (SELECT line_id, record FROM chat_lines WHERE posted > ?1 "
                          "ORDER BY line_id DESC LIMIT ?2) ORDER BY line_id ASC");
  s.BindAll(ctx.now - kKeptSeconds, kShownLines);
  Json lines = Json::array();
  while (s.Step()) {
    // Parsing without exceptions turns a broken record into a non-object, which is skipped but
    // still counts towards the limit.
    Json r = Json::parse(s.Text(0), nullptr, false);
    if (r.is_object()) lines.push_back(std::move(r));
  }
  if (lines.empty()) return answer::Zero();
  return answer::JsonText(lines);
}

// "ChatAddNew": one line per account every 300 seconds, under the poster's own
// display name whatever name the record carries.
Json ChatAddNew(CloudContext& ctx, const CloudArgs& args) {
  const Json posted = Json::parse(args.Text("rc_chat"), nullptr, false);
  if (!posted.is_object()) throw ArgumentError("rc_chat is not a JSON object");
  Json record;
  record["typeID"] = RecordInt(posted, "typeID", 0, kMostType);
  record["userName"] = DisplayName(ctx);
  record["_line"] = RecordInt(posted, "_line", INT16_MIN, INT16_MAX);
  record["_qualityID"] = RecordInt(posted, "_qualityID", INT16_MIN, INT16_MAX);
  record["color"] = HexColour(posted);
  EnsureChatTable(ctx.db);
  auto last = ctx.db.Prepare("SELECT MAX(posted) FROM chat_lines WHERE player_id = ?1");
  last.BindAll(ctx.playerId);
  // MAX over no rows still yields one row holding NULL, hence the null check for a first post.
  // After a post at 1000, one at 1299 answers zero and one at 1300 is stored.
  if (last.Step() && !last.IsNull(0) && ctx.now - last.Int(0) < kPostGapSeconds) return answer::Zero();
  // The exact complement of ChatGet's age filter, so no line still shown is deleted.
  ctx.db.Prepare("DELETE FROM chat_lines WHERE posted <= ?1").BindAll(ctx.now - kKeptSeconds).Run();
  ctx.db.Prepare("INSERT INTO chat_lines(player_id, posted, record) VALUES(?1, ?2, ?3)")
      .BindAll(ctx.playerId, ctx.now, record.dump())
      .Run();
  return answer::One();
}

}  // namespace

void RegisterChatScripts(CloudScriptRegistry& registry) {
  registry.Register("ChatGet", ChatGet);
  registry.Register("ChatAddNew", ChatAddNew);
}

}  // namespace platform::local
