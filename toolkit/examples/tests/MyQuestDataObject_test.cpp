/*
 * Checks how quest tables built from JSON rows load and answer an index: good rows, an index past
 * the end, an unset table and a value of the wrong kind. Quests makes the rows and ReadHolder
 * turns them into an asset; the tests then compare the rows they get with what reached the log.
 * ExampleTable gets the same past-the-end check.
 */
#include <memory>

#include <nlohmann/json.hpp>

#include "data/RowJson.h"
#include "engine/core/Exceptions.h"
#include "toolkit/examples/ExampleTable.h"
#include "toolkit/examples/MyQuestDataAsset.h"
#include "toolkit/examples/tests/ExamplesFixture.h"

namespace TavuEngine::Examples::testing {
namespace {

// A table asset of the given requesters, each quest of a distinct colour.
nlohmann::json Quests(std::vector<std::string> requesters) {
  // Title and GoldReward carry the row's index, so a test can tell which row it was given: index 2
  // has title "q2" and gold 2.
  nlohmann::json rows = nlohmann::json::array();
  for (std::size_t i = 0; i < requesters.size(); ++i)
    rows.push_back({{"Requester", requesters[i]},
                    {"QuestTitle", "q" + std::to_string(i)},
                    {"ExpReward", 1.5},
                    {"GoldReward", static_cast<int>(i)},
                    {"UIColor", {{"r", 1}, {"g", 0.5}, {"b", 0}, {"a", 1}}},
                    {"Description", ""}});
  return rows;
}

const std::string kPastTheEnd = std::string("MyQuestDataTable") + kRowNotFoundText + "5";

using MyQuestDataObjectTest = ExamplesTest;

TEST_F(MyQuestDataObjectTest, ThreeRowAssetLoadsWithoutALogLine) {
  const auto asset = ReadHolder<MyQuestDataObject>(Quests({"a", "b", "c"}), "MyQuestData");
  EXPECT_EQ(LineCount(), 0u);
  ASSERT_EQ(asset->Count(), 3);
  const MyQuestData row = (*asset)[2];
  EXPECT_EQ(row.Requester, "c");
  EXPECT_EQ(row.GoldReward, 2);
  EXPECT_EQ(row.ExpReward, 1.5f);
  EXPECT_EQ(row.UIColor.g, 0.5f);
  EXPECT_EQ(asset->name, "MyQuestData");
}

TEST_F(MyQuestDataObjectTest, PastTheEndLogsAndYieldsTheSecondRow) {
  const auto asset = ReadHolder<MyQuestDataObject>(Quests({"a", "b", "c"}), "MyQuestData");
  // Index 5 of three rows logs one error and still yields a row, the one at index 1.
  EXPECT_EQ((*asset)[5].Requester, "b");
  EXPECT_EQ(Errors(), std::vector<std::string>{kPastTheEnd});

  // Clearing keeps the first error out of the next comparison. A single row leaves no index 1 to
  // fall back on, so the access throws, yet the error line is still logged.
  Log().Clear();
  const auto single = ReadHolder<MyQuestDataObject>(Quests({"a"}), "MyQuestData");
  EXPECT_THROW((*single)[5], engine::IndexOutOfRangeException);
  EXPECT_EQ(Errors(), std::vector<std::string>{kPastTheEnd});
}

TEST_F(MyQuestDataObjectTest, UnsetTableRaisesNullReference) {
  MyQuestDataObject asset;
  EXPECT_THROW(asset.Count(), engine::NullReferenceException);
  EXPECT_THROW(asset[0], engine::NullReferenceException);
}

TEST_F(MyQuestDataObjectTest, WrongKindColourIsLoggedWithTableRowAndField) {
  auto rows = Quests({"a", "b"});
  // A string where an object is expected spoils one field only: the load goes on, red reads 0 and
  // the row keeps its Requester.
  rows[1]["UIColor"] = "red";
  const auto asset = ReadHolder<MyQuestDataObject>(rows, "MyQuestData");
  ASSERT_EQ(Errors().size(), 1u);
  const std::string line = Errors()[0];
  for (const char* part : {"MyQuestDataTable", "row 1", "field UIColor", "color"})
    EXPECT_NE(line.find(part), std::string::npos) << line;
  EXPECT_EQ((*asset)[1].UIColor.r, 0.0f);
  EXPECT_EQ((*asset)[1].Requester, "b");
}

TEST_F(MyQuestDataObjectTest, ExampleTableNamesItselfInFull) {
  ExampleTable table;
  table.Rows = std::make_shared<std::vector<ExampleContent>>(3);
  // Three rows mean that index 1 exists, so this logs without throwing.
  table[7];
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], std::string("TavuEngine.Examples.ExampleTable") + kRowNotFoundText + "7");
}

}  // namespace
}  // namespace TavuEngine::Examples::testing
