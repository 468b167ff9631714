/*
 * Gives the packed content's root and copies its two built-in parts into a working folder, after
 * pointing the application's folders there.
 */
#include "content/PackedContent.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#ifndef VARO_PACKED_CONTENT_DIR
#define VARO_PACKED_CONTENT_DIR ""
#endif

namespace PackedContent {

const std::string& Root() {
  static const std::string root = VARO_PACKED_CONTENT_DIR;
  return root;
}

bool UseCopy(const std::string& folder, const std::string& packedRoot) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (packedRoot.empty() || !fs::is_directory(fs::path(packedRoot) / "streaming", ec)) {
    engine::Debug::LogError("packed content missing: " + packedRoot);
    return false;
  }
  engine::Application::UseFolders(folder);
  for (const char* part : {"streaming", "data"}) {
    // Errors come back in ec instead of being thrown. A failure can leave the folder partly
    // filled; a repeated call overwrites what is there.
    fs::copy(fs::path(packedRoot) / part, fs::path(folder) / part,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
      engine::Debug::LogError("cannot copy packed content: " + ec.message());
      return false;
    }
  }
  return true;
}

}  // namespace PackedContent
