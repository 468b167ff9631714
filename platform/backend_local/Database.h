#pragma once
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::local {

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One SQLite database file in WAL mode, held exclusively by this connection
// and used from one thread at a time.
// Statements are compiled once per connection and kept for the next use.
class Database {
 public:
  explicit Database(const std::string& path);
  ~Database();

  // Commits stop syncing the log: whoever answers for them calls SyncLog first.
  // Commits made meanwhile then share one sync, while the next ones run.
  void DeferCommitSync();
  // Makes every commit so far durable; false when the sync failed. Callable from
  // any thread beside the connection's own: it uses a descriptor of its own.
  bool SyncLog() noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  class Statement {
   public:
    Statement(sqlite3* db, const std::string& sql);
    // A statement of the connection's cache: reset, not finalised, when done.
    Statement(sqlite3* db, sqlite3_stmt* cached, bool* inUse) : db_(db), stmt_(cached), inUse_(inUse) {}
    ~Statement();
    Statement(Statement&& o) noexcept;
    Statement(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text);
    Statement& Bind(int index, const char* text) { return Bind(index, std::string(text)); }
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    Statement& BindBlob(int index, const std::vector<unsigned char>& blob);
    Statement& BindNull(int index);
    // Binds the arguments to ?1, ?2, ... in order.
    template <class... A>
    Statement& BindAll(const A&... args) {
      int i = 0;
      (Bind(++i, args), ...);
      return *this;
    }

    // Next row: true while one is available; false when done.
    bool Step();
    void Run() { Step(); }
    void Reset();

    bool IsNull(int col) const;
    std::string Text(int col) const;
    std::int64_t Int(int col) const;
    std::vector<unsigned char> Blob(int col) const;

   private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool* inUse_ = nullptr;  // set for a cached statement
  };

  // The cached statement for this text; a fresh one while the cached one is in use.
  Statement Prepare(const std::string& sql);
  // Schema and other multi-statement texts, compiled every time.
  void Exec(const std::string& sql);
  // One statement through the cache (transaction control on the hot path).
  void Run(const std::string& sql) { Prepare(sql).Run(); }
  bool InTransaction() const;
  int Changes() const;
  // Rows changed by every statement since the connection opened.
  std::int64_t TotalChanges() const;

  // Runs fn between BEGIN IMMEDIATE and COMMIT, or inside a savepoint when a
  // transaction is already open; any exception rolls fn's changes back and is rethrown.
  template <class F>
  auto Transaction(F&& fn) -> decltype(fn()) {
    const bool nested = InTransaction();
    Run(nested ? "SAVEPOINT nested" : "BEGIN IMMEDIATE");
    try {
      if constexpr (std::is_void_v<decltype(fn())>) {
        fn();
        Run(nested ? "RELEASE nested" : "COMMIT");
      } else {
        auto result = fn();
        Run(nested ? "RELEASE nested" : "COMMIT");
        return result;
      }
    } catch (...) {
      if (nested) RollbackTo("nested");
      else Rollback();
      throw;
    }
  }

  // Undoes the changes since the named savepoint and closes it; false when the
  // transaction itself was lost (SQLite rolled it back after an error).
  bool RollbackTo(const std::string& savepoint) noexcept;
  void Rollback() noexcept;

  int UserVersion();
  void SetUserVersion(int version);
  sqlite3* handle() const { return db_; }

 private:
  struct CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    bool inUse = false;
  };
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, CachedStatement> cache_;
  // The log file as SyncLog last opened it; reopened when the name points elsewhere.
  std::mutex logMutex_;
  std::string logPath_;
  int logFd_ = -1;
  std::uint64_t logDevice_ = 0, logInode_ = 0;
};

}  // namespace platform::local
