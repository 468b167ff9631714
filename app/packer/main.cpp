// varo-pack: builds the client's content from assets/.
//   varo-pack <assets root> <output root> [--app-version V] [--files-version "yyyy/MM/dd HH:mm:ss"]
#include <cstdio>
#include <string>

#include "app/packer/ContentPacker.h"

namespace {
constexpr const char* kUsage =
    "usage: varo-pack <assets root> <output root> [--app-version V] [--files-version V]\n";
}  // namespace

int main(int argc, char** argv) {
  varo::pack::Options options;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--app-version" && i + 1 < argc) {
      options.appVersion = argv[++i];
    } else if (arg == "--files-version" && i + 1 < argc) {
      options.filesVersion = argv[++i];
    } else if (positional == 0) {
      options.assetsRoot = arg;
      ++positional;
    } else if (positional == 1) {
      options.outputRoot = arg;
      ++positional;
    } else {
      std::fprintf(stderr, "unexpected argument: %s\n", arg.c_str());
      return 2;
    }
  }
  if (positional != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const varo::pack::Result result = varo::pack::Pack(options);
  for (const std::string& w : result.warnings) std::fprintf(stderr, "warning: %s\n", w.c_str());
  if (!result.ok) {
    std::fprintf(stderr, "varo-pack: %s\n", result.error.c_str());
    return 1;
  }
  std::size_t scrambled = 0;
  for (const auto& b : result.bundles) scrambled += b.scrambled ? 1 : 0;
  std::printf("varo-pack: %zu bundles (%zu scrambled) in %s\n", result.bundles.size(), scrambled,
              options.outputRoot.c_str());
  return 0;
}
