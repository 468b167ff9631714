#pragma once
#include <string>
#include <vector>

namespace TavuEngine {

// Converts between asset paths ("Assets" standing for the data folder) and
// absolute paths, and finds named folders below the data folder.
class TavuPathUtility {
 public:
  TavuPathUtility() = delete;

  // Every folder below the data folder, at any depth, whose name matches the
  // pattern ("*", "?"). Depth first, siblings in name order; symbolic links are
  // not followed. A folder that cannot be read raises filesystem_error.
  static std::vector<std::string> GetAllSubFoldersNameAs(const std::string& folderName);
  // Every file matching searchPattern below each folder found for folderName;
  // a matching folder inside another one lists its files once for each.
  static std::vector<std::string> GetAllPathInSpecialFolder(const std::string& searchPattern,
                                                            const std::string& folderName);
  // Case-sensitive prefix swaps; separators are left as written. The empty
  // text when the path does not begin with the prefix.
  static std::string GetAbsolutePathFromAssetPath(const std::string& assetPath);
  static std::string GetAssetPathFromAbsolutePath(const std::string& absolutePath);
};

}  // namespace TavuEngine
