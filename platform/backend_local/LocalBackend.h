#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/Transport.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/Database.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/GoogleSignInStandIn.h"
#include "platform/backend_local/KeptAnswers.h"
#include "platform/backend_local/LoginThrottle.h"
#include "platform/backend_local/PasswordHasher.h"
#include "platform/backend_local/RateLimit.h"
#include "platform/backend_local/ScriptLimits.h"

namespace platform::local {

struct LocalBackendSettings {
  std::string dataFolder;                      // holds the one database file
  std::string databaseName = "backend.sqlite";
  std::string titleId;                         // empty: any title id is accepted
  std::string tablesFolder;                    // the game's table assets (JSON files)
  // The backend's own content (new-player data, daily packages, gift packs);
  // empty: the folder "backend" beside the tables folder.
  std::string contentFolder;
  // The JinJi event file; empty: "jinji_event.json" of the content folder.
  std::string jinjiEventFile;
  std::string countryCode = "US";              // the country answered for every account
  int passwordIterations = 100000;             // PBKDF2 rounds for new passwords
  int sessionHours = 24;
  // Results are answered without waiting for the level's shortest battle: for
  // headless runners and tests that play at full speed, never for players.
  bool fastClients = false;
  // The most BossFight points a second of the fight can make: the demo's
  // strongest line-up stays far below it; a higher claim is capped.
  std::int64_t bossFightPointsPerSecond = 100;
  // The server clock (seconds since the epoch, UTC); empty: the wall clock.
  std::function<std::int64_t()> clock;
  // The answers of calls that changed stored state, kept under their request
  // ids for resends of lost answers: each player's newest, at most so many and
  // so many bytes, none older than the client's resend window.
  int keptAnswersPerPlayer = 1000;
  std::int64_t keptAnswerBytesPerPlayer = 2 * 1024 * 1024;
  std::int64_t keptAnswerSeconds = 7 * 24 * 3600;
  // Per caller address and hour (0: unlimited): registrations and bindings
  // tried (each costs a hash, a taken e-mail too), and accounts created.
  int registrationsPerAddressPerHour = 100;
  int accountsPerAddressPerHour = 100;
  // Password checks per caller address and hour, right or wrong (0: unlimited);
  // past them a login is refused before its password is hashed.
  int passwordChecksPerAddressPerHour = 300;
  // Failed passwords free before an account is shut out for its caller's
  // address, and before it is shut out everywhere.
  int failedLoginsPerAccountAndAddress = 5;
  int failedLoginsPerAccount = 50;
  // The payment stand-in's Ed25519 public key (32 bytes) that real-money
  // receipts must be signed with; empty: the key of the stand-in's key file.
  std::string paymentPublicKey;
  // The ads stand-in's Ed25519 public key (32 bytes) that rewarded-video view
  // reports must be signed with; empty: the key of the stand-in's key file.
  std::string adsPublicKey;
  // Bounds of the ad, merchant and growth scripts.
  ScriptLimits limits;
};

// One call as it came in.
struct BackendCall {
  std::string api;
  std::string ticket;
  Json body;
  std::string address;  // the caller's network address; empty within the process
};

// E-mail, user name and password of a registration or binding, checked; the
// password only as its salted hash.
struct AccountCredentials {
  std::string email;
  std::string username;
  PasswordHash hash;
};

// The answer to a call whose outcome the server cannot vouch for (500).
backend::BackendError InternalError();

// A call after the work that needs no database writer: password hashing and
// checking, which are slow by design and must not hold up other players.
struct PreparedCall {
  BackendCall call;
  std::optional<backend::Reply> answer;  // already answered (refused before the writer)
  std::optional<AccountCredentials> credentials;
  std::string verifiedPlayer;  // an e-mail login whose password matched
};

// The stored password of an e-mail account.
struct StoredPassword {
  std::string playerId;
  PasswordHash hash;
};
using PasswordLookup = std::function<std::optional<StoredPassword>(const std::string& email)>;
// The player of an open session.
using SessionLookup = std::function<std::optional<std::string>(const std::string& ticket)>;

// The local stand-in of the hosted backend: accounts, sessions, bans, title
// news and data, player data and the cloud scripts, over one SQLite file.
// Prepare may run on any thread (see there); everything else on one thread at a time.
class LocalBackend {
 public:
  explicit LocalBackend(LocalBackendSettings settings);

  // One call by API name; the answer is given only after its changes committed.
  backend::Reply Handle(const std::string& api, const std::string& ticket, const Json& body,
                        const std::string& address = {});

  // The first step of a call: field checks and the password work. Safe on any
  // thread beside RunBatch when `lookup` and `sessions` read from the
  // writer's side; without them the backend's own connection is used, so the
  // caller must be the thread that runs the batches.
  PreparedCall Prepare(BackendCall call, const PasswordLookup& lookup = {}, const SessionLookup& sessions = {});
  std::optional<StoredPassword> StoredPasswordOf(const std::string& email);
  std::optional<std::string> PlayerOfSession(const std::string& ticket);
  // A call refused before it could be read (malformed or too deeply nested body).
  static PreparedCall Unreadable(BackendCall call);
  // Runs the calls in one transaction, each in a savepoint of its own (a refused
  // or failing call rolls back alone), and commits once: every answer holds only
  // once the commit is durable. Each failed call leaves a log line.
  std::vector<backend::Reply> RunBatch(const std::vector<const PreparedCall*>& calls);

  Database& db() { return *db_; }
  CloudScriptRegistry& scripts() { return scripts_; }
  GameTables& tables() { return tables_; }
  const LocalBackendSettings& settings() const { return settings_; }

  GoogleSignInStandIn& google() { return google_; }

  // Server clock (seconds since the epoch, UTC); tests replace it.
  std::function<std::int64_t()> clock;

  // ---- operator actions ----
  // A ban with a reason; no expiry means permanent.
  void BanPlayer(const std::string& playerId, const std::string& reason, std::optional<std::int64_t> expires);
  void AddTitleNews(const std::string& title, const std::string& body);
  void SetTitleData(const std::string& key, const std::string& value);
  std::optional<std::string> PlayerIdByEmail(const std::string& email);
  std::optional<std::string> PlayerIdByCustomId(const std::string& customId);
  int RecoveryMailsSent(const std::string& email);

 private:
  backend::Reply Dispatch(const PreparedCall& call);
  void PrepareEmailLogin(PreparedCall& p, const PasswordLookup& lookup);
  void PrepareCredentials(PreparedCall& p, const PasswordLookup& lookup);
  void LogFailure(const BackendCall& call, const backend::BackendError& error);

  Json LoginWithCustomID(const Json& body, const std::string& address);
  Json LoginWithGoogleAccount(const Json& body, const std::string& address);
  Json RegisterPlayFabUser(const AccountCredentials& c, const std::string& address);
  Json SendAccountRecoveryEmail(const Json& body);
  Json AddUsernamePassword(const std::string& player, const AccountCredentials& c);
  Json GetAccountInfo(const std::string& player, const Json& body);
  Json LinkGoogleAccount(const std::string& player, const Json& body);
  Json Unlink(const std::string& player, const char* column);
  Json UpdateUserTitleDisplayName(const std::string& player, const Json& body);
  Json GetTitleNews(const Json& body);
  Json ExecuteCloudScript(const std::string& player, const Json& body);

  void CheckTitle(const Json& body) const;
  // The fields checked; the hash is left to the caller.
  AccountCredentials ReadCredentials(const Json& body, std::string& password) const;
  // Inside the call's transaction: the e-mail and the user name must be free.
  void RefuseTakenEmailOrName(const std::string& email, const std::string& username);
  std::string CreateAccount(const char* column, const std::string& value, const std::string& address);
  Json OpenSession(const std::string& player, bool newlyCreated);
  std::string PlayerOfTicket(const std::string& ticket);
  void RefuseIfBanned(const std::string& player);
  std::int64_t Now() const { return clock(); }

  LocalBackendSettings settings_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<KeptAnswers> kept_;
  CloudScriptRegistry scripts_;
  GameTables tables_;
  GoogleSignInStandIn google_;
  LoginThrottle accountAddressTries_;
  LoginThrottle accountTries_;
  LoginThrottle addressTries_;
  RateLimit passwordChecks_;
  RateLimit registrations_;
  RateLimit newAccounts_;
  struct RememberedSession {
    std::string player;
    std::int64_t expires;
  };
  std::unordered_map<std::string, RememberedSession> openSessions_;  // by ticket
};

}  // namespace platform::local
