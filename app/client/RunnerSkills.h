#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/client/RunnerLobby.h"

namespace app {

// The runner's battle-control actions of --lobby, played on the main scene's
// idle battle: "gun N" (N presses of the machine-gun button in one frame),
// "ice" (the ice skill's button) and "pause" (the pause button, then continue).
namespace RunnerSkills {

bool GunArgs(const std::vector<std::string>& args, std::string& error);
bool IceArgs(const std::vector<std::string>& args, std::string& error);
bool PauseArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeGun(const std::vector<std::string>& args);
std::unique_ptr<RunnerLobby::Step> MakeIce(const std::vector<std::string>& args);
std::unique_ptr<RunnerLobby::Step> MakePause(const std::vector<std::string>& args);

}  // namespace RunnerSkills
}  // namespace app
