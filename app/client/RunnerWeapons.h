#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/client/RunnerLobby.h"

namespace app {

// The weapon and device rows of --lobby that the server rolls for:
// "weapon-entry WEAKEY ROW keep|cancel" opens the weapon's detail (the item
// bag's weapon page, or its hero's cell in the hub), its entry re-roll, row
// ROW's candidates, rolls it and keeps or drops the roll; "synthesize
// [DEVKEY x5]" places five level-1 devices of one quality (the first five the
// synthesis page lists when none are named) from the item bag's synthesis tab
// and synthesizes them. Each prints what changed and the server's record.
namespace RunnerWeapons {

bool EntryArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeEntry(const std::vector<std::string>& args);
bool SynthesizeArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeSynthesize(const std::vector<std::string>& args);

}  // namespace RunnerWeapons
}  // namespace app
