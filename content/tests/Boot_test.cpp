/*
 * Runs the start-up from the login scene until the tables sit in the player state holder, with
 * good content, with the built-in resources, with one broken table and with a data bundle that is
 * no archive. Each test first puts its content in place under root_ and then calls Boot, which
 * loads the scene, steps frames and leaves bm_ and holder_ for the checks. The log is part of the
 * result: good content must give no error lines, and a fault must be named.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/packer/ContentPacker.h"
#include "backend/LoginCheck.h"
#include "content/PackedContent.h"
#include "engine/core/SceneManager.h"
#include "content/tests/ContentFixture.h"
#include "data/DialogueDataClass.h"
#include "data/LevelDataClass.h"
#include "data/RowTypes.h"
#include "data/StringStringDataClass.h"
#include "data/TableCatalogue.h"
#include "data/TraitsDataClass.h"
#include "state/SaveManager.h"

namespace content_testing {
namespace {

namespace fs = std::filesystem;

// The login scene with the update switched off, then the player state holder.
class BootTest : public ContentTest {
 protected:
  // A failed ASSERT in here ends Boot only, not the test that called it.
  void Boot(bool developmentMode = false) {
    // The login scene: its controller with the update switched off, and the
    // long-lived bundle manager it creates.
    engine::SceneManager::AddScene(0, "Login", [this, developmentMode] {
      auto* login = engine::GameObject::Create("LoginCheck")->AddComponent<LoginCheck>();
      login->b_closeUpDate = true;
      login->b_lobbyAndDataNotUseBundle = developmentMode;
      // bm_ is set only when no manager exists yet, so one left alive by an earlier scene would
      // fail the null check after the load.
      if (!BundleManager::me) bm_ = MakeBundleManager();
      // With the update off the hand-off flag rises without a listing.
      if (login->b_closeUpDate) BundleManager::b_getInUpdateDirectoryFilesOver = true;
    });
    engine::SceneManager::LoadScene(0);
    ASSERT_NE(bm_, nullptr);
    holder_ = SaveManager::EnsureHolder();
    // Waits at most ten frames and does not fail by itself, because one test expects the flag to
    // stay down.
    for (int i = 0; i < 10 && !BundleManager::b_getlocalDataOver; ++i) Frames(1);
    Frames(2);
  }
  int FilledHandles() const { return bm_->tablesLoaded(); }
  BundleManager* bm_ = nullptr;
  SaveManager* holder_ = nullptr;
};

TEST_F(BootTest, PackedDemoContentFillsEveryHandleWithoutAnError) {
  ASSERT_TRUE(PackedContent::UseCopy(root_.string()));
  // Cleared after the copy, so the error check below covers the start-up alone.
  Log().Clear();
  Boot();
  ASSERT_TRUE(BundleManager::b_getlocalDataOver);
  EXPECT_EQ(FilledHandles(), TableCatalogue::kStartupTableCount);
  EXPECT_TRUE(holder_->dataTankM && holder_->dataStoreSeasonM && holder_->dataStoreMoneyM);
  EXPECT_EQ(holder_->list_weaAttName.size(), 26u);  // the derived lists were built
  EXPECT_TRUE(holder_->jobList.has_value());
  EXPECT_EQ(Log().Texts(engine::LogLevel::Error), std::vector<std::string>{});
  // Rows name tables that load with them: the dialogue of a level.
  const auto* levels = holder_->dataLevelM.get();
  ASSERT_NE(levels, nullptr);
  bool resolved = false;
  // One row with its dialogue filled in is enough; rows without one do not fail the test.
  for (int i = 0; i < levels->Count(); ++i) resolved |= static_cast<bool>((*levels)[i].dialogueData);
  EXPECT_TRUE(resolved);
  for (const char* icons : {"icon/icon_itemcom", "icon/head_hero", "com/data"})
    EXPECT_TRUE(bm_->dic_bundle.contains(icons)) << icons;

  // On demand, from the data bundle.
  EXPECT_GT(bm_->GetTraitsData()->Count(), 0);
  ASSERT_TRUE(bm_->GetChongtuRewardData());
  EXPECT_TRUE(bm_->GetDialogueData("Dialogue_XH_Intro"));
  // An unknown name gives an empty result, not a failure.
  EXPECT_FALSE(bm_->GetDialogueData("Dialogue_Nowhere"));
  EXPECT_TRUE(bm_->GetStringStringData("DataHandBookAtt"));
  EXPECT_TRUE(bm_->LoadDataTable("DataHelp", "StringStringDataClassObject"));

  auto mixer = bm_->LoadAudioMixer();
  ASSERT_NE(mixer, nullptr);
  // Only the return value of GetFloat is checked, which shows that the mixer has a parameter of
  // that name; the volume itself is free.
  float volume = -1;
  EXPECT_TRUE(mixer->GetFloat("MusicVolume", volume));
  EXPECT_TRUE(mixer->GetFloat("BattleVolume", volume)) << "the battle sound volume";
  // A second call must hand out the same mixer, not a new one.
  EXPECT_EQ(bm_->LoadAudioMixer(), mixer);
}

TEST_F(BootTest, DevelopmentModeReadsTheBuiltInResources) {
  ASSERT_TRUE(PackedContent::UseCopy(root_.string()));
  // No data bundle at all: the tables must come from the resources.
  engine::Files::Delete(Streaming("com/data"));
  Log().Clear();
  Boot(/*developmentMode=*/true);
  ASSERT_TRUE(bm_->b_lobbyAndDataNotUseBundle);
  ASSERT_TRUE(BundleManager::b_getlocalDataOver);
  EXPECT_EQ(FilledHandles(), TableCatalogue::kStartupTableCount);
  // The deleted data bundle must not even cause an error line in this mode.
  EXPECT_EQ(Log().Texts(engine::LogLevel::Error), std::vector<std::string>{});
  // Tables fetched on demand must also come from the resources, not just the start-up ones.
  EXPECT_TRUE(bm_->GetDialogueData("Dialogue_XH_Intro"));
  EXPECT_TRUE(bm_->GetChongtuRewardData());
}

TEST_F(BootTest, CorruptTableIsNamedAndTheLoginGoesOn) {
  // A copy of the demo tables with one asset broken, packed again.
  const fs::path assets = root_ / "assets";
  fs::create_directories(assets);
  // The break is made in a copy below root_, so the source assets stay as they are for the other
  // tests.
  fs::copy(fs::path(VARO_SOURCE_ASSETS) / "tables", assets / "tables", fs::copy_options::recursive);
  fs::copy(fs::path(VARO_SOURCE_ASSETS) / "scenes", assets / "scenes", fs::copy_options::recursive);
  // The text stops inside its first row, so it is not JSON. The temporary stream closes at the end
  // of the statement, which puts the text on disk before the packer runs.
  std::ofstream(assets / "tables" / "Reward" / "DataRuneUpReward(Cloud).json") << "[{\"line\": 0,";
  varo::pack::Options options;
  options.assetsRoot = assets.string();
  options.outputRoot = (root_ / "packed").string();
  const auto packed = varo::pack::Pack(options);
  // Packing succeeds in spite of the broken table; the fault comes to light only when the table is
  // loaded.
  ASSERT_TRUE(packed.ok) << packed.error;
  ASSERT_TRUE(PackedContent::UseCopy((root_ / "client").string(), options.outputRoot));

  Boot();
  EXPECT_TRUE(Log().Contains("DataRuneUpReward(Cloud)"));
  EXPECT_TRUE(BundleManager::b_getlocalDataOver);
  EXPECT_FALSE(holder_->dataRuneUpReward);
  // Exactly one handle is missing: a bad table must not take others down with it.
  EXPECT_EQ(FilledHandles(), TableCatalogue::kStartupTableCount - 1);
}

TEST_F(BootTest, DataBundleThatIsNoArchiveKeepsTheStartUpWaiting) {
  ASSERT_TRUE(PackedContent::UseCopy(root_.string()));
  // Written after UseCopy, so that it replaces the good bundle and is not itself replaced.
  engine::Files::WriteAllBytes(Streaming("com/data"), "not a bundle");
  Boot();
  EXPECT_TRUE(Log().Contains("abCom == null"));
  // In contrast to a single bad table, a data bundle that cannot be opened holds back the flag,
  // and no table is filled.
  EXPECT_FALSE(BundleManager::b_getlocalDataOver);
  EXPECT_FALSE(holder_->dataTankM);
}

}  // namespace
}  // namespace content_testing
