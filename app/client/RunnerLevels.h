#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/client/RunnerLobby.h"

namespace app {

// The runner's level-route actions of --lobby:
// "map D" presses the level map's difficulty button D (1 to 3) and prints the
// difficulty, the chapter shown, its open levels and the level holding the light;
// "chest L" presses the chest of stage reward line L: a claimable one is claimed
// and its items' changes printed, a locked or claimed one only previewed.
namespace RunnerLevels {

bool MapArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeMap(const std::vector<std::string>& args);
bool ChestArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeChest(const std::vector<std::string>& args);

}  // namespace RunnerLevels
}  // namespace app
