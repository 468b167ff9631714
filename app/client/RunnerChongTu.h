#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/client/RunnerLobby.h"

namespace app {

// The runner's ChongTu action of --lobby: "chongtu-buy diamond|gold" fills the
// ChongTu pop-up, presses its buy button and the pop-up's diamond or gold
// choice, and prints the attempts before and after with the currency's change.
namespace RunnerChongTu {

bool BuyArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeBuy(const std::vector<std::string>& args);

}  // namespace RunnerChongTu
}  // namespace app
