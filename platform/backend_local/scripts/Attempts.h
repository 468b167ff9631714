#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/LevelDataClass.h"
#include "platform/backend_local/CloudScriptRegistry.h"

namespace platform::local::attempts {

// The battles a level result answers. A result is granted only against an
// attempt the server opened for its level; the attempt closes with it. Each
// mode keeps its open attempts in one record of the player; the modes the
// client enters without a call (Season, Challenge, BossFight) hold one attempt
// for "the mode's next battle", open from the account's start and opened again
// by each result.
enum class Mode { XunHuan, Season, Challenge, BossFight, Normal, ChongTu, PaTa, JinJi };
constexpr const char* kNextBattle = "*";

// The mode of a ticket mode number ("CheckTickets", "LevelFailureReward"); nullopt for none.
std::optional<Mode> TicketMode(int ticketMode);

// Opens an attempt of `level` unless one is open; true when it opened one.
// `since`: when it counts as opened; now unless given.
bool Open(CloudContext& ctx, Mode mode, const std::string& level, const std::string& openedBy,
          std::optional<std::int64_t> since = std::nullopt);
// The player has a record of the mode's attempts: accounts from before them have none.
bool Kept(CloudContext& ctx, Mode mode);
// The mode's only open attempt becomes one of `level`, opened now (a ticket was spent for it).
void OpenOnly(CloudContext& ctx, Mode mode, const std::string& level, const std::string& openedBy);
bool IsOpen(CloudContext& ctx, Mode mode, const std::string& level);
// The levels of the mode's open attempts, in the order they opened.
std::vector<std::string> OpenLevels(CloudContext& ctx, Mode mode);
// Drops the open attempt of `level` unanswered (another battle replaced it).
void Abandon(CloudContext& ctx, Mode mode, const std::string& level);

// The open attempt of `level` may be answered now: it is open and the level's
// shortest battle has passed on the server clock since it opened, or since the
// mode's last answered result when that came later (attempts held side by side
// cannot be answered faster than they can be played). A refusal is logged with
// the script, the level and the request id; it changes nothing.
bool Answerable(CloudContext& ctx, Mode mode, const std::string& level, std::int64_t shortestSeconds,
                const char* script);
// The seconds of the server clock the open attempt of `level` has run: since
// it opened, or since the mode's last answered result when that came later;
// nullopt when none is open.
std::optional<std::int64_t> Elapsed(CloudContext& ctx, Mode mode, const std::string& level);
// Closes the attempt of `level` as answered now.
void Close(CloudContext& ctx, Mode mode, const std::string& level);
// A mode entered without a call: its next battle's attempt answered now by
// `script`, and the one after it opened.
void NextBattle(CloudContext& ctx, Mode mode, const char* script);
// How many results of the mode the server has answered.
std::int64_t Answered(CloudContext& ctx, Mode mode);
// The names under which answered results are counted by period (periods::Count):
// those of a mode, and those of one level (modes entered with a call).
std::string ModeResults(Mode mode);
std::string LevelResults(const std::string& level);

// The fewest seconds a battle of the row can last: the waits every battle has
// (the opening 2 s, one second per spawn group, 2 s after the last wave) at the
// highest game speed, rounded down; 0 for a wave table without waves or one
// the server cannot read. Computed once per wave table.
std::int64_t ShortestBattle(CloudContext& ctx, const LevelDataClass& row);

}  // namespace platform::local::attempts
