#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/client/RunnerLobby.h"

namespace app {

// The runner's shop action of --lobby: "buy KIND LINE [COUNT]" buys COUNT
// units (1 when left out) of the line of a store kind (diamond, season, random,
// tchip, money, vip, pack) as the shop's buy does: a guest without a linked
// e-mail cannot pay real money or buy a pack; real money goes through the
// payment stand-in; the answer is mirrored in the held items and printed as
// the kind, line and count with every item's change.
namespace RunnerStore {

bool BuyArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeBuy(const std::vector<std::string>& args);
// "first-pay": the first-pay panel from its lobby entry; the pack claimed when
// the player has paid ("claimed, <gains>"), else "not paid yet ...".
bool FirstPayArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeFirstPay(const std::vector<std::string>& args);

}  // namespace RunnerStore
}  // namespace app
