#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/client/RunnerLobby.h"

namespace app {

// The runner's layer-grid actions of --lobby: "xunhuan-layer L" and "season-layer
// L" open the mode chooser from the lobby home, then the XunHuan or Season pop-up,
// tap layer L of its grid and print what the grid showed and what the tap changed;
// for XunHuan the battle button sends the choice and the server's answer decides.
namespace RunnerLevelGrids {

bool XunHuanArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeXunHuan(const std::vector<std::string>& args);
bool SeasonArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeSeason(const std::vector<std::string>& args);

}  // namespace RunnerLevelGrids
}  // namespace app
