#pragma once
#include <nlohmann/json.hpp>

// The fixed devices of a battle scene description: the player's cannon
// ("cannon": position, trigger volume size) and the bombarding ship ("ship":
// position, target points local to the ship).
namespace BattleDevices {

inline constexpr const char* kShipMarkBuilder = "battle.shipmark";

void Register();
void Build(const nlohmann::json& description);

}  // namespace BattleDevices
