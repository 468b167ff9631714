// The start-up update under a full disk: the file layer's fault writer fails
// at each step a clean run takes (every staged file, the journal, each list,
// the preferences, every rename), then the disk is freed.
#include <gtest/gtest.h>

#include "content/StagedInstall.h"
#include "content/tests/UpdateFixture.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/io/FileFaults.h"
#include "platform/savestore/SaveStore.h"

namespace content_testing {
namespace {

constexpr const char* kApp = "1.55.0";
constexpr const char* kLogin = "list_Account_password";

class UpdateFaultTest : public UpdateTest {
 protected:
  void SetUp() override {
    UpdateTest::SetUp();
    old_ = List(kApp, "2026/01/01 00:00:00");
    for (const char* name : {"a", "b"}) old_.files[name] = Entry(std::string("old ") + name, "com");
    WriteBuiltIn(old_);
  }
  // The old set live and listed, a saved login, no partials.
  void FreshInstall() {
    engine::FileFaults::Free();
    KillUpdater();
    engine::Files::DeleteDirectory(engine::Application::persistentDataPath(), true);
    for (const auto& [name, info] : old_.files) WriteLive("com/" + name, std::string("old ") + name);
    WriteLocal(old_);
    engine::PlayerPrefs::Reload();
    engine::PlayerPrefs::SetString(kLogin, "guest-7|secret");
    engine::PlayerPrefs::Save();
    platform::SaveStore::Reload();
    platform::SaveStore::Save<int>("guideStep", 4);
  }
  // The served set: a changed, n new and `newSize` long.
  void ServeNew(std::size_t newSize) {
    served_ = List(kApp, "2026/02/01 00:00:00");
    served_.files = old_.files;
    served_.files["a"] = Entry("new a, longer", "com");
    Serve("com/a", "new a, longer");
    served_.files["n"] = Entry(std::string(newSize, 'n'), "extra");
    Serve("extra/n", std::string(newSize, 'n'));
    ServeList(served_);
  }
  // One lane, so a run's steps come in the same order every time.
  void Start() {
    BundleManager::b_getInUpdateDirectoryFilesOver = false;
    StartUpdater()->max_sameDownLoad = 1;
  }
  // Runs the update from its start to its end or its stop; false when it neither listed nor stopped.
  bool RunToEnd() {
    return RunUntil([this] {
      if (Prompted()) updater_->view->btn_okStartDownLoad->onClick.Invoke();
      return Listed() || FileErrorShown();
    }, 1500);
  }
  // Every file the local list names is on disk with its size and MD5.
  ::testing::AssertionResult Whole() const {
    auto list = LocalList();
    if (!list) return ::testing::AssertionFailure() << "no local list";
    if (list->ToJson() != old_.ToJson() && list->ToJson() != served_.ToJson())
      return ::testing::AssertionFailure() << "the local list is neither the old nor the new one";
    for (const auto& [name, info] : list->files) {
      const std::string path = UpdateFolder() + "/" + info.fatherFolder + "/" + name;
      if (engine::Files::Length(path) != info.size || FileUpdateMgr::MD5File(path) != info.md5)
        return ::testing::AssertionFailure() << name << " is not the listed file";
    }
    return ::testing::AssertionSuccess();
  }

  VersionFileCfg old_, served_;
};

TEST_F(UpdateFaultTest, FullDiskAtEveryStepLeavesAnInstallTheNextStartsFinish) {
  ServeNew(3000);
  FreshInstall();
  // A clean run, traced: where each step begins.
  engine::FileFaults::ResetCounts();
  engine::FileFaults::Trace(true);
  Start();
  ASSERT_TRUE(RunToEnd());
  ASSERT_EQ(updater_->outcome, FileUpdateMgr::Outcome::Written);
  const auto steps = engine::FileFaults::Steps();
  engine::FileFaults::Trace(false);

  struct Case {
    std::string name;
    std::int64_t freeBytes = -1;
    std::int64_t renames = -1;
    std::size_t newSize = 3000;
    std::string logLine;
  };
  std::vector<Case> cases;
  const std::size_t root = engine::Application::persistentDataPath().size() + 1;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    auto s = steps[i];
    s.path.erase(0, root);
    if (s.rename) {
      cases.push_back({"rename to " + s.path, -1, s.renamesBefore});
      continue;
    }
    cases.push_back({"first byte of " + s.path, s.bytesBefore});
    const std::int64_t end = i + 1 < steps.size() ? steps[i + 1].bytesBefore : engine::FileFaults::bytesWritten();
    if (end - s.bytesBefore > 1) cases.push_back({"middle of " + s.path, (s.bytesBefore + end) / 2});
  }
  // Exactly 100 KB free: both files fit in staging with 64 bytes to spare.
  cases.push_back({"100 KB free", 100 * 1024, -1, 100 * 1024 - 13 - 64, "install: no room for the file lists; nothing was moved"});
  ASSERT_GT(cases.size(), 12u);

  bool sawPanel = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServeNew(c.newSize);
    FreshInstall();
    engine::FileFaults::ResetCounts();
    engine::FileFaults::SetFreeBytes(c.freeBytes);
    engine::FileFaults::SetRenamesLeft(c.renames);
    Start();
    ASSERT_TRUE(RunToEnd());
    if (!c.logLine.empty()) EXPECT_TRUE(Log().Contains(c.logLine));
    sawPanel |= FileErrorShown();
    // The retry in the same run, the disk still full, keeps what it has.
    if (FileErrorShown()) {
      updater_->view->retryDownloadFileBtn->onClick.Invoke();
      RunToEnd();
    }
    // The disk freed, the next start: wholly old (and fetching again) or wholly new.
    engine::FileFaults::Free();
    KillUpdater();
    Start();
    ASSERT_TRUE(RunUntil([this] { return Listed() || Prompted(); }, 1500));
    EXPECT_TRUE(Whole());
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(updater_->outcome == FileUpdateMgr::Outcome::Written ||
                updater_->outcome == FileUpdateMgr::Outcome::NothingToFetch);
    ASSERT_TRUE(LocalList());
    EXPECT_EQ(LocalList()->ToJson(), served_.ToJson());
    EXPECT_TRUE(Whole());
    EXPECT_FALSE(StagedInstall(UpdateFolder()).HasJournal());
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetString(kLogin), "guest-7|secret");
    platform::SaveStore::Reload();
    EXPECT_EQ(platform::SaveStore::Load<int>("guideStep"), 4);
    // The run after it goes on to the game at once.
    KillUpdater();
    const auto before = FileRequests().size();
    Start();
    ASSERT_TRUE(RunUntil(Listed, 600));
    EXPECT_EQ(updater_->outcome, FileUpdateMgr::Outcome::NothingToFetch);
    EXPECT_EQ(FileRequests().size(), before);
  }
  EXPECT_TRUE(sawPanel);
}

TEST_F(UpdateFaultTest, RecoveryMovesOnlyStagedFilesThatMatchTheJournal) {
  ServeNew(3000);
  FreshInstall();
  // A journal whose staged a was cut to nothing and whose n is whole.
  StagedInstall install(UpdateFolder());
  const std::string n(3000, 'n');
  WriteLive(".staging/com/a", "");
  WriteLive(".staging/extra/n", n);
  const StagedInstall::Journal j{{{"com/a", 13, served_.files.at("a").md5}, {"extra/n", 3000, served_.files.at("n").md5}},
                                 served_.ToJson(), served_.ToJson()};
  ASSERT_TRUE(engine::Files::WriteAllBytes(UpdateFolder() + "/InstallJournal.json", StagedInstall::JournalJson(j)));
  EXPECT_TRUE(install.Recover());
  EXPECT_TRUE(Log().Contains("install: dropped the staged com/a, its size or MD5 is not the journal's"));
  EXPECT_EQ(Live("com/a"), "old a");
  EXPECT_EQ(Live("extra/n"), n);
  // The list leaves a out and drops its version: the update fetches a again.
  ASSERT_TRUE(LocalList());
  EXPECT_FALSE(LocalList()->files.contains("a"));
  EXPECT_FALSE(LocalList()->files_version);
  Start();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(updater_->outcome, FileUpdateMgr::Outcome::Written);
  EXPECT_EQ(Live("com/a"), "new a, longer");
  EXPECT_EQ(LocalList()->ToJson(), served_.ToJson());
  EXPECT_TRUE(Whole());
}

}  // namespace
}  // namespace content_testing
