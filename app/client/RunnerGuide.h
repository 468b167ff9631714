#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/client/RunnerLobby.h"

namespace app {

// The new-player guide's actions of --lobby: "dialogue" (the showing story dialogue
// read to its end), "guide N" (step N, its forced buttons pressed) and "name TEXT"
// (TEXT confirmed in the open naming panel, else in a rename).
namespace RunnerGuide {

// Every road taps the story texts and forced buttons that show, so none stalls.
void TapThrough();

bool DialogueArgs(const std::vector<std::string>& args, std::string& error);
bool GuideArgs(const std::vector<std::string>& args, std::string& error);
bool NameArgs(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<RunnerLobby::Step> MakeDialogue(const std::vector<std::string>& args);
std::unique_ptr<RunnerLobby::Step> MakeGuide(const std::vector<std::string>& args);
std::unique_ptr<RunnerLobby::Step> MakeName(const std::vector<std::string>& args);

}  // namespace RunnerGuide
}  // namespace app
