/*
 * Checks the rules for the lists that steer an update: how versions compare, which list texts are
 * accepted, which paths may be used, and what an install journal must hold. The last tests use
 * those lists through the bundle manager, which picks the update folder or the built-in copy for
 * each name and caches what it loads. The list and journal tests work on text alone; the bundle
 * manager tests need the fixture's folders.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/JAssetBundleMgr.h"
#include "content/StagedInstall.h"
#include "content/VersionFileCfg.h"
#include "content/tests/ContentFixture.h"

namespace content_testing {
namespace {

TEST(VersionFileCfgTest, AppVersionsComparePartByPartAsNumbers) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  // Parts compare as numbers, so 10 is above 9 although "10" sorts before "9" as text. An absent
  // part counts as zero, which makes "1.55" equal to "1.55.0", and an empty version is below
  // "1.0".
  for (const Case& c : {Case{"1.55.10", "1.55.9", 1}, Case{"1.55", "1.55.0", 0}, Case{"1.54.0", "1.55.0", -1},
                        Case{"2", "1.99.99", 1}, Case{"1.55.0", "1.55.0", 0}, Case{"", "1.0", -1}}) {
    EXPECT_EQ(VersionFileCfg::CompareAppVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(VersionFileCfg::CompareAppVersions(c.b, c.a), -c.order) << c.b << " vs " << c.a;
  }
}

TEST(VersionFileCfgTest, FilesVersionsCompareAsTimes) {
  using S = std::optional<std::string>;
  // Separators and leading zeros do not matter, as the texts are read as times; a difference of
  // one second does.
  EXPECT_TRUE(VersionFileCfg::SameFilesVersion(S("2026/01/01 00:00:00"), S("2026-01-01 00:00:00")));
  EXPECT_TRUE(VersionFileCfg::SameFilesVersion(S("2026/1/1 0:00:00"), S("2026/01/01 00:00:00")));
  EXPECT_FALSE(VersionFileCfg::SameFilesVersion(S("2026/01/01 00:00:01"), S("2026/01/01 00:00:00")));
  EXPECT_FALSE(VersionFileCfg::SameFilesVersion(S("v1"), S("v2")));
  EXPECT_FALSE(VersionFileCfg::SameFilesVersion(std::nullopt, S("2026/01/01 00:00:00")));
}

TEST(VersionFileCfgTest, RoundTripsAndRefusesWhatIsNotAList) {
  auto cfg = VersionFileCfg::Parse(
      R"({"app_version":"1.55.0","files_version":null,"files":{"b":{"size":3,"md5":"x","fatherFolder":"com"},"a":{"size":1,"md5":"y","fatherFolder":"null"}}})");
  ASSERT_TRUE(cfg);
  EXPECT_FALSE(cfg->files_version);
  // The input names b before a, so a sorted container would put a first and the text written below
  // would no longer match.
  EXPECT_EQ(cfg->files.begin()->first, "b");  // the list's order is kept
  EXPECT_EQ(cfg->ToJson(),
            R"({"app_version":"1.55.0","files_version":null,"files":{"b":{"size":3,"md5":"x","fatherFolder":"com"},"a":{"size":1,"md5":"y","fatherFolder":"null"}}})");
  // The cases are cut JSON, a root that is no object, files that are no object, an entry that is
  // no object, a negative or textual size, and a version that is an object.
  for (const char* bad : {"{", "[]", "null", R"({"files":[]})", R"({"files":{"a":1}})",
                          R"({"files":{"a":{"size":-1}}})", R"({"files":{"a":{"size":"big"}}})",
                          R"({"app_version":{}})"})
    EXPECT_FALSE(VersionFileCfg::Parse(bad)) << bad;
}

TEST(VersionFileCfgTest, RelativePathsStayInsideTheUpdateFolder) {
  auto rel = [](const std::string& name, const std::string& folder) {
    return VersionFileCfg::RelativePath(name, FileInFoForUpdate{1, "", folder});
  };
  EXPECT_EQ(rel("data", "com"), std::optional<std::string>("com/data"));
  // The text "null" and an empty folder both mean the file lies directly in the update folder.
  EXPECT_EQ(rel("data", "null"), std::optional<std::string>("data"));
  EXPECT_EQ(rel("data", ""), std::optional<std::string>("data"));
  // The name has to be a single path part, so "a/b" is refused even though it stays inside. The
  // folder "a/../.." is refused because it climbs out after going in.
  for (const auto& [name, folder] : std::vector<std::pair<std::string, std::string>>{
           {"../x", ""}, {"/x", ""}, {"a\\b", ""}, {"x", ".."}, {"x", "/etc"}, {"a/b", ""}, {"", ""}, {"x", "a/../.."}})
    EXPECT_FALSE(rel(name, folder)) << name << " in " << folder;
}

TEST(StagedInstallTest, JournalRefusesPathsLeavingTheFolderBrokenListsAndEntriesWithoutTheirMd5) {
  const std::string list = R"({"files":{"a":{"size":3,"md5":"m","fatherFolder":"com"}}})";
  StagedInstall::Journal j{{{"com/a", 3, "m"}}, list, R"({"files":{}})"};
  auto back = StagedInstall::ParseJournal(StagedInstall::JournalJson(j));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->files.size(), 1u);
  EXPECT_EQ(back->files[0].size, 3);
  EXPECT_EQ(back->files[0].md5, "m");
  // An older client's journal names only paths; the new list gives their size and MD5.
  back = StagedInstall::ParseJournal(R"({"files":["com/a"],"FileCfg.json":)" + nlohmann::json(list).dump() +
                                     R"(,"UpdateRecordCfg.json":"{}"})");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->files[0].md5, "m");
  // In turn: a bare path the list does not know, so no size or MD5 can be found; an entry without
  // its MD5; a negative size; and a path that leaves the folder.
  for (const char* files : {R"(["com/b"])", R"([{"path":"com/a","size":3}])", R"([{"path":"com/a","size":-1,"md5":"m"}])",
                            R"([{"path":"../a","size":3,"md5":"m"}])"})
    EXPECT_FALSE(StagedInstall::ParseJournal(std::string(R"({"files":)") + files + R"(,"FileCfg.json":)" +
                                             nlohmann::json(list).dump() + R"(,"UpdateRecordCfg.json":"{}"})"))
        << files;
  // The journal is still well-formed JSON here; only the list text inside it is broken, and that
  // alone must refuse it.
  j.localList = "{";
  EXPECT_FALSE(StagedInstall::ParseJournal(StagedInstall::JournalJson(j)));
  EXPECT_FALSE(StagedInstall::ParseJournal("{"));
}

class JAssetBundleMgrTest : public ContentTest {};

TEST_F(JAssetBundleMgrTest, UpdateFolderOnlyForRecordedNames) {
  auto* mgr = JAssetBundleMgr::Instance();
  ASSERT_EQ(JAssetBundleMgr::Instance(), mgr);
  EXPECT_EQ(mgr->getFilePathFromStreamingAssetsOrUpdatePath("com/data"), Streaming("com/data"));
  VersionFileCfg record;
  // The record is keyed by file name with the folder inside the entry, so this one answers for
  // "com/data". The "evil" entry is recorded too, but its folder leaves the update folder, so it
  // still counts as built in.
  record.files["data"] = FileInFoForUpdate{1, "x", "com"};
  record.files["evil"] = FileInFoForUpdate{1, "x", ".."};
  mgr->updateRecordCfg = record;
  EXPECT_EQ(mgr->getFilePathFromStreamingAssetsOrUpdatePath("com/data"), UpdateFolder() + "/com/data");
  EXPECT_EQ(mgr->getFilePathFromStreamingAssetsOrUpdatePath("com/audio"), Streaming("com/audio"));
  EXPECT_TRUE(mgr->Is_StreamingAsset("evil"));
}

TEST_F(JAssetBundleMgrTest, CacheNeverHandsOutAPlaceholder) {
  auto* mgr = JAssetBundleMgr::Instance();
  // Unloading a name that was never loaded returns false yet leaves a cache entry without a
  // bundle. Code that only asks whether the name is cached would take that entry for a loaded
  // bundle.
  EXPECT_FALSE(mgr->UnLoad("model1", false));  // leaves a placeholder
  EXPECT_TRUE(mgr->HasCach_ab("model1"));
  EXPECT_EQ(mgr->LoadBundle("model1"), nullptr);  // not on disk: still no bundle handed out
  // The file appears only after the failed load, so the placeholder must not stop a later load
  // from reading the disk. The load after that returns the same info object from the cache.
  WriteBundle(engine::Application::streamingAssetsPath(), "model1", {{"a.json", "{}"}});
  AssetBundleInfo* info = mgr->LoadBundle("model1");
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->assetBundle);
  EXPECT_EQ(info->bundle, "model1");
  EXPECT_EQ(mgr->LoadBundle("model1"), info);
  EXPECT_EQ(mgr->LoadBundle("../model1"), nullptr);
}

}  // namespace
}  // namespace content_testing
