#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/client/RunnerLobby.h"

namespace app {

// The runner's summon and task actions of --lobby: "summon TYPE" (a draw of that
// type, -1 the free draw, 0 to 4 paid as the summon screen's buttons pay; every
// card confirmed, the heroes printed new or star up) and "claim KIND|LINE" (that
// task line's reward claimed on the task screen, the screen closed, which reports
// it; each reward cell's change printed).
namespace RunnerSummon {

bool SummonArgs(const std::vector<std::string>& args, std::string& error);
bool ClaimArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeSummon(const std::vector<std::string>& args);
std::unique_ptr<RunnerLobby::Step> MakeClaim(const std::vector<std::string>& args);

}  // namespace RunnerSummon
}  // namespace app
