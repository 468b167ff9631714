// The local backend's calls, as a client sends them over the embedded
// transport: one call per input line "<api> <JSON body>" (an api starting with
// "@" goes without the session ticket; "#grant <item> <amount>" records a gain
// the client may report). After every call: a refused call changed nothing in
// the database, every item count stays within [0, 2^31-1], a client report
// gains no more than was recorded as collectable, and an accepted item list
// holds canonical "id|count" entries only.
#include <sqlite3.h>

#include <climits>
#include <map>
#include <set>
#include <sstream>

#include "fuzz/FuzzSupport.h"
#include "platform/backend/ListText.h"
#include "platform/backend_local/EmbeddedTransport.h"
#include "platform/backend_local/scripts/ItemLedger.h"

namespace {

using platform::backend::Json;
using platform::backend::Reply;
namespace fs = std::filesystem;

constexpr int kMaxCalls = 32;

// A second, read-only connection: what the backend committed.
class Reader {
 public:
  explicit Reader(const std::string& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr); }
  ~Reader() { sqlite3_close(db_); }

  // Every row of every table, as text.
  std::string Dump() {
    std::string out;
    for (const auto& t : Rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
      out += "[" + t[0] + "]\n";
      for (const auto& row : Rows("SELECT * FROM \"" + t[0] + "\" ORDER BY rowid")) {
        for (const auto& v : row) out += v + "\x1f";
        out += "\n";
      }
    }
    return out;
  }

  // (player, item) -> value of a two-key table.
  std::map<std::pair<std::string, std::string>, long long> Amounts(const std::string& sql) {
    std::map<std::pair<std::string, std::string>, long long> out;
    for (const auto& r : Rows(sql)) out[{r[0], r[1]}] = std::stoll(r[2]);
    return out;
  }

  std::vector<std::vector<std::string>> Rows(const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        const unsigned char* v = sqlite3_column_text(s, c);
        row.emplace_back(v ? reinterpret_cast<const char*>(v) : "NULL");
      }
      rows.push_back(std::move(row));
    }
    sqlite3_finalize(s);
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
};

bool Canonical(const std::string& number) {
  try {
    std::size_t used = 0;
    return std::to_string(std::stoll(number, &used)) == number && used == number.size();
  } catch (const std::exception&) {
    return false;
  }
}

void CheckItemList(const Json& body) {
  auto p = body.find("FunctionParameter");
  if (p == body.end() || !p->is_object() || !p->contains("rc_coinArr") || !(*p)["rc_coinArr"].is_string()) return;
  auto entries = platform::backend::ParseListText((*p)["rc_coinArr"].get<std::string>());
  if (!entries) return;
  for (const auto& e : *entries) {
    const auto bar = e.find('|');
    fuzz::Check(bar != std::string::npos && Canonical(e.substr(0, bar)) && Canonical(e.substr(bar + 1)),
                "UpLoadCoins accepted the entry '" + e + "'");
  }
}

}  // namespace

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
  };
  for (const char* s : seeds) fuzz::WriteSeed(dir, s);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const fs::path folder = fuzz::WorkFolder() / "backend";
  fs::remove_all(folder);
  platform::local::LocalBackendSettings settings;
  settings.dataFolder = folder.string();
  settings.passwordIterations = 1;
  platform::local::EmbeddedTransport transport(settings);
  auto& backend = transport.backend();
  backend.clock = [] { return std::int64_t{1714737600}; };
  Reader reader((folder / settings.databaseName).string());

  std::string ticket, player;
  std::set<std::pair<std::string, std::string>> answeredRequests;  // player, request id
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  for (int call = 0; call < kMaxCalls && std::getline(lines, line); ++call) {
    const std::string api = line.substr(0, line.find(' '));
    const std::string rest = api.size() < line.size() ? line.substr(api.size() + 1) : std::string();
    if (api == "#grant") {
      if (player.empty()) continue;
      std::istringstream args(rest);
      int item = 0;
      long long amount = 0;
      if (args >> item >> amount) platform::local::items::AllowClientGain(backend.db(), player, item, amount);
      continue;
    }
    Json body = Json::parse(rest, nullptr, false);
    if (body.is_discarded()) continue;
    const bool noTicket = !api.empty() && api[0] == '@';
    const std::string name = noTicket ? api.substr(1) : api;

    const std::string before = reader.Dump();
    const auto countsBefore = reader.Amounts("SELECT player_id, item_id, count FROM items");
    const auto allowedBefore = reader.Amounts("SELECT player_id, item_id, amount FROM item_client_gains");
    std::optional<Reply> reply;
    transport.Exchange(name, noTicket ? std::string() : ticket, body, [&](Reply r) { reply = std::move(r); });
    fuzz::Check(reply.has_value(), name + " gave no answer");

    if (!reply->ok) {
      fuzz::Check(reader.Dump() == before,
                  "the refused call " + line + " (" + reply->error.ErrorMessage + ") changed the database");
      continue;
    }
    if (name.rfind("Login", 0) == 0 || name == "RegisterPlayFabUser") {
      if (auto t = reply->data.find("SessionTicket"); t != reply->data.end() && t->is_string()) ticket = *t;
      if (auto p = reply->data.find("PlayFabId"); p != reply->data.end() && p->is_string()) player = *p;
    }
    const auto counts = reader.Amounts("SELECT player_id, item_id, count FROM items");
    for (const auto& [key, count] : counts)
      fuzz::Check(count >= 0 && count <= INT_MAX,
                  "item " + key.second + " count out of range: " + std::to_string(count));
    if (name == "ExecuteCloudScript" && body.is_object() && body.value("FunctionName", Json()) == "UpLoadCoins") {
      // A resend of an answered request id gets the first answer: its list is not read again.
      const Json id = body.value("RequestId", Json());
      const bool resend =
          id.is_string() && id != "" && !answeredRequests.insert({player, id.get<std::string>()}).second;
      if (!resend) CheckItemList(body);
      const auto allowed = reader.Amounts("SELECT player_id, item_id, amount FROM item_client_gains");
      for (const auto& [key, count] : counts) {
        const long long gain = count - (countsBefore.count(key) ? countsBefore.at(key) : 0);
        const long long used =
            (allowedBefore.count(key) ? allowedBefore.at(key) : 0) - (allowed.count(key) ? allowed.at(key) : 0);
        fuzz::Check(gain <= std::max(0LL, used), "a client report of item " + key.second + " gained " +
                                                     std::to_string(gain) + " beyond the recorded " +
                                                     std::to_string(used));
      }
    }
  }
  return 0;
}
