#pragma once
#include <string>

#include "toolkit/codegen/CodeRecords.h"

namespace TavuEngine::IO {

// An output folder, relative to one of the engine's folders or absolute.
class DirectoryInfo {
 public:
  EDirectoryOptions DirectoryOption() const { return _directoryOption; }
  // Another option clears RelativeDirectory; the same one keeps it.
  void DirectoryOption(EDirectoryOptions option);

  std::string GetAbsoluteDirectoryPath() const;
  // Keeps the part after the option's folder and one separator; the path is
  // expected to begin with them (a shorter one raises ArgumentOutOfRange).
  void SetRelativeDirectoryFromAbsolutePath(const std::string& absolutePath);

  explicit operator std::string() const { return GetAbsoluteDirectoryPath(); }

  std::string RelativeDirectory;

 private:
  EDirectoryOptions _directoryOption = EDirectoryOptions::Absolute;
};

}  // namespace TavuEngine::IO
