#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Files.h"

namespace engine::testing {
namespace {

using FilesTest = EngineTest;

TEST(SafePathTest, RefusesPathsLeavingTheFolder) {
  struct Case {
    const char* rel;
    bool safe;
  } cases[] = {
      {"a.bundle", true},        {"com/data", true},         {"a..b", true},
      {"..", false},             {"../x", false},            {"a/../../x", false},
      {"a/..", false},           {"/etc/passwd", false},     {"a\\..\\x", false},
      {"C:evil", false},         {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SafePath::IsSafeRelative(c.rel), c.safe) << c.rel;
    EXPECT_EQ(SafePath::Join("/base", c.rel).has_value(), c.safe) << c.rel;
  }
  EXPECT_EQ(*SafePath::Join("/base", "com/data"), "/base/com/data");
  EXPECT_FALSE(SafePath::IsSafeRelative(std::string_view("a\0b", 3)));
}

TEST_F(FilesTest, WholeFileAppendLengthDeleteAndListing) {
  const std::string dir = Application::persistentDataPath() + "/AssetBundles";
  const std::string f = dir + "/sub/a.txt";
  EXPECT_EQ(Files::Length(f), -1);
  EXPECT_FALSE(Files::ReadAllBytes(f).has_value());
  ASSERT_TRUE(Files::WriteAllBytes(f, std::string("ab\0c", 4)));
  EXPECT_EQ(Files::Length(f), 4);
  ASSERT_TRUE(Files::AppendAllBytes(f, "xyz"));
  EXPECT_EQ(*Files::ReadAllBytes(f), std::string("ab\0cxyz", 7));
  ASSERT_TRUE(Files::WriteAllBytes(dir + "/b.bin", "1"));
  ASSERT_TRUE(Files::WriteAllBytes(dir + "/FileCfg.json", "{}"));
  EXPECT_EQ(Files::GetFiles(dir), (std::vector<std::string>{"FileCfg.json", "b.bin"}));
  EXPECT_EQ(Files::GetDirectories(dir), (std::vector<std::string>{"sub"}));
  EXPECT_FALSE(std::filesystem::exists(f + ".tmp"));
  EXPECT_TRUE(Files::Delete(f));
  EXPECT_TRUE(Files::Delete(f)) << "deleting a missing file is not an error";
  EXPECT_FALSE(Files::Exists(f));
  EXPECT_TRUE(Files::DeleteDirectory(dir, true));
  EXPECT_FALSE(Files::DirectoryExists(dir));
  EXPECT_TRUE(Files::GetFiles(dir).empty());
}

TEST_F(FilesTest, StreamKeepsContentAndResumesAtItsLength) {
  const std::string f = Application::temporaryCachePath() + "/dl/part.bin";
  ASSERT_TRUE(Files::WriteAllBytes(f, "hello"));
  FileStream s;
  ASSERT_TRUE(s.Open(f));
  EXPECT_EQ(s.Length(), 5);
  ASSERT_TRUE(s.Seek(s.Length()));
  ASSERT_TRUE(s.Write(std::string_view(" world")));
  s.Close();
  EXPECT_EQ(*Files::ReadAllBytes(f), "hello world");
  FileStream fresh;
  ASSERT_TRUE(fresh.Open(Application::temporaryCachePath() + "/new/x.bin"));
  EXPECT_EQ(fresh.Length(), 0);
}

// A crash mid-write leaves a partial temporary beside the file; the reader
// must still see the last whole file, and a garbled file starts empty.
TEST_F(FilesTest, PreferencesSurviveATornWrite) {
  PlayerPrefs::SetInt("k", 7);
  PlayerPrefs::SetString("s", "v");
  PlayerPrefs::Save();
  const std::string path = PlayerPrefs::FilePath();
  { std::ofstream(path + ".tmp", std::ios::binary) << "{\"k\": 9, \"s\""; }
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 7);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "v");
  PlayerPrefs::SetInt("k", 8);
  PlayerPrefs::Save();
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 8) << "a leftover temporary does not block the next save";

  { std::ofstream(path, std::ios::binary | std::ios::trunc) << "{\"k\": 9, \"s"; }
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("k"));
  EXPECT_TRUE(Log().Contains("corrupt"));
}

}  // namespace
}  // namespace engine::testing
