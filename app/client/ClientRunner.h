#pragma once
#include <string>
#include <vector>

namespace app {

struct RunnerOptions {
  int frames = 600;
  float frameSeconds = 1.0f / 60.0f;
  std::string dataRoot = "varo-data";
  bool help = false;
  // --help lobby: the lobby rows with their arguments.
  bool helpLobby = false;
  bool echoLog = false;
  bool framesGiven = false;
  // --battle: a level identifier played after the table load until its result.
  std::string battleLevel;
  // --place: "line:cell,..." heroes placed by taps before the first wave.
  std::string place;
  // --seed: the engine's random seed for the whole run.
  int seed = 1;
  // --no-update: the start-up update is skipped.
  bool noUpdate = false;
  // A running varo-backend to play against ("http://HOST:PORT"); empty: the embedded one.
  std::string backendUrl;
  std::string backendHost;
  int backendPort = 0;
  // --hero: a hero-table line built on a cell after the table load (-1: none).
  int heroLine = -1;
  // --idle-attempts: the idle road ends after that many attempts (0: when the frames run out).
  int idleAttempts = 0;
  // --enter: the Normal level entered from the lobby's pop-up, played and returned from.
  std::string enterLevel;
  // --lang: the code of the language the lines are printed in (empty: the device's, English).
  std::string lang;
  // No road and no --frames asked for: the main road, from the lobby's pop-up into
  // the first level with the line-up placed, back, then idle attempts and a summary.
  bool mainRoad = false;
  // --lobby: lobby screen actions ("ACTION ARGS"), played in order on scene 1's lobby.
  std::vector<std::string> lobbyActions;
};

// The main road's idle attempts after its battle.
constexpr int kMainRoadIdleAttempts = 3;

// The command line's usage text: one line per option and per lobby row.
std::string Usage();
// The lobby rows with their arguments (--help lobby).
std::string LobbyUsage();

// Parses the command line; false (with a message) on bad arguments.
// "--help" sets help and stops parsing.
bool ParseOptions(const std::vector<std::string>& args, RunnerOptions& out, std::string& error);

// Runs the headless client for the given frames on the manual clock; the exit code.
int RunClient(const RunnerOptions& options);

}  // namespace app
