#include "toolkit/editor/TavuPathUtility.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include <fnmatch.h>

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"

namespace TavuEngine {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAssets = "Assets";

bool NameMatches(const std::string& pattern, const std::string& name) {
  const int r = ::fnmatch(pattern.c_str(), name.c_str(), 0);
  if (r == 0) return true;
  if (r == FNM_NOMATCH) return false;
  throw engine::ArgumentException("Bad search pattern: " + pattern);
}

// Entries of one folder in name order, so results repeat on any file system.
std::vector<fs::directory_entry> SortedEntries(const fs::path& folder) {
  std::vector<fs::directory_entry> entries{fs::directory_iterator(folder), fs::directory_iterator()};
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  return entries;
}

// Walks below folder, never through a symbolic link (a link loop would not end).
void Walk(const fs::path& folder, const std::function<void(const fs::directory_entry&, bool isFolder)>& visit) {
  for (const auto& entry : SortedEntries(folder)) {
    const auto own = entry.symlink_status();
    if (fs::is_directory(own)) {
      visit(entry, true);
      Walk(entry.path(), visit);
    } else if (fs::is_symlink(own)) {
      std::error_code ec;
      if (!fs::is_directory(entry.status(ec))) visit(entry, false);  // a link to a file is a file
    } else {
      visit(entry, false);
    }
  }
}

}  // namespace

std::vector<std::string> TavuPathUtility::GetAllSubFoldersNameAs(const std::string& folderName) {
  std::vector<std::string> found;
  Walk(engine::Application::dataPath(), [&](const fs::directory_entry& e, bool isFolder) {
    if (isFolder && NameMatches(folderName, e.path().filename().string())) found.push_back(e.path().string());
  });
  return found;
}

std::vector<std::string> TavuPathUtility::GetAllPathInSpecialFolder(const std::string& searchPattern,
                                                                     const std::string& folderName) {
  std::vector<std::string> files;
  for (const auto& folder : GetAllSubFoldersNameAs(folderName)) {
    Walk(folder, [&](const fs::directory_entry& e, bool isFolder) {
      if (!isFolder && NameMatches(searchPattern, e.path().filename().string())) files.push_back(e.path().string());
    });
  }
  return files;
}

std::string TavuPathUtility::GetAbsolutePathFromAssetPath(const std::string& assetPath) {
  if (!assetPath.starts_with(kAssets)) return {};
  return engine::Application::dataPath() + assetPath.substr(kAssets.size());
}

std::string TavuPathUtility::GetAssetPathFromAbsolutePath(const std::string& absolutePath) {
  const std::string& data = engine::Application::dataPath();
  if (!absolutePath.starts_with(data)) return {};
  return std::string(kAssets) + absolutePath.substr(data.size());
}

}  // namespace TavuEngine
