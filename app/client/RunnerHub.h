#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/client/RunnerLobby.h"

namespace app {

// The hero hub's growth rows of --lobby, each opened from the hero bag's head:
// "transfer HERO POINT [diamonds]" taps a transfer point (At1..Bt3), its
// tooltip's activate button and the confirmation (items, or diamonds);
// "transfer-switch HERO" switches the active point to the other branch and
// closes the pane (the upload); "sublimate HERO" presses the soul sublimation.
// Each prints what changed and the server's record of the hero.
namespace RunnerHub {

bool TransferArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeTransfer(const std::vector<std::string>& args);
bool SwitchArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeSwitch(const std::vector<std::string>& args);
bool SublimateArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeSublimate(const std::vector<std::string>& args);

}  // namespace RunnerHub
}  // namespace app
