/*
 * Converts between an absolute directory path and one relative to an engine folder. Both
 * directions find the folder through the same helper, so a stored path is rebuilt unchanged if it
 * begins with that folder and a slash. Set the option before the path, since a change of option
 * discards the relative part.
 */
#include "toolkit/codegen/DirectoryInfo.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"

namespace TavuEngine::IO {

namespace {
// The engine folder of an option; null for Absolute and unknown values.
const std::string* FolderOf(EDirectoryOptions option) {
  switch (option) {
    case EDirectoryOptions::DataPath: return &engine::Application::dataPath();
    case EDirectoryOptions::PersistentDataPath: return &engine::Application::persistentDataPath();
    case EDirectoryOptions::StreamingAssetsPath: return &engine::Application::streamingAssetsPath();
    case EDirectoryOptions::TemporaryCachePath: return &engine::Application::temporaryCachePath();
    default: return nullptr;
  }
}
}  // namespace

void DirectoryInfo::DirectoryOption(EDirectoryOptions option) {
  if (option != _directoryOption) RelativeDirectory.clear();
  _directoryOption = option;
}

std::string DirectoryInfo::GetAbsoluteDirectoryPath() const {
  const std::string* folder = FolderOf(_directoryOption);
  return folder ? *folder + "/" + RelativeDirectory : RelativeDirectory;
}

void DirectoryInfo::SetRelativeDirectoryFromAbsolutePath(const std::string& absolutePath) {
  const std::string* folder = FolderOf(_directoryOption);
  if (!folder) {
    RelativeDirectory = absolutePath;
    return;
  }
  // The extra 1 is the separator: with a folder of 9 characters, a path of 9 is refused and one of
  // 10 leaves an empty relative part.
  if (absolutePath.size() < folder->size() + 1) throw engine::ArgumentOutOfRangeException("startIndex");
  RelativeDirectory = absolutePath.substr(folder->size() + 1);
}

}  // namespace TavuEngine::IO
