#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::local {

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One SQLite database file in WAL mode, used from one thread at a time.
class Database {
 public:
  explicit Database(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  class Statement {
   public:
    Statement(sqlite3* db, const std::string& sql);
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
  };

  Statement Prepare(const std::string& sql) { return Statement(db_, sql); }
  void Exec(const std::string& sql);
  int Changes() const;

  // Runs fn between BEGIN IMMEDIATE and COMMIT; any exception rolls back and is rethrown.
  template <class F>
  auto Transaction(F&& fn) -> decltype(fn()) {
    Exec("BEGIN IMMEDIATE");
    try {
      if constexpr (std::is_void_v<decltype(fn())>) {
        fn();
        Exec("COMMIT");
      } else {
        auto result = fn();
        Exec("COMMIT");
        return result;
      }
    } catch (...) {
      Rollback();
      throw;
    }
  }

  int UserVersion();
  void SetUserVersion(int version);
  sqlite3* handle() const { return db_; }

 private:
  void Rollback() noexcept;
  sqlite3* db_ = nullptr;
};

}  // namespace platform::local
