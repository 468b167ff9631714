#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/Transport.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/Database.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/PasswordHasher.h"

namespace platform::local {

struct LocalBackendSettings {
  std::string dataFolder;                      // holds the one database file
  std::string databaseName = "backend.sqlite";
  std::string titleId;                         // empty: any title id is accepted
  std::string tablesFolder;                    // the game's table assets (JSON files)
  // The backend's own content (new-player data, daily packages, gift packs);
  // empty: the folder "backend" beside the tables folder.
  std::string contentFolder;
  std::string countryCode = "US";              // the country answered for every account
  int passwordIterations = 100000;             // PBKDF2 rounds for new passwords
  int sessionHours = 24;
};

// The local stand-in of the hosted backend: accounts, sessions, bans, title
// news and data, player data and the cloud scripts, over one SQLite file.
// Not thread-safe: the server serialises calls.
class LocalBackend {
 public:
  explicit LocalBackend(LocalBackendSettings settings);

  // One call by API name; the answer is sent only after its changes committed.
  backend::Reply Handle(const std::string& api, const std::string& ticket, const Json& body);

  Database& db() { return *db_; }
  CloudScriptRegistry& scripts() { return scripts_; }
  GameTables& tables() { return tables_; }
  const LocalBackendSettings& settings() const { return settings_; }

  // Server clock (seconds since the epoch, UTC); tests replace it.
  std::function<std::int64_t()> clock;
  // Google server auth code → Google account id; nullopt refuses the code.
  // By default the id is the code up to an optional '#'.
  std::function<std::optional<std::string>(const std::string&)> googleCodeExchange;

  // ---- operator actions ----
  // A ban with a reason; no expiry means permanent.
  void BanPlayer(const std::string& playerId, const std::string& reason, std::optional<std::int64_t> expires);
  void AddTitleNews(const std::string& title, const std::string& body);
  void SetTitleData(const std::string& key, const std::string& value);
  std::optional<std::string> PlayerIdByEmail(const std::string& email);
  std::optional<std::string> PlayerIdByCustomId(const std::string& customId);
  int RecoveryMailsSent(const std::string& email);

 private:
  Json LoginWithCustomID(const Json& body);
  Json LoginWithEmailAddress(const Json& body);
  Json LoginWithGoogleAccount(const Json& body);
  Json RegisterPlayFabUser(const Json& body);
  Json SendAccountRecoveryEmail(const Json& body);
  Json AddUsernamePassword(const std::string& player, const Json& body);
  Json GetAccountInfo(const std::string& player, const Json& body);
  Json LinkGoogleAccount(const std::string& player, const Json& body);
  Json Unlink(const std::string& player, const char* column);
  Json UpdateUserTitleDisplayName(const std::string& player, const Json& body);
  Json GetTitleNews(const Json& body);
  Json ExecuteCloudScript(const std::string& player, const Json& body);

  void CheckTitle(const Json& body);
  // E-mail, user name and password of a registration or binding, checked; the
  // password only as its salted hash.
  struct Credentials {
    std::string email;
    std::string username;
    PasswordHash hash;
  };
  Credentials ReadCredentials(const Json& body) const;
  // Inside the call's transaction: the e-mail and the user name must be free.
  void RefuseTakenEmailOrName(const std::string& email, const std::string& username);
  std::string CreateAccount(const char* column, const std::string& value);
  Json OpenSession(const std::string& player, bool newlyCreated);
  std::string PlayerOfTicket(const std::string& ticket);
  void RefuseIfBanned(const std::string& player);
  std::int64_t Now() const { return clock(); }

  LocalBackendSettings settings_;
  std::unique_ptr<Database> db_;
  CloudScriptRegistry scripts_;
  GameTables tables_;
};

}  // namespace platform::local
