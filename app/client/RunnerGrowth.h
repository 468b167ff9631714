#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/client/RunnerLobby.h"

namespace app {

// The runner's growth actions of --lobby: "wear HERO LINE SLOT" puts the talent
// book LINE into slot SLOT of hero HERO through the slot editor and prints the
// slots once "TalentWash" answered; "talent-box TYPE" takes one box of that
// offer of the shop's talent page and prints what was drawn.
namespace RunnerGrowth {

bool WearArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeWear(const std::vector<std::string>& args);
bool TalentBoxArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeTalentBox(const std::vector<std::string>& args);

}  // namespace RunnerGrowth
}  // namespace app
