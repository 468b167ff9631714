#pragma once
#include <cstdint>
#include <string>

#include "platform/backend/BackendTypes.h"
#include "platform/backend_local/Database.h"

namespace platform::local {
struct CloudContext;
class LocalBackend;
}

namespace platform::local::adviews {

using Json = backend::Json;

// "ReportAdView" {"View": signed report}: a rewarded video the ads stand-in
// vouches for, recorded once per view id for the player who watched it.
// {"Recorded": true} when recorded; false (nothing changed, logged) for a bad
// signature, another player's report or a view id seen before.
Json Report(LocalBackend& backend, Database& db, const std::string& playerId, const Json& body, std::int64_t now);

// One recorded view not yet spent, spent now by `script`; false (nothing
// changed) when the player has none.
bool TakeCredit(CloudContext& ctx, const std::string& script);
// Views recorded from `since` on the server clock, spent or not.
std::int64_t ViewsSince(Database& db, const std::string& playerId, std::int64_t since);

}  // namespace platform::local::adviews
