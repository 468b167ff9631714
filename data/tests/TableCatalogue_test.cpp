/*
 * Pins down the contents of TableCatalogue and the path strings it builds. The first test walks
 * the full table lists for uniqueness and known row types, the second compares chosen entries with
 * literal paths, and the third feeds wave paths, good and malformed, to the parser. Expected
 * strings are written out in full, so renaming a folder or asset in the catalogue has to be
 * matched here.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/RowTypes.h"
#include "data/TableCatalogue.h"

namespace {

TEST(TableCatalogueTest, SixtyEightStartupTablesOfKnownHolderTypes) {
  const auto& tables = TableCatalogue::StartupTables();
  ASSERT_EQ(static_cast<int>(tables.size()), TableCatalogue::kStartupTableCount);
  std::set<std::string> handles, paths;
  for (const TableAsset& t : tables) {
    SCOPED_TRACE(t.handle);
    // insert() reports false in second when the value was already in the set, so a repeated handle
    // fails on its second appearance.
    EXPECT_TRUE(handles.insert(t.handle).second) << "handles are unique";
    // Two handles may share a holder type, as dataStoreMoneyM and dataStoreM do, but they may not
    // resolve to the same file.
    EXPECT_TRUE(paths.insert(TableCatalogue::RelativePath(t.subFolder, t.assetName)).second);
    EXPECT_NE(FindRowTypeByHolder(t.holderType), nullptr);
  }
  for (const OnDemandTable& t : TableCatalogue::OnDemandTables()) EXPECT_NE(FindRowTypeByHolder(t.holderType), nullptr);
  for (const OnDemandTable& t : TableCatalogue::NamedTables()) EXPECT_NE(FindRowTypeByHolder(t.holderType), nullptr);
}

TEST(TableCatalogueTest, NamesAndFoldersAsTheGameUsesThem) {
  struct Case {
    const char* handle;
    const char* holder;
    const char* resource;
  };
  const Case cases[] = {
      {"dataTankM", "TankDataClassObject", "Data/DataTank(RO)(Cloud)"},
      {"dataAutoIncome", "AutoIncomeDataClassObject", "Data/DataAutoIncome(onlyCloud)"},
      {"dataStoreMoneyM", "StoreItemDataClassObject", "Data/Reward/DataStoreMoney(Cloud)"},
      {"dataStoreM", "StoreItemDataClassObject", "Data/DataStore(Cloud)"},
      {"dataLevelChongTuM", "LevelDataClassObject", "Data/Level/DataChongTu(Cloud)"},
      {"dataTuYangEnemysM", "TuYangEnemysDataClassObject", "Data/Level/DataChongTuEnemy(Cloud)"},
      {"dataTaskWeekM", "TaskDataClassObject", "Data/Dialogue/DataTaskWeek(Cloud)"},
      {"dataDevicePassive", "MyDataClassObject", "Data/DataDevice_Passvie"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handle);
    const TableAsset* t = TableCatalogue::FindStartupTable(c.handle);
    // ASSERT rather than EXPECT because t is dereferenced next; a missing handle ends the whole
    // test, and the trace names it.
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->holderType, c.holder);
    EXPECT_EQ(TableCatalogue::ResourcePath(*t), c.resource);
  }
  // Names that are not startup handles must give null, not a nearest match.
  EXPECT_EQ(TableCatalogue::FindStartupTable("getWave"), nullptr);
  EXPECT_EQ(TableCatalogue::FindStartupTable("dataPackM"), nullptr);
  EXPECT_EQ(TableCatalogue::ContentFile("Level/DataLevel(Cloud)"), "tables/Level/DataLevel(Cloud).json");

  const OnDemandTable* dialogue = TableCatalogue::FindOnDemandTable("GetDialogueData");
  ASSERT_NE(dialogue, nullptr);
  // The caller supplies the asset name here and the entry supplies the folder; the calls below
  // pass no name and get a complete path from the entry itself.
  EXPECT_EQ(TableCatalogue::ResourcePath(*dialogue, "Story1"), "Data/Dialogue/Story1");
  EXPECT_EQ(TableCatalogue::ResourcePath(*TableCatalogue::FindOnDemandTable("GetChongtuRewardData")),
            "Data/Level/DataChongTuLevelReward(Cloud)");
  EXPECT_EQ(TableCatalogue::ResourcePath(*TableCatalogue::FindOnDemandTable("GetTraitsData")), "Data/DataTraits");
}

TEST(TableCatalogueTest, WavePaths) {
  // Bundle names are lower-cased while the resource path keeps its case: NormalWave becomes
  // data/data_normalwave, but Level/NormalWave stays as typed.
  auto p = TableCatalogue::ParseWavePath("NormalWave/Wave_1-2");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->bundleName, "data/data_normalwave");
  EXPECT_EQ(p->bundleAsset, "wave_1-2.asset");
  EXPECT_EQ(p->resourcePath, "Level/NormalWave/Wave_1-2");
  EXPECT_EQ(p->relativePath, "Level/NormalWave/Wave_1-2");

  // With three segments the bundle fields use just the first two, A and B, and C survives only in
  // the resource path.
  auto deep = TableCatalogue::ParseWavePath("A/B/C");
  ASSERT_TRUE(deep);
  EXPECT_EQ(deep->bundleName, "data/data_a");
  EXPECT_EQ(deep->bundleAsset, "b.asset");
  EXPECT_EQ(deep->resourcePath, "Level/A/B/C") << "the resource path keeps the text as given";

  // Rejected forms: empty text, a single segment with no folder, parent steps at the start or in
  // the middle, and a backslash.
  EXPECT_FALSE(TableCatalogue::ParseWavePath(""));
  EXPECT_FALSE(TableCatalogue::ParseWavePath("Wave_1"));
  EXPECT_FALSE(TableCatalogue::ParseWavePath("../Wave_1"));
  EXPECT_FALSE(TableCatalogue::ParseWavePath("NormalWave/../../x"));
  EXPECT_FALSE(TableCatalogue::ParseWavePath("NormalWave\\x/y"));
}

}  // namespace
