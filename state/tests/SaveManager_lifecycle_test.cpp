/*
 * Checks how the SaveManager holder is created, waits for its tables, and is replaced at a new
 * login. EnsureHolder creates the object or returns the existing one; its start-up then waits for
 * the update folder listing, has BundleManager load the tables, and builds the derived lists last.
 * Those waits run on static BundleManager flags, so tests raise a flag and run frames to move the
 * start-up on. Per-login data sits in the holder and goes with it, whereas the static settings
 * flags outlive it. The exchange rate download, the table handles and two list helpers are covered
 * as well.
 */
#include <gtest/gtest.h>

#include "backend/PlayFabManager.h"
#include "backend/mobileLog.h"
#include "data/RowTypes.h"
#include "data/TableCatalogue.h"
#include "engine/core/Object.h"
#include "state/tests/StateFixture.h"

namespace state_testing {
namespace {

using engine::LogSink;

class SaveManagerLifecycleTest : public StateTest {
 protected:
  // A few of the 68 tables, named as the catalogue names them.
  void GiveTables(BundleManager* bm, bool withGems = true) {
    // The key is the full asset name including its suffixes. The row counts are small but not
    // arbitrary, as the start-up test expects two tank rows.
    bm->tableAssets["DataTank(RO)(Cloud)"] = Holder<TankDataClassObject>({TankDataClass{}, TankDataClass{}});
    bm->tableAssets["DataItem(Cloud)"] = Holder<ItemDataClassObject>({ItemDataClass{}, ItemDataClass{}});
    bm->tableAssets["DataLevelXunHuan_Mode300_Mare(Cloud)"] = Holder<LevelDataClassObject>({LevelDataClass{}});
    // Leaving out just this table is how the development mode test produces an incomplete set.
    if (withGems) bm->tableAssets["DataRune_Gem(Cloud)"] = Holder<Rune_GemDataClassObject>({Rune_GemDataClass{}});
  }
};

TEST_F(SaveManagerLifecycleTest, StartUpWaitsForTheUpdateFolderThenLoadsTablesOnce) {
  BundleManager* bm = MakeBundleManager(/*listed=*/false);
  GiveTables(bm);
  SaveManager* s = SaveManager::EnsureHolder();
  ASSERT_EQ(SaveManager::me, s);
  Frames(5);
  // Neither the load nor the lists may start while the folder listing is pending, however many
  // frames pass.
  EXPECT_EQ(bm->localDataLoads(), 0);
  EXPECT_FALSE(s->dataTankM);
  EXPECT_TRUE(s->list_weaAttName.empty());

  BundleManager::b_getInUpdateDirectoryFilesOver = true;
  Frames(10);
  // Ten frames and still one load: the start-up asks once and then waits for the result.
  EXPECT_EQ(bm->localDataLoads(), 1);
  EXPECT_TRUE(BundleManager::b_getlocalDataOver);
  ASSERT_TRUE(s->dataTankM);
  EXPECT_EQ(s->dataTankM->Count(), 2);
  ASSERT_TRUE(s->dataLevelXunHuanMode300_MareM);
  EXPECT_FALSE(s->dataStoreM);  // a missing asset leaves its handle empty
  // What the start-up builds once the tables are there.
  EXPECT_EQ(s->list_weaAttName.size(), 26u);
  ASSERT_TRUE(s->jobList.has_value());
  EXPECT_EQ(s->jobList->size(), 8u);
  // The value when no server time has been set; the next test shows a real offset in its place.
  EXPECT_EQ(s->jetLagMinutes, -99);
  EXPECT_TRUE(s->GetComponent<mobileLog>()->enabled());
}

TEST_F(SaveManagerLifecycleTest, OffsetFromTheItemLoadSurvivesTheStartUp) {
  BundleManager* bm = MakeBundleManager(false);
  GiveTables(bm);
  SaveManager* s = SaveManager::EnsureHolder();
  // Called before the start-up has run a frame, so the offset is known early. If the start-up
  // wrote its -99 regardless, this result would be lost.
  s->SetServerNowTime("2024/05/03 12:00:00");  // device clock is 8 hours ahead
  BundleManager::b_getInUpdateDirectoryFilesOver = true;
  Frames(5);
  // Eight hours times 60 minutes. The server time is also stored in another form, with dashes in
  // place of the slashes it was given in.
  EXPECT_EQ(s->jetLagMinutes, 480);
  EXPECT_EQ(s->serverNowTime, "2024-05-03 12:00:00");
}

TEST_F(SaveManagerLifecycleTest, DevelopmentModeWithoutTablesStopsBeforeTheDerivedLists) {
  BundleManager* bm = MakeBundleManager();
  bm->b_lobbyAndDataNotUseBundle = true;
  GiveTables(bm, /*withGems=*/false);
  SaveManager* s = SaveManager::EnsureHolder();
  Frames(5);
  EXPECT_TRUE(LogSink::Get().Contains("调试模式下需要把Data和Level文件拖拽到Resources目录里！！"));
  // The start-up ends at the missing table, so lists that are built from the tables stay empty
  // instead of being filled from a partial set.
  EXPECT_TRUE(s->list_weaAttName.empty());
  EXPECT_FALSE(s->jobList.has_value());
}

TEST_F(SaveManagerLifecycleTest, MissingDataBundleKeepsTheStartUpWaiting) {
  BundleManager* bm = MakeBundleManager();
  SaveManager* s = SaveManager::EnsureHolder();
  Frames(10);
  EXPECT_TRUE(LogSink::Get().Contains("abCom == null"));
  // The load was tried once and is not repeated each frame. The finished flag stays down, and that
  // is what holds back the lists.
  EXPECT_EQ(bm->localDataLoads(), 1);
  EXPECT_FALSE(BundleManager::b_getlocalDataOver);
  EXPECT_TRUE(s->list_weaAttName.empty());
}

TEST_F(SaveManagerLifecycleTest, SecondPostLoginLoadReusesTheHolder) {
  MakeBundleManager();
  auto* backendClient = engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
  SaveManager* first = SaveManager::EnsureHolder();
  // EnsureHolder also hands the new object to the backend client, so the client has to exist
  // before this call for the link to be made.
  EXPECT_EQ(backendClient->saveGameObject.get(), first->gameObject());
  // A value to recognise the holder by: a replaced or reset one would have lost it.
  first->dic_HaveItems[20] = 7;
  SaveManager* second = SaveManager::EnsureHolder();
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->dic_HaveItems.at(20), 7);
  // Equal pointers alone would not reveal a second object created on the side, so all objects are
  // searched.
  int holders = 0;
  for (auto* go : engine::Engine::Get().AllObjects())
    if (go->GetComponent<SaveManager>()) ++holders;
  EXPECT_EQ(holders, 1);
}

TEST_F(SaveManagerLifecycleTest, NewLoginStartsFreshWhileSettingsFlagsKeepTheirValues) {
  BundleManager* bm = MakeBundleManager();
  GiveTables(bm);
  SaveManager* s = SaveManager::EnsureHolder();
  Frames(3);
  s->dic_HaveItems[1] = 500;
  s->levelMode = LevelMode::XunHuan;
  s->_xunhuanSelectBattleLine = 4;
  // From here on the members are static. The first four are settings that must survive the login;
  // the last three mark requests in flight and must not.
  SaveManager::openBtext = true;
  SaveManager::b_autoFlipOFF = true;
  SaveManager::b_buyHeroNotShowDetail = true;
  SaveManager::audioStop = true;
  SaveManager::b_upCoinDoing = true;
  SaveManager::saveLevelDataDoing = true;
  SaveManager::savedTask = true;

  // Back to login: the holder's object is destroyed.
  engine::Object::Destroy(s->gameObject());
  // Destruction takes effect with the frame, after which the static pointer is null and
  // EnsureHolder builds a new holder.
  Frames(1);
  EXPECT_EQ(SaveManager::me, nullptr);

  SaveManager* next = SaveManager::EnsureHolder();
  Frames(3);
  EXPECT_TRUE(next->dic_HaveItems.empty());
  EXPECT_EQ(next->levelMode, LevelMode::Normal);
  EXPECT_EQ(next->_xunhuanSelectBattleLine, -1);
  EXPECT_EQ(next->_xunhuanTypeMinus, 40000);
  EXPECT_EQ(next->_oneLvNeedStar, 10);
  EXPECT_EQ(next->_userLevel, 1);
  EXPECT_FALSE(next->getLevelItems.has_value());
  EXPECT_TRUE(next->hasChallData.is_null());
  EXPECT_TRUE(SaveManager::openBtext);
  EXPECT_TRUE(SaveManager::b_autoFlipOFF);
  EXPECT_TRUE(SaveManager::b_buyHeroNotShowDetail);
  EXPECT_TRUE(SaveManager::audioStop);
  // Reports of the old login cannot end any more: their flags are down.
  EXPECT_FALSE(SaveManager::b_upCoinDoing);
  EXPECT_FALSE(SaveManager::saveLevelDataDoing);
  EXPECT_FALSE(SaveManager::savedTask);
  // The tables are loaded again for the new holder.
  EXPECT_EQ(bm->localDataLoads(), 2);
  EXPECT_TRUE(next->dataTankM);
}

TEST_F(SaveManagerLifecycleTest, EveryCatalogueHandleTakesItsHolderType) {
  MakeBundleManager(false);
  SaveManager* s = SaveManager::EnsureHolder();
  // Equal totals catch a handle added without a catalogue entry; the loop below catches the
  // reverse and any wrong name or type.
  EXPECT_EQ(SaveManager::TableHandleCount(), TableCatalogue::kStartupTableCount);
  for (const TableAsset& t : TableCatalogue::StartupTables()) {
    const RowTypeInfo* info = FindRowTypeByHolder(t.holderType);
    ASSERT_NE(info, nullptr) << t.holderType;
    // Reading an empty array yields a holder of the right type without rows, which is all the type
    // check needs.
    auto holder = info->read(nlohmann::json::array(), t.assetName);
    EXPECT_TRUE(s->SetTableHandle(t.handle, holder)) << t.handle;
  }
  EXPECT_TRUE(s->dataStoreSeasonM);
  // A known handle with a holder of another row type is refused, and so is an unknown handle name;
  // both report false instead of storing anything.
  EXPECT_FALSE(s->SetTableHandle("dataTankM", Holder<ItemDataClassObject>({})));
  EXPECT_FALSE(s->SetTableHandle("dataNothing", Holder<ItemDataClassObject>({})));
}

TEST_F(SaveManagerLifecycleTest, ExchangeRatesArriveAfterLogin) {
  // Comes before the holder is made, since the download starts with it and fails without a login,
  // as the next test shows.
  Login();
  MakeBundleManager(false);
  SaveManager* s = SaveManager::EnsureHolder();
  Frames(3);
  EXPECT_TRUE(LogSink::Get().Contains("汇率下载成功！"));
  EXPECT_TRUE(s->has_exchangeRate.is_object());
}

TEST_F(SaveManagerLifecycleTest, ExchangeRateErrorsAreRetriedWithAGrowingPause) {
  MakeBundleManager(false);
  SaveManager::EnsureHolder();  // not logged in: every call fails
  Frames(2);
  EXPECT_EQ(LogSink::Get().Count("汇率下载失败,重试"), 1u);
  // The first pause is one second, so 1.1 s brings the second failure.
  engine::Engine::Get().StepSeconds(1.1f);
  EXPECT_EQ(LogSink::Get().Count("汇率下载失败,重试"), 2u);
  engine::Engine::Get().StepSeconds(1.5f);  // the second pause is 2 s
  EXPECT_EQ(LogSink::Get().Count("汇率下载失败,重试"), 2u);
  // 1.5 + 0.7 = 2.2 s since the second failure, just past the two second pause. The check at 1.5 s
  // rules out a constant pause of one second.
  engine::Engine::Get().StepSeconds(0.7f);
  EXPECT_EQ(LogSink::Get().Count("汇率下载失败,重试"), 3u);
}

TEST(SaveManagerLists, CompareListsCountsSharedElementsWithMultiplicity) {
  struct Case {
    std::vector<int> a, b;
    int shared;
  } cases[] = {
      {{1, 1, 2}, {1, 2, 2}, 2},
      {{}, {1, 2}, 0},
      {{3, 3, 3}, {3}, 1},
      {{5}, {5, 5, 5}, 1},
      {{1, 2, 3}, {4, 5, 6}, 0},
  };
  // Each element pairs with at most one equal element of the other list. For {1,1,2} and {1,2,2}
  // that is one 1 and one 2, so 2; {3,3,3} against {3} gives 1.
  for (const Case& c : cases) EXPECT_EQ(SaveManager::CompareLists(c.a, c.b), c.shared);

  const auto counts = SaveManager::GetInListSameID(std::vector<int>{5, 7, 5});
  ASSERT_EQ(counts.size(), 2u);
  // 5 is both the smallest value and the first in the list, so this holds for sorted order as well
  // as for order of appearance.
  EXPECT_EQ(counts.begin()->first, 5);
  EXPECT_EQ(counts.at(5), 2);
  EXPECT_EQ(counts.at(7), 1);
}

}  // namespace
}  // namespace state_testing
