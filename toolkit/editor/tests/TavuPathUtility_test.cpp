/*
 * Checks the path helpers against a real directory tree. The fixture builds an empty data folder
 * in the system's temporary directory and points Application::info().dataPath at it, so each test
 * adds just the files it needs and reads the helpers' answers relative to that folder. One test
 * covers the textual swap between "Assets" and the data path, one the search by folder and file
 * pattern, and one the error raised when the data folder is gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"
#include "toolkit/editor/TavuPathUtility.h"

namespace TavuEngine {
namespace {

namespace fs = std::filesystem;

class TavuPathUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ProcessState::ResetAll();
    // The process id keeps test processes that run at the same time out of each other's tree; the
    // removal below clears what an earlier run with the same id may have left.
    root_ = fs::temp_directory_path() / ("tavu_paths_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    data_ = (root_ / "data").string();
    fs::create_directories(data_);
    engine::Application::info().dataPath = data_;
  }
  // remove_all deletes a symbolic link itself and does not follow it, so the looping link of the
  // folder test does no harm here.
  void TearDown() override { fs::remove_all(root_); }

  void Touch(const std::string& relative) const {
    fs::create_directories(fs::path(data_ + "/" + relative).parent_path());
    std::ofstream(data_ + "/" + relative) << "x";
  }

  fs::path root_;
  std::string data_;
};

TEST_F(TavuPathUtilityTest, AssetAndAbsolutePathsSwapTheirPrefixAsWritten) {
  // The prefix is matched by case and needs no separator after it: "AssetsExtra/x" loses its first
  // six characters and becomes data_ followed by "Extra/x". Input without the prefix gives an
  // empty string.
  const std::pair<std::string, std::string> toAbsolute[] = {
      {"Assets", data_},
      {"Assets/Maps/a.asset", data_ + "/Maps/a.asset"},
      {"AssetsExtra/x", data_ + "Extra/x"},
      {"assets/x", ""},
      {"", ""},
  };
  for (const auto& [asset, absolute] : toAbsolute)
    EXPECT_EQ(TavuPathUtility::GetAbsolutePathFromAssetPath(asset), absolute) << asset;

  // The rest of the path is kept as it stands, so a doubled slash survives, and a path outside the
  // data folder gives an empty string.
  const std::pair<std::string, std::string> toAsset[] = {
      {data_, "Assets"},
      {data_ + "/Maps/a.asset", "Assets/Maps/a.asset"},
      {data_ + "//x", "Assets//x"},
      {root_.string() + "/other/x", ""},
  };
  for (const auto& [absolute, asset] : toAsset)
    EXPECT_EQ(TavuPathUtility::GetAssetPathFromAbsolutePath(absolute), asset) << absolute;
}

TEST_F(TavuPathUtilityTest, NamedFoldersAndTheirFilesAreFoundInNameOrder) {
  Touch("b/Res/top.txt");
  Touch("b/Res/inner/Res/deep.txt");
  Touch("b/Res/skip.png");
  Touch("a/Res/first.txt");
  Touch("a/Resources/not.txt");
  Touch("Res.txt");
  // A link back up the tree would loop for ever if it were followed.
  fs::create_directory_symlink(data_ + "/b", data_ + "/b/Res/inner/loop");
  // A link to a file, unlike one to a folder, is expected in the results, under the link's own
  // path.
  fs::create_symlink(data_ + "/a/Res/first.txt", data_ + "/b/Res/linked.txt");

  const std::vector<std::string> folders = {data_ + "/a/Res", data_ + "/b/Res", data_ + "/b/Res/inner/Res"};
  EXPECT_EQ(TavuPathUtility::GetAllSubFoldersNameAs("Res"), folders);
  EXPECT_EQ(TavuPathUtility::GetAllSubFoldersNameAs("R?s").size(), 3u);
  // The star also takes in a/Resources, which makes four; Res.txt matches the pattern too but is a
  // file.
  EXPECT_EQ(TavuPathUtility::GetAllSubFoldersNameAs("Res*").size(), 4u);

  // Matching folders are taken in order and each is searched to its full depth, so deep.txt is
  // listed once under b/Res and once under the Res inside it.
  const std::vector<std::string> files = {
      data_ + "/a/Res/first.txt",
      data_ + "/b/Res/inner/Res/deep.txt",
      data_ + "/b/Res/linked.txt",
      data_ + "/b/Res/top.txt",
      data_ + "/b/Res/inner/Res/deep.txt",  // again, for the inner folder itself
  };
  EXPECT_EQ(TavuPathUtility::GetAllPathInSpecialFolder("*.txt", "Res"), files);
  EXPECT_TRUE(TavuPathUtility::GetAllPathInSpecialFolder("*.txt", "Missing").empty());
}

TEST_F(TavuPathUtilityTest, UnreadableDataFolderRaises) {
  engine::Application::info().dataPath = data_ + "/gone";
  EXPECT_THROW(TavuPathUtility::GetAllSubFoldersNameAs("Res"), fs::filesystem_error);
}

}  // namespace
}  // namespace TavuEngine
