#pragma once
#include <string>

#include "platform/backend_local/Database.h"

namespace platform::local::naming {

// The display-name call only reserves a name; "SetUserName" puts it in effect.
void Reserve(Database& db, const std::string& playerId, const std::string& name);
// The name this player's last display-name call reserved; empty when none.
std::string Reserved(Database& db, const std::string& playerId);
void DropReservation(Database& db, const std::string& playerId);
// Another player of the same title shows or reserved this name (case ignored).
bool TakenByAnother(Database& db, const std::string& playerId, const std::string& name);

}  // namespace platform::local::naming
