// Hero comments with their likes and reports, and the mail of the title news
// with its attachments and each player's mail statuses.
#include <algorithm>
#include <set>

#include "data/CommentBoardRules.h"
#include "data/TalentDataClass.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/SocialRecords.h"

namespace platform::local {

namespace {

namespace read = backend::read;

// Applied per hero when the board is read: older comments stay in score_talks but are not sent.
constexpr int kCommentsPerHero = 50;
// Counted in code points of the trimmed text, both ends allowed: 5 and 200 pass, 4 and 201 do not.
constexpr std::size_t kShortestComment = 5, kLongestComment = 200;
constexpr int kTalksPerPeriod = 3;
// 21600 in the unit of ctx.now. The window slides with each call: a send exactly this old no
// longer counts, because the query asks for at > now - kTalkPeriod.
constexpr std::int64_t kTalkPeriod = 360 * 60;
constexpr const char* kMailRecord = "mail";
// A mail without a stored status counts as new, so the scripts here store only done and deleted.
constexpr int kMailNew = 1, kMailDone = 0, kMailDeleted = -1;

bool HeroRow(CloudContext& ctx, long long line) {
  auto s = ctx.db.Prepare("SELECT 1 FROM heroes WHERE player_id = ?1 AND ch_key = ?2");
  s.BindAll(ctx.playerId, static_cast<std::int64_t>(line));
  return s.Step();
}


// The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be negative
// there, compare below 0x20 and get ordinary non-English text refused.
bool HasControl(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
  });
}

// ---- comments

Json GetScoreData(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_get", {"get"});
  Json board = Json::object();
  // Rows are numbered within each hero, newest first, so the limit holds per hero; a plain LIMIT
  // would let one busy hero crowd out the rest. The author id breaks ties in time, which keeps the
  // cut the same from call to call.
  auto s = ctx.db.Prepare(
      "SELECT ch_key, author_id, record, up, down FROM (SELECT *, ROW_NUMBER() OVER (PARTITION BY ch_key ORDER BY at "
      "DESC, author_id) AS n FROM score_talks) WHERE n <= ?1 ORDER BY ch_key, at DESC, author_id");
  s.Bind(1, static_cast<std::int64_t>(kCommentsPerHero));
  while (s.Step()) {
    // Parsing without exceptions turns a damaged record into a non-object, which costs the board
    // that one comment and not the whole answer.
    Json record = Json::parse(s.Text(2), nullptr, false);
    if (!record.is_object()) continue;
    // The columns hold the live counts. SaveScoreFeedBack changes only them, so they are put over
    // the stored record on each read.
    record["up"] = s.Int(3);
    record["down"] = s.Int(4);
    board[std::to_string(s.Int(0))][s.Text(1)] = std::move(record);
  }
  return answer::JsonText(board);
}

// The author's talents on the hero as "line|quality|level" from the stored state.
Json ThisTalent(CloudContext& ctx, long long chKey) {
  Json out = Json::array();
  auto s = ctx.db.Prepare("SELECT data FROM heroes WHERE player_id = ?1 AND ch_key = ?2");
  s.BindAll(ctx.playerId, static_cast<std::int64_t>(chKey));
  if (!s.Step()) return out;
  const Json hero = Json::parse(s.Text(0), nullptr, false);
  const Json* talents = hero.is_object() ? read::Member(hero, "talent") : nullptr;
  if (!talents || !talents->is_array()) return out;
  // Talent levels belong to the player and not to the hero, so they come from a record of their
  // own, keyed by the talent's line as text.
  const auto lines = records::Get(ctx.db, ctx.playerId, "talentLines");
  const Json* levels = lines && lines->is_object() ? read::Member(*lines, "level") : nullptr;
  const auto talentRows = ctx.tables.Rows<TalentDataClass>("DataTalent(Cloud)");
  for (const Json& one : *talents) {
    const auto text = read::Text(one);
    if (!text) continue;
    // The line is what stands before the first '|' and, within that, before the first '='; "7=3|2"
    // gives "7".
    const std::string line = SplitEntry(SplitEntry(*text, '|')[0], '=')[0];
    const auto l = CanonicalInteger(line);
    if (!l) continue;
    int quality = 0;
    // The line doubles as the row index in the talent table. A missing table or a line outside it
    // leaves quality 0 and still lists the talent.
    if (talentRows && *l >= 0 && *l < static_cast<long long>(talentRows->size()))
      quality = static_cast<int>((*talentRows)[static_cast<std::size_t>(*l)].quality);
    std::int64_t level = 1;
    if (const Json* v = levels ? read::Member(*levels, line) : nullptr) level = read::Int64(*v).value_or(1);
    out.push_back(line + "|" + std::to_string(quality) + "|" + std::to_string(level));
  }
  return out;
}

// The talent levels of the author's three slots on the hero, as the board sums
// its talent points: a held book at its stored level, an empty slot 1.
std::int64_t SlotLevelSum(CloudContext& ctx, long long chKey) {
  // Unlike ThisTalent, which lists just the talents present, this walks a fixed number of slots,
  // so the sum is at least 3. Stored level 4 in the first slot, nothing in the second and a stored
  // 0 in the third give 4 + 1 + 1 = 6.
  constexpr int kSlots = 3;
  std::int64_t sum = 0;
  auto s = ctx.db.Prepare("SELECT data FROM heroes WHERE player_id = ?1 AND ch_key = ?2");
  s.BindAll(ctx.playerId, static_cast<std::int64_t>(chKey));
  // A hero without a row or with damaged data leaves this a non-object; each slot then keeps level
  // 1.
  const Json hero = s.Step() ? Json::parse(s.Text(0), nullptr, false) : Json();
  const Json* talents = hero.is_object() ? read::Member(hero, "talent") : nullptr;
  const auto lines = records::Get(ctx.db, ctx.playerId, "talentLines");
  const Json* bookLevels = lines && lines->is_object() ? read::Member(*lines, "level") : nullptr;
  for (int slot = 0; slot < kSlots; ++slot) {
    std::int64_t level = 1;
    const auto text = talents && talents->is_array() && static_cast<std::size_t>(slot) < talents->size()
                          ? read::Text((*talents)[static_cast<std::size_t>(slot)])
                          : std::nullopt;
    const std::string line = text ? SplitEntry(SplitEntry(*text, '|')[0], '=')[0] : std::string();
    const auto l = CanonicalInteger(line);
    if (l && *l >= 0)
      if (const Json* v = bookLevels ? read::Member(*bookLevels, line) : nullptr)
        level = std::max<std::int64_t>(1, read::Int64(*v).value_or(1));
    sum += level;
  }
  return sum;
}

// "1" once the comment is kept (it replaces the author's earlier one on the
// hero) by an author the board lets write; "0" otherwise.
Json SaveScoreTalk(CloudContext& ctx, const CloudArgs& args) {
  const std::string input = args.Text("rc_input");
  const std::int64_t chKey = args.Int("rc_chkey", 0, 32767);
  // Only the first bar separates the hero from the comment, so the text may hold bars itself:
  // "12|good|tank" is hero 12 with "good|tank".
  const std::size_t bar = input.find('|');
  if (bar == std::string::npos) return answer::Zero();
  const auto line = CanonicalInteger(input.substr(0, bar));
  // The hero named inside the input must agree with rc_chkey, and the author must have that hero.
  if (!line || *line != chKey || !HeroRow(ctx, chKey)) return answer::Zero();
  if (!comment_board::MayWrite(levels::UserLevel(ctx), SlotLevelSum(ctx, chKey))) {
    engine::Debug::LogWarning("backend: SaveScoreTalk refused, the author may not write on the board yet");
    return answer::Zero();
  }
  // Trimmed before counting, so that surrounding spaces cannot lift a short comment over the
  // minimum.
  const std::string text = engine::text::Trim(input.substr(bar + 1));
  const std::size_t length = engine::text::CodePointCount(text);
  if (length < kShortestComment || length > kLongestComment || HasControl(text)) return answer::Zero();
  // Sends have a table of their own because score_talks holds one row per author and hero: a
  // replaced comment would leave no trace to count.
  auto sends = ctx.db.Prepare("SELECT COUNT(*) FROM score_talk_sends WHERE player_id = ?1 AND ch_key = ?2 AND at > ?3");
  sends.BindAll(ctx.playerId, chKey, ctx.now - kTalkPeriod);
  // With three sends inside the window the fourth is refused. The limit is per hero, so the author
  // can still write on another one.
  if (!sends.Step() || sends.Int(0) >= kTalksPerPeriod) return answer::Zero();
  social::KeepComment(ctx, chKey, text);
  // Reached only by a comment that was kept; refused attempts do not use up the quota.
  ctx.db.Prepare("INSERT INTO score_talk_sends(player_id, ch_key, at) VALUES(?1, ?2, ?3)")
      .BindAll(ctx.playerId, chKey, ctx.now)
      .Run();
  return answer::One();
}

// "1" with each new feedback counted once per comment and account; comments
// that are gone are skipped; "0", nothing counted, for a malformed entry.
Json SaveScoreFeedBack(CloudContext& ctx, const CloudArgs& args) {
  struct Entry {
    std::int64_t chKey;
    std::string author;
    std::int64_t kind;
  };
  // Filled completely before anything is written: the first bad entry returns while the database
  // is still untouched.
  std::vector<Entry> entries;
  for (const std::string& e : args.List("rc_Arr")) {
    const auto parts = SplitEntry(e, '|');
    const auto line = parts.size() == 3 ? CanonicalInteger(parts[0]) : std::nullopt;
    const auto kind = parts.size() == 3 ? CanonicalInteger(parts[2]) : std::nullopt;
    // Kind 0 counts up, 1 counts down, and 2 is stored without moving either counter. The author
    // id is limited to 64 bytes, not characters.
    if (!line || *line < 0 || *line > 32767 || !kind || *kind < 0 || *kind > 2 || parts[1].empty() ||
        parts[1].size() > 64)
      return answer::Zero();
    entries.push_back({*line, parts[1], *kind});
  }
  for (const Entry& e : entries) {
    // Looked up before the insert, so that no feedback row is stored for a comment that does not
    // exist.
    auto exists = ctx.db.Prepare("SELECT 1 FROM score_talks WHERE ch_key = ?1 AND author_id = ?2");
    exists.BindAll(e.chKey, e.author);
    if (!exists.Step()) continue;
    auto given = ctx.db.Prepare(
        "INSERT OR IGNORE INTO score_feedback(ch_key, author_id, player_id, kind) VALUES(?1, ?2, ?3, ?4)");
    given.BindAll(e.chKey, e.author, ctx.playerId, e.kind).Run();
    // An ignored insert changes no row, which is how a repeated feedback is recognised. The check
    // has to follow the insert directly, before another statement alters the change count.
    if (ctx.db.Changes() == 0 || e.kind == 2) continue;
    // The kind picks between two fixed column texts; hero and author are bound as values.
    ctx.db.Prepare(std::string("UPDATE score_talks SET ") + (e.kind == 0 ? "up = up + 1" : "down = down + 1") +
                   " WHERE ch_key = ?1 AND author_id = ?2")
        .BindAll(e.chKey, e.author)
        .Run();
  }
  return answer::One();
}

// ---- mail

std::string PlayerGroup(CloudContext& ctx) {
  const auto account = records::Get(ctx.db, ctx.playerId, "account");
  const Json* group = account && account->is_object() ? read::Member(*account, "userGroup") : nullptr;
  return group ? read::Text(*group).value_or("") : "";
}

// The mail's body when the player sees it: news of everybody or of the player's group.
std::optional<Json> MailBody(CloudContext& ctx, const std::string& newsId) {
  // Searches the same list that TitleNewsItems builds, up to kLongestNewsList entries; a mail that
  // has dropped out of it counts as unseen and can no longer be taken, read or deleted. The first
  // entry with the id decides.
  for (const Json& news : TitleNewsItems(ctx.backend, ctx.db, kLongestNewsList)) {
    if (news.value("NewsId", "") != newsId) continue;
    Json body = Json::parse(news.value("Body", ""), nullptr, false);
    if (!body.is_object()) return std::nullopt;
    // A body without "group" is for everybody; with one, it must equal the player's group exactly.
    const Json* group = read::Member(body, "group");
    if (group && read::Text(*group).value_or("") != PlayerGroup(ctx)) return std::nullopt;
    return body;
  }
  return std::nullopt;
}

// One object per player, from news id to status. A missing or damaged record gives an empty one,
// in which every mail is new.
Json MailStatuses(CloudContext& ctx) {
  const auto r = records::Get(ctx.db, ctx.playerId, kMailRecord);
  return r && r->is_object() ? *r : Json::object();
}

int StatusOf(const Json& statuses, const std::string& id) {
  const Json* s = read::Member(statuses, id);
  return s ? read::Int16(*s).value_or(kMailNew) : kMailNew;
}

// The attachments of a body: "item=count" entries joined by "|"; bad entries skipped.
grants::ItemCounts Attachments(const Json& body) {
  grants::ItemCounts out;
  const Json* get = read::Member(body, "get");
  const auto text = get ? read::Text(*get) : std::nullopt;
  if (!text) return out;
  for (const std::string& e : SplitEntry(*text, '|')) {
    const auto parts = SplitEntry(e, '=');
    const auto item = parts.size() == 2 ? CanonicalInteger(parts[0]) : std::nullopt;
    const auto count = parts.size() == 2 ? CanonicalInteger(parts[1]) : std::nullopt;
    // The upper bounds also keep the narrowing of the item below exact. "101=5|102=0|x" yields
    // only item 101 with count 5, since a zero count and an entry without '=' are dropped.
    if (item && count && *item > 0 && *item <= 32767 && *count > 0 && *count <= INT32_MAX)
      out.emplace_back(static_cast<int>(*item), *count);
  }
  return out;
}

// Every attachment of a new mail the player sees; "[]", nothing changed, otherwise.
Json MailItemTake(CloudContext& ctx, const CloudArgs& args) {
  const std::string id = args.Text("rc_newsID");
  const Json refused = answer::JsonText(Json::array());
  const auto body = MailBody(ctx, id);
  // Tests for the presence of "get", not for usable entries, as MailStatusSet does too; both must
  // agree on which mails have attachments.
  if (!body || !read::Member(*body, "get")) return refused;
  Json statuses = MailStatuses(ctx);
  if (StatusOf(statuses, id) != kMailNew) return refused;
  const grants::ItemCounts items = Attachments(*body);
  // This status is what stops a second take, since only a new mail passes the check above. It is
  // set even if every attachment entry was skipped, and the answer is then an empty list.
  statuses[id] = kMailDone;
  records::Put(ctx.db, ctx.playerId, kMailRecord, statuses);
  grants::Apply(ctx, "MailItemTake", items);
  return answer::JsonText(grants::ItemRecords(items));
}

// Reads (0: a mail without attachments, or one taken) and deletions (-1 of a
// read mail, or of a new one without attachments) of mails the player sees,
// each applied or refused on its own. True when none was refused, else the
// refused entries.
Json MailStatusSet(CloudContext& ctx, const CloudArgs& args) {
  // Loaded once and changed in memory, so an entry sees the effect of those before it: for a mail
  // without attachments, "5|0" followed by "5|-1" reads and then deletes it.
  Json statuses = MailStatuses(ctx);
  std::vector<std::string> refused;
  bool changed = false;
  for (const std::string& e : args.List("rc_newsStatus")) {
    // Empty entries are neither applied nor reported as refused.
    if (e.empty()) continue;
    // The last bar is used, so everything before it belongs to the id.
    const std::size_t bar = e.rfind('|');
    const std::string id = bar == std::string::npos ? std::string() : e.substr(0, bar);
    const auto status = bar == std::string::npos ? std::nullopt : CanonicalInteger(e.substr(bar + 1));
    const auto body = status ? MailBody(ctx, id) : std::nullopt;
    // The deleted value only fills in for a mail the player does not see; both rules below require
    // a body, so such an entry is refused.
    const int now = body ? StatusOf(statuses, id) : kMailDeleted;
    const bool attached = body && read::Member(*body, "get") != nullptr;
    const bool plainNew = now == kMailNew && !attached;
    // Repeating a read is accepted, but a deleted mail cannot go back to read. A new mail with
    // attachments passes neither rule: MailItemTake must settle it first, so its items cannot be
    // lost by a status change.
    const bool read = body && *status == kMailDone && (now == kMailDone || plainNew);
    const bool deleted = body && *status == kMailDeleted && (now == kMailDone || now == kMailDeleted || plainNew);
    if (!read && !deleted) {
      refused.push_back(e);
      continue;
    }
    statuses[id] = static_cast<int>(*status);
    changed = true;
  }
  if (changed) records::Put(ctx.db, ctx.playerId, kMailRecord, statuses);
  return answer::Refusing(answer::Boolean(true), refused);
}

}  // namespace

namespace social {

void KeepComment(CloudContext& ctx, std::int64_t chKey, const std::string& text) {
  // The line-up and talents are copied as they are now; later changes to the hero do not show on
  // the board until the author comments again.
  Json record = {{"content", text}, {"role", TeamHeroSet(ctx, ctx.playerId, true)}, {"thisTalent", ThisTalent(ctx, chKey)}};
  auto account = records::Get(ctx.db, ctx.playerId, "account");
  record["lordHead"] = account && account->is_object() && account->contains("lordHead") ? (*account)["lordHead"] : Json("0");
  auto name = ctx.db.Prepare("SELECT display_name FROM accounts WHERE player_id = ?1");
  name.BindAll(ctx.playerId);
  if (name.Step() && !name.IsNull(0)) record["userName"] = name.Text(0);
  // One row per hero and author: a new comment overwrites the old one and starts with no likes or
  // reports, since those were given to other text.
  ctx.db.Prepare(
          "INSERT INTO score_talks(ch_key, author_id, at, record) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(ch_key, author_id) "
          "DO UPDATE SET at = excluded.at, record = excluded.record, up = 0, down = 0")
      .BindAll(chKey, ctx.playerId, ctx.now, record.dump())
      .Run();
  // Goes with the zeroed counts. If the old feedback rows stayed, those players' feedback on the
  // new text would be ignored as a repeat.
  ctx.db.Prepare("DELETE FROM score_feedback WHERE ch_key = ?1 AND author_id = ?2").BindAll(chKey, ctx.playerId).Run();
}

}  // namespace social

Json TitleNewsItems(LocalBackend& backend, Database& db, std::int64_t count) {
  Json news = Json::array();
  auto s = db.Prepare("SELECT news_id, timestamp, title, body FROM title_news ORDER BY news_id DESC LIMIT ?1");
  s.Bind(1, count);
  while (s.Step())
    news.push_back({{"NewsId", std::to_string(s.Int(0))}, {"Timestamp", s.Text(1)}, {"Title", s.Text(2)}, {"Body", s.Text(3)}});
  // The demo content's news follow, by their own ids.
  if (const auto demo = records::ReadContent(backend.settings(), "news.json"); demo && demo->is_array())
    for (const Json& one : *demo) {
      // The count covers stored and demo news together, so demo entries only fill the room that
      // stored news leave.
      if (static_cast<std::int64_t>(news.size()) >= count) break;
      // The id is how MailBody finds a mail and how statuses are kept, so an entry without a text
      // id is left out.
      if (!one.is_object() || !one.contains("NewsId") || !one["NewsId"].is_string()) continue;
      Json item = {{"NewsId", one["NewsId"]}, {"Timestamp", one.value("Timestamp", "")},
                   {"Title", one.value("Title", "")}};
      // Stored news carry their body as JSON text; a body given as an object is dumped to the same
      // form, so MailBody can parse both alike.
      item["Body"] = one.contains("Body") && one["Body"].is_object() ? one["Body"].dump() : one.value("Body", "");
      news.push_back(std::move(item));
    }
  return news;
}

void RegisterSocialScripts(CloudScriptRegistry& registry) {
  registry.Register("GetScoreData", GetScoreData);
  registry.Register("SaveScoreTalk", SaveScoreTalk);
  registry.Register("SaveScoreFeedBack", SaveScoreFeedBack);
  registry.Register("MailItemTake", MailItemTake);
  registry.Register("MailStatusSet", MailStatusSet);
}

}  // namespace platform::local
