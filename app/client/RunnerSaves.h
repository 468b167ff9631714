#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/client/RunnerLobby.h"

namespace app {

// The runner's save actions of --lobby: "equip HERO|new WEAPON|bag" (a bag
// weapon given to a hero, the last one granted with "new", and the weapon
// upload's end), "tech LINE" (a tap on a technology node's level-up button
// and the screen's close), "mail-delete ID" (a mail read, then deleted, and the
// box closed) and "state" (the client's counts, heroes, weapons, mail and
// handbook against the server's records).
namespace RunnerSaves {

bool EquipArgs(const std::vector<std::string>& args, std::string& error);
bool TechArgs(const std::vector<std::string>& args, std::string& error);
bool MailDeleteArgs(const std::vector<std::string>& args, std::string& error);
bool StateArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeEquip(const std::vector<std::string>& args);
std::unique_ptr<RunnerLobby::Step> MakeTech(const std::vector<std::string>& args);
std::unique_ptr<RunnerLobby::Step> MakeMailDelete(const std::vector<std::string>& args);
std::unique_ptr<RunnerLobby::Step> MakeState(const std::vector<std::string>& args);

}  // namespace RunnerSaves
}  // namespace app
