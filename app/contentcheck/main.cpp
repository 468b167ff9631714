// Checks the demo game's table content: prints one line per problem (table,
// row, field) and exits 0 when the content is clean. Assets that no table of the
// game names are listed as notes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/ContentChecker.h"

#ifndef VARO_DEFAULT_ASSETS
#define VARO_DEFAULT_ASSETS "assets"
#endif

int main(int argc, char** argv) {
  std::filesystem::path root = argc > 1 ? argv[1] : VARO_DEFAULT_ASSETS;
  const bool help = argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help");
  if (argc > 2 || help) {
    std::fprintf(help ? stdout : stderr, "usage: varo-contentcheck [content root, default %s]\n", VARO_DEFAULT_ASSETS);
    return help ? 0 : 2;
  }
  ContentReport report = CheckContent(root);
  for (const ContentProblem& p : report.problems) std::printf("%s\n", p.Text().c_str());
  for (const ContentProblem& p : report.notes) std::printf("note: %s\n", p.Text().c_str());
  std::printf("%d tables read, %zu problems\n", report.tablesRead, report.problems.size());
  return report.clean() ? 0 : 1;
}
