// The local backend's calls, as a client sends them over the embedded
// transport: one call per input line "<api> <JSON body>" (an api starting with
// "@" goes without the session ticket; "#grant <item> <amount>" records a gain
// the client may report). After every call: a refused call changed nothing in
// the database, every item count stays within [0, 2^31-1], a client report
// gains no more than was recorded as collectable, and an accepted item list
// holds canonical "id|count" entries only. A line "%<text>" is a raw request
// body for the server's reader: it is read exactly when it is JSON nested no
// deeper than the limit. In a call, "$me" stands for the player signed in and
// "$0".."$3" for the players signed in so far. The line-up and task scripts:
// a line-up save answered false changes nothing, the stored line-up holds only
// owned heroes, each once, the normal one on battle-field cells each once; a
// task line held as done or claimed stays as it was; another player's team
// places only heroes it sends and carries no lock marks. A line "!<n> <text>"
// replaces the backend's content file n (new player, title data, gift packs,
// daily packages, rival and seasoned player, ..., the JinJi event) with the text; "#seed <n>" seeds
// the account "seed-<n>" from content file n, and a seeding that fails leaves
// an account that already stood as it was. The idle-loop scripts: a result out
// of order ("[]") or a choice refused (false) changes nothing; box reports
// gain no more than their allowances left. The lobby modes: a level result,
// ticket spend or boss item refused with its mode's empty answer changes nothing.
// The hero editor: a level change answered "0", a level reset answered 0 and a
// sublimation answered false change nothing. A summon or a lucky pick answered "0" changes nothing. The lord head: a change answered "0" changes nothing; one answered "1" stores
// an avatar from 0 to 4 the player owns. A shop call answered with no result changes nothing.
// The growth scripts: a slot change, box or pity target answered null, and a
// technology, trait, trait reset or genius save answered "0", change nothing.
// "#end-season" ends the Season (content file 9 gives the bands' devices):
// every result it stores is ranked from 0 to 999 or -1 with only quality-4
// keys; a settlement answered "0" changes nothing.
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "fuzz/FuzzSupport.h"
#include "platform/backend/ListText.h"
#include "platform/backend_local/EmbeddedTransport.h"
#include "platform/backend_local/RequestBody.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/PlayerData.h"
#include "platform/backend_local/scripts/SeasonEnd.h"

namespace {

using platform::backend::Json;
using platform::backend::Reply;
namespace fs = std::filesystem;

// Counts lines read, not backend calls: content replacements, raw bodies, "#" lines and lines
// skipped as unreadable use up the limit too. Whatever follows the 32nd line of an input is not
// run, which also bounds how often the whole database is dumped for one input.
constexpr int kMaxCalls = 32;
// Sorted by player so that the rows read before and after a call can be compared as whole vectors;
// without a fixed order, equal names could come back in another sequence and look like a change.
constexpr const char* kDisplayNames = "SELECT player_id, display_name FROM accounts ORDER BY player_id";
// What a client report may still gain per player and item: the pooled gains
// plus what the per-source allowances have left (their use counted negative).
constexpr const char* kAllowedGains =
    "SELECT player_id, item_id, SUM(amount) FROM ("
    "SELECT player_id, item_id, amount FROM item_client_gains UNION ALL "
    "SELECT a.player_id, CAST(j.key AS INTEGER), -j.value FROM client_allowances a, json_each(a.used) j"
    ") GROUP BY player_id, item_id";

// The refusal value matters as much as the name: these scripts refuse with null, those in the next
// set with the text "0". A script put in the wrong set would have its refusals go unnoticed,
// because the comparison at the end of the call loop would not match.
const std::set<std::string> kNullRefusedGrowth = {"TalentWash", "BuyTalentBox", "SetBaoDiTalent"};
const std::set<std::string> kZeroRefusedGrowth = {"TechnologyLevelUp", "ChangeRoleTraits", "TraitsReset", "SaveGenius"};
// Scripts whose refusal is a null result. An answer that carries no "FunctionResult" is read as
// null too, so both forms count as a refusal and must leave the database as it was.
const std::set<std::string> kShopScripts = {"BuyDiamondStoreItem", "BuySeasonStoreItem", "BuyRandomStoreItem",
                                           "BuyTalentChipStoreItem", "MoneyBuyDiamond", "BuyVIPCard",
                                           "MoneyBuyPack", "RefreshStore", "MoneyBuyJiJin", "GetVIPCardItems"};

// The empty answer of a refused level result, ticket spend or boss item.
bool RefusedLevelCall(const std::string& script, const Json& result) {
  // Json built from a character literal is a JSON string, not a parsed document. This matches an
  // answer that is the text {"item":[]}; an answer that is an object with an empty list would not
  // match. The "[]" below works the same way.
  if (script == "SaveLevelSeason") return result == Json(R"({"item":[]})");
  // The text "0" and the number 0 are different JSON values and do not compare equal, so a script
  // that answers with the number belongs in a branch of its own, as RoleLevelReset has below.
  if (script == "SaveLevelChongTu" || script == "CheckTickets" || script == "GetJinJiEndReward" ||
      script == "JinJiGetMonsterDeadBoxReward")
    return result == Json("0");
  if (script == "BuyJinJiCount") return result == Json(false);
  if (script == "SaveBossFight" || script == "GetBossItem" || script == "SoulLevelUp" || script == "Tansfer" ||
      script == "TansferToOther")
    return result == Json(false);
  // A number here, unlike its neighbours: Json(0) matches the answer 0 but not the text "0".
  if (script == "RoleLevelReset") return result == Json(0);
  if (script == "ChangeRoleLevels" || script == "GaChaRole" || script == "GaChaSelectOne") return result == Json("0");
  for (const char* s : {"SaveLevelNormal", "SaveLevelChallenge", "SaveLevelPata", "SaveLevelJinJi", "LevelFailureReward"})
    if (script == s) return result == Json("[]");
  // Scripts not named above are never reported as refused here; the call loop holds their own
  // refusal checks where they have one.
  return false;
}

// A second, read-only connection: what the backend committed.
class Reader {
 public:
  // Opening read-only neither creates nor writes the database, so the file must already exist when
  // the reader is built; that is why the harness constructs the transport first. Being a
  // connection of its own, it sees committed data only, so a change still inside an open
  // transaction does not show.
  explicit Reader(const std::string& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr); }
  // The reader owns the handle, and the checks take the reader by reference so that it is closed
  // once. Rows finalizes each statement it prepares, which matters here: SQLite refuses to close a
  // connection that still has unfinished statements.
  ~Reader() { sqlite3_close(db_); }

  // Every row of every table, as text; not the shared JinJi event, which the
  // server clock advances on any read.
  std::string Dump() {
    // Two dumps are compared as plain text, so equal contents must give equal text. Tables are
    // therefore taken by name and rows by rowid, and nothing that varies between two reads may
    // enter the result.
    std::string out;
    for (const auto& t :
         Rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'jinji_event' ORDER BY name")) {
      out += "[" + t[0] + "]\n";
      // Relies on each table having a rowid. Rows turns a statement that cannot be prepared into
      // an empty list, so a table declared without one would appear in the dump as a bare heading.
      // The quotes let a table name be an SQL keyword.
      for (const auto& row : Rows("SELECT * FROM \"" + t[0] + "\" ORDER BY rowid")) {
        // The separator keeps column borders visible. Without it the values "1", "23" and "12",
        // "3" would both read "123", and a change that moves characters between columns would go
        // unseen.
        for (const auto& v : row) out += v + "\x1f";
        out += "\n";
      }
    }
    return out;
  }

  // (player, item) -> value of a two-key table.
  std::map<std::pair<std::string, std::string>, long long> Amounts(const std::string& sql) {
    // The query must give three columns: player, item and a whole number. The third goes through
    // std::stoll, which throws on the "NULL" that Rows writes for a missing value. A pair that
    // comes twice keeps its last value, so queries over several sources have to group by player
    // and item first, as kAllowedGains does.
    std::map<std::pair<std::string, std::string>, long long> out;
    for (const auto& r : Rows(sql)) out[{r[0], r[1]}] = std::stoll(r[2]);
    return out;
  }

  // Returns each row as text in the order of the selected columns, so callers address values by
  // position: changing a SELECT list means changing the indexes used on its rows. A query that
  // fails and a query that finds nothing both give an empty list.
  std::vector<std::vector<std::string>> Rows(const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        // SQLite's pointer is valid only until the next step or finalize, so the text is copied at
        // once. A null pointer stands for SQL NULL and is written as the word NULL, since a
        // std::string cannot be built from a null pointer.
        const unsigned char* v = sqlite3_column_text(s, c);
        row.emplace_back(v ? reinterpret_cast<const char*>(v) : "NULL");
      }
      rows.push_back(std::move(row));
    }
    // Finalizing also ends the read transaction the query opened. A statement left open would hold
    // the connection to an old view of the database, and the dump taken after a call could miss
    // what that call committed.
    sqlite3_finalize(s);
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
};

// A number is canonical when turning it into an integer and back gives the same text. "20" and
// "-3" pass; "07", "+3", " 3", "-0" and "3x" do not. Empty text and values beyond long long make
// std::stoll throw, which counts as not canonical. Callers use it as a guard before they call
// std::stoll themselves or put the text into a query.
bool Canonical(const std::string& number) {
  try {
    std::size_t used = 0;
    return std::to_string(std::stoll(number, &used)) == number && used == number.size();
  } catch (const std::exception&) {
    return false;
  }
}

void CheckRequestBody(const std::string& text) {
  using platform::local::kMostRequestNesting;
  // The nesting limit is tested apart from the parse, so the expected outcome below is built from
  // two independent facts: whether the text is JSON, and whether it is shallow enough.
  const bool within = platform::local::NestingWithin(text, kMostRequestNesting);
  // The limit has to be monotonic: text accepted at one depth must be accepted at the next deeper
  // one as well.
  fuzz::Check(!within || platform::local::NestingWithin(text, kMostRequestNesting + 1),
              "NestingWithin refused a deeper limit than one it allowed");
  const auto body = platform::local::ParseRequestBody(text);
  // With the last argument false the parser returns a discarded value instead of throwing, so
  // arbitrary bytes can be tested without a try block.
  const bool json = !Json::parse(text, nullptr, false).is_discarded();
  // The check holds in both directions. A body must be present for valid JSON within the limit and
  // absent otherwise, so refusing a good request is caught just as accepting a bad one is.
  fuzz::Check(body.has_value() == (json && within), "ParseRequestBody disagrees with the JSON reader for " + text);
  if (body) fuzz::Check(*body == Json::parse(text), "ParseRequestBody read another value");
}

// Called after the backend accepted the upload. It reads the same list text and requires two
// canonical numbers around the first bar: "1|20" and "2|-3" pass, while "1|2|3" fails because
// "2|3" is no number. Only the form is judged here; how much may be gained is checked in the call
// loop.
void CheckItemList(const Json& body) {
  auto p = body.find("FunctionParameter");
  // The order of these tests matters. Looking up a key in a value that is no object gives end(),
  // and the type and presence tests must come before the index, since indexing a mutable object
  // with an absent key would insert it. A body without a text list has nothing to check.
  if (p == body.end() || !p->is_object() || !p->contains("rc_coinArr") || !(*p)["rc_coinArr"].is_string()) return;
  auto entries = platform::backend::ParseListText((*p)["rc_coinArr"].get<std::string>());
  if (!entries) return;
  for (const auto& e : *entries) {
    const auto bar = e.find('|');
    // The test for a missing bar has to come first: npos + 1 wraps to 0, so the second substr
    // would otherwise return the whole entry as if it were the amount.
    fuzz::Check(bar != std::string::npos && Canonical(e.substr(0, bar)) && Canonical(e.substr(bar + 1)),
                "UpLoadCoins accepted the entry '" + e + "'");
  }
}

// Gives empty text when the body is no object or its name is no string. No script is called that,
// so the checks keyed on the name are passed over for such a body.
std::string ScriptName(const Json& body) {
  if (!body.is_object()) return {};
  auto f = body.find("FunctionName");
  return f != body.end() && f->is_string() ? f->get<std::string>() : std::string();
}

// "$me" and "$0".."$3" replaced by the players they stand for.
std::string WithPlayers(std::string text, const std::string& me, const std::vector<std::string>& players) {
  // The text is a copy and is edited in place. The search goes on behind the inserted text, so a
  // replacement that itself contains the mark is not expanded again and the loop comes to an end.
  auto replace = [&text](const std::string& mark, const std::string& by) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
      text.replace(at, mark.size(), by);
  };
  replace("$me", me);
  // The four marks are replaced even when fewer players have signed in. With two players "$1"
  // becomes the second id and "$2" becomes empty text, so a script can also send a call with an
  // empty player id.
  for (std::size_t i = 0; i < 4; ++i) replace("$" + std::to_string(i), i < players.size() ? players[i] : "");
  return text;
}

// The position is the number used in the input: "!7" replaces operators.json, "!a" means position
// 10, jinji_event.json, and "#seed 5" seeds from seasoned_player.json. New files go at the end,
// because inserting one would change the meaning of stored inputs, and the files a player can be
// seeded from must stay the first ones.
constexpr const char* kContentFiles[] = {"new_player.json",    "title_data.json",     "gift_packs.json",
                                         "daily_package.json", "rival_player.json",   "seasoned_player.json",
                                         "exchange_rates.json", "operators.json",      "builds.json",
                                         "season_end.json",    "jinji_event.json"};
// The files a "#seed" line may seed a player from.
constexpr std::size_t kPlayerFiles = 6;

// The backend's content files for this input: the demo ones, or a copy of them
// when the input replaces any.
std::string ContentFolder(const std::string& input) {
  const fs::path demo = fuzz::SourceDir() / "assets" / "backend";
  // Two tests are needed, since the first line has no line break in front of it. Together they
  // find each line that starts with "!", so the demo folder is handed out only when the call loop
  // will write no content file. This is what keeps the files in the source tree from being
  // overwritten.
  if (input.rfind("!", 0) != 0 && input.find("\n!") == std::string::npos) return demo.string();
  const fs::path copy = fuzz::WorkFolder() / "content";
  // The copy is rebuilt from nothing, so a file replaced by the previous input cannot carry over
  // and make a result depend on the order in which inputs ran.
  fs::remove_all(copy);
  fs::create_directories(copy);
  // A file absent from the demo folder is skipped because copy_file throws on a missing source. A
  // "!" line can still create that file later.
  for (const char* name : kContentFiles)
    if (fs::exists(demo / name)) fs::copy_file(demo / name, copy / name);
  return copy.string();
}

// Both ranges include their ends: 1 to 6 and 101 to 110. The seeds' cells 3 and 101 lie inside,
// while 0, 7 and 100 do not.
bool OnBattleField(long long cell) { return (cell >= 1 && cell <= 6) || (cell >= 101 && cell <= 110); }

// Reads the committed record rather than the answer, so it holds after a refused save as well as
// after an accepted one. A player without a stored line-up passes.
void CheckLineUp(Reader& reader, const std::string& player) {
  const auto rows =
      reader.Rows("SELECT data FROM player_records WHERE name = 'lineUp' AND player_id = '" + player + "'");
  if (rows.empty()) return;
  const Json lineUp = Json::parse(rows[0][0], nullptr, false);
  fuzz::Check(lineUp.is_object(), "the stored line-up is no object: " + rows[0][0]);
  // Hero ids are kept as text, the form in which Rows returns them, so they can be compared with
  // the part of an entry behind the equals sign without converting either.
  std::set<std::string> owned;
  for (const auto& r : reader.Rows("SELECT ch_key FROM heroes WHERE player_id = '" + player + "'")) owned.insert(r[0]);
  std::set<std::string> cells, heroes;
  // An absent list counts as empty. Each entry reads "cell=hero": "3=16" puts hero 16 on cell 3.
  // An entry that is no string is dumped to text first, so that a wrong type ends in a readable
  // report and not in an exception.
  for (const Json& e : lineUp.value("normal_place", Json::array())) {
    const std::string text = e.is_string() ? e.get<std::string>() : e.dump();
    const auto eq = text.find('=');
    fuzz::Check(eq != std::string::npos, "the stored line-up holds the entry " + text);
    const std::string cell = text.substr(0, eq), hero = text.substr(eq + 1);
    // Canonical comes before std::stoll so that odd text cannot throw here. insert().second is
    // false for a cell already taken: after "3=16", an entry "3=26" fails even though its hero is
    // owned.
    fuzz::Check(Canonical(cell) && OnBattleField(std::stoll(cell)) && cells.insert(cell).second,
                "the stored line-up uses the cell of " + text);
    fuzz::Check(owned.count(hero) && heroes.insert(hero).second, "the stored line-up places the hero of " + text);
  }
  std::set<std::string> season;
  // The team is compared through dump(), so its entries have to be stored as numbers: 16 dumps as
  // 16 and matches the owned id, while the string "16" dumps with its quotes and does not.
  for (const Json& e : lineUp.value("season_team", Json::array()))
    fuzz::Check(owned.count(e.dump()) && season.insert(e.dump()).second, "the stored Season team holds " + e.dump());
}

// Run after a change answered "1". It reads the stored account record, and a player without one,
// or whose record carries no head, passes.
void CheckLordHead(Reader& reader, const std::string& player) {
  const auto rows =
      reader.Rows("SELECT data FROM player_records WHERE name = 'account' AND player_id = '" + player + "'");
  if (rows.empty()) return;
  const Json account = Json::parse(rows[0][0], nullptr, false);
  if (!account.is_object() || !account.contains("lordHead")) return;
  const Json& head = account["lordHead"];
  fuzz::Check(head.is_string(), "the stored lord head is no text: " + head.dump());
  const std::string id = head.get<std::string>();
  // Head 0 counts as owned without being listed. The others must appear in the list of ids as
  // numbers, because the comparison uses dump(), which keeps the quotes of a string.
  bool owned = id == "0";
  for (const Json& one : account.value("lordHeadHaveIDArr", Json::array())) owned = owned || one.dump() == id;
  // Requiring a length of one before looking at the character rules out texts such as "04" or "12"
  // and guards the index against an empty id.
  fuzz::Check(owned && id.size() == 1 && id[0] >= '0' && id[0] <= '4', "the stored lord head " + id + " is not owned");
}

// A transfer call answered true leaves the hero on a point id.
void CheckTansfer(Reader& reader, const std::string& player, const Json& body) {
  // The hero may be sent as 16 or as "16"; both become the text 16. Arguments that are no object,
  // or that lack the key, become the text null, which is not canonical and so finds no hero in the
  // query below.
  const Json args = body.value("FunctionParameter", Json::object());
  const Json key = args.is_object() ? args.value("rc_chKey", Json()) : Json();
  const std::string chKey = key.is_string() ? key.get<std::string>() : key.dump();
  // Only a canonical number is put into the query text; anything else is replaced by x, which
  // equals no number. The cast lets the stored key be compared as text whichever type its column
  // holds.
  const auto rows =
      reader.Rows("SELECT data FROM heroes WHERE player_id = '" + player + "' AND CAST(ch_key AS TEXT) = '" +
                  (Canonical(chKey) ? chKey : std::string("x")) + "'");
  // The read-only view does not always hold the player's hero rows yet; check only when it does.
  if (reader.Rows("SELECT ch_key FROM heroes WHERE player_id = '" + player + "'").empty()) return;
  fuzz::Check(rows.size() == 1, "a transfer answered true for hero " + chKey + " that is not owned");
  // Leaves before rows[0] is read, which an empty result would not have.
  if (rows.size() != 1) return;
  const Json hero = Json::parse(rows[0][0], nullptr, false);
  const Json id = hero.is_object() ? hero.value("tansferID", Json()) : Json();
  const std::string text = id.is_string() ? id.get<std::string>() : id.dump();
  // A point id has exactly three characters: A or B, then t, then a digit from 1 to 3. "Bt2"
  // passes; "Ct1", "At4" and an id that is absent, and so reads null, fail. The length is tested
  // first so that the indexes are in range.
  const bool point =
      text.size() == 3 && (text[0] == 'A' || text[0] == 'B') && text[1] == 't' && text[2] >= '1' && text[2] <= '3';
  fuzz::Check(point, "a transfer answered true left hero " + chKey + " on " + text);
}

// An upload is true or false; false stores nothing; what is stored is the
// store's table of four price texts per price point.
void CheckExchangeRates(Reader& reader, const Json& result, bool unchanged) {
  // The caller compares the dumps and passes the outcome in as unchanged. The stored table is
  // examined whatever the answer was, so a bad table is also noticed after a refused upload.
  fuzz::Check(result.is_boolean(), "SetExchangeRate answered " + result.dump());
  if (result == Json(false)) fuzz::Check(unchanged, "a refused rate upload changed the database");
  const auto rows = reader.Rows("SELECT value FROM title_data WHERE key = 'exchangeRate'");
  if (rows.empty()) return;
  const Json table = Json::parse(rows[0][0], nullptr, false);
  fuzz::Check(table.is_object(), "the stored rate table is no object: " + rows[0][0]);
  // Keys must start with HKD and each row must hold four entries. The prices have to be text,
  // although the conversion rates in an upload are numbers.
  for (const auto& [key, row] : table.items()) {
    fuzz::Check(key.rfind("HKD", 0) == 0 && row.is_object() && row.size() == 4, "the rate row " + key + " is malformed");
    for (const auto& [code, price] : row.items())
      fuzz::Check(price.is_string(), "the rate " + key + " " + code + " is no text");
  }
}

// The answer is a string that holds JSON, so it is parsed a second time here. A result that is no
// string, or whose text is no object, is taken as an answer without a team and has nothing to
// check.
void CheckOpponentTeam(const Json& result) {
  if (!result.is_string()) return;
  const Json team = Json::parse(result.get<std::string>(), nullptr, false);
  if (!team.is_object()) return;
  const Json teamData = team.value("teamData", Json::object());
  for (const Json& e : team.value("chongtu_place", Json::array())) {
    const std::string text = e.is_string() ? e.get<std::string>() : e.dump();
    // For "101=26" the part behind the sign, 26, must be a key of teamData. When there is no sign,
    // npos + 1 wraps to 0 and the whole text is used as the hero id.
    fuzz::Check(teamData.contains(text.substr(text.find('=') + 1)),
                "the opponent places a hero it does not send: " + text);
  }
  for (const char* part : {"weaData", "devData"}) {
    // Held in a named variable because items() refers to the object it walks; calling it on the
    // temporary that value() returns would leave the loop reading a destroyed object.
    const Json records = team.value(part, Json::object());
    for (const auto& [key, record] : records.items())
      fuzz::Check(!record.is_object() || !record.contains("lock"), std::string(part) + " sends the lock of " + key);
  }
}

// The Season's stored results: a rank from 0 to 999 or -1, quality-4 device keys.
void CheckSeasonResults(Reader& reader) {
  // Covers the stored results of the whole database, not only those of the player signed in, since
  // the end of the Season is no single player's call.
  for (const auto& row : reader.Rows("SELECT data FROM player_records WHERE name = 'seasonOver'")) {
    const Json stored = Json::parse(row[0], nullptr, false);
    const Json result = stored.is_object() ? stored.value("result", Json()) : Json();
    fuzz::Check(result.is_object(), "a stored season result is no object: " + row[0]);
    const Json rank = result.value("myRank", Json());
    // The type is tested before the number is read, so a missing rank, which arrives here as null,
    // is reported and does not throw. Both -1 and 999 are allowed; 1000 is not.
    fuzz::Check(rank.is_number_integer() && rank.get<long long>() >= -1 && rank.get<long long>() < 1000,
                "a season result's rank is " + rank.dump());
    for (const Json& key : result.value("deviceReward", Json::array())) {
      const std::string text = key.is_string() ? key.get<std::string>() : key.dump();
      const auto bar = text.find('|');
      // The second field must be exactly 4. "3|4|1" passes; "3|2|1" fails, and so does "3|45|1",
      // because three characters are compared and the closing bar is one of them. Testing for npos
      // first keeps compare from throwing on a key without a bar.
      fuzz::Check(bar != std::string::npos && text.compare(bar, 3, "|4|") == 0, "a season device key is " + text);
    }
  }
}

}  // namespace

// Writes the starting inputs, each a complete script in the line format the call loop reads. An
// input runs against an empty data folder, so different seeds may reuse a custom id such as
// "dev-9" without meeting each other's account.
void MakeSeeds(const std::filesystem::path& dir) {
  const char* seeds[] = {
      "LoginWithCustomID {\"CustomId\":\"dev-1\",\"CreateAccount\":true}\n"
      "#grant 1 50\n"
      "ExecuteCloudScript "
      "{\"FunctionName\":\"UpLoadCoins\",\"FunctionParameter\":{\"rc_coinArr\":\"['1|20','2|-3']\"}}\n"
      "ExecuteCloudScript {\"FunctionName\":\"GetUserItems\",\"FunctionParameter\":{\"itemType\":\"all\"}}\n",
      "RegisterPlayFabUser {\"Email\":\"a@b.cd\",\"Password\":\"secret1\",\"Username\":\"player1\"}\n"
      "LoginWithEmailAddress {\"Email\":\"a@b.cd\",\"Password\":\"secret1\"}\n"
      "GetAccountInfo {}\n"
      "UpdateUserTitleDisplayName {\"DisplayName\":\"Hero\"}\n"
      "AddUsernamePassword {\"Email\":\"c@d.ef\",\"Password\":\"secret2\",\"Username\":\"player2\"}\n"
      "SendAccountRecoveryEmail {\"Email\":\"a@b.cd\"}\n",
      "LoginWithGoogleAccount {\"ServerAuthCode\":\"g-1#x\",\"CreateAccount\":true}\n"
      "LinkGoogleAccount {\"ServerAuthCode\":\"g-2\",\"ForceLink\":true}\n"
      "UnlinkGoogleAccount {}\n"
      "UnlinkFacebookAccount {}\n"
      "GetTitleNews {\"Count\":3}\n"
      "@GetAccountInfo {}\n",
      "LoginWithCustomID {\"CustomId\":\"dev-2\",\"CreateAccount\":true}\n"
      "#grant 3 5\n"
      "ExecuteCloudScript "
      "{\"FunctionName\":\"UpLoadCoins\",\"RequestId\":\"r1\",\"FunctionParameter\":{\"rc_coinArr\":\"['3|9']\"}}\n"
      "ExecuteCloudScript "
      "{\"FunctionName\":\"UpLoadCoins\",\"RequestId\":\"r1\",\"FunctionParameter\":{\"rc_coinArr\":\"['3|9']\"}}\n"
      "ExecuteCloudScript {\"FunctionName\":\"GetSetTime\",\"FunctionParameter\":{}}\n"
      "ExecuteCloudScript {\"FunctionName\":\"GetExchangeRate\",\"FunctionParameter\":{}}\n",
      "%{\"FunctionName\":\"GetDay\",\"FunctionParameter\":{\"rc_get\":\"get\"}}\n"
      "%[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]\n"
      "%{\"a\":\"[[[[\"}\n",
      "LoginWithCustomID {\"CustomId\":\"dev-3\",\"CreateAccount\":true}\n"
      "ExecuteCloudScript {\"FunctionName\":\"GetPlayFabRankData\",\"FunctionParameter\":{\"rc_rankName\":\"Rank_BossFight\"}}\n"
      "ExecuteCloudScript {\"FunctionName\":\"GetRankData\",\"FunctionParameter\":{\"rc_get\":\"get\"}}\n"
      "ExecuteCloudScript {\"FunctionName\":\"SaveScoreTalk\",\"FunctionParameter\":{\"rc_input\":\"16| a comment \",\"rc_chkey\":16}}\n"
      "ExecuteCloudScript {\"FunctionName\":\"SaveScoreFeedBack\",\"FunctionParameter\":{\"rc_Arr\":\"['16|$me|0']\"}}\n"
      "ExecuteCloudScript {\"FunctionName\":\"GetScoreData\",\"FunctionParameter\":{\"rc_get\":\"get\"}}\n"
      "ExecuteCloudScript {\"FunctionName\":\"MailItemTake\",\"FunctionParameter\":{\"rc_newsID\":\"welcome\"}}\n"
      "ExecuteCloudScript {\"FunctionName\":\"MailStatusSet\",\"FunctionParameter\":{\"rc_newsStatus\":\"['welcome|-1']\"}}\n",
  };
  // The calls of the login road and of the post-login load, on a fresh account.
  const char* const road[][2] = {{"SetLocalDeviceID", R"({"rc_deviceID":"dev-A"})"},
                                 {"GetLocalDeviceID", R"({"rc_deviceID":0})"},
                                 {"GetPost", R"({"rc_get":"get"})"},
                                 {"GetUserAge", R"({"rc_get":"get"})"},
                                 {"SetUserAge", R"({"rc_age":20,"rc_abTestID":3})"},
                                 {"SetLocalVersion",
                                  R"({"rc_version":"1.0.2","rc_checklog":"c","rc_updatelog":"u","rc_fixtime":"t"})"},
                                 {"GetSetLimitRegisterRemain", R"({"rc_type":"get"})"},
                                 {"GetSetLimitRegisterRemain", R"({"rc_type":"minus"})"},
                                 {"LoadHaveRole", R"({"rc_getRole":"get"})"},
                                 {"GetUserItems", R"({"itemType":"all"})"},
                                 {"GetLevelOpenData", R"({"rc_getLevelOpenData":"get"})"},
                                 {"GetDay", R"({"rc_get":"get"})"},
                                 {"GetStoreData", R"({"rc_get":"get"})"},
                                 {"GetTaskData", R"({"rc_get":"get"})"}};
  // One seed that makes the calls in sequence within a single session, so each of them meets the
  // state left by those before it.
  std::string all = "LoginWithCustomID {\"CustomId\":\"dev-3\",\"CreateAccount\":true}\n";
  for (const auto& [name, args] : road) {
    const std::string call = std::string("ExecuteCloudScript {\"FunctionName\":\"") + name +
                             "\",\"FunctionParameter\":" + args + "}\n";
    all += call;
    // Each call also gets a seed of its own, made twice in a row. The second call meets what the
    // first one stored, which reaches the repeat paths without depending on the rest of the
    // sequence.
    fuzz::WriteSeed(dir, "LoginWithCustomID {\"CustomId\":\"dev-4\",\"CreateAccount\":true}\n" + call + call);
  }
  fuzz::WriteSeed(dir, all);
  // The idle loop: clears in and out of order, re-fights, the chosen level, box reports.
  const char* const loop[][2] = {{"SaveLevelXunHuan", R"({"rc_saveLevel":"1|40000","rc_typeID":"40000"})"},
                                 {"SaveLevelXunHuan", R"({"rc_saveLevel":"1|40002","rc_typeID":"40000"})"},
                                 {"SaveLevelXunHuan", R"({"rc_saveLevel":"1|40001","rc_typeID":40000})"},
                                 {"SaveXunHuanSelectLayer", R"({"rc_layer":"2","rc_diff":"1","rc_type":"40000"})"},
                                 {"SaveXunHuanSelectLayer", R"({"rc_layer":"9","rc_diff":"1","rc_type":"40000"})"},
                                 {"RebattleNowLevel", R"({"rc_nowLevel":"1|40002"})"},
                                 {"RebattleNowLevel", R"({"rc_nowLevel":"1|40002"})"},
                                 {"UpLoadCoins", R"({"rc_coinArr":"['55|2','56|1','20|5']"})"},
                                 {"GetDay", R"({"rc_get":"get"})"}};
  // The literal dev-7 has to stay in this login line: the seasoned seed further down is made from
  // a copy of this text by finding and replacing it, and std::string::replace throws when the
  // search finds nothing.
  std::string idle = "LoginWithCustomID {\"CustomId\":\"dev-7\",\"CreateAccount\":true}\n";
  for (const auto& [name, args] : loop)
    idle += std::string("ExecuteCloudScript {\"FunctionName\":\"") + name + "\",\"FunctionParameter\":" + args + "}\n";
  fuzz::WriteSeed(dir, idle);
  // The chapter chests: early, malformed, unknown and repeated claims.
  fuzz::WriteSeed(dir,
                  "LoginWithCustomID {\"CustomId\":\"dev-9\",\"CreateAccount\":true}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"GetLevelStageReward\",\"FunctionParameter\":{\"rc_dataLine\":\"0\"}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"GetLevelStageReward\",\"FunctionParameter\":{\"rc_dataLine\":\"07\"}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"GetLevelStageReward\",\"FunctionParameter\":{\"rc_dataLine\":\"-1\"}}\n"
                  "ExecuteCloudScript "
                  "{\"FunctionName\":\"GetLevelStageReward\",\"RequestId\":\"c1\",\"FunctionParameter\":{\"rc_dataLine\":3}}\n");
  // The Season's end: a cleared layer, the end, the day's report, the settlement
  // twice (once resent), and the end under broken band files.
  const std::string seasonEnd =
      "LoginWithCustomID {\"CustomId\":\"dev-12\",\"CreateAccount\":true}\n"
      "ExecuteCloudScript {\"FunctionName\":\"SaveLevelSeason\",\"FunctionParameter\":{\"rc_saveLevel\":\"1|50000\"}}\n"
      "#end-season\n"
      "ExecuteCloudScript {\"FunctionName\":\"GetDay\",\"FunctionParameter\":{\"rc_get\":\"get\"}}\n"
      "ExecuteCloudScript {\"FunctionName\":\"SeasonOverGetAndReturnItem\",\"RequestId\":\"s1\","
      "\"FunctionParameter\":{\"rc_set\":\"get\"}}\n"
      "ExecuteCloudScript {\"FunctionName\":\"SeasonOverGetAndReturnItem\",\"RequestId\":\"s1\","
      "\"FunctionParameter\":{\"rc_set\":\"get\"}}\n"
      "ExecuteCloudScript {\"FunctionName\":\"SeasonOverGetAndReturnItem\",\"FunctionParameter\":{\"rc_set\":\"get\"}}\n"
      "ExecuteCloudScript {\"FunctionName\":\"SeasonOverGetAndReturnItem\",\"FunctionParameter\":{\"rc_set\":7}}\n"
      "#end-season\n";
  fuzz::WriteSeed(dir, seasonEnd);
  // The replacement line goes in front, so the altered bands are in place before "#end-season"
  // runs. The variants are odd device values inside a proper list, an object where the list
  // belongs, a document that is an array, and text that is not JSON.
  for (const char* bands : {"!9 {\"bands\":[{\"type\":\"1\",\"devices\":[0,99,-1,\"2\",null]}]}",
                            "!9 {\"bands\":{\"1\":[0]}}", "!9 [1]", "!9 not json"})
    fuzz::WriteSeed(dir, std::string(bands) + "\n" + seasonEnd);
  // ChongTu: the day's plays, purchases for each currency (one repeated, one
  // malformed), the opponents of two players and an unknown board.
  fuzz::WriteSeed(dir,
                  "LoginWithCustomID {\"CustomId\":\"dev-10\",\"CreateAccount\":true}\n"
                  "LoginWithCustomID {\"CustomId\":\"dev-11\",\"CreateAccount\":true}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"GetDay\",\"FunctionParameter\":{\"rc_get\":\"get\"}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"BuyChongTuCount\",\"RequestId\":\"b1\","
                  "\"FunctionParameter\":{\"rc_buy\":\"buy\",\"rc_useDimaond\":\"true\"}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"BuyChongTuCount\",\"RequestId\":\"b1\","
                  "\"FunctionParameter\":{\"rc_buy\":\"buy\",\"rc_useDimaond\":\"true\"}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"BuyChongTuCount\","
                  "\"FunctionParameter\":{\"rc_buy\":\"buy\",\"rc_useDimaond\":\"false\"}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"BuyChongTuCount\","
                  "\"FunctionParameter\":{\"rc_buy\":\"buy\",\"rc_useDimaond\":1}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"CheckTickets\",\"FunctionParameter\":"
                  "{\"rc_modeID\":\"1\",\"rc_difficulty\":\"3\",\"rc_dataLine\":\"0\"}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"GetEnemyUserData\",\"FunctionParameter\":"
                  "{\"rc_rankName\":\"Rank_ChongTu\"}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"GetEnemyUserData\",\"FunctionParameter\":"
                  "{\"rc_rankName\":\"Rank_Season\"}}\n");
  // The hero editor: a rise, a reset for each price, a sublimation.
  fuzz::WriteSeed(dir,
                  "LoginWithCustomID {\"CustomId\":\"dev-8\",\"CreateAccount\":true}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"ChangeRoleLevels\",\"FunctionParameter\":{\"rc_newLevels\":\"['16=3']\"}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"RoleLevelReset\",\"FunctionParameter\":{\"rc_chKey\":16,\"rc_useDimaond\":true}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"RoleLevelReset\",\"FunctionParameter\":{\"rc_chKey\":\"16\",\"rc_useDimaond\":\"false\"}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"SoulLevelUp\",\"FunctionParameter\":{\"rc_chKey\":16}}\n");
  // The lobby modes: tickets, wins in and out of order, sweeps, failures, plays, boss items.
  const char* const modes[][2] = {
      {"CheckTickets", R"({"rc_modeID":"0","rc_difficulty":"1","rc_dataLine":"0"})"},
      {"SaveLevelNormal", R"({"rc_saveLevel":"1|0","rc_saveLevelStar":3})"},
      {"SaveLevelNormal", R"({"rc_saveLevel":"1|1","rc_saveLevelStar":3})"},
      {"SaveLevelChallenge", R"({"rc_saveLevel":"1|10000","rc_levelTye":"0","rc_lookAD":false})"},
      {"SaveLevelChallenge", R"({"rc_saveLevel":"1|10000","rc_levelTye":"0","rc_lookAD":true})"},
      {"SaveLevelSeason", R"({"rc_saveLevel":"1|50000"})"},
      {"SaveLevelSeason", R"({"rc_saveLevel":"1|55000"})"},
      {"CheckTickets", R"({"rc_modeID":"2","rc_difficulty":"1","rc_dataLine":"0"})"},
      {"SaveLevelPata", R"({"rc_saveLevel":"1|20000","rc_saveLevelStar":3,"rc_saoDang":"0"})"},
      {"SaveLevelPata", R"({"rc_saveLevel":"1|20000","rc_saveLevelStar":0,"rc_saoDang":"5"})"},
      {"CheckTickets", R"({"rc_modeID":"6","rc_difficulty":"1","rc_dataLine":"0"})"},
      {"SaveLevelJinJi",
       R"({"rc_saveLevel":"1|60000","rc_saveLevelStar":3,"rc_monsterLevel":"9","rc_enemyPoint":1})"},
      {"CheckTickets", R"({"rc_modeID":"6","rc_difficulty":"1","rc_dataLine":"1"})"},
      {"SaveLevelJinJi",
       R"({"rc_saveLevel":"1|60001","rc_saveLevelStar":1,"rc_monsterLevel":"35","rc_enemyPoint":7})"},
      {"BuyJinJiCount", R"({"rc_buy":"buy"})"},
      {"BuyJinJiCount", R"({"rc_buy":"sell"})"},
      {"GetJinJiEndReward", R"({"rc_get":"get"})"},
      {"JinJiGetMonsterDeadBoxReward", R"({"rc_get":"get"})"},
      {"JinJiGetMonsterDeadBoxReward", R"({"rc_get":true})"},
      {"CheckTickets", R"({"rc_modeID":"1","rc_difficulty":"3","rc_dataLine":"0"})"},
      {"SaveLevelChongTu", R"({"rc_saveLevel":"0|0"})"},
      {"SaveChongTuRank", R"({"rc_victory":"true"})"},
      {"SaveChongTuRank", R"({"rc_victory":"maybe"})"},
      {"LevelFailureReward", R"({"rc_modeID":"0","rc_saveLevel":"1|0","rc_waveNow":"2","rc_waveMax":"3"})"},
      {"SaveBossFight", R"({"rc_point":"120"})"},
      {"GetBossItem", R"({"rc_itemLine":"15"})"},
      {"ChangeLordHead", R"({"rc_newID":"1"})"},
      {"ChangeLordHead", R"({"rc_newID":"4"})"},
      {"ChangeLordHead", R"({"rc_newID":"x"})"},
      {"ChangeLordHead", R"({"rc_newID":"0"})"},
      {"ChangeRoleLevels", R"({"rc_newLevels":"['16=3']"})"},
      {"ChangeRoleLevels", R"({"rc_newLevels":"['16=2','26=301']"})"},
      {"ChangeRoleLevels", R"({"rc_newLevels":"['']"})"},
      {"Tansfer", R"({"rc_chKey":16,"rc_tansferID":"Bt1","rc_useDiamond":true})"},
      {"Tansfer", R"({"rc_chKey":"16","rc_tansferID":"Bt2","rc_useDiamond":"false"})"},
      {"TansferToOther", R"({"rc_chKey":16,"rc_target":"At1"})"},
      {"TansferToOther", R"({"rc_chKey":26,"rc_target":"Bt1"})"},
      {"HandBookQualityAwake", R"({"rc_awakeArr":"['role|16|0','talent|35|0','role|16|3','monster|1|0']"})"},
      {"HandBookQualityAwake", R"({"rc_awakeArr":"['']"})"},
      {"TalentLevelUp", R"({"rc_newLevels":"['35=2']"})"},
      {"TalentLevelUp", R"({"rc_newLevels":"['35=2','35=3','7=21']"})"},
      {"GetBuildData", R"({"rc_get":"get"})"},
      {"AutoBattleAddTime", R"({"rc_selectQuality":"1","rc_selectUseCount":"2"})"},
      {"AutoBattleAddTime", R"({"rc_selectQuality":"0","rc_selectUseCount":"0"})"},
      {"AutoBattleTimeUpdate", R"({"rc_set":"go"})"},
      {"GetSetTime", R"({"rc_getSetTimeData":"getdiffer"})"},
      {"GetAllAutoItem", R"({"rc_getAllItem":"get"})"},
      {"Build", R"({"rc_type":"device","rc_buildKey":"0|0|0|null|null","rc_inputCHJ":"0"})"},
      {"Build", R"({"rc_type":"device","rc_buildKey":"1|0|0|null|null","rc_inputCHJ":"0"})"},
      {"BuildTimeUp", R"({"rc_type":"device","rc_buildLine":"0"})"},
      {"BuildFinish", R"({"rc_type":"device","rc_buiLineID":"0","rc_btnOver":"true","rc_useDimaond":"60"})"},
      {"TakeBuildItem", R"({"rc_type":"device","rc_buiLineID":"0"})"},
      {"EnemyRandomBox_GetData", R"({"rc_isAwakeSet":true})"},
      {"EnemyRandomBox_UpAndGetNew",
       R"({"rc_upA":"['19','18']","rc_upS":"['']","rc_upSS":"['']","rc_addedPoint":10,"rc_usePoint":0,"rc_canGetChildID":0,"rc_getSliderBoxes":"['A']"})"},
      {"PlayModeWeek", R"({"rc_get":"get"})"},
      {"SetLockStatus", R"({"rc_lockArray":"['0=16=1','1=wea_16=1','3=dev=0']"})"},
      {"GaChaRole", R"({"rc_type":"-1","rc_luck":"false","rc_count":0,"rc_maxLayer":0})"},
      {"GaChaRole", R"({"rc_type":"3","rc_luck":"false","rc_count":60,"rc_maxLayer":"99"})"},
      {"GaChaRole", R"({"rc_type":"0","rc_luck":"false","rc_count":50,"rc_maxLayer":0})"},
      {"GaChaSelectOne", R"({"rc_selectID":"2"})"},
      {"OpenBox", R"({"rc_boxLine":"999"})"},
      {"OpenBox", R"({"rc_boxLine":"998"})"},
      {"OpenBox", R"({"rc_boxLine":"0999"})"},
      {"WeaponEntryChange_GetOne", R"({"rc_weaKey":"3|4|1","rc_selectAttName":"critP+","rc_selectID":"0"})"},
      {"DeviceBreakOrReset", R"({"rc_devKey":"4|2|5","rc_isBreak":"false"})"},
      {"DeviceBreakOrReset", R"({"rc_devKey":"0|2|21","rc_isBreak":"true"})"},
      {"ChangeDeviceLvAndLocation", R"({"rc_locationArray":"['']","rc_weaKeyZP":"['']","rc_levelArray":"['0|2|21=3']"})"},
      {"DeviceSynthetic",
       R"({"rc_dKey1":"0|2|21","rc_dKey2":"1|2|22","rc_dKey3":"2|2|23","rc_dKey4":"3|2|24","rc_dKey5":"4|2|25"})"},
      {"WeaponDevWash", R"({"rc_weaKey":"3|4|1","rc_slotID":"1","rc_shapeID":"1"})"},
      {"WeaponEntryChange_SetNewEntry", R"({"rc_weaKey":"3|4|1","rc_selectAttName":"critP+"})"},
      {"ChangeRoleRuneID", R"({"rc_newRuneIDs":"['16=1','26=3']"})"},
      {"ChangeRoleRuneID", R"({"rc_newRuneIDs":"['16=9','5=1']"})"},
      {"ChangeWeaponLvAndLocation", R"({"rc_locationArray":"['wea_16=-1','wea_26=16']","rc_levelArray":"['']"})"},
      {"ChangeDeviceLvAndLocation",
       R"({"rc_locationArray":"['0|2|1=team']","rc_weaKeyZP":"['wea_16=0=0|2|1']","rc_levelArray":"['']"})"}};
  // The ad rewards: boxes, codes, the daily chain, the merchant, milestones and sign-in, a view report first.
  fuzz::WriteSeed(dir,
                  "LoginWithCustomID {\"CustomId\":\"dev-10\",\"CreateAccount\":true}\n"
                  "ReportAdView {\"View\":\"e30.AA\"}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"BuyADBox\",\"FunctionParameter\":{\"rc_typeID\":\"ADBox\"}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"BuyADBox\",\"FunctionParameter\":{\"rc_typeID\":\"ADBox_2\"}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"GMGetGiftPackage\",\"FunctionParameter\":{\"rc_giftID\":\"ab@gcdefg\"}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"OverDayADReward\",\"FunctionParameter\":{\"rc_rewardID\":\"1\"}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"SaveADBusinessmanID\",\"FunctionParameter\":{\"rc_id\":\"5\","
                  "\"rc_gold\":\"0\",\"rc_bossItemLine\":12,\"rc_purchaseBuyCount\":2,\"rc_purchaseItem\":20,"
                  "\"rc_purchaseGetItemCount\":6}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"GetLevelStarReward\",\"FunctionParameter\":{\"rc_dataLines\":\"['0','1']\",\"rc_type\":\"6\"}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"GetDailyPackage\",\"FunctionParameter\":{\"rc_dataDailyLine\":\"0\"}}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"GetDailyPackage\",\"FunctionParameter\":{\"rc_dataDailyLine\":\"1\"}}\n");
  // The order of the table is the order of the calls, so what one call opens or spends is there
  // for the next: the ticket check precedes the level result of its mode, and some calls are
  // repeated with a changed argument to reach the other answer.
  std::string lobby = "LoginWithCustomID {\"CustomId\":\"dev-8\",\"CreateAccount\":true}\n";
  for (const auto& [name, args] : modes)
    lobby += std::string("ExecuteCloudScript {\"FunctionName\":\"") + name + "\",\"FunctionParameter\":" + args + "}\n";
  fuzz::WriteSeed(dir, lobby);
  // Names: the display-name call reserves, "SetUserName" decides (free once, then 1000 gold).
  fuzz::WriteSeed(dir,
                  "LoginWithCustomID {\"CustomId\":\"dev-9\",\"CreateAccount\":true}\n"
                  "UpdateUserTitleDisplayName {\"DisplayName\":\"Ace\"}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"SetUserName\",\"FunctionParameter\":"
                  "{\"rc_name\":\"Ace\",\"rc_free\":\"false\",\"rc_language\":\"English\"}}\n"
                  "UpdateUserTitleDisplayName {\"DisplayName\":\"Bob\"}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"SetUserName\",\"FunctionParameter\":"
                  "{\"rc_name\":\"Bob\",\"rc_free\":\"true\",\"rc_language\":\"Chinese\"},\"RequestId\":\"n-1\"}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"SetUserName\",\"FunctionParameter\":"
                  "{\"rc_name\":\"Bob\",\"rc_free\":\"true\",\"rc_language\":\"Chinese\"},\"RequestId\":\"n-1\"}\n"
                  "ExecuteCloudScript {\"FunctionName\":\"SetUserName\",\"FunctionParameter\":"
                  "{\"rc_name\":\"B.b\",\"rc_free\":\"maybe\",\"rc_language\":7}}\n");
  // The shop: buys of every kind, the refresh, the funds, the VIP claim (no receipt: refused).
  const char* const shop[][2] = {
      {"BuyDiamondStoreItem", R"({"rc_storeItemLine":"8","rc_checkItemArr":"null","rc_buyCount":"3"})"},
      {"BuyDiamondStoreItem", R"({"rc_storeItemLine":"1","rc_checkItemArr":"null","rc_buyCount":"1"})"},
      {"BuyTalentChipStoreItem", R"({"rc_storeItemLine":"0","rc_checkItemArr":"null","rc_buyCount":"2"})"},
      {"BuyRandomStoreItem", R"({"rc_storeItemLine":"2","rc_checkItemArr":"null","rc_buyCount":"1"})"},
      {"BuySeasonStoreItem", R"({"rc_storeItemLine":"0","rc_checkItemArr":"null","rc_buyCount":"1"})"},
      {"MoneyBuyDiamond", R"({"rc_storeItemLine":"0","rc_checkItemArr":"['eyJ9.AA']","rc_buyCount":"1"})"},
      {"BuyVIPCard", R"({"rc_storeItemLine":"0","rc_checkItemArr":"null","rc_buyCount":"1"})"},
      {"MoneyBuyPack", R"({"rc_storeItemLine":"2","rc_checkItemArr":"null","rc_buyCount":"1"})"},
      {"MoneyBuyPack", R"({"rc_storeItemLine":"6","rc_checkItemArr":"null","rc_buyCount":"1"})"},
      {"RefreshStore", R"({"rc_buyRefresh":"true","rc_type":"random"})"},
      {"RefreshStore", R"({"rc_buyRefresh":"false","rc_type":"random"})"},
      {"MoneyBuyJiJin", R"({"rc_type":"1","rc_checkItemArr":"null"})"},
      {"GetVIPCardItems", R"({"rc_get":"get"})"}};
  std::string shopping = "LoginWithCustomID {\"CustomId\":\"dev-9\",\"CreateAccount\":true}\n";
  for (const auto& [name, args] : shop)
    shopping += std::string("ExecuteCloudScript {\"FunctionName\":\"") + name + "\",\"FunctionParameter\":" + args + "}\n";
  fuzz::WriteSeed(dir, shopping);
  // The growth scripts on a new account: a book into a slot and moved, boxes,
  // the pity target, technology, traits and genius lines.
  const char* const growth[][2] = {
      {"TalentWash", R"({"rc_chKey":16,"rc_deletTalentKey":-1,"rc_washTalentKey1":"35","rc_slotID":0})"},
      {"TalentWash", R"({"rc_chKey":26,"rc_deletTalentKey":-1,"rc_washTalentKey1":"35","rc_slotID":2})"},
      {"TalentWash", R"({"rc_chKey":26,"rc_deletTalentKey":-1,"rc_washTalentKey1":"35","rc_slotID":1})"},
      {"TalentWash", R"({"rc_chKey":26,"rc_deletTalentKey":35,"rc_washTalentKey1":"-1","rc_slotID":1})"},
      {"BuyTalentBox", R"({"rc_typeID":"freeQ1","rc_count":"1"})"},
      {"BuyTalentBox", R"({"rc_typeID":"freeQ1","rc_count":"1"})"},
      {"BuyTalentBox", R"({"rc_typeID":"TXTalentBox","rc_count":"5"})"},
      {"SetBaoDiTalent", R"({"rc_talentLine":"36"})"},
      {"TechnologyLevelUp", R"({"rc_newLevels":"['0=2','1=1']"})"},
      {"TechnologyLevelUp", R"({"rc_newLevels":"['2=1']"})"},
      {"ChangeRoleTraits", R"({"rc_traits":"['16=0']"})"},
      {"TraitsReset", R"({"rc_chKey":"16"})"},
      {"SaveGenius", R"({"rc_geniusLines":"['3','12']"})"},
      {"GetDay", R"({"rc_get":"get"})"}};
  std::string growing = "LoginWithCustomID {\"CustomId\":\"dev-g\",\"CreateAccount\":true}\n";
  for (const auto& [name, args] : growth)
    growing += std::string("ExecuteCloudScript {\"FunctionName\":\"") + name + "\",\"FunctionParameter\":" + args + "}\n";
  fuzz::WriteSeed(dir, growing);
  std::string seasoned = idle;
  // Turns the idle-loop script into one for the seeded account. The 5 is the length of dev-7; the
  // new id may be longer. It must read "seed-" plus the digit of the "#seed" line, because the
  // seeding builds the account's id in that way.
  seasoned.replace(seasoned.find("dev-7"), 5, "seed-5");
  fuzz::WriteSeed(dir, "#seed 5\n" + seasoned);
  // Line-ups and tasks: the starting heroes are 0, 2, 16 and 26.
  const std::string login = "LoginWithCustomID {\"CustomId\":\"dev-5\",\"CreateAccount\":true}\n";
  const char* const teams[][2] = {
      {"SaveSpecialModeTeam", R"({"rc_type":"normal","rc_teamArray":"['3=16','101=26']"})"},
      {"SaveSpecialModeTeam", R"({"rc_type":"normal","rc_teamArray":"['3=16','3=26']"})"},
      {"SaveSpecialModeTeam", R"({"rc_type":"season","rc_teamArray":"['0=2','0=0']"})"},
      {"SaveSpecialModeTeam", R"({"rc_type":"season","rc_teamArray":"['']"})"},
      {"GetNormalModeTeamData", R"({"rc_get":"get"})"},
      {"GetPlayerTeamData", R"({"rc_playerid":"$me","rc_getType":"chongtu"})"},
      {"GetPlayerTeamData", R"({"rc_playerid":"$0","rc_getType":"rank"})"},
      {"SaveTaskMain", R"({"rc_taskID":"['main|0|1','daily|1|3']"})"},
      {"SaveTaskMain", R"({"rc_taskID":"['week|0|99999','branch|2|1']"})"},
      {"SaveTaskMain", R"({"rc_taskID":"['main|0|0']"})"},
      {"OverTaskMain", R"({"rc_taskID":"['main|0','daily|1','week|0']"})"},
      {"OverTaskMain", R"({"rc_taskID":"['main|0|1']"})"},
      {"GetTaskData", R"({"rc_get":"get"})"},
      {"SaveLevelSeason", R"({"rc_saveLevel":"1|50000"})"},
      {"MinusModeCount", R"({"rc_type":"season"})"},
      {"MinusModeCount", R"({"rc_type":"bossFight"})"},
      {"MinusModeCount", R"({"rc_type":7})"},
      {"GetDay", R"({"rc_get":"get"})"}};
  // As with the login road, the calls go into one running script and also into a seed of their own
  // made twice, so a save or a task claim is tried against its own earlier effect.
  std::string lineUps = login;
  for (const auto& [name, args] : teams) {
    const std::string call = std::string("ExecuteCloudScript {\"FunctionName\":\"") + name +
                             "\",\"FunctionParameter\":" + args + "}\n";
    lineUps += call;
    fuzz::WriteSeed(dir, login + call + call);
  }
  fuzz::WriteSeed(dir, lineUps);
  // Two accounts sign in, so "$0" names the first while the second makes the call. This asks for
  // the team of another player; in the table above, where one player is signed in, "$0" and "$me"
  // are the same.
  fuzz::WriteSeed(dir, login + "LoginWithCustomID {\"CustomId\":\"dev-6\",\"CreateAccount\":true}\n" +
                           "ExecuteCloudScript {\"FunctionName\":\"GetPlayerTeamData\",\"FunctionParameter\":"
                           "{\"rc_playerid\":\"$0\",\"rc_getType\":\"chongtu\"}}\n");
  // Broken or odd content files under the calls that read them.
  const std::string reads =
      "ExecuteCloudScript {\"FunctionName\":\"GetDay\",\"FunctionParameter\":{\"rc_get\":\"get\"}}\n"
      "ExecuteCloudScript {\"FunctionName\":\"GetStoreData\",\"FunctionParameter\":{\"rc_get\":\"get\"}}\n"
      "ExecuteCloudScript {\"FunctionName\":\"GetSetLimitRegisterRemain\",\"FunctionParameter\":{\"rc_type\":\"get\"}}\n"
      "ExecuteCloudScript {\"FunctionName\":\"GetPost\",\"FunctionParameter\":{\"rc_get\":\"get\"}}\n"
      // The seasoned player helped to kill a JinJi point: its box, claimed twice.
      "ExecuteCloudScript {\"FunctionName\":\"JinJiGetMonsterDeadBoxReward\",\"FunctionParameter\":{\"rc_get\":\"get\"}}\n"
      "ExecuteCloudScript {\"FunctionName\":\"JinJiGetMonsterDeadBoxReward\",\"FunctionParameter\":{\"rc_get\":\"get\"}}\n";
  const char* const contents[] = {
      "!0 {\"heroes\":[{\"tankLine\":3}],\"items\":{\"1\":5},\"lineUp\":{\"normal_place\":[\"1=3\"]}}",
      "!0 {\"heroes\":[{\"tankLine\":\"x\"}]}",
      "!0 [1,2]",
      "!1 {\"limitRegisterRemain\":\"5\"}",
      "!1 []",
      "!2 {\"packs\":[{\"row\":{\"_buyLimit\":\"2\"}},7,{\"limitKind\":3}]}",
      "!2 {\"packs\":{}}",
      "!3 {\"lines\":[1]}",
      "!3 {\"lines\":{\"4\":{\"name\":\"x\"}}}",
      "!4 {}",
      "!5 not json",
      "!a {\"home\":{\"_allHp\":5},\"mowu\":[{\"_point\":2,\"_level\":1,\"_allHp\":3,\"_remainHp\":0,"
      "\"_headID\":0,\"_dataLine\":0,\"_arriveMinutes\":0,\"_damage\":9,\"rank\":{\"a\":{\"allDamage\":3,"
      "\"username\":\"\"}}}]}",
      "!a {\"home\":{\"_allHp\":5},\"mowu\":[{\"_point\":2}]}"};
  // The replacement stands before the login, so an account created there already meets the altered
  // content file.
  for (const char* c : contents) fuzz::WriteSeed(dir, std::string(c) + "\n" + login + reads);
  for (const char* n : {"4", "5"}) {
    // This login does not ask for an account to be created: it counts on the one the "#seed" line
    // has just made under the same id.
    const std::string seeded = std::string("LoginWithCustomID {\"CustomId\":\"seed-") + n + "\"}\n";
    fuzz::WriteSeed(dir, std::string("#seed ") + n + "\n" + seeded + reads + "#seed " + n + "\n");
    // Seeds the account, spoils the content file it came from, then seeds again. The second
    // attempt meets an account that already stands, which is the case where a failed seeding must
    // leave the database as it was.
    fuzz::WriteSeed(dir, std::string("#seed ") + n + "\n!" + n + " {\"heroes\":[{\"tankLine\":[]}]}\n#seed " + n + "\n");
  }
  for (const char* s : seeds) fuzz::WriteSeed(dir, s);
  // Rate uploads: an operator's (content file 7 names it), a player's, malformed ones.
  const std::string operatorLogin =
      "!7 {\"operatorCustomIds\":[\"op-1\"]}\nLoginWithCustomID {\"CustomId\":\"op-1\",\"CreateAccount\":true}\n";
  // The uploaded rates travel as a string inside the JSON body. The answers below therefore carry
  // backslashes before their quotes, and the loop adds the outer quotes. The last answer, a lone
  // brace, leaves the body valid and only the text within it broken.
  const std::string upload = R"(ExecuteCloudScript {"FunctionName":"SetExchangeRate","FunctionParameter":{"rc_new":)";
  const char* const answers[] = {
      R"({\"result\":\"success\",\"conversion_rates\":{\"USD\":0.128,\"EUR\":0.118,\"MXN\":2.16,\"BRL\":0.65}})",
      R"({\"result\":\"success\",\"conversion_rates\":{\"USD\":-1,\"EUR\":0.118,\"MXN\":2.16,\"BRL\":0.65}})",
      R"({\"result\":\"error\"})", "{"};
  for (const char* a : answers) {
    const std::string call = upload + "\"" + a + "\"}}\n";
    fuzz::WriteSeed(dir, operatorLogin + call +
                             "ExecuteCloudScript {\"FunctionName\":\"GetExchangeRate\",\"FunctionParameter\":"
                             "{\"rc_get\":\"get\"}}\n");
    // The same upload sent by an account the operator file does not name, so that both sides of
    // the permission are tried with each form of the rates.
    fuzz::WriteSeed(dir, "LoginWithCustomID {\"CustomId\":\"dev-9\",\"CreateAccount\":true}\n" + call);
  }
}

// Each input gets a new backend and is read line by line. Directive lines act directly and go on
// to the next line. For a call, the state is read before it, the call is made, and the state is
// read again; which comparisons follow depends on the script's name and its answer. A new script
// with a refusal value of its own needs an entry in one of these checks to be covered.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const fs::path folder = fuzz::WorkFolder() / "backend";
  // The previous input's database has to go before the transport is built; otherwise accounts and
  // records would carry over and a finding could not be reproduced from its input alone.
  fs::remove_all(folder);
  platform::local::LocalBackendSettings settings;
  settings.dataFolder = folder.string();
  settings.passwordIterations = 1;
  settings.tablesFolder = (fuzz::SourceDir() / "assets" / "tables").string();
  // The clock stands still: results are not held to their battles' length, so the grant paths stay in reach.
  settings.fastClients = true;
  const std::string input(reinterpret_cast<const char*>(data), size);
  // Has to be set before the transport is constructed from the settings. The "!" lines later write
  // into this same folder, so the path must be the one the backend was given.
  settings.contentFolder = ContentFolder(input);
  platform::local::EmbeddedTransport transport(settings);
  auto& backend = transport.backend();
  // A constant time makes a run repeatable: nothing that depends on the hour or the day can differ
  // between two runs of one input, and no day changes between two calls.
  backend.clock = [] { return std::int64_t{1714737600}; };
  // Built after the transport and so destroyed before it, which closes the second connection while
  // the backend still stands.
  Reader reader((folder / settings.databaseName).string());

  // Both hold the latest sign-in, so a second login moves the calls, the grants and "$me" to the
  // new player.
  std::string ticket, player;
  std::vector<std::string> players;  // signed in so far, in order
  std::set<std::pair<std::string, std::string>> answeredRequests;  // player, request id
  std::istringstream lines(input);
  std::string line;
  for (int call = 0; call < kMaxCalls && std::getline(lines, line); ++call) {
    // Everything up to the first space is the api, and the whole line when there is none.
    // "GetAccountInfo {}" gives an api of 14 characters, and the rest starts at position 15 with
    // the body.
    const std::string api = line.substr(0, line.find(' '));
    const std::string rest = api.size() < line.size() ? line.substr(api.size() + 1) : std::string();
    // Taken before the api is looked at, because the raw body may itself contain spaces and has to
    // reach the request reader whole.
    if (!line.empty() && line[0] == '%') {
      CheckRequestBody(line.substr(1));
      continue;
    }
    if (!line.empty() && line[0] == '!') {
      // "!0" to "!9", then "!a" on: the content file of that place.
      const char c = line.size() > 1 ? line[1] : '?';
      // Digits give 0 to 9 and letters go on from 10, so "7" is position 7 and "a" is position 10.
      // The list ends there: "b" gives 11 and other characters 99, both of which the bound below
      // turns away.
      const std::size_t n = c >= '0' && c <= '9'   ? static_cast<std::size_t>(c - '0')
                            : c >= 'a' && c <= 'z' ? static_cast<std::size_t>(c - 'a' + 10)
                                                   : 99;
      if (n < std::size(kContentFiles))
        std::ofstream(fs::path(settings.contentFolder) / kContentFiles[n], std::ios::binary | std::ios::trunc)
            << (line.size() > 3 ? line.substr(3) : std::string());
      continue;
    }
    if (api == "#seed") {
      // One character is accepted. A character below "0" gives a negative difference that becomes
      // a huge value as size_t, so the single comparison with kPlayerFiles refuses it together
      // with larger digits and letters.
      const std::size_t n = rest.size() == 1 ? static_cast<std::size_t>(rest[0] - '0') : 99;
      if (n >= kPlayerFiles) continue;
      const std::string customId = "seed-" + rest;
      // Has to be asked before the seeding, which may itself create the account. Afterwards there
      // would be no telling an account that stood before from one a failed attempt left behind.
      const bool existed = backend.PlayerIdByCustomId(customId).has_value();
      const std::string before = reader.Dump();
      try {
        platform::local::playerdata::SeedPlayer(backend, customId, kContentFiles[n]);
      } catch (const std::exception& e) {
        // An exception is an expected outcome for a broken content file. The comparison applies
        // only when the account was there before; a failed first seeding is not held to it.
        if (existed)
          fuzz::Check(reader.Dump() == before, std::string("a failed seeding changed the database: ") + e.what());
      }
      continue;
    }
    if (api == "#end-season") {
      platform::local::seasonend::EndSeason(backend);
      CheckSeasonResults(reader);
      continue;
    }
    if (api == "#grant") {
      // A grant belongs to the player signed in, so it has no effect before the first login. A
      // line whose two numbers cannot be read, or do not fit their types, is skipped as well.
      if (player.empty()) continue;
      std::istringstream args(rest);
      int item = 0;
      long long amount = 0;
      if (args >> item >> amount) platform::local::items::AllowClientGain(backend.db(), player, item, amount);
      continue;
    }
    // The marks are replaced in the text before it is parsed, so they work anywhere in the body. A
    // call without arguments still needs "{}", since an empty rest is not JSON and the line is
    // skipped.
    Json body = Json::parse(WithPlayers(rest, player, players), nullptr, false);
    if (body.is_discarded()) continue;
    const bool noTicket = !api.empty() && api[0] == '@';
    const std::string name = noTicket ? api.substr(1) : api;

    // These readings have to be taken before the call goes out. The full dump serves the checks
    // that nothing changed; the narrower ones serve calls that may change some things but not
    // others, such as a name change that costs gold.
    const std::string before = reader.Dump();
    const auto countsBefore = reader.Amounts("SELECT player_id, item_id, count FROM items");
    const auto namesBefore = reader.Rows(kDisplayNames);
    const auto allowedBefore = reader.Amounts(kAllowedGains);
    // Holds the lines with a status of all players. The column order is relied on below: row[0] to
    // row[2] find the line again, row[3] and row[4] are the values it has to keep.
    const auto beforeDone =
        reader.Rows("SELECT player_id, task_type, line, over_count, status FROM tasks WHERE status IS NOT NULL");
    std::optional<Reply> reply;
    // The answer comes through the callback and is moved into reply. The check that follows
    // requires it to have arrived by the time Exchange returns, as the rest of the loop reads it
    // straight away.
    transport.Exchange(name, noTicket ? std::string() : ticket, body, [&](Reply r) { reply = std::move(r); });
    fuzz::Check(reply.has_value(), name + " gave no answer");

    if (!reply->ok) {
      // An error reply must leave the dump exactly as it was. A call that needs to record
      // something even when it fails would break this rule. The checks below the continue
      // therefore see successful replies only.
      fuzz::Check(reader.Dump() == before,
                  "the refused call " + line + " (" + reply->error.ErrorMessage + ") changed the database");
      continue;
    }
    if (name.rfind("Login", 0) == 0 || name == "RegisterPlayFabUser") {
      // An answer without a ticket or a player id leaves the earlier value in place, so the
      // session in use goes on.
      if (auto t = reply->data.find("SessionTicket"); t != reply->data.end() && t->is_string()) ticket = *t;
      if (auto p = reply->data.find("PlayFabId"); p != reply->data.end() && p->is_string()) player = *p;
      // A player who signs in again is not added twice. The numbers therefore follow the first
      // sign-in, and "$0" goes on meaning the same player for the rest of the input.
      if (std::find(players.begin(), players.end(), player) == players.end()) players.push_back(player);
    }
    // Empty for calls that are not cloud scripts, so the checks by script name cannot apply to
    // them by accident. That matters because their result reads as null below, which is a refusal
    // for some scripts.
    const std::string script = name == "ExecuteCloudScript" ? ScriptName(body) : std::string();
    const Json result = reply->data.value("FunctionResult", Json());
    if (script == "SaveSpecialModeTeam") {
      // CheckLineUp follows after both answers: a refusal has to change nothing, and the stored
      // line-up has to be well formed either way.
      if (result == Json(false)) fuzz::Check(reader.Dump() == before, "a line-up save answered false changed the database");
      CheckLineUp(reader, player);
    }
    if ((script == "Tansfer" || script == "TansferToOther") && result == Json(true)) CheckTansfer(reader, player, body);
    // The query must give back exactly one row with the same count and status, so a held line that
    // disappears fails just like one that was altered. Lines that had no status before the save
    // are free to change.
    if (script == "SaveTaskMain")
      for (const auto& row : beforeDone)
        fuzz::Check(reader.Rows("SELECT over_count, status FROM tasks WHERE player_id = '" + row[0] +
                                "' AND task_type = '" + row[1] + "' AND line = " + row[2]) ==
                        std::vector<std::vector<std::string>>{{row[3], row[4]}},
                    "the task line " + row[1] + " " + row[2] + " held as " + row[4] + " changed");
    if (script == "GetPlayerTeamData") CheckOpponentTeam(result);
    // A call with a request id is left out because its answer is recorded, so the dump differs
    // even when the script refused. The same condition guards the other comparisons of this kind
    // below.
    if (script == "SeasonOverGetAndReturnItem" && result == Json("0") && !body.contains("RequestId"))
      fuzz::Check(reader.Dump() == before, "a settlement answered \"0\" changed the database");
    if (script == "SetExchangeRate") CheckExchangeRates(reader, result, reader.Dump() == before);
    // The ChongTu win was counted by its result: the rank call only answers.
    if (script == "SaveChongTuRank" && !body.contains("RequestId"))
      fuzz::Check(reader.Dump() == before, "a ChongTu rank call changed the database");
    if (script == "ChangeRoleRuneID" && result == Json("0") && !body.contains("RequestId"))
      fuzz::Check(reader.Dump() == before, "a rune change answered \"0\" changed the database");
    // A claim grants nothing: the client reports the reward against the line's allowance.
    if (script == "OverTaskMain")
      fuzz::Check(reader.Amounts("SELECT player_id, item_id, count FROM items") == countsBefore,
                  "a task claim changed item counts");
    // A refused name changes no count and no name in effect; an accepted one costs 0 or 1000 gold.
    if (script == "SetUserName" && !body.contains("RequestId")) {
      const auto counts = reader.Amounts("SELECT player_id, item_id, count FROM items");
      if (result == Json(false)) {
        fuzz::Check(counts == countsBefore, "a refused name changed item counts");
        fuzz::Check(reader.Rows(kDisplayNames) == namesBefore, "a refused name changed a display name");
      }
      // An item with no earlier row counts as 0 before. Only the caller's item 1 may differ, and
      // only by falling exactly 1000: from 5000 to 4000 passes, from 4000 to 5000 or to 3999 does
      // not.
      for (const auto& [key, count] : counts) {
        const long long was = countsBefore.count(key) ? countsBefore.at(key) : 0;
        const bool gold = key.first == player && key.second == "1";
        fuzz::Check(count == was || (gold && was - count == 1000), "a naming changed item " + key.second);
      }
    }
    if (script == "ChangeLordHead" && !body.contains("RequestId")) {
      if (result == Json("0")) fuzz::Check(reader.Dump() == before, "a lord head change answered \"0\" changed the database");
      if (result == Json("1")) CheckLordHead(reader, player);
    }
    // An idle-loop result or choice out of order, and any level result, ticket
    // spend or boss item refused, changes nothing (a request id records its answer).
    if ((script == "SaveLevelXunHuan" && result == Json("[]")) ||
        (script == "SaveXunHuanSelectLayer" && result == Json(false)) || RefusedLevelCall(script, result))
      if (!body.contains("RequestId"))
        fuzz::Check(reader.Dump() == before, "the refused " + script + " changed the database");
    // The two sets are compared with different refusal values, null and the text "0", so an answer
    // "0" from a script of the first set is not taken as a refusal here.
    if (((kNullRefusedGrowth.contains(script) && result.is_null()) ||
         (kZeroRefusedGrowth.contains(script) && result == Json("0"))) &&
        !body.contains("RequestId"))
      fuzz::Check(reader.Dump() == before, "the refused " + script + " changed the database");
    // A shop call refused (no result) changes nothing.
    if (kShopScripts.contains(script) && result.is_null() && !body.contains("RequestId"))
      fuzz::Check(reader.Dump() == before, "the refused " + script + " changed the database");
    // Read after each successful call, whichever it was, and for the players of the whole
    // database. Amounts reads the counts as long long, so a value beyond the int range is seen as
    // it is and reported.
    const auto counts = reader.Amounts("SELECT player_id, item_id, count FROM items");
    for (const auto& [key, count] : counts)
      fuzz::Check(count >= 0 && count <= INT_MAX,
                  "item " + key.second + " count out of range: " + std::to_string(count));
    if (name == "ExecuteCloudScript" && body.is_object() && body.value("FunctionName", Json()) == "UpLoadCoins") {
      // A resend of an answered request id gets the first answer: its list is not read again.
      const Json id = body.value("RequestId", Json());
      // insert().second is false when this player already sent this id in an accepted upload. Only
      // a non-empty string counts as an id, and the player is part of the key, so two players may
      // use the same one. An id that is seen for the first time is remembered by this same
      // expression.
      const bool resend =
          id.is_string() && id != "" && !answeredRequests.insert({player, id.get<std::string>()}).second;
      if (!resend) CheckItemList(body);
      const auto allowed = reader.Amounts(kAllowedGains);
      for (const auto& [key, count] : counts) {
        const long long gain = count - (countsBefore.count(key) ? countsBefore.at(key) : 0);
        // The allowance used up by this call: what stood before minus what stands now, with an
        // absent entry counting as 0. It works for both sources: a pool falling from 50 to 30
        // gives 20, and a per-source use rising from 2 to 5 is summed as -2 and -5 and gives 3.
        const long long used =
            (allowedBefore.count(key) ? allowedBefore.at(key) : 0) - (allowed.count(key) ? allowed.at(key) : 0);
        // With 20 used, a gain of 20 passes and 21 fails. The floor of 0 lets a count fall or stay
        // the same whatever happened to the allowance, while a gain with nothing used is reported.
        // It applies to resends too, so a repeated upload cannot be credited a second time.
        fuzz::Check(gain <= std::max(0LL, used), "a client report of item " + key.second + " gained " +
                                                     std::to_string(gain) + " beyond the recorded " +
                                                     std::to_string(used));
      }
    }
  }
  return 0;
}
