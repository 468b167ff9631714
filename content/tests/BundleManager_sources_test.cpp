/*
 * Checks where the manager reads a bundle from and what it does when it cannot: the listing of the
 * update folder, the choice between updated and built-in copy, descrambling, missing or refused
 * names, typed assets and the platform choice. Files that a listing or the platform choice depends
 * on are written before the call that reads them. Many outcomes show only as null, so the tests
 * also look for the log line that tells one cause from another.
 */
#include <gtest/gtest.h>

#include "content/tests/ContentFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace content_testing {
namespace {

class BundleSourcesTest : public ContentTest {};

TEST_F(BundleSourcesTest, UpdateFolderListingTakesFilesAndOneLevelOfSubFolders) {
  const std::string folder = UpdateFolder();
  // The last path lies two folders down and must be missing from the result below.
  for (const char* f : {"FileCfg.json", "battle_com", "icon/head_hero", "icon/deep/too_deep"}) {
    const std::string path = folder + "/" + f;
    // Cuts the file name off, which leaves the folder to create.
    engine::Files::CreateDirectory(path.substr(0, path.rfind('/')));
    engine::Files::WriteAllBytes(path, "x");
  }
  BundleManager* bm = MakeBundleManager();
  bm->GetPersistentDataPath_HaveFiles(folder);
  EXPECT_TRUE(BundleManager::b_getInUpdateDirectoryFilesOver);
  EXPECT_EQ(bm->updateFilePath, folder);
  // Comparing whole vectors fixes the order as well: the top-level files come before those of a
  // sub-folder.
  EXPECT_EQ(BundleManager::list_inUpdateDirectoryFiles,
            (std::vector<std::string>{"FileCfg.json", "battle_com", "icon/head_hero"}));
}

TEST_F(BundleSourcesTest, ListedBundlesComeFromTheUpdateFolderOthersFromTheBuiltInCopy) {
  struct Case {
    const char* name;
    bool listed;
  } cases[] = {{"battle_com", true}, {"battle_ui", false}, {"com/data", true}, {"data/data_xhwave", false}};
  for (const Case& c : cases) {
    // The two copies hold differently named entries, so the entry found tells which copy was
    // opened. Every name has a built-in copy, so a listed one shows that the update folder wins.
    WriteBundle(engine::Application::streamingAssetsPath(), c.name, {{"builtin.txt", "b"}});
    if (c.listed) WriteBundle(UpdateFolder(), c.name, {{"updated.txt", "u"}});
  }
  BundleManager* bm = MakeBundleManager();
  // Has to follow the writing, since a bundle counts as updated only when this listing has found
  // it.
  bm->GetPersistentDataPath_HaveFiles(UpdateFolder());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bundle = bm->GetCheckAB(c.name);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->Contains("updated.txt"), c.listed);
    EXPECT_EQ(bundle->Contains("builtin.txt"), !c.listed);
  }
  // Only names with "data" in them are descrambled.
  EXPECT_TRUE(Log().Contains("[需要解密的文件]com/data"));
  // "com/data" came from the update folder and this one from the built-in copy, so the name
  // decides about descrambling, not the source.
  EXPECT_TRUE(Log().Contains("[需要解密的文件]data/data_xhwave"));
  EXPECT_FALSE(Log().Contains("[需要解密的文件]battle_com"));
}

TEST_F(BundleSourcesTest, DataBundleStoredPlainIsRefused) {
  // Scramble 0 writes a plain archive. The name calls for descrambling, which spoils the plain
  // bytes, and the load gives null.
  WriteBundle(engine::Application::streamingAssetsPath(), "com/data", {{"DataMy.json", "[]"}}, /*scramble=*/0);
  BundleManager* bm = MakeBundleManager();
  EXPECT_EQ(bm->LoadOneAB("com/data"), nullptr);
  EXPECT_TRUE(Log().Contains("解密获取失败,返回NULL,是否打完AB包未执行加密操作???"));
  // Not descrambled: "battle_canvas" is read as it is.
  WriteBundle(engine::Application::streamingAssetsPath(), "battle_canvas", {{"battleui.prefab", TemplateEntry()}});
  EXPECT_NE(bm->GetCheckAB("battle_canvas"), nullptr);
}

TEST_F(BundleSourcesTest, MissingBundleIsRetriedOnlyByGetCheckAB) {
  BundleManager* bm = MakeBundleManager();
  // GetCheckAB leaves no entry behind after a failure, while LoadOneAB stores null under the name.
  // Once both files exist, the first loads its bundle and the second still answers with the stored
  // null.
  EXPECT_EQ(bm->GetCheckAB("icon/icon_skill"), nullptr);
  EXPECT_EQ(bm->LoadOneAB("icon/icon_talent"), nullptr);
  EXPECT_FALSE(bm->dic_bundle.contains("icon/icon_skill"));
  ASSERT_TRUE(bm->dic_bundle.contains("icon/icon_talent"));  // cached as missing
  WriteBundle(engine::Application::streamingAssetsPath(), "icon/icon_skill", {});
  WriteBundle(engine::Application::streamingAssetsPath(), "icon/icon_talent", {});
  EXPECT_NE(bm->GetCheckAB("icon/icon_skill"), nullptr);
  EXPECT_EQ(bm->LoadOneAB("icon/icon_talent"), nullptr);
  // LoadOneAB writes its closing line for a missing bundle too.
  EXPECT_TRUE(Log().Contains("加载完毕 icon/icon_talent"));
  // A name built from a table text never leaves the bundle folders.
  engine::Files::WriteAllBytes(root_.string() + "/outside", "x");
  EXPECT_EQ(bm->GetCheckAB("role/../../outside"), nullptr);
  EXPECT_TRUE(Log().Contains("bundle name refused: role/../../outside"));
}

TEST_F(BundleSourcesTest, TypedAssetsAndTheirErrorLines) {
  WriteBundle(engine::Application::streamingAssetsPath(), "icon/head_hero",
              {{"head_blade.png", R"({"type": "texture", "width": 64, "height": 32})"},
               {"atlas_icon.png", R"({"type": "sprite", "texture": "atlas", "width": 8, "height": 8})"}});
  BundleManager* bm = MakeBundleManager();
  // The name is matched without regard to case, and the sprite's texture is the entry name without
  // its extension.
  auto sprite = bm->LoadHeadSpriteAB("icon/head_hero", "Head_Blade.png");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture, "head_blade");
  EXPECT_FLOAT_EQ(sprite->width, 64);
  // The extension may be left out, and each call makes a new sprite rather than sharing one.
  EXPECT_NE(sprite.identity(), bm->LoadHeadSpriteAB("icon/head_hero", "head_blade").identity());
  // This entry is a sprite already, so its texture is the one it names and not its own name.
  EXPECT_EQ(bm->LoadHeadSpriteAB_PackingOver("icon/head_hero", "atlas_icon.png")->texture, "atlas");

  // The loads run while the array is being filled, so all their log lines are written before the
  // loop looks for them.
  struct Miss {
    bool found;
    const char* line;
  } misses[] = {
      {static_cast<bool>(bm->LoadHeadSpriteAB("icon/head_hero", "nope.png")), "texture2D == null:nope.png, 也可能是"},
      {static_cast<bool>(bm->LoadPrefabAB("icon/head_hero", "nope.prefab", 99)), "prefab == null :nope.prefab"},
      {static_cast<bool>(bm->LoadAnimator("icon/head_hero", "nope")), "animator == null:nope"},
      {static_cast<bool>(bm->LoadLevelWaveAB("icon/head_hero", "nope.asset")), "wave == null :nope.asset"},
  };
  for (const Miss& m : misses) {
    EXPECT_FALSE(m.found);
    EXPECT_TRUE(Log().Contains(m.line)) << m.line;
  }
  // A missing bundle gives none without an asset line.
  Log().Clear();
  // Here the bundle itself is missing, so no error line about the asset may follow.
  EXPECT_FALSE(bm->LoadHeadTexture2DAB("icon/head_lord", "x.png"));
  EXPECT_TRUE(Log().Texts(engine::LogLevel::Error).empty());
}

TEST_F(BundleSourcesTest, PlatformIsNotTheAssetPackOne) {
  BundleManager* bm = MakeBundleManager();
  EXPECT_FALSE(bm->b_isGooglePlatform);
  EXPECT_TRUE(bm->b_getbundlRequestOver);
  EXPECT_TRUE(Log().Contains("当前平台需要调用.AAb = False"));

  // A "google" platform asset selects the pack, which this platform lacks.
  engine::Object::Destroy(bm->gameObject());
  // The frame lets the old manager go before a new one is made.
  Frames(1);
  // Written before the new manager is made, because the platform is chosen while it starts up.
  engine::Files::WriteAllBytes(engine::Application::dataPath() + "/PlatformManager.json", R"({"platformName": "google"})");
  bm = MakeBundleManager();
  EXPECT_TRUE(bm->b_isGooglePlatform);
  EXPECT_FALSE(bm->b_getbundlRequestOver);
  EXPECT_TRUE(Log().Contains("Couldn't load bundle AssetBundles : -1"));
  WriteBundle(engine::Application::streamingAssetsPath(), "battle_com", {});
  // The bundle lies in the built-in folder, yet it is not found: with the pack selected there is
  // no fallback to that folder.
  EXPECT_EQ(bm->GetCheckAB("battle_com"), nullptr);
}

}  // namespace
}  // namespace content_testing
