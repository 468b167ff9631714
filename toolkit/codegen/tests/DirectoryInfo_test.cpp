/*
 * Checks how DirectoryInfo joins a base folder, picked by DirectoryOption, with RelativeDirectory,
 * and how an absolute path is turned back into the relative part.
 */
#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "toolkit/codegen/DirectoryInfo.h"
#include "toolkit/codegen/tests/CodegenFixture.h"

namespace TavuEngine::IO::testing {
namespace {

using DirectoryInfoTest = CodegenTest;

TEST_F(DirectoryInfoTest, RelativeToAnEngineFolderOrAbsolute) {
  DirectoryInfo dir;
  dir.DirectoryOption(EDirectoryOptions::DataPath);
  dir.RelativeDirectory = "Tables";
  EXPECT_EQ(dir.GetAbsoluteDirectoryPath(), engine::Application::dataPath() + "/Tables");
  EXPECT_EQ(static_cast<std::string>(dir), dir.GetAbsoluteDirectoryPath());

  dir.SetRelativeDirectoryFromAbsolutePath(engine::Application::dataPath() + "/X/Y");
  EXPECT_EQ(dir.RelativeDirectory, "X/Y");
  // The path / is no folder below the data path, so it can't be made relative to it.
  EXPECT_THROW(dir.SetRelativeDirectoryFromAbsolutePath("/"), engine::ArgumentOutOfRangeException);

  // Setting the option it already has keeps the relative part; changing to another clears it.
  dir.DirectoryOption(EDirectoryOptions::DataPath);
  EXPECT_EQ(dir.RelativeDirectory, "X/Y");
  dir.DirectoryOption(EDirectoryOptions::TemporaryCachePath);
  EXPECT_EQ(dir.RelativeDirectory, "");
  // An empty relative part still gets the joining slash.
  EXPECT_EQ(dir.GetAbsoluteDirectoryPath(), engine::Application::temporaryCachePath() + "/");

  dir.DirectoryOption(EDirectoryOptions::Absolute);
  dir.SetRelativeDirectoryFromAbsolutePath("/abs/out");
  EXPECT_EQ(dir.GetAbsoluteDirectoryPath(), "/abs/out");
}

}  // namespace
}  // namespace TavuEngine::IO::testing
