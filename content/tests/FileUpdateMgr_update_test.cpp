/*
 * Drives the start-up update frame by frame against a local server: the server's list, the size
 * prompt, ranged downloads into a staging folder, then the switch to the new set and its lists.
 * Each test starts from one old set that is live, listed and built in, and changes what the server
 * holds, how it answers or what is left on disk. Results are read from the live files, the lists,
 * the preferences, the log and the requests the server saw. Tests that break a download check that
 * the old set is untouched, and several then lift the fault and run to the end.
 */
#include <gtest/gtest.h>

#include "content/JAssetBundleMgr.h"
#include "content/StagedInstall.h"
#include "content/tests/UpdateFixture.h"
#include "engine/net/Http.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "ui/UIManager.h"

namespace content_testing {
namespace {

constexpr const char* kApp = "1.55.0";
constexpr const char* kOld = "2026/01/01 00:00:00";
constexpr const char* kNew = "2026/02/01 00:00:00";

// The old set: three files live and listed, the built-in list the same.
class UpdateFlowTest : public UpdateTest {
 protected:
  void SetUp() override {
    UpdateTest::SetUp();
    old_ = List(kApp, kOld);
    // The list entry and the live file are made from the same bytes, so list and disk agree at the
    // start and any later difference comes from the test or the updater.
    for (const auto& [name, bytes] : {std::pair{"a", "old a"}, {"b", "old b"}, {"c", "old c"}}) {
      old_.files[name] = Entry(bytes, "com");
      WriteLive(std::string("com/") + name, bytes);
    }
    WriteBuiltIn(old_);
    WriteLocal(old_);
  }
  // A server list: a changed, n new (sized `newSize`), b and c as before.
  VersionFileCfg ServeNew(const std::string& newA = "new a, longer", std::size_t newSize = 3000) {
    // Copying the old entries leaves b and c with the same size and MD5, so they need no download
    // and are not served here. Only a and n should show up in the file requests.
    VersionFileCfg s = List(kApp, kNew);
    s.files = old_.files;
    s.files["a"] = Entry(newA, "com");
    Serve("com/a", newA);
    newBytes_ = std::string(newSize, 'n');
    s.files["n"] = Entry(newBytes_, "extra");
    Serve("extra/n", newBytes_);
    ServeList(s);
    return s;
  }
  // Looks at a, which the served set changes, at n, which it adds, and at the local list. Together
  // they show that neither a file nor the list was switched early. The ASSERT leaves only this
  // helper, so the calling test goes on after it.
  void ExpectOldSetIntact() {
    EXPECT_EQ(Live("com/a"), "old a");
    EXPECT_EQ(Live("extra/n"), "<missing>");
    ASSERT_TRUE(LocalList());
    EXPECT_EQ(LocalList()->ToJson(), old_.ToJson());
  }
  VersionFileCfg old_;
  std::string newBytes_;
};

TEST_F(UpdateFlowTest, SeedsFromBuiltInWhenNoLocalListAndNothingChanged) {
  // Only the list goes; the live files stay. The updater has to take the built-in list as the
  // local one, which equals the served list, so nothing is fetched.
  engine::Files::Delete(UpdateFolder() + "/FileCfg.json");
  ServeList(old_);
  auto* u = StartUpdater();
  ASSERT_TRUE(RunUntil(Listed));
  EXPECT_EQ(u->outcome, FileUpdateMgr::Outcome::NothingToFetch);
  EXPECT_TRUE(FileRequests().empty());
  ASSERT_TRUE(LocalList());
  EXPECT_EQ(LocalList()->ToJson(), old_.ToJson());
}

TEST_F(UpdateFlowTest, FetchesChangedAndNewFilesThenWritesTheListsAndRecord) {
  const VersionFileCfg s = ServeNew();
  auto* u = StartUpdater();
  ASSERT_TRUE(RunUntil([this] { return Prompted(); }));
  // "new a, longer" is 13 bytes and n is 3000, so the prompt should show 3013 / 1048576, which is
  // 0.003MB at three places.
  const double mb = (13.0 + 3000.0) / 1048576.0;
  EXPECT_NE(PromptText().find(FileUpdateMgr::Fixed(mb, 3) + "MB"), std::string::npos) << PromptText();
  EXPECT_FALSE(Listed());
  Confirm();
  ASSERT_TRUE(RunUntil(Listed));
  EXPECT_EQ(u->outcome, FileUpdateMgr::Outcome::Written);
  const auto files = FileRequests();
  ASSERT_EQ(files.size(), 4u);  // a HEAD and a ranged GET for each of the two
  // Even a whole file is asked for by range, and the end is inclusive: 3000 bytes are 0-2999.
  EXPECT_NE(std::find(files.begin(), files.end(), "GET /Android/extra/n bytes=0-2999"), files.end());
  EXPECT_EQ(Live("com/a"), "new a, longer");
  EXPECT_EQ(Live("extra/n"), newBytes_);
  EXPECT_EQ(LocalList()->ToJson(), s.ToJson());
  ASSERT_TRUE(Record());
  // The record names just the two files fetched, not the whole set, which is how the bundle
  // manager knows what to take from the update folder.
  EXPECT_EQ(Record()->files.size(), 2u);
  EXPECT_FALSE(Record()->app_version.has_value());
  ASSERT_TRUE(JAssetBundleMgr::_Instance && JAssetBundleMgr::_Instance->updateRecordCfg);
  // The default of -1 tells a progress that was reset to zero from a key that is not there.
  EXPECT_EQ(engine::PlayerPrefs::GetFloat("progressFileDown", -1), 0.0f);
  // The staging folder is never listed as content.
  for (const auto& f : BundleManager::list_inUpdateDirectoryFiles) EXPECT_EQ(f.find(".staging"), std::string::npos);
}

TEST_F(UpdateFlowTest, SizePromptLeavesOutTheFetchedFraction) {
  ServeNew("new a, longer", 1048576 - 13);  // 1 MiB in all
  // The prompt shows the part still to fetch: half of 1 MiB is 0.500MB. A saved fraction of 3
  // would give a negative size, so it has to stop at 0.000MB.
  for (const auto& [fraction, shown] : {std::pair{0.5f, "0.500MB"}, {1.0f, "0.000MB"}, {3.0f, "0.000MB"}}) {
    SCOPED_TRACE(fraction);
    engine::PlayerPrefs::SetFloat("progressFileDown", fraction);
    StartUpdater();
    ASSERT_TRUE(RunUntil([this] { return Prompted(); }));
    EXPECT_NE(PromptText().find(shown), std::string::npos) << PromptText();
    KillUpdater();
  }
}

TEST_F(UpdateFlowTest, CutConnectionIsResumedByRangeAfterTheRetry) {
  const VersionFileCfg s = ServeNew("new a, longer", 200000);
  // Each answer is cut after 70000 bytes. The 13 bytes of a fit below that, so only n, at 200000,
  // is left partial.
  server_->SetDropAfterBytes(70000);
  auto* u = StartUpdater();
  Confirm();
  ASSERT_TRUE(RunUntil([this] { return FileErrorShown(); }));
  EXPECT_FALSE(Listed());
  ExpectOldSetIntact();
  server_->SetDropAfterBytes(-1);
  u->view->retryDownloadFileBtn->onClick.Invoke();
  ASSERT_TRUE(RunUntil(Listed));
  EXPECT_FALSE(Prompted());
  const auto files = FileRequests();
  // The range starts at the length already staged and ends at the last byte, 199999, so the first
  // 70000 bytes are not fetched twice. The MD5 check below proves that the two parts join without
  // a gap or an overlap.
  EXPECT_NE(std::find(files.begin(), files.end(), "GET /Android/extra/n bytes=70000-199999"), files.end());
  EXPECT_EQ(platform::Crypto::Md5Hex(Live("extra/n")), s.files.at("n").md5);
  // The file-error panel's listener is registered once, however often shown.
  EXPECT_EQ(u->view->retryDownloadFileBtn->onClick.listenerCount(), 2);
}

TEST_F(UpdateFlowTest, LaneReceivingNothingFailsInsteadOfWaitingForever) {
  ServeNew("new a, longer", 100000);
  server_->SetChunkDelayMs(5000, 1000);
  auto* u = StartUpdater();
  // The limit of 0.2 seconds is far below the server's 5-second wait between chunks, so the lane
  // must give up during the first long silence.
  u->laneSilenceSeconds = 0.2f;
  Confirm();
  ASSERT_TRUE(RunUntil([this] { return FileErrorShown(); }));
  EXPECT_TRUE(Log().Contains("下载无响应"));
  ExpectOldSetIntact();
  server_->SetChunkDelayMs(0);
}

TEST_F(UpdateFlowTest, PartialWithAnOlderMemoStartsFromZero) {
  ServeNew();
  WriteLive(".staging/extra/n", std::string(1000, 'x'));
  // The memo holds the MD5 the partial was fetched for. As it differs from the served one, the
  // 1000 staged bytes belong to another file; resuming at 1000 would join x bytes to n bytes, so
  // the request must start at 0.
  engine::PlayerPrefs::SetString("fileMd5:extra/n", "an older md5");
  StartUpdater();
  Confirm();
  ASSERT_TRUE(RunUntil(Listed));
  const auto files = FileRequests();
  EXPECT_NE(std::find(files.begin(), files.end(), "GET /Android/extra/n bytes=0-2999"), files.end());
  EXPECT_EQ(Live("extra/n"), newBytes_);
}

TEST_F(UpdateFlowTest, BytesThatDoNotMatchTheMd5AreNeverInstalled) {
  ServeNew();
  // The size matches the list, so a length check passes and only the MD5 can tell the file is
  // wrong.
  Serve("extra/n", std::string(3000, 'X'));  // same size, other bytes
  StartUpdater();
  Confirm();
  ASSERT_TRUE(RunUntil([this] { return FileErrorShown(); }));
  // Runs on for a while after the panel, to catch an install that would come late.
  RunFor(3);
  EXPECT_FALSE(Listed());
  ExpectOldSetIntact();
  // The bad bytes and their memo both have to go; if they stayed, the next try would find a file
  // of full length and have nothing left to fetch.
  EXPECT_FALSE(engine::Files::Exists(UpdateFolder() + "/.staging/extra/n"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("fileMd5:extra/n"));
}

TEST_F(UpdateFlowTest, ServerErrorBodyNeverReachesTheStagedFile) {
  ServeNew();
  StartUpdater();
  ASSERT_TRUE(RunUntil([this] { return Prompted(); }));
  // Set only once the prompt is up, because the list is fetched by GET too and would otherwise use
  // up one of the two failures.
  server_->SetFailGets(2);  // both files' GETs, after the list's
  updater_->view->btn_okStartDownLoad->onClick.Invoke();
  ASSERT_TRUE(RunUntil([this] { return FileErrorShown(); }));
  EXPECT_TRUE(Log().Contains("服务器应答不符（500）")) << [this] { std::string s; for (auto& l : Log().Lines()) s += l.text + "\n"; return s; }();
  // An empty staged file is allowed, but the body of the error answer is not: a later resume would
  // take it for the start of the file.
  for (const char* rel : {"com/a", "extra/n"}) EXPECT_LE(engine::Files::Length(UpdateFolder() + "/.staging/" + rel), 0) << rel;
  ExpectOldSetIntact();
  server_->SetFailGets(0);
  updater_->view->retryDownloadFileBtn->onClick.Invoke();
  ASSERT_TRUE(RunUntil(Listed));
  EXPECT_EQ(Live("extra/n"), newBytes_);
}

TEST_F(UpdateFlowTest, FileThatNeverMatchesItsMd5IsFetchedAtAGrowingPauseThenThePanel) {
  ServeNew();
  Serve("extra/n", std::string(3000, 'X'));
  StartUpdater();
  Confirm();
  std::vector<float> fetchedAt;
  auto fetches = [this] {
    int n = 0;
    // Counts GETs by their prefix and leaves out the HEAD sent for the same file, so one fetch
    // counts once.
    for (const auto& r : FileRequests()) n += r.rfind("GET /Android/extra/n", 0) == 0;
    return n;
  };
  bool panelAfterThird = false;
  // Steps through 60 seconds of game time at 30 frames a second, long enough to show that no
  // fourth fetch comes without the player.
  for (float t = 0; t < 60; t += 1.0f / 30) {
    engine::Engine::Get().Step(1.0f / 30);
    // The fetch of this frame through before the next (bounded in wall time): the
    // server sees each request in the frame that sent it, however loaded the machine.
    for (int i = 0; i < 200 && engine::Http::ActiveCount() > 0; ++i) engine::Http::Pump(10);
    while (static_cast<int>(fetchedAt.size()) < fetches()) fetchedAt.push_back(engine::Time::unscaledTime());
    // The panel has to be up while the count is exactly three, which ties it to the third failure.
    if (FileErrorShown() && fetchedAt.size() == 3) panelAfterThird = true;
  }
  ASSERT_EQ(fetchedAt.size(), 3u);
  EXPECT_TRUE(panelAfterThird);
  EXPECT_TRUE(FileErrorShown());
  // The first pause is at least 1 second and the second at least 2. The upper bound of 4 keeps the
  // second from passing merely because fetching stopped for long.
  EXPECT_GE(fetchedAt[1] - fetchedAt[0], 1.0f);
  EXPECT_GE(fetchedAt[2] - fetchedAt[1], 2.0f);
  EXPECT_LT(fetchedAt[2] - fetchedAt[1], 4.0f);
  ExpectOldSetIntact();
  // The player's retry fetches at once; the pause then goes on growing.
  updater_->view->retryDownloadFileBtn->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return fetches() == 4; }));
  const float fourth = engine::Time::unscaledTime();
  // The wait after the fourth fetch is at least 8 seconds, so the player's retry skips one pause
  // but does not set the growth back. The higher step limit leaves room for that wait.
  ASSERT_TRUE(RunUntil([&] { return fetches() == 5; }, 1200));
  EXPECT_GE(engine::Time::unscaledTime() - fourth, 8.0f);
}

TEST_F(UpdateFlowTest, NamesLeavingTheUpdateFolderAreNotFetched) {
  // Three cases are bad by their name and the last by its folder, so both parts of an entry have
  // to be checked.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"../x", ""}, {"/x", ""}, {"a\\b", ""}, {"x", ".."}};
  for (const auto& [name, folder] : cases) {
    SCOPED_TRACE(name + " in " + folder);
    VersionFileCfg s = List(kApp, kNew);
    s.files = old_.files;
    s.files[name] = Entry("evil", folder);
    ServeList(s);
    // The bytes are really on the server, so a missing file below means the name was refused and
    // not that the download found nothing.
    Serve("x", "evil");
    auto* u = StartUpdater();
    Confirm();
    ASSERT_TRUE(RunUntil([this] { return FileErrorShown(); }));
    EXPECT_TRUE(FileRequests().empty());
    // From the update folder, "../x" would land here, one level up.
    EXPECT_FALSE(engine::Files::Exists(engine::Application::persistentDataPath() + "/x"));
    EXPECT_FALSE(engine::Files::Exists(root_.string() + "/x"));
    EXPECT_EQ(u->outcome, FileUpdateMgr::Outcome::Running);
    KillUpdater();
  }
}

TEST_F(UpdateFlowTest, SwitchStoppedAfterOneRenameIsCompletedAtTheNextStart) {
  VersionFileCfg s = List(kApp, kNew);
  for (const char* name : {"a", "b", "c"}) {
    const std::string bytes = std::string("new ") + name;
    s.files[name] = Entry(bytes, "com");
    Serve(std::string("com/") + name, bytes);
  }
  ServeList(s);
  // Stops the switch after one of the three files has moved, which leaves live files from both
  // sets. The value is static and outlasts the updater, so it is set back to -1 before the next
  // start.
  StagedInstall::stopAfterRenames = 1;
  StartUpdater();
  Confirm();
  ASSERT_TRUE(RunUntil([] { return engine::Files::Exists(engine::Application::persistentDataPath() +
                                                        "/AssetBundles/InstallJournal.json"); }));
  RunFor(2);
  EXPECT_FALSE(Listed());
  KillUpdater();
  StagedInstall::stopAfterRenames = -1;
  StartUpdater();
  ASSERT_TRUE(RunUntil(Listed));
  // The next start finishes the switch from the journal before it compares lists. The local list
  // is then already the new one, and nothing is downloaded again.
  EXPECT_EQ(updater_->outcome, FileUpdateMgr::Outcome::NothingToFetch);
  const auto local = LocalList();
  ASSERT_TRUE(local);
  EXPECT_EQ(local->files_version, std::optional<std::string>(kNew));
  // Checks the bytes against the list and not just the version, since a list written over a
  // half-moved set would show the new version too.
  for (const auto& [name, info] : local->files)
    EXPECT_EQ(platform::Crypto::Md5Hex(Live(info.fatherFolder + "/" + name)), info.md5) << name;
  EXPECT_FALSE(engine::Files::Exists(UpdateFolder() + "/InstallJournal.json"));
}

TEST_F(UpdateFlowTest, StopMidDownloadKeepsTheOldSetAndResumesLater) {
  ServeNew("new a, longer", 400000);
  // Chunks of 16 KiB every 20 ms spread 400000 bytes over about 25 chunks, or half a second, which
  // leaves time to stop the run in the middle.
  server_->SetChunkDelayMs(20, 16 * 1024);
  auto* u = StartUpdater();
  Confirm();
  ASSERT_TRUE(RunUntil([u] { return u->download_bytes > 50000; }));
  KillUpdater();
  ExpectOldSetIntact();
  // The old set is what the next start lists.
  server_->SetChunkDelayMs(0);
  StartUpdater();
  // The prompt comes again because the partial changed neither the live files nor the local list,
  // so the new set still counts as wanted.
  ASSERT_TRUE(RunUntil([this] { return Prompted(); }));
  EXPECT_EQ(Live("com/a"), "old a");
  updater_->view->btn_okStartDownLoad->onClick.Invoke();
  ASSERT_TRUE(RunUntil(Listed));
  // The requests cover both runs, and the first run's GET starts at 0. A GET for n that starts
  // elsewhere can only be the resumed one.
  bool resumed = false;
  for (const auto& r : FileRequests())
    resumed |= r.rfind("GET /Android/extra/n bytes=", 0) == 0 && r.find("bytes=0-") == std::string::npos;
  EXPECT_TRUE(resumed);
  EXPECT_EQ(Live("extra/n"), newBytes_);
}

TEST_F(UpdateFlowTest, EmptyNeedListEndsAtOnceAndWritesTheLists) {
  VersionFileCfg s = old_;
  // Only the files version differs, so the lists are unequal but no file needs fetching. The
  // prompt still appears, with a size of 0.000MB.
  s.files_version = kNew;
  ServeList(s);
  auto* u = StartUpdater();
  ASSERT_TRUE(RunUntil([this] { return Prompted(); }));
  EXPECT_NE(PromptText().find("0.000MB"), std::string::npos);
  Confirm();
  ASSERT_TRUE(RunUntil(Listed, 120));
  // With zero bytes to fetch, fetched over total would be 0/0, so the full bar has to come from
  // the end of the update itself.
  EXPECT_FLOAT_EQ(u->view->load_value->value(), 1.0f);
  EXPECT_EQ(LocalList()->files_version, std::optional<std::string>(kNew));
  EXPECT_TRUE(Record()->files.empty());
}

TEST_F(UpdateFlowTest, StallNearTheEndRestartsWithoutPromptAndNeverAfterTheLists) {
  ServeNew("new a, longer", 1000);
  // The first 995 bytes of n and the 13 of a make 1008 of 1013, just above 99 percent; the last 5
  // bytes then wait 1.5 seconds. That is the stall near the end that the updater has to notice.
  server_->SetChunkDelayMs(1500, 995);
  auto* u = StartUpdater();
  Confirm();
  ASSERT_TRUE(RunUntil([u] { return u->download_bytes > 0.99 * 1013; }));
  ASSERT_TRUE(RunUntil([this] { return Log().Contains("强制断点重下!!!!!!!"); }, 400));
  EXPECT_FALSE(Prompted());
  server_->SetChunkDelayMs(0);
  ASSERT_TRUE(RunUntil(Listed));
  EXPECT_EQ(Live("extra/n"), newBytes_);
  const int restarts = Log().Count("强制断点重下!!!!!!!");
  // Runs 8 more seconds after the lists are written; the count must not grow, or a finished update
  // would be started again.
  RunFor(8);
  EXPECT_EQ(Log().Count("强制断点重下!!!!!!!"), restarts);
}

TEST_F(UpdateFlowTest, AppVersionAboveWipesDownloadsAndShowsTheStore) {
  VersionFileCfg s = old_;
  s.app_version = "1.56.0";
  ServeList(s);
  // Leaves traces of an earlier download, a memo, a progress and a partial, next to a language
  // setting. The wipe must take the first three and keep the setting.
  engine::PlayerPrefs::SetString("fileMd5:com/a", "x");
  engine::PlayerPrefs::SetFloat("progressFileDown", 0.5f);
  engine::PlayerPrefs::SetInt("Language_MyGame", 3);
  WriteLive(".staging/com/a", "partial");
  auto* u = StartUpdater();
  ASSERT_TRUE(RunUntil([u] { return u->view->gotoAppStoreBtn->gameObject()->activeSelf(); }));
  EXPECT_TRUE(Listed());
  EXPECT_EQ(u->outcome, FileUpdateMgr::Outcome::StorePage);
  EXPECT_TRUE(engine::Files::GetFiles(UpdateFolder()).empty());
  EXPECT_TRUE(engine::Files::GetDirectories(UpdateFolder()).empty());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("fileMd5:com/a"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("progressFileDown"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Language_MyGame"), 3);
  EXPECT_FALSE(UIManager::openWait);
}

TEST_F(UpdateFlowTest, ServerBelowTheLocalVersionIsNoUpdate) {
  VersionFileCfg s = old_;
  s.app_version = "1.54.0";
  // The files version is newer on purpose: the app version decides first, so an older server must
  // not bring in its files.
  s.files_version = kNew;
  ServeList(s);
  auto* u = StartUpdater();
  ASSERT_TRUE(RunUntil(Listed));
  EXPECT_EQ(u->outcome, FileUpdateMgr::Outcome::ServerOlder);
  EXPECT_TRUE(FileRequests().empty());
  ExpectOldSetIntact();
}

TEST_F(UpdateFlowTest, LocalListOfAnOlderInstallIsReplacedByTheBuiltInOne) {
  VersionFileCfg older = old_;
  older.app_version = "1.54.9";
  // The stale MD5 would make a look changed against the server. That nothing is fetched shows the
  // 1.54.9 list was replaced by the built-in one before the comparison.
  older.files["a"].md5 = "stale";
  WriteLocal(older);
  ServeList(old_);
  auto* u = StartUpdater();
  ASSERT_TRUE(RunUntil(Listed));
  EXPECT_EQ(u->outcome, FileUpdateMgr::Outcome::NothingToFetch);
  EXPECT_EQ(LocalList()->ToJson(), old_.ToJson());
}

// List fetch failures: a missing list and a body that is not JSON.
TEST_F(UpdateFlowTest, ListFetchErrorsRetryThreeTimesThenOfferTheButton) {
  // An empty body serves nothing, so the list is missing; "{" is served and fails to parse. Both
  // have to take the same retry path.
  for (const char* body : {"", "{"}) {
    SCOPED_TRACE(body);
    engine::Files::Delete(serverFolder_ + "/Android/FileCfg.json");
    if (*body) Serve("FileCfg.json", body);
    const int before = ListRequests();
    auto* u = StartUpdater();
    auto retryShown = [u] { return u->view->retryBtn->gameObject()->activeSelf(); };
    ASSERT_TRUE(RunUntil(retryShown));
    // One first request and three retries make 4; the button starts a whole new round, which makes
    // 8. The count from before is taken off because the server keeps counting across cases.
    EXPECT_EQ(ListRequests() - before, 4);
    EXPECT_EQ(u->view->msgText->text(), LG::St("L_up_wangluocw"));
    u->view->retryBtn->onClick.Invoke();
    EXPECT_FALSE(retryShown());
    ASSERT_TRUE(RunUntil(retryShown));
    EXPECT_EQ(ListRequests() - before, 8);
    EXPECT_FALSE(Listed());
    KillUpdater();
  }
}

TEST_F(UpdateFlowTest, SilentPrimarySwitchesToTheBackupAfterEightSeconds) {
  engine::LoopbackServer silent(serverFolder_);
  // This server accepts the request but holds its answer for 60 seconds, so the switch has to come
  // from the updater's own timer and not from a connection error.
  silent.SetAnswerDelayMs(60000);
  MyGmaeServerPath::svrUrl = silent.baseUrl();
  ServeList(old_);
  auto* u = StartUpdater();
  // Stops half a second short of the 8-second limit, to show that the switch does not come early.
  RunFor(7.5f, 0.25f);
  EXPECT_EQ(u->downFix_changeCount, 0);
  EXPECT_FALSE(Listed());
  ASSERT_TRUE(RunUntil(Listed, 400, 0.25f));
  EXPECT_EQ(u->svrUrl, server_->baseUrl());
  EXPECT_EQ(u->downFix_changeCount, 1);
  EXPECT_TRUE(Log().Contains("更换为备份URL重新读取"));
  // The updater goes before the silent server, a local that is destroyed at the end of this test
  // and may still owe it an answer.
  KillUpdater();
}

TEST_F(UpdateFlowTest, WatchdogAfterItsAnswerOnlyCounts) {
  ServeList(old_);
  auto* u = StartUpdater();
  ASSERT_TRUE(RunUntil(Listed));
  // Nine seconds takes the run past the 8-second limit. The timer still fires and raises the
  // count, but with the list already here it must not ask again, so there is just one list
  // request.
  RunFor(9, 0.25f);
  EXPECT_EQ(u->downFix_changeCount, 1);
  EXPECT_EQ(u->svrUrl, server_->baseUrl());
  EXPECT_EQ(ListRequests(), 1);
}

}  // namespace
}  // namespace content_testing
