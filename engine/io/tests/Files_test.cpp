/*
 * Checks the file layer against real files in folders from the fixture, and SafePath on strings
 * alone. The simpler tests run whole-file calls and streams in sequence, each step building on
 * what the last one left on disk. The harder ones stage a torn save, two threads saving one file,
 * and a forked process holding the folder lock.
 */
#include <filesystem>
#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "EngineFixture.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Files.h"
#include "engine/io/FolderLock.h"

namespace engine::testing {
namespace {

using FilesTest = EngineTest;

// Runs each path through both IsSafeRelative and Join, so the two must agree. "a..b" is the near
// miss that has to pass, as its dots are part of a longer name.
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
  // The length is given because a plain literal would end at the NUL and test just "a".
  EXPECT_FALSE(SafePath::IsSafeRelative(std::string_view("a\0b", 3)));
}

TEST_F(FilesTest, WholeFileAppendLengthDeleteAndListing) {
  const std::string dir = Application::persistentDataPath() + "/AssetBundles";
  const std::string f = dir + "/sub/a.txt";
  EXPECT_EQ(Files::Length(f), -1);
  EXPECT_FALSE(Files::ReadAllBytes(f).has_value());
  // The NUL in the middle shows that content is handled by length: 4 bytes here, and 7 once "xyz"
  // is appended.
  ASSERT_TRUE(Files::WriteAllBytes(f, std::string("ab\0c", 4)));
  EXPECT_EQ(Files::Length(f), 4);
  ASSERT_TRUE(Files::AppendAllBytes(f, "xyz"));
  EXPECT_EQ(*Files::ReadAllBytes(f), std::string("ab\0cxyz", 7));
  ASSERT_TRUE(Files::WriteAllBytes(dir + "/b.bin", "1"));
  ASSERT_TRUE(Files::WriteAllBytes(dir + "/FileCfg.json", "{}"));
  // 'F' sorts before 'b' by byte value, and "sub" is left out because it is a folder.
  EXPECT_EQ(Files::GetFiles(dir), (std::vector<std::string>{"FileCfg.json", "b.bin"}));
  EXPECT_EQ(Files::GetDirectories(dir), (std::vector<std::string>{"sub"}));
  EXPECT_FALSE(std::filesystem::exists(f + ".tmp"));
  EXPECT_TRUE(Files::Delete(f));
  EXPECT_TRUE(Files::Delete(f)) << "deleting a missing file is not an error";
  EXPECT_FALSE(Files::Exists(f));
  EXPECT_TRUE(Files::DeleteDirectory(dir, true));
  EXPECT_FALSE(Files::DirectoryExists(dir));
  // Listing a folder that is gone gives an empty list, not an error.
  EXPECT_TRUE(Files::GetFiles(dir).empty());
}

TEST_F(FilesTest, StreamKeepsContentAndResumesAtItsLength) {
  const std::string f = Application::temporaryCachePath() + "/dl/part.bin";
  ASSERT_TRUE(Files::WriteAllBytes(f, "hello"));
  FileStream s;
  ASSERT_TRUE(s.Open(f));
  EXPECT_EQ(s.Length(), 5);
  // Without this seek, " world" would overwrite "hello" from position 0.
  ASSERT_TRUE(s.Seek(s.Length()));
  ASSERT_TRUE(s.Write(std::string_view(" world")));
  s.Close();
  EXPECT_EQ(*Files::ReadAllBytes(f), "hello world");
  FileStream fresh;
  // The "new" folder does not exist yet, so Open has to make it along with the empty file.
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
  // The torn temporary holds 9 and the saved file 7, so the value read back tells which file was
  // used.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 7);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "v");
  PlayerPrefs::SetInt("k", 8);
  PlayerPrefs::Save();
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 8) << "a leftover temporary does not block the next save";

  { std::ofstream(path, std::ios::binary | std::ios::trunc) << "{\"k\": 9, \"s"; }
  PlayerPrefs::Reload();
  // The cut-off text does begin with a value for "k", so this also shows that no part of a garbled
  // file is kept.
  EXPECT_FALSE(PlayerPrefs::HasKey("k"));
  EXPECT_TRUE(Log().Contains("corrupt"));
}

// Two writers of one file (two clients on a data folder) each use a temporary
// of their own: every save lands whole, none fails for want of its temporary.
TEST_F(FilesTest, ConcurrentWritersOfOneFileNeverShareATemporary) {
  const std::string path = Application::persistentDataPath() + "/prefs.json";
  // Different letters and lengths, so a mixed or cut-off result would equal neither text.
  const std::string texts[2] = {std::string(20000, 'a'), std::string(30000, 'b')};
  std::atomic<int> failed{0};
  std::vector<std::thread> writers;
  for (const std::string& text : texts)
    writers.emplace_back([&, text] {
      // Write returns true on success, so the negation adds 1 for each failed save among the 300.
      for (int i = 0; i < 150; ++i) failed += !AtomicFile::Write(path, text);
    });
  for (auto& w : writers) w.join();
  EXPECT_EQ(failed, 0);
  const auto back = AtomicFile::Read(path);
  ASSERT_TRUE(back);
  EXPECT_TRUE(*back == texts[0] || *back == texts[1]);
  // No temporary may be left over: each one was renamed onto the target.
  EXPECT_EQ(Files::GetFiles(Application::persistentDataPath()), std::vector<std::string>{"prefs.json"});
}

// The data folder's lock keeps a second process out, naming the folder, and
// is taken again once the first has gone.
TEST_F(FilesTest, DataFolderLockKeepsASecondProcessOut) {
  const std::string folder = root_.string() + "/client-data";
  // One pipe for each direction: the child reports its result on fromChild, then waits on toChild
  // until the parent has made its own attempt.
  int toChild[2], fromChild[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(fromChild), 0);
  // The fork comes before the parent takes any lock on this folder. A child that inherited a
  // filled Held map would get true without asking the system.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string error;
    const char held = FolderLock::Acquire(folder, error) ? 'y' : 'n';
    (void)!::write(fromChild[1], &held, 1);
    // Waiting here keeps the child alive, and with it the lock. The _exit that follows skips the
    // test runner's own cleanup, and the system closes the descriptor.
    char go;
    (void)!::read(toChild[0], &go, 1);
    ::_exit(0);
  }
  char held = 0;
  // Blocks until the child has tried the lock, so the attempt below cannot come first.
  ASSERT_EQ(::read(fromChild[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  std::string error;
  EXPECT_FALSE(FolderLock::Acquire(folder, error));
  // Acquire names the resolved path, so the expected text needs the canonical form too.
  EXPECT_EQ(error, "the data folder " + std::filesystem::canonical(folder).string() + " is in use by another client");
  (void)!::write(toChild[1], "x", 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The child has been waited for, so its descriptor is closed and the lock is free.
  EXPECT_TRUE(FolderLock::Acquire(folder, error)) << error;
  EXPECT_TRUE(FolderLock::Acquire(folder, error)) << "this process holds it already";
  for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
}

}  // namespace
}  // namespace engine::testing
