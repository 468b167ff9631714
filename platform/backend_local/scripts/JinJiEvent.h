#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/Grants.h"

// The JinJi event: one shared home base and the monsters walking toward it,
// kept by the backend (table jinji_event) and advanced at the server clock.
// It comes from an event file; a changed file starts a new event.
namespace platform::local::jinji {

constexpr const char* kEventFile = "jinji_event.json";
constexpr const char* kEventPath = "/release/JJ-GetData-166";

// The live state and the number of the event it belongs to (a new event gets the next).
struct Event {
  std::int64_t serial = 0;
  Json state;  // {"home": {...}, "mowu": [...], "rizhi": [...]}, ranks as objects
};

// An event file read strictly, as the state it starts with at `start`;
// nullopt with `why` set when it is malformed.
std::optional<Json> ReadEventFile(const std::string& text, std::int64_t start, std::string& why);

// The live event at ctx.now: loaded from the event file when there is none yet
// or the file changed, with its arrivals applied and stored. Nullopt (logged)
// when there is no usable event; a bad file leaves the stored event as it was.
std::optional<Event> Load(CloudContext& ctx);
void Save(CloudContext& ctx, const Event& event);

// Monsters that reached home by `now` take their damage from home once, in
// order of arrival, each logged; true when anything changed.
bool Advance(Json& state, std::int64_t now);
// The event has ended: the home has no hit points left, or no monster lives away from home.
bool Ended(const Json& state);
// The points of the big monsters: 25, 30, ..., 55.
bool IsBig(std::int64_t point);
// The monster standing on a point; null when none.
Json* Monster(Json& state, std::int64_t point);
// A whole-number member of a monster or the home; 0 when absent.
std::int64_t Number(const Json& record, const char* name);
bool Alive(const Json& monster);
bool Arrived(const Json& monster);
// A log entry of the event, dated now.
void Log(Json& state, int type, const std::string& username, std::int64_t point, std::int64_t hit, std::int64_t now);

// The death box of a point: its row of the death-box table; empty when none.
grants::ItemCounts DeadBox(CloudContext& ctx, std::int64_t point);

// The event state as the client reads it: "home"[0], "mowu" with each rank
// and death box as JSON text, "rizhi".
Json View(CloudContext& ctx, const Json& state);
// The answer body of the event GET, in a transaction of its own; nullopt without an event.
std::optional<std::string> EventBody(LocalBackend& backend);

// ---- the player's side (JinJiScripts.cpp) ----
// "GetDay"'s "jinjiMoWu": today's ticket purchases, the end reward's status
// (-1 claimed) and the points whose death box was claimed, of the current event.
Json DayState(CloudContext& ctx);
// A won battle of level line `dataLine` against `point`: the point, living away
// from home and fought with that line, loses a tenth of its hit points per
// star (at least 1) to the player's credit. Anything else is logged and changes nothing.
void Strike(CloudContext& ctx, std::int64_t point, std::int64_t dataLine, std::int64_t stars);
// A seeded player: its stored JinJi record taken as today's and the current
// event's, and its damage on each point of `damage` (point -> damage).
void Seed(CloudContext& ctx, const Json& damage);

}  // namespace platform::local::jinji
