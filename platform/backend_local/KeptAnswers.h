#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend_local/Database.h"

namespace platform::local {

// The answers of calls that changed stored state, kept under their request ids
// so that a resend after a lost answer gets the first answer instead of a
// second change. Each player keeps at most `mostCount` answers and `mostBytes`
// bytes of them, the newest; none stays past the resend window.
class KeptAnswers {
 public:
  struct Stored {
    std::string functionName;
    std::string answer;
  };

  KeptAnswers(Database& db, int mostCount, std::int64_t mostBytes, std::int64_t windowSeconds)
      : db_(db), mostCount_(mostCount < 1 ? 1 : mostCount), mostBytes_(mostBytes), windowSeconds_(windowSeconds) {}

  std::optional<Stored> Find(const std::string& player, const std::string& requestId);
  // Keeps this answer; past a bound the player's oldest go, down to three quarters
  // of it, so the next ones are kept without a trim.
  void Keep(const std::string& player, const std::string& requestId, const std::string& functionName,
            const std::string& answer, std::int64_t now);
  // Once a batch before its commit, while answers were kept since the last
  // sweep: removes answers past the resend window, whoever kept them, a fixed
  // number per answer kept, so the store shrinks without waiting for logins.
  bool SweepDue() const { return keptSinceSweep_ > 0; }
  void SweepAged(std::int64_t now);

  // Within the caller's transaction: a call's savepoint begins, is undone, or
  // the whole transaction is. The counts of what was undone are read anew.
  void BeginCall() { touched_.clear(); }
  void UndoCall();
  void UndoAll() {
    totals_.clear();
    keptSinceSweep_ = 0;
  }

 private:
  struct Totals {
    std::int64_t count = 0;
    std::int64_t bytes = 0;
  };
  Totals& TotalsOf(const std::string& player);
  // Keeps the newest answers of the player within these bounds and the window.
  void Trim(const std::string& player, std::int64_t keepCount, std::int64_t keepBytes, std::int64_t now);

  Database& db_;
  const std::int64_t mostCount_;
  const std::int64_t mostBytes_;
  const std::int64_t windowSeconds_;
  // Each player's kept answers as this process counts them: the store has no
  // totals of its own, so a kept answer writes its one row and nothing more.
  std::unordered_map<std::string, Totals> totals_;
  std::vector<std::string> touched_;  // players whose counts the open call changed
  int keptSinceSweep_ = 0;
};

}  // namespace platform::local
