#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/client/RunnerLobby.h"

namespace app {

// The device detail's rows of --lobby, each from the item bag's device page:
// "device-up KEY N" presses the level-up button N times and closes the bag (the
// upload); "device-break KEY" and "device-reset KEY" press their button and
// confirm. Each prints the level and items changed and the server's device.
namespace RunnerDevices {

bool UpArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeUp(const std::vector<std::string>& args);
bool BreakArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeBreak(const std::vector<std::string>& args);
bool ResetArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeReset(const std::vector<std::string>& args);

}  // namespace RunnerDevices
}  // namespace app
