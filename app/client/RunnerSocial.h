#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/client/RunnerLobby.h"

namespace app {

// The runner's social actions of --lobby: "rank BOARD" (the leaderboard opened
// on that board: its entries and the player's own place) and "mail ID" (that
// mail selected and its attachments taken).
namespace RunnerSocial {

bool RankArgs(const std::vector<std::string>& args, std::string& error);
bool MailArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeRank(const std::vector<std::string>& args);
std::unique_ptr<RunnerLobby::Step> MakeMail(const std::vector<std::string>& args);

}  // namespace RunnerSocial
}  // namespace app
