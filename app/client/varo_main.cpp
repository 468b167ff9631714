#include <cstdio>
#include <string>
#include <vector>

#include "app/client/ClientRunner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::RunnerOptions options;
  std::string error;
  if (!app::ParseOptions(args, options, error)) {
    std::fprintf(stderr, "varo: %s\nusage: varo [--frames N] [--dt SECONDS] [--data FOLDER] [--log] [--battle LEVEL] [--seed N] [--hero LINE]\n",
                 error.c_str());
    return 2;
  }
  return app::RunClient(options);
}
