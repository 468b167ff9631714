/*
 * Wraps one SQLite connection and the statements run on it. The constructor opens the file and
 * sets its locking, logging and sync modes; Prepare then hands out statements to bind, step and
 * read, reusing compiled ones from a cache. Commits sync themselves until DeferCommitSync moves
 * that duty to SyncLog, which must then succeed before a commit counts as durable. A mutex guards
 * the log path and descriptor those two share, but the connection is opened without SQLite's own
 * mutex, so it must not be used from two threads at once.
 */
#include "platform/backend_local/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace platform::local {

namespace {
// SQLite keeps only the latest error per connection, so call this before anything else touches the
// connection.
[[noreturn]] void Throw(sqlite3* db, const std::string& what) {
  throw DatabaseError(what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}
}  // namespace

Database::Database(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open can still yield a handle, which holds the message and has to be closed. The
    // text is copied first because closing frees it, and the destructor will not run after a throw
    // from here.
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw DatabaseError("cannot open database: " + msg);
  }
  // Waits up to five seconds for a lock held elsewhere before reporting busy.
  sqlite3_busy_timeout(db_, 5000);
  // One connection owns the file: holding its locks spares the file-lock calls
  // of every transaction, and set before WAL it keeps the WAL index in memory.
  Exec("PRAGMA locking_mode=EXCLUSIVE");
  Exec("PRAGMA journal_mode=WAL");
  // Every commit is durable before its answer leaves: FULL syncs the WAL on commit.
  Exec("PRAGMA synchronous=FULL");
  // SQLite applies this setting per connection, so it has to be set on each open.
  Exec("PRAGMA foreign_keys=ON");
}

// Statements borrowed from the cache must be gone by now, since they point into it and would reset
// a finalized statement.
Database::~Database() {
  for (auto& [sql, c] : cache_) sqlite3_finalize(c.stmt);
  if (db_) sqlite3_close_v2(db_);
  if (logFd_ >= 0) ::close(logFd_);
}

void Database::DeferCommitSync() {
  // A commit under NORMAL writes its frames without a sync; the file stays
  // consistent whatever is lost, and SyncLog makes the frames durable.
  Exec("PRAGMA synchronous=NORMAL");
  const char* main = sqlite3_db_filename(db_, "main");
  // SQLite derives the log name from the very pointer that sqlite3_db_filename returned; a copied
  // path string must not be passed here. A database without a file has an empty name and ends in
  // the throw below.
  const char* wal = main && *main ? sqlite3_filename_wal(main) : nullptr;
  if (!wal || !*wal) throw DatabaseError("the database has no log file to sync");
  std::lock_guard<std::mutex> lock(logMutex_);
  logPath_ = wal;
}

// Uses the log file alone and never the connection, so it can run beside a thread that is
// executing statements. False means durability is not confirmed.
bool Database::SyncLog() noexcept {
  std::lock_guard<std::mutex> lock(logMutex_);
  if (logPath_.empty()) return true;  // every commit syncs itself
  struct stat named {};
  if (::stat(logPath_.c_str(), &named) != 0) return errno == ENOENT;  // nothing written yet
  // The log can be deleted and created again under the same name. Device and inode numbers reveal
  // that; without the check, the old descriptor would sync a file that is no longer the log.
  if (logFd_ < 0 || static_cast<std::uint64_t>(named.st_dev) != logDevice_ ||
      static_cast<std::uint64_t>(named.st_ino) != logInode_) {
    if (logFd_ >= 0) ::close(logFd_);
    logFd_ = ::open(logPath_.c_str(), O_RDONLY | O_CLOEXEC);
    // The identity is taken from the open descriptor, because the name may have come to mean
    // another file since the stat above.
    struct stat opened {};
    if (logFd_ < 0 || ::fstat(logFd_, &opened) != 0) return false;
    logDevice_ = static_cast<std::uint64_t>(opened.st_dev);
    logInode_ = static_cast<std::uint64_t>(opened.st_ino);
    // A new file's name is durable only once its folder is synced.
    std::string folder;
    try {
      folder = std::filesystem::path(logPath_).parent_path().string();
    } catch (const std::exception&) {
      return false;  // out of memory: reported as a failed sync, never thrown from here
    }
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool folderSynced = ::fsync(dir) == 0;
    ::close(dir);
    if (!folderSynced) return false;
  }
  // Flushes the data and the file size needed to read it back, but not details such as timestamps.
  return ::fdatasync(logFd_) == 0;
}

// A cached statement that is free is lent out and marked in use; otherwise the caller gets a
// private one, compiled for it and finalized with it.
Database::Statement Database::Prepare(const std::string& sql) {
  // Handlers use a few dozen fixed texts; a runaway of distinct texts is not kept.
  constexpr std::size_t kMostCached = 512;
  auto it = cache_.find(sql);
  if (it == cache_.end()) {
    if (cache_.size() >= kMostCached) return Statement(db_, sql);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) Throw(db_, "prepare failed");
    it = cache_.emplace(sql, CachedStatement{stmt, false}).first;
  }
  // Happens when the same text is run again while an outer loop still steps through it. Sharing
  // the statement would reset the outer loop's position.
  if (it->second.inUse) return Statement(db_, sql);
  it->second.inUse = true;
  // The flag is passed by address, so cache entries must stay in place while others are added.
  return Statement(db_, it->second.stmt, &it->second.inUse);
}

// SQLite turns autocommit off at BEGIN and on again when the transaction ends.
bool Database::InTransaction() const { return !sqlite3_get_autocommit(db_); }

void Database::Exec(const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "error";
    sqlite3_free(err);
    throw DatabaseError("sql failed: " + msg);
  }
}

// Counts the rows changed directly by the latest INSERT, UPDATE or DELETE, so read it before
// running another one.
int Database::Changes() const { return sqlite3_changes(db_); }
// Counts since the connection opened, trigger changes included; the difference of two readings
// covers everything between them.
std::int64_t Database::TotalChanges() const { return sqlite3_total_changes64(db_); }

void Database::Rollback() noexcept {
  // SQLite ends the transaction by itself on some errors, such as a full disk, so there may be
  // nothing left to roll back.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Database::RollbackTo(const std::string& savepoint) noexcept {
  if (sqlite3_get_autocommit(db_)) return false;
  // ROLLBACK TO undoes the work but keeps the savepoint on the stack; RELEASE removes it. The name
  // is pasted into the SQL, so it must be a plain identifier.
  const std::string sql = "ROLLBACK TO " + savepoint + "; RELEASE " + savepoint;
  // True also promises that the outer transaction is still open. If the savepoint itself had
  // started the transaction, RELEASE ends it and the result is false.
  return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK && !sqlite3_get_autocommit(db_);
}

int Database::UserVersion() {
  Statement s(db_, "PRAGMA user_version");
  return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

void Database::SetUserVersion(int version) { Exec("PRAGMA user_version=" + std::to_string(version)); }

// ---------------------------------------------------------------- statements

Database::Statement::Statement(sqlite3* db, const std::string& sql) : db_(db) {
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) Throw(db, "prepare failed");
}

Database::Statement::~Statement() {
  if (!stmt_) return;
  // A borrowed statement goes back to the cache without its old position or values, so the next
  // user starts clean; an owned one is freed.
  if (inUse_) {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    *inUse_ = false;
  } else {
    sqlite3_finalize(stmt_);
  }
}

Database::Statement::Statement(Statement&& o) noexcept : db_(o.db_), stmt_(o.stmt_), inUse_(o.inUse_) {
  // The emptied source makes its destructor do nothing; otherwise both objects would release the
  // same statement.
  o.stmt_ = nullptr;
  o.inUse_ = nullptr;
}

// Parameter indexes start at 1, while the column indexes of the readers below start at 0. SQLite
// copies the bytes, so the argument may be a temporary.
Database::Statement& Database::Statement::Bind(int index, const std::string& text) {
  if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    Throw(db_, "bind failed");
  return *this;
}

Database::Statement& Database::Statement::Bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Throw(db_, "bind failed");
  return *this;
}

Database::Statement& Database::Statement::BindBlob(int index, const std::vector<unsigned char>& blob) {
  if (sqlite3_bind_blob(stmt_, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    Throw(db_, "bind failed");
  return *this;
}

Database::Statement& Database::Statement::BindNull(int index) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) Throw(db_, "bind failed");
  return *this;
}

// True means a row is ready to read and false means the statement has finished; any other result,
// such as a constraint violation, throws.
bool Database::Statement::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Throw(db_, "step failed");
}

// Needed before binding again after a step, since SQLite refuses to bind on a statement that is
// still running.
void Database::Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

bool Database::Statement::IsNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }

std::string Database::Statement::Text(int col) const {
  const unsigned char* t = sqlite3_column_text(stmt_, col);
  // The size is asked for after the text, because fetching the text may convert the value and
  // change its length. NULL reads as an empty string; IsNull tells them apart.
  int n = sqlite3_column_bytes(stmt_, col);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(n)) : std::string();
}

// NULL reads as 0.
std::int64_t Database::Statement::Int(int col) const { return sqlite3_column_int64(stmt_, col); }

std::vector<unsigned char> Database::Statement::Blob(int col) const {
  const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, col));
  int n = sqlite3_column_bytes(stmt_, col);
  // SQLite returns a null pointer for an empty blob as well as for NULL, so both become an empty
  // vector.
  return p ? std::vector<unsigned char>(p, p + n) : std::vector<unsigned char>();
}

}  // namespace platform::local
