#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/client/RunnerLobby.h"

namespace app {

// The runner's ad rewards: --lobby "gift CODE" redeems a gift code through the
// gift-code box ("lobby gift: CODE, <gains>" or "refused"), --lobby "signin"
// claims today's day of the seven-day sign-in ("lobby signin: day N, <gains>"
// or "claimed today"), --lobby "merchant" waits for the merchant's visit after a
// won idle-loop battle, takes its offer and prints what the server paid
// ("lobby merchant: line L, server paid <changes>"); and in the idle loop every
// ad merchant visit is accepted ("merchant: line L, <gains>" or "merchant: closed").
namespace RunnerAds {

bool GiftArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeGift(const std::vector<std::string>& args);
bool SignInArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeSignIn(const std::vector<std::string>& args);
bool MerchantArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeMerchant(const std::vector<std::string>& args);
// "milestones season|bossfight": the list opened from its lobby entry and its
// claimable rows claimed ("N claimed, <gains>, red point lit then off").
bool MilestonesArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeMilestones(const std::vector<std::string>& args);
// Called each frame in the lobby: accepts an open merchant's offer.
void MerchantFrame();

}  // namespace RunnerAds
}  // namespace app
