#include <cstdio>
#include <string>
#include <vector>

#include "app/client/ClientRunner.h"
#include "engine/core/ProcessState.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::RunnerOptions options;
  std::string error;
  if (!app::ParseOptions(args, options, error)) {
    std::fprintf(stderr, "varo: %s\n%s", error.c_str(), app::Usage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs((options.helpLobby ? app::LobbyUsage() : app::Usage()).c_str(), stdout);
    return 0;
  }
  const int code = app::RunClient(options);
  // Tear the game down while every registry still exists, rather than in
  // whatever order the statics die at exit.
  engine::ProcessState::ResetAll();
  return code;
}
