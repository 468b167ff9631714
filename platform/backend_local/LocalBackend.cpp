/*
 * Answers the backend API from a SQLite database. A call first passes Prepare, which does the
 * checks and password hashing that need no write transaction, then RunBatch, which gives it a
 * savepoint inside one shared transaction and lets Dispatch pick its handler. Handlers refuse by
 * throwing through Refuse; Dispatch turns that into a failed reply, and RunBatch undoes what the
 * call wrote. Logins open sessions whose tickets identify the player in the other calls.
 * Successful replies count only once the batch has committed.
 */
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/AdScripts.h"
#include "platform/backend_local/scripts/AdViews.h"
#include "platform/backend_local/scripts/SocialRecords.h"

#include <chrono>
#include <cctype>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "platform/backend_local/DisplayName.h"
#include "platform/backend_local/scripts/NameReservation.h"
#include "platform/backend_local/PasswordHasher.h"
#include "platform/backend_local/Schema.h"
#include "platform/backend_local/scripts/Periods.h"
#include "platform/backend_local/scripts/PlayerData.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/XunHuanLevels.h"

namespace platform::local {

namespace errors = backend::errors;
constexpr std::int64_t kRecoveryMailsPerDay = 5;
using backend::BackendError;
using backend::ErrorDetailList;
using backend::Reply;

namespace {

// Sessions remembered between calls; past it the memory starts anew.
constexpr std::size_t kRememberedSessions = 1 << 16;

// An error answer on its way out of a handler.
struct ApiFailure {
  // The type does not derive from std::exception, so a handler for std::exception does not catch
  // it and it needs a clause of its own.
  BackendError error;
};

// Failed password tries free before the refusal windows start, and the longest
// window. An address is shared by every client behind it (loopback, a NAT):
// it counts failures across accounts only far above what one account allows.
constexpr int kFreeTriesPerAddress = 100;
constexpr std::int64_t kLongestRefusalSeconds = 15 * 60;
constexpr const char* kTooManyAccounts = "Too many accounts from this address, try again later";

// Codes without a case, 500 among them, share the internal error name; a new refusal code needs
// its case here.
const char* StatusName(int code) {
  switch (code) {
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "NotFound";
    case 429: return "TooManyRequests";
    default: return "InternalServerError";
  }
}

BackendError MakeError(int http, const char* name, const char* message, ErrorDetailList details = {}) {
  BackendError e;
  e.HttpCode = http;
  e.HttpStatus = StatusName(http);
  e.Error = name;
  e.ErrorMessage = message;
  e.ErrorDetails = std::move(details);
  return e;
}

// Thrown from a handler, this also discards the rows the call has already written, because
// RunBatch rolls back to the savepoint of a failed call.
[[noreturn]] void Refuse(int http, const char* name, const char* message, ErrorDetailList details = {}) {
  throw ApiFailure{MakeError(http, name, message, std::move(details))};
}

// The detail is keyed by field, so a bad e-mail gives {"Email": ["Email address is not valid."]}.
[[noreturn]] void InvalidParam(const char* field, const char* what) {
  Refuse(400, "InvalidParams", errors::kInvalidParams, {{field, {what}}});
}

// A missing field and a null one both read as empty text, while another type is refused. Callers
// therefore only decide whether empty is acceptable.
std::string Field(const Json& body, const char* name) {
  auto it = body.find(name);
  if (it == body.end() || it->is_null()) return {};
  if (!it->is_string()) InvalidParam(name, "must be a text");
  return it->get<std::string>();
}

bool Flag(const Json& body, const char* name) {
  auto it = body.find(name);
  if (it == body.end() || it->is_null()) return false;
  if (!it->is_boolean()) InvalidParam(name, "must be a boolean");
  return it->get<bool>();
}

// A text from a request as it may appear in a log line: short, one line.
std::string ForLog(const Json& body, const char* name) {
  // Refused calls are logged too, so the body may be no object at all; unlike Field, this returns
  // empty text instead of throwing.
  auto it = body.is_object() ? body.find(name) : body.end();
  if (it == body.end() || !it->is_string()) return {};
  std::string out;
  for (unsigned char c : it->get_ref<const std::string&>()) {
    if (out.size() >= 64) {
      out += "...";
      break;
    }
    // Control bytes, line breaks included, become '?', so a request cannot begin a log line of its
    // own.
    out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
  }
  return out;
}

bool ValidEmail(const std::string& e) {
  if (e.size() > 254) return false;
  auto at = e.find('@');
  if (at == std::string::npos || at == 0 || e.find('@', at + 1) != std::string::npos) return false;
  auto dot = e.find('.', at + 2);
  if (dot == std::string::npos || dot + 1 >= e.size()) return false;
  for (unsigned char c : e)
    if (c <= ' ' || c == 0x7F) return false;
  return true;
}

void CheckEmail(const std::string& email) {
  if (!ValidEmail(email)) InvalidParam("Email", "Email address is not valid.");
}
void CheckPassword(const std::string& password) {
  if (password.size() < 6 || password.size() > 100) InvalidParam("Password", "Password must be 6 to 100 characters.");
}
void CheckUsername(const std::string& name) {
  // The name is optional: empty passes here and is stored as NULL.
  if (name.empty()) return;
  bool ok = name.size() >= 3 && name.size() <= 20;
  // Read as unsigned char because isalnum is undefined for negative values, which plain char may
  // give for bytes above 0x7F.
  for (unsigned char c : name) ok = ok && std::isalnum(c);
  if (!ok) InvalidParam("Username", "Username must be 3 to 20 letters or digits.");
}

// Columns an account can be found or created by; never taken from a request.
bool KnownAccountColumn(const std::string& c) {
  // SQL cannot bind a column name as a parameter, so CreateAccount and Unlink splice it into the
  // statement text after this check.
  return c == "custom_id" || c == "email" || c == "google_id" || c == "facebook_id" || c == "username";
}

}  // namespace

BackendError InternalError() { return MakeError(500, "InternalServerError", "Internal server error"); }

LocalBackend::LocalBackend(LocalBackendSettings settings)
    : settings_(std::move(settings)),
      tables_(settings_.tablesFolder),
      accountAddressTries_(settings_.failedLoginsPerAccountAndAddress, kLongestRefusalSeconds),
      accountTries_(settings_.failedLoginsPerAccount, kLongestRefusalSeconds),
      addressTries_(kFreeTriesPerAddress, kLongestRefusalSeconds),
      passwordChecks_(settings_.passwordChecksPerAddressPerHour),
      registrations_(settings_.registrationsPerAddressPerHour),
      newAccounts_(settings_.accountsPerAddressPerHour) {
  // Without a clock in the settings, time is the system clock in whole seconds since the epoch.
  clock = settings_.clock ? settings_.clock : [] {
    return static_cast<std::int64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  };
  // An empty data folder means the working directory.
  std::filesystem::path folder = settings_.dataFolder.empty() ? std::filesystem::path(".") : std::filesystem::path(settings_.dataFolder);
  // SQLite creates a database file but not its folder, so the folder comes first, and the schema
  // is brought up before any other statement uses the tables.
  std::filesystem::create_directories(folder);
  db_ = std::make_unique<Database>((folder / settings_.databaseName).string());
  MigrateSchema(*db_);
  kept_ = std::make_unique<KeptAnswers>(*db_, settings_.keptAnswersPerPlayer, settings_.keptAnswerBytesPerPlayer,
                                        settings_.keptAnswerSeconds);
  RegisterBuiltInScripts(scripts_);
}

// ---------------------------------------------------------------- dispatch

Reply LocalBackend::Handle(const std::string& api, const std::string& ticket, const Json& body,
                           const std::string& address) {
  // A single call takes the same road as a batch of one, and so gets its own transaction and
  // commit.
  const PreparedCall call = Prepare(BackendCall{api, ticket, body, address});
  return RunBatch({&call}).front();
}

// The answer is set from the start, so RunBatch hands it back without opening a transaction or
// calling Dispatch.
PreparedCall LocalBackend::Unreadable(BackendCall call) {
  PreparedCall p{std::move(call), Reply::Fail(MakeError(400, "InvalidRequest", errors::kInvalidParams)), {}, {}};
  return p;
}

// Leaves one of three results: an answer, which is final and skips Dispatch; credentials or a
// verified player, which Dispatch demands for the password calls; or nothing, for calls that need
// no preparation. The two look-ups let a caller supply its own reads; an empty one falls back to
// this object's database. Refusals and standard exceptions end up in the answer rather than
// leaving the method.
PreparedCall LocalBackend::Prepare(BackendCall call, const PasswordLookup& lookup, const SessionLookup& sessions) {
  PreparedCall p{std::move(call), std::nullopt, std::nullopt, {}};
  try {
    const Json& body = p.call.body;
    if (!body.is_object()) Refuse(400, "InvalidParams", errors::kInvalidParams);
    if (p.call.api == "RegisterPlayFabUser") {
      CheckTitle(body);
      PrepareCredentials(p, lookup);
    } else if (p.call.api == "AddUsernamePassword") {
      // The ticket first: a call without a session costs no hashing.
      const std::string& ticket = p.call.ticket;
      // Dispatch looks the ticket up again, as the session may have expired while the password was
      // being hashed.
      if (ticket.empty() || !(sessions ? sessions(ticket) : PlayerOfSession(ticket)))
        Refuse(401, "NotAuthenticated", errors::kNotAuthenticated);
      PrepareCredentials(p, lookup);
    } else if (p.call.api == "LoginWithEmailAddress") {
      PrepareEmailLogin(p, lookup);
    }
  } catch (const ApiFailure& f) {
    p.answer = Reply::Fail(f.error);
  } catch (const std::exception&) {
    p.answer = Reply::Fail(InternalError());
  }
  return p;
}

// The password is checked here, outside the writer: only the look-up of the
// stored hash needs the database.
void LocalBackend::PrepareEmailLogin(PreparedCall& p, const PasswordLookup& lookup) {
  const Json& body = p.call.body;
  CheckTitle(body);
  const std::string email = Field(body, "Email");
  const std::string password = Field(body, "Password");
  CheckEmail(email);
  if (password.empty()) InvalidParam("Password", "Password is required.");
  // Lowered so that writing the e-mail in another case does not start a fresh failure count.
  const std::string accountKey = engine::text::Lower(email);
  const std::string& address = p.call.address;
  const std::int64_t now = Now();
  // Every check costs a hash, right or wrong: an address gets so many an hour.
  if (!address.empty() && !passwordChecks_.Take(address, now)) Refuse(429, "TooManyRequests", errors::kTooManyTries);
  // An account is shut out for the address its failures came from; only far
  // more failures shut it out everywhere, so a stranger cannot lock the owner
  // out. Reserved before the hashing, so parallel guesses count as they run.
  struct Reservation {
    LoginThrottle& tries;
    std::string key;
    bool open = false;
    // Gives an open reservation back when a refusal leaves the method before the password was
    // judged, as with an unknown e-mail, so that such a try does not stay reserved.
    ~Reservation() {
      if (open) tries.Release(key);
    }
  };
  // The line break cannot occur in an e-mail that passed CheckEmail, so two different pairs of
  // account and address never join into the same key.
  Reservation pair{accountAddressTries_, accountKey + "\n" + address};
  Reservation account{accountTries_, accountKey};
  pair.open = pair.tries.Reserve(pair.key, now);
  // Tried only when the pair was granted. If this one is refused, the pair's destructor returns
  // the reservation already made.
  account.open = pair.open && account.tries.Reserve(account.key, now);
  if (!pair.open || !account.open) Refuse(429, "TooManyRequests", errors::kTooManyTries);

  const auto stored = lookup ? lookup(email) : StoredPasswordOf(email);
  if (!stored) Refuse(400, "AccountNotFound", errors::kUserNotFound);
  // A throttled address never keeps out the right password of an account
  // that is not throttled itself; its wrong ones are answered as refused.
  const bool addressThrottled = !address.empty() && addressTries_.Refused(address, now);
  // The outcome is known from here on and is reported by RecordFailure or RecordSuccess; the
  // destructors must not release the same try as well.
  pair.open = account.open = false;
  if (!VerifyPassword(password, stored->hash)) {
    accountAddressTries_.RecordFailure(pair.key, now);
    accountTries_.RecordFailure(account.key, now);
    if (!address.empty()) addressTries_.RecordFailure(address, now);
    if (addressThrottled) Refuse(429, "TooManyRequests", errors::kTooManyTries);
    Refuse(400, "InvalidEmailAddressOrPassword", errors::kInvalidEmailOrPassword);
  }
  // Success is recorded for the account and the pair, not for the address, whose failures may
  // concern other accounts.
  accountAddressTries_.RecordSuccess(pair.key);
  accountTries_.RecordSuccess(account.key);
  // Dispatch opens the session for this player without seeing the password again; a ban is checked
  // there, by OpenSession.
  p.verifiedPlayer = stored->playerId;
}

// Registration and binding: fields, the caller's allowance and a free e-mail
// before the hashing, so neither a taken e-mail nor a flood keeps cores busy.
void LocalBackend::PrepareCredentials(PreparedCall& p, const PasswordLookup& lookup) {
  // The plain password stays in this local variable; what goes into the prepared call's
  // credentials is its hash.
  std::string password;
  AccountCredentials c = ReadCredentials(p.call.body, password);
  // Calls without an address are not counted. The allowance is taken before the e-mail check, so
  // asking about taken e-mails uses it up too.
  if (!p.call.address.empty() && !registrations_.Take(p.call.address, Now()))
    Refuse(429, "TooManyRequests", kTooManyAccounts);
  // An early check that saves the hashing. RefuseTakenEmailOrName repeats it inside the
  // transaction, because another call may take the e-mail in between.
  if (lookup ? lookup(c.email) : StoredPasswordOf(c.email)) Refuse(400, "EmailAddressNotAvailable", errors::kEmailNotAvailable);
  c.hash = HashPassword(password, settings_.passwordIterations);
  p.credentials = std::move(c);
}

std::optional<StoredPassword> LocalBackend::StoredPasswordOf(const std::string& email) {
  auto s = db_->Prepare("SELECT player_id, password_salt, password_hash, password_iterations FROM accounts WHERE email = ?1");
  s.Bind(1, email);
  if (!s.Step()) return std::nullopt;
  return StoredPassword{s.Text(0), PasswordHash{s.Blob(1), s.Blob(2), static_cast<int>(s.Int(3))}};
}

std::optional<std::string> LocalBackend::PlayerOfSession(const std::string& ticket) {
  const std::int64_t now = Now();
  // Every call names its session: the sessions seen are remembered, as a
  // session is never changed, only removed once it has expired.
  if (auto it = openSessions_.find(ticket); it != openSessions_.end() && it->second.expires > now)
    return it->second.player;
  auto s = db_->Prepare("SELECT player_id, expires FROM sessions WHERE ticket_hash = ?1 AND expires > ?2");
  // The table holds the ticket's hash, so a ticket cannot be read back from the database; the
  // look-up hashes the one it was given.
  s.BindBlob(1, Sha256(ticket)).Bind(2, now);
  if (!s.Step()) return std::nullopt;
  // Forgetting them all costs one table look-up per session still in use, nothing more.
  if (openSessions_.size() >= kRememberedSessions) openSessions_.clear();
  // Remembered with its expiry, so a hit in memory obeys the same time limit as the query.
  return (openSessions_[ticket] = {s.Text(0), s.Int(1)}).player;
}

// Replies keep the order of the calls. Take A accepted, B refused with 400 and C accepted: A and C
// are released into the transaction, B is rolled back to its savepoint, and one commit stores A
// and C. If that commit fails, A and C turn into 500 while B keeps its 400. The pointed-to calls
// must outlive this method, which reads them again for the log.
std::vector<Reply> LocalBackend::RunBatch(const std::vector<const PreparedCall*>& calls) {
  std::vector<Reply> replies(calls.size());
  // Calls whose changes wait for the commit (their answers are void without it).
  std::vector<std::size_t> uncommitted;
  // Replaces answers already given to earlier calls, since the changes they report no longer
  // exist. The list is emptied so that a later loss does not count them again.
  const auto failUncommitted = [&](const char* why) {
    engine::Debug::LogError(std::string("backend: ") + why + "; " + std::to_string(uncommitted.size()) +
                            " calls answered with an error");
    for (std::size_t i : uncommitted) replies[i] = Reply::Fail(InternalError());
    uncommitted.clear();
  };
  bool open = false;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const PreparedCall& call = *calls[i];
    if (call.answer) {
      replies[i] = *call.answer;
      continue;
    }
    try {
      if (!open) {
        // Opened by the first call that needs it, so a batch of prepared answers never touches the
        // database. IMMEDIATE takes SQLite's write lock at once, instead of risking a busy error
        // when a reading transaction first writes.
        db_->Run("BEGIN IMMEDIATE");
        open = true;
      }
      db_->Run("SAVEPOINT call");
      kept_->BeginCall();
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("backend: cannot open a transaction: ") + e.what());
      replies[i] = Reply::Fail(InternalError());
      continue;
    }
    replies[i] = Dispatch(call);
    bool kept = false;
    if (replies[i].ok) {
      try {
        // Merges the call's changes into the open transaction; they become durable with the COMMIT
        // below. A failed release is handled like a failed call.
        db_->Run("RELEASE call");
        kept = true;
      } catch (const std::exception&) {
      }
    }
    if (kept) {
      uncommitted.push_back(i);
      continue;
    }
    if (replies[i].ok) replies[i] = Reply::Fail(InternalError());  // its changes are being undone
    // The cached totals of players this call kept answers for are dropped and counted anew when
    // next needed.
    kept_->UndoCall();
    if (!db_->RollbackTo("call")) {
      kept_->UndoAll();
      // SQLite ended the whole transaction: the calls before this one are lost too.
      failUncommitted("a transaction was lost");
      db_->Rollback();
      // The next call that needs the database begins a new transaction, so the rest of the batch
      // can still succeed.
      open = false;
    }
  }
  if (open && kept_->SweepDue()) {
    // Housekeeping: a failed sweep is undone alone, the batch still commits.
    try {
      db_->Run("SAVEPOINT sweep");
      kept_->SweepAged(Now());
      db_->Run("RELEASE sweep");
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("backend: aged answers not swept: ") + e.what());
      // A sweep lowers the totals of many players and UndoCall knows just those of the last call,
      // so all cached totals are dropped.
      kept_->UndoAll();
      if (!db_->RollbackTo("sweep")) {
        db_->Rollback();
        open = false;
        failUncommitted("a transaction was lost");
      }
    }
  }
  if (open) {
    try {
      db_->Run("COMMIT");
      uncommitted.clear();
    } catch (const std::exception& e) {
      db_->Rollback();
      // The totals include rows that were never stored, from any call of the batch.
      kept_->UndoAll();
      failUncommitted((std::string("commit failed: ") + e.what()).c_str());
    }
  }
  // Logged last, because a lost transaction or failed commit can still turn a good reply into an
  // error.
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (!replies[i].ok) LogFailure(calls[i]->call, replies[i].error);
  return replies;
}

// Names what failed, never the ticket or a password.
void LocalBackend::LogFailure(const BackendCall& call, const BackendError& error) {
  // Names taken from the body pass through ForLog, which shortens them and replaces control bytes;
  // a missing one is left out of the line.
  std::string line = "backend: " + call.api;
  const std::string script = ForLog(call.body, "FunctionName");
  if (!script.empty()) line += " " + script;
  line += " failed: " + std::to_string(error.HttpCode) + " " + error.Error + " (" + error.ErrorMessage + ")";
  const std::string request = ForLog(call.body, "RequestId");
  if (!request.empty()) line += " request " + request;
  if (!call.address.empty()) line += " from " + call.address;
  engine::Debug::LogWarning(std::move(line));
}

// Calls that need no session are handled first. The rest must be on the list of names before their
// ticket is looked at, so an unknown name gets 404 even without a session. Refusals become their
// own error reply; other exceptions are logged with their text and answered with a general 500.
Reply LocalBackend::Dispatch(const PreparedCall& call) {
  const std::string& api = call.call.api;
  const Json& body = call.call.body;
  try {
    // Password work is done in Prepare only; a call that skipped it is a fault of the caller.
    const bool needsCredentials = api == "RegisterPlayFabUser" || api == "AddUsernamePassword";
    if ((needsCredentials && !call.credentials) || (api == "LoginWithEmailAddress" && call.verifiedPlayer.empty()))
      throw std::logic_error("call was not prepared");
    const std::string& address = call.call.address;
    // The login branches skip the ban check below because OpenSession makes it for them.
    if (api == "LoginWithCustomID") return Reply::Ok(LoginWithCustomID(body, address));
    if (api == "LoginWithEmailAddress") return Reply::Ok(OpenSession(call.verifiedPlayer, false));
    if (api == "LoginWithGoogleAccount") return Reply::Ok(LoginWithGoogleAccount(body, address));
    if (api == "RegisterPlayFabUser") return Reply::Ok(RegisterPlayFabUser(*call.credentials, address));
    if (api == "SendAccountRecoveryEmail") return Reply::Ok(SendAccountRecoveryEmail(body));

    // Keep this list in step with the branches below: a name listed here without a branch of its
    // own falls through to ExecuteCloudScript.
    static const char* const kSessionApis[] = {"AddUsernamePassword",   "GetAccountInfo",       "LinkGoogleAccount",
                                               "UnlinkGoogleAccount",   "UnlinkFacebookAccount", "UpdateUserTitleDisplayName",
                                               "GetTitleNews",          "ExecuteCloudScript",    "ReportAdView"};
    bool known = false;
    for (const char* a : kSessionApis) known = known || api == a;
    if (!known) Refuse(404, "APINotFound", errors::kUnknownApi);

    const std::string player = PlayerOfTicket(call.call.ticket);
    // Checked on each call and not just at login, so a ban also stops sessions that are already
    // open.
    RefuseIfBanned(player);
    if (api == "AddUsernamePassword") return Reply::Ok(AddUsernamePassword(player, *call.credentials));
    if (api == "GetAccountInfo") return Reply::Ok(GetAccountInfo(player, body));
    if (api == "LinkGoogleAccount") return Reply::Ok(LinkGoogleAccount(player, body));
    if (api == "UnlinkGoogleAccount") return Reply::Ok(Unlink(player, "google_id"));
    if (api == "UnlinkFacebookAccount") return Reply::Ok(Unlink(player, "facebook_id"));
    if (api == "UpdateUserTitleDisplayName") return Reply::Ok(UpdateUserTitleDisplayName(player, body));
    if (api == "GetTitleNews") return Reply::Ok(GetTitleNews(body));
    if (api == "ReportAdView") return Reply::Ok(adviews::Report(*this, *db_, player, body, Now()));
    return Reply::Ok(ExecuteCloudScript(player, body));
  } catch (const ApiFailure& f) {
    return Reply::Fail(f.error);
  } catch (const std::exception& e) {
    engine::Debug::LogError("backend: " + api + " failed: " + e.what());
    return Reply::Fail(InternalError());
  }
}

// ---------------------------------------------------------------- sessions and bans

void LocalBackend::CheckTitle(const Json& body) const {
  const std::string title = Field(body, "TitleId");
  // With no title configured, calls for any title are accepted.
  if (!settings_.titleId.empty() && title != settings_.titleId) Refuse(400, "InvalidTitleId", errors::kInvalidTitle);
}

// Finds no existing account itself: callers look first, within the same transaction. The column
// says which identity the account is created by, and the other identities are left for later
// linking. If a later step throws, the account row goes with the rest of the call.
std::string LocalBackend::CreateAccount(const char* column, const std::string& value, const std::string& address) {
  if (!KnownAccountColumn(column)) throw std::logic_error("unknown account column");
  // Counted apart from the registration allowance, since custom-id and Google logins also create
  // accounts.
  if (!address.empty() && !newAccounts_.Take(address, Now())) Refuse(429, "TooManyRequests", kTooManyAccounts);
  std::string id = RandomHex(8);
  db_->Prepare(std::string("INSERT INTO accounts(player_id, title_id, ") + column + ", created) VALUES(?1, ?2, ?3, ?4)")
      .BindAll(id, settings_.titleId, value, FormatTime(Now()))
      .Run();
  // The text names the column as well as the value, such as "custom_id:abc", so equal values of
  // two identity kinds give different texts.
  records::SeedRandom(*db_, id, std::string(column) + ":" + value);
  // Every way of creating an account gets the starting set in this same transaction.
  playerdata::GrantNewPlayer(*db_, settings_, id, Now());
  CloudContext ctx{*db_, *this, tables_, id, Now()};
  xunhuan::OpenFirstAttempt(ctx);
  return id;
}

// The common end of each login and of registration. It returns the plain ticket, which the table
// does not hold, so a lost ticket means logging in again. Expired sessions of the same player are
// cleared on the way, while open ones stay, so several devices can be signed in together.
Json LocalBackend::OpenSession(const std::string& player, bool newlyCreated) {
  RefuseIfBanned(player);
  const std::string ticket = RandomHex(32);
  const std::int64_t now = Now();
  db_->Prepare("DELETE FROM sessions WHERE player_id = ?1 AND expires <= ?2").BindAll(player, now).Run();
  if (db_->Changes() > 0) openSessions_.clear();  // a clock set back must not revive them
  // With sessionHours at 24 the session ends at now + 86400 seconds. The cast makes the product 64
  // bits wide before it is added.
  db_->Prepare("INSERT INTO sessions(ticket_hash, player_id, expires) VALUES(?1, ?2, ?3)")
      .BindBlob(1, Sha256(ticket))
      .Bind(2, player)
      .Bind(3, now + static_cast<std::int64_t>(settings_.sessionHours) * 3600)
      .Run();
  const std::string when = FormatTime(now);
  // Read before the update overwrites it. Without a readable earlier time there is nothing to
  // compare with, and NoteLogin is not called.
  auto last = db_->Prepare("SELECT last_login FROM accounts WHERE player_id = ?1");
  last.BindAll(player);
  const std::optional<std::int64_t> previous = last.Step() ? ParseTime(last.Text(0)) : std::nullopt;
  db_->Prepare("UPDATE accounts SET last_login = ?1 WHERE player_id = ?2").BindAll(when, player).Run();
  if (previous) {
    CloudContext ctx{*db_, *this, tables_, player, now};
    ads::NoteLogin(ctx, *previous);
  }
  return Json{{"PlayFabId", player}, {"SessionTicket", ticket}, {"NewlyCreated", newlyCreated}, {"LastLoginTime", when}};
}

std::string LocalBackend::PlayerOfTicket(const std::string& ticket) {
  auto player = ticket.empty() ? std::nullopt : PlayerOfSession(ticket);
  // Empty, unknown and expired tickets all get this same answer.
  if (!player) Refuse(401, "NotAuthenticated", errors::kNotAuthenticated);
  return *player;
}

// A ban counts while its expiry is NULL or still ahead. Bans are grouped by reason in the order of
// their ids: two timed bans for "spam" and a lasting one for "cheating" give "spam" with two times
// and "cheating" with an empty list. Any group at all refuses the call.
void LocalBackend::RefuseIfBanned(const std::string& player) {
  auto s = db_->Prepare(
      "SELECT reason, expires FROM bans WHERE player_id = ?1 AND (expires IS NULL OR expires > ?2) ORDER BY ban_id");
  s.BindAll(player, Now());
  ErrorDetailList details;
  while (s.Step()) {
    std::string reason = s.Text(0);
    auto it = details.begin();
    for (; it != details.end() && it->first != reason; ++it) {
    }
    if (it == details.end()) {
      details.emplace_back(reason, std::vector<std::string>{});
      // emplace_back may move the storage, so the iterator is taken anew before it is used below.
      it = details.end() - 1;
    }
    // A ban without an expiry adds no time, so its reason may stand with an empty list.
    if (!s.IsNull(1)) it->second.push_back(FormatTime(s.Int(1)));
  }
  if (!details.empty()) Refuse(403, "AccountBanned", errors::kBanned, std::move(details));
}

// ---------------------------------------------------------------- logins

Json LocalBackend::LoginWithCustomID(const Json& body, const std::string& address) {
  CheckTitle(body);
  const std::string custom = Field(body, "CustomId");
  if (custom.empty() || custom.size() > 100) InvalidParam("CustomId", "CustomId must be 1 to 100 characters.");
  const bool create = Flag(body, "CreateAccount");
  auto id = PlayerIdByCustomId(custom);
  bool created = false;
  if (!id) {
    // CreateAccount matters just for an id not seen before; for a known one the flag is ignored.
    if (!create) Refuse(400, "AccountNotFound", errors::kUserNotFound);
    id = CreateAccount("custom_id", custom, address);
    created = true;
  }
  return OpenSession(*id, created);
}

Json LocalBackend::LoginWithGoogleAccount(const Json& body, const std::string& address) {
  CheckTitle(body);
  const std::string code = Field(body, "ServerAuthCode");
  const bool create = Flag(body, "CreateAccount");
  // The code is exchanged for a Google id, and that id is what accounts are looked up and created
  // by.
  auto googleId = google_.Redeem(code, Now());
  if (!googleId) Refuse(400, "InvalidGoogleToken", errors::kInvalidGoogleCode);
  auto s = db_->Prepare("SELECT player_id FROM accounts WHERE google_id = ?1");
  s.Bind(1, *googleId);
  std::string player;
  bool created = false;
  if (s.Step()) {
    player = s.Text(0);
  } else {
    if (!create) Refuse(400, "AccountNotFound", errors::kUserNotFound);
    player = CreateAccount("google_id", *googleId, address);
    created = true;
  }
  return OpenSession(player, created);
}

// ---------------------------------------------------------------- registration and binding

AccountCredentials LocalBackend::ReadCredentials(const Json& body, std::string& password) const {
  // The password goes back through the reference instead of in the struct, whose hash stays empty
  // until PrepareCredentials fills it.
  AccountCredentials c{Field(body, "Email"), Field(body, "Username"), {}};
  password = Field(body, "Password");
  CheckEmail(c.email);
  CheckPassword(password);
  CheckUsername(c.username);
  return c;
}

// Runs inside the transaction that then writes the account, so no other writer can take the e-mail
// or name between check and write.
void LocalBackend::RefuseTakenEmailOrName(const std::string& email, const std::string& username) {
  if (PlayerIdByEmail(email)) Refuse(400, "EmailAddressNotAvailable", errors::kEmailNotAvailable);
  // Accounts without a username hold NULL there, so an absent name has nothing to collide with.
  if (username.empty()) return;
  auto s = db_->Prepare("SELECT 1 FROM accounts WHERE username = ?1");
  s.Bind(1, username);
  if (s.Step()) Refuse(400, "UsernameNotAvailable", errors::kUsernameNotAvailable);
}

Json LocalBackend::RegisterPlayFabUser(const AccountCredentials& c, const std::string& address) {
  const std::string& email = c.email;
  const std::string& username = c.username;
  const PasswordHash& hash = c.hash;
  RefuseTakenEmailOrName(email, username);
  // The row is created with the e-mail alone, then completed with name and password; both steps
  // share the call's savepoint, so a half-registered account is never committed.
  std::string player = CreateAccount("email", email, address);
  {
    auto u = db_->Prepare(
        "UPDATE accounts SET username = ?1, password_salt = ?2, password_hash = ?3, password_iterations = ?4 "
        "WHERE player_id = ?5");
    // NULL rather than empty text, so that accounts without a name do not appear to share one.
    if (username.empty()) u.BindNull(1); else u.Bind(1, username);
    u.BindBlob(2, hash.salt).BindBlob(3, hash.hash).Bind(4, hash.iterations).Bind(5, player).Run();
  }
  Json session = OpenSession(player, true);
  return Json{{"PlayFabId", player}, {"SessionTicket", session["SessionTicket"]}, {"Username", username}};
}

// Adds an e-mail login to an account that was created another way, keeping its player id and data.
// The credentials come checked and hashed from PrepareCredentials.
Json LocalBackend::AddUsernamePassword(const std::string& player, const AccountCredentials& c) {
  const std::string& email = c.email;
  const std::string& username = c.username;
  const PasswordHash& hash = c.hash;
  {
    // Having either an e-mail or a password is enough to refuse, so this call cannot replace an
    // existing login.
    auto me = db_->Prepare("SELECT email IS NOT NULL OR password_hash IS NOT NULL FROM accounts WHERE player_id = ?1");
    me.Bind(1, player);
    if (!me.Step()) Refuse(400, "AccountNotFound", errors::kUserNotFound);
    if (me.Int(0)) Refuse(400, "AccountAlreadyLinked", errors::kAlreadyLinked);
  }
  RefuseTakenEmailOrName(email, username);
  auto u = db_->Prepare(
      "UPDATE accounts SET email = ?1, username = ?2, password_salt = ?3, password_hash = ?4, "
      "password_iterations = ?5 WHERE player_id = ?6");
  u.Bind(1, email);
  if (username.empty()) u.BindNull(2); else u.Bind(2, username);
  u.BindBlob(3, hash.salt).BindBlob(4, hash.hash).Bind(5, hash.iterations).Bind(6, player).Run();
  return Json{{"Username", username}};
}

Json LocalBackend::SendAccountRecoveryEmail(const Json& body) {
  const std::string email = Field(body, "Email");
  const std::string title = Field(body, "TitleId");
  if (!settings_.titleId.empty() && title != settings_.titleId) Refuse(400, "InvalidTitleId", errors::kInvalidTitle);
  CheckEmail(email);
  if (!PlayerIdByEmail(email)) Refuse(400, "AccountNotFound", errors::kUserNotFound);
  // A few mails an e-mail a server day: the address cannot be flooded from here.
  const std::int64_t dayStart = periods::DayStart(periods::Day(Now()));
  auto today = db_->Prepare("SELECT COUNT(*) FROM recovery_mails WHERE email = ?1 AND sent >= ?2");
  today.BindAll(email, dayStart);
  // Five requests a day are recorded; the sixth for the same e-mail is refused before its insert
  // and so is not counted.
  if (today.Step() && today.Int(0) >= kRecoveryMailsPerDay)
    Refuse(429, "TooManyRequests", "Too many recovery mails today, try again tomorrow");
  // No mail leaves this machine: the request is recorded for the operator.
  db_->Prepare("INSERT INTO recovery_mails(email, title_id, sent) VALUES(?1, ?2, ?3)")
      .BindAll(email, title, Now())
      .Run();
  return Json::object();
}

// ---------------------------------------------------------------- account info, links, names

Json LocalBackend::GetAccountInfo(const std::string& player, const Json& body) {
  std::string target = Field(body, "PlayFabId");
  // Without a PlayFabId the caller asks about their own account.
  if (target.empty()) target = player;
  auto s = db_->Prepare(
      "SELECT player_id, username, display_name, email, google_id, facebook_id, custom_id, created "
      "FROM accounts WHERE player_id = ?1");
  s.Bind(1, target);
  if (!s.Step()) Refuse(400, "AccountNotFound", errors::kUserNotFound);
  Json info = {{"PlayFabId", s.Text(0)}, {"Created", s.Text(7)}};
  // Columns that are NULL leave their field out instead of sending empty text.
  if (!s.IsNull(1)) info["Username"] = s.Text(1);
  info["TitleInfo"] = Json::object();
  if (!s.IsNull(2)) info["TitleInfo"]["DisplayName"] = s.Text(2);
  // Links and private details are the caller's own business only: another
  // player's Google id would let anyone sign in as them where codes are weak.
  const bool self = target == player;
  // Present for other players too, but then empty, so a client can read the record without testing
  // for it.
  info["PrivateInfo"] = Json::object();
  if (self && !s.IsNull(3)) info["PrivateInfo"]["Email"] = s.Text(3);
  if (self && !s.IsNull(4)) info["GoogleInfo"] = {{"GoogleId", s.Text(4)}};
  if (self && !s.IsNull(5)) info["FacebookInfo"] = {{"FacebookId", s.Text(5)}};
  if (self && !s.IsNull(6)) info["CustomIdInfo"] = {{"CustomId", s.Text(6)}};
  return Json{{"AccountInfo", info}};
}

// Puts a Google id on the player's account, replacing one it already has. An id that belongs to
// another account is refused unless ForceLink is set, which takes it away from that account.
Json LocalBackend::LinkGoogleAccount(const std::string& player, const Json& body) {
  const std::string code = Field(body, "ServerAuthCode");
  const bool force = Flag(body, "ForceLink");
  auto googleId = google_.Redeem(code, Now());
  if (!googleId) Refuse(400, "InvalidGoogleToken", errors::kInvalidGoogleCode);
  bool claimed = false;
  {
    auto s = db_->Prepare("SELECT player_id FROM accounts WHERE google_id = ?1");
    s.Bind(1, *googleId);
    // Linking the player's own id again is no conflict and simply writes the same value.
    claimed = s.Step() && s.Text(0) != player;
  }
  if (claimed) {
    if (!force) Refuse(400, "LinkedAccountAlreadyClaimed", errors::kLinkedToOther);
    // Cleared on the other account first, so the id stands on one account at a time and a later
    // Google login finds a single player.
    db_->Prepare("UPDATE accounts SET google_id = NULL WHERE google_id = ?1").Bind(1, *googleId).Run();
  }
  db_->Prepare("UPDATE accounts SET google_id = ?1 WHERE player_id = ?2").BindAll(*googleId, player).Run();
  return Json::object();
}

Json LocalBackend::Unlink(const std::string& player, const char* column) {
  if (!KnownAccountColumn(column)) throw std::logic_error("unknown account column");
  {
    auto s = db_->Prepare(std::string("SELECT ") + column + " IS NOT NULL FROM accounts WHERE player_id = ?1");
    s.Bind(1, player);
    // A missing account and an empty link give the same refusal.
    if (!s.Step() || !s.Int(0)) Refuse(400, "AccountNotLinked", errors::kNotLinked);
  }
  db_->Prepare(std::string("UPDATE accounts SET ") + column + " = NULL WHERE player_id = ?1").Bind(1, player).Run();
  return Json::object();
}

Json LocalBackend::UpdateUserTitleDisplayName(const std::string& player, const Json& body) {
  const std::string name = Field(body, "DisplayName");
  if (!AcceptableDisplayName(name))
    InvalidParam("DisplayName", "DisplayName must be 3 to 25 visible characters, with no space at either end.");
  // Asks about other players, so sending one's own current name again is not refused for being
  // taken.
  if (naming::TakenByAnother(*db_, player, name)) Refuse(400, "NameNotAvailable", errors::kNameNotAvailable);
  // The name goes into effect only when "SetUserName" accepts it.
  naming::Reserve(*db_, player, name);
  return Json{{"DisplayName", name}};
}

Json LocalBackend::GetTitleNews(const Json& body) {
  std::int64_t count = 10;
  // A missing Count, or one that is not an integer, leaves the default of 10 instead of refusing
  // the call. Integers are then brought into range: 0 becomes 1, and a huge one becomes
  // kLongestNewsList.
  if (auto it = body.find("Count"); it != body.end() && it->is_number_integer()) count = it->get<std::int64_t>();
  if (count < 1) count = 1;
  if (count > kLongestNewsList) count = kLongestNewsList;
  return Json{{"News", TitleNewsItems(*this, *db_, count)}};
}

// ---------------------------------------------------------------- cloud scripts

Json LocalBackend::ExecuteCloudScript(const std::string& player, const Json& body) {
  // Runs a registered function by name, once per request id when it changes data. A resend with
  // the same id gets the kept answer without running the function.
  const std::string name = Field(body, "FunctionName");
  const std::string requestId = Field(body, "RequestId");
  if (requestId.size() > 128) InvalidParam("RequestId", "RequestId is too long.");
  static const Json kNoArguments = Json::object();
  // Points at the caller's record or at a static empty one, so arguments are not copied here and a
  // null parameter counts as none.
  const Json* args = &kNoArguments;
  if (auto it = body.find("FunctionParameter"); it != body.end() && !it->is_null()) args = &*it;
  const CloudHandler* handler = scripts_.Find(name);
  if (!handler) Refuse(400, "CloudScriptNotFound", errors::kNoFunction, {{"FunctionName", {name}}});
  if (!args->is_object()) Refuse(400, "CloudScriptArgumentError", errors::kBadArguments, {{name, {"not a record"}}});

  Json out = {{"FunctionName", name}};
  if (!requestId.empty()) {
    // Looked up under player and id together, so two players may use the same request id.
    if (auto kept = kept_->Find(player, requestId)) {
      // One id answers for one function; returning the kept answer under another name would report
      // a result that function never gave.
      if (kept->functionName != name) InvalidParam("RequestId", "RequestId was used by another function.");
      Json stored = Json::parse(kept->answer, nullptr, false);
      // A function without a result is kept as the text "null" and leaves the field out here, just
      // as its first answer did.
      if (!stored.is_discarded() && !stored.is_null()) out["FunctionResult"] = stored;
      return out;
    }
  }
  CloudContext ctx{*db_, *this, tables_, player, Now(), requestId};
  CloudArgs cloudArgs(*args);
  // A running count of changed rows, compared after the function has run to tell whether it wrote
  // anything.
  const std::int64_t changesBefore = db_->TotalChanges();
  Json result;
  try {
    result = (*handler)(ctx, cloudArgs);
  } catch (const ArgumentError& e) {
    // The function rejected its arguments: the caller is told why. Other exceptions below go to
    // the log in full and reach the caller as a general message.
    Refuse(400, "CloudScriptArgumentError", errors::kBadArguments, {{name, {e.what()}}});
  } catch (const ApiFailure&) {
    throw;
  } catch (const std::exception& e) {
    engine::Debug::LogError("backend: cloud script " + name + " failed: " + e.what());
    Refuse(500, "CloudScriptExecutionError", errors::kScriptError, {{name, {"the function failed"}}});
  }
  // The answer is kept under the same savepoint as the function's changes, so both are committed
  // or both are undone, and a resend never finds one without the other.
  if (!result.is_null()) out["FunctionResult"] = result;
  // A read is answered afresh when resent; only a change must not apply twice.
  if (!requestId.empty() && db_->TotalChanges() != changesBefore)
    kept_->Keep(player, requestId, name, result.dump(), Now());
  return out;
}

// ---------------------------------------------------------------- operator actions

void LocalBackend::BanPlayer(const std::string& playerId, const std::string& reason,
                             std::optional<std::int64_t> expires) {
  auto s = db_->Prepare("INSERT INTO bans(player_id, reason, expires, created) VALUES(?1, ?2, ?3, ?4)");
  s.Bind(1, playerId).Bind(2, reason);
  // Without an expiry the ban is stored with NULL, which RefuseIfBanned treats as lasting.
  if (expires) s.Bind(3, *expires); else s.BindNull(3);
  // No transaction is opened here: outside a batch, SQLite commits this insert by itself.
  s.Bind(4, Now()).Run();
}

void LocalBackend::AddTitleNews(const std::string& title, const std::string& body) {
  db_->Prepare("INSERT INTO title_news(timestamp, title, body) VALUES(?1, ?2, ?3)")
      .BindAll(FormatTime(Now()), title, body)
      .Run();
}

void LocalBackend::SetTitleData(const std::string& key, const std::string& value) {
  // A key that exists gets the new value in place, so setting the same key twice leaves one row.
  db_->Prepare("INSERT INTO title_data(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value")
      .BindAll(key, value)
      .Run();
}

std::optional<std::string> LocalBackend::PlayerIdByEmail(const std::string& email) {
  auto s = db_->Prepare("SELECT player_id FROM accounts WHERE email = ?1");
  s.Bind(1, email);
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

std::optional<std::string> LocalBackend::PlayerIdByCustomId(const std::string& customId) {
  auto s = db_->Prepare("SELECT player_id FROM accounts WHERE custom_id = ?1");
  s.Bind(1, customId);
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

// Counts every recorded request for the e-mail, not just today's as the daily limit does.
int LocalBackend::RecoveryMailsSent(const std::string& email) {
  auto s = db_->Prepare("SELECT COUNT(*) FROM recovery_mails WHERE email = ?1");
  s.Bind(1, email);
  return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

}  // namespace platform::local
