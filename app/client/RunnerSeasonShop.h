#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/client/RunnerLobby.h"

namespace app {

// The runner's Season shop action of --lobby: "season-shop" starts Season layer
// 0 from the lobby's pop-up, places the first offered hero and follows the bar
// guide as a player would: buys, drags pairs together, drags bars onto the hero.
namespace RunnerSeasonShop {

bool ShopArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeShop(const std::vector<std::string>& args);

}  // namespace RunnerSeasonShop
}  // namespace app
