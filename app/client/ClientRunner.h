#pragma once
#include <string>
#include <vector>

namespace app {

struct RunnerOptions {
  int frames = 600;
  float frameSeconds = 1.0f / 60.0f;
  std::string dataRoot = "varo-data";
  bool echoLog = false;
  bool framesGiven = false;
  // --battle: a level identifier played after the table load until its result.
  std::string battleLevel;
  // --seed: the engine's random seed for the whole run.
  int seed = 1;
  // --hero: a hero-table line built on a cell after the table load (-1: none).
  int heroLine = -1;
};

// Parses the command line; false (with a message) on bad arguments.
bool ParseOptions(const std::vector<std::string>& args, RunnerOptions& out, std::string& error);

// Runs the headless client for the given frames on the manual clock; the exit code.
int RunClient(const RunnerOptions& options);

}  // namespace app
