#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/client/RunnerLobby.h"

namespace app {

// The runner's JinJi actions of --lobby: "jinji" opens the event map and prints
// what it drew; "jinji-buy" buys tickets with diamonds; "deadbox" claims the
// death boxes of monsters the player helped to kill.
namespace RunnerJinJi {

bool MapArgs(const std::vector<std::string>& args, std::string& error);
bool BuyArgs(const std::vector<std::string>& args, std::string& error);
bool DeadBoxArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeMap(const std::vector<std::string>& args);
std::unique_ptr<RunnerLobby::Step> MakeBuy(const std::vector<std::string>& args);
std::unique_ptr<RunnerLobby::Step> MakeDeadBox(const std::vector<std::string>& args);

}  // namespace RunnerJinJi
}  // namespace app
