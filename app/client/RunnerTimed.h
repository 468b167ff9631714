#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/client/RunnerLobby.h"

namespace app {

// The runner's timed-reward actions of --lobby: "autobattle Q N" uses N cards of
// quality Q (0 to 2) on the auto-battle panel and closes it (the report);
// "income" opens the offline income and collects it; "build L" starts a build of
// line L (0 or 1) from a held box.
namespace RunnerTimed {

bool AutoBattleArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeAutoBattle(const std::vector<std::string>& args);
bool IncomeArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeIncome(const std::vector<std::string>& args);
bool BuildArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeBuild(const std::vector<std::string>& args);

}  // namespace RunnerTimed
}  // namespace app
