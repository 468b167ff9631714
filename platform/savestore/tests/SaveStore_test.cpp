/*
 * Tests the save store against its real file: values are saved, the store is reloaded so that it
 * must read from disk, and the results are compared. SaveAll and ExpectAll are a pair that must
 * list the same keys and values. Other tests write the file by hand to give the store wrong types,
 * numbers out of range and damaged text, then check both the returned default and the log.
 */
#include <cmath>
#include <filesystem>
#include <limits>
#include <fstream>

#include "EngineFixture.h"
#include "engine/io/Files.h"
#include "platform/savestore/SaveStore.h"

namespace platform {
namespace {

using SaveStoreTest = engine::testing::EngineTest;
using Bytes = std::vector<std::uint8_t>;

// The values lean on edge cases: 200 lies above the signed byte range, the blob holds a zero byte
// and 255, and the maps contain a negative key and an empty one. "Language_MyGame" must stay first
// for the key order check.
void SaveAll() {
  SaveStore::Save("Language_MyGame", std::string("Chinese (Taiwan)"));
  SaveStore::Save("guide", 7);
  SaveStore::Save("volume", 0.25f);
  SaveStore::Save("muted", true);
  SaveStore::Save("mark", std::uint8_t{200});
  SaveStore::Save("heroes", std::vector<int>{3, 1, 2});
  SaveStore::Save("blob", Bytes{0, 255, 10, 13});
  SaveStore::Save("IsOn", std::map<int, bool>{{2, true}, {0, false}});
  SaveStore::Save("pointType", std::map<int, int>{{30, 2}, {-1, -7}});
  SaveStore::Save("pointScene", std::map<std::string, int>{{"30=2", 11}, {"", 0}});
}

void ExpectAll() {
  EXPECT_EQ(SaveStore::Load<std::string>("Language_MyGame"), "Chinese (Taiwan)");
  EXPECT_EQ(SaveStore::Load<int>("guide"), 7);
  EXPECT_FLOAT_EQ(SaveStore::Load<float>("volume"), 0.25f);
  EXPECT_TRUE(SaveStore::Load<bool>("muted"));
  EXPECT_EQ(SaveStore::Load<std::uint8_t>("mark"), 200);
  EXPECT_EQ(SaveStore::Load<std::vector<int>>("heroes"), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(SaveStore::Load<Bytes>("blob"), (Bytes{0, 255, 10, 13}));
  EXPECT_EQ((SaveStore::Load<std::map<int, bool>>("IsOn")), (std::map<int, bool>{{0, false}, {2, true}}));
  EXPECT_EQ((SaveStore::Load<std::map<int, int>>("pointType")), (std::map<int, int>{{-1, -7}, {30, 2}}));
  EXPECT_EQ((SaveStore::Load<std::map<std::string, int>>("pointScene")), (std::map<std::string, int>{{"", 0}, {"30=2", 11}}));
}

TEST_F(SaveStoreTest, TypedValuesSurviveAReload) {
  SaveAll();
  SaveStore::Reload();
  ExpectAll();
  ASSERT_FALSE(SaveStore::GetKeys().empty());
  EXPECT_EQ(SaveStore::GetKeys().front(), "Language_MyGame");
  EXPECT_TRUE(SaveStore::KeyExists("guide"));
  SaveStore::DeleteKey("guide");
  // Reloading after the delete shows that the removal reached the file and not just memory.
  SaveStore::Reload();
  EXPECT_FALSE(SaveStore::KeyExists("guide"));
  EXPECT_EQ(SaveStore::Load<int>("guide", -1), -1);
  SaveStore::Save("guide", 8);
  EXPECT_EQ(SaveStore::Load<int>("guide"), 8);
}

TEST_F(SaveStoreTest, WrongTypeGivesTheDefaultWithAWarning) {
  SaveStore::Save("guide", 7);
  EXPECT_EQ(SaveStore::Load<std::string>("guide", "none"), "none");
  // With no default given, Load returns a value-initialised bool, which is false, not the 7 taken
  // as true.
  EXPECT_FALSE(SaveStore::Load<bool>("guide"));
  EXPECT_TRUE(Log().Contains("not a string"));
  std::string out = "kept";
  EXPECT_FALSE(SaveStore::TryLoad("missing", out));
  EXPECT_EQ(out, "kept");
}

// Values written by another program may not fit the type asked for: they are
// refused with a warning, never narrowed.
TEST_F(SaveStoreTest, OutOfRangeValuesAreRefusedNotNarrowed) {
  {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Reload opens the file. 4294967297 is 2^32 + 1 and would narrow to 1; -2147483649 is one
    // below the smallest int.
    std::ofstream(SaveStore::FilePath(), std::ios::binary)
        << R"({"wide":{"type":"int","value":4294967297},"low":{"type":"int","value":-2147483649},)"
        << R"("huge":{"type":"int","value":18446744073709551615},"list":{"type":"intList","value":[1,4294967297]},)"
        << R"("mark":{"type":"byte","value":4294967297},"far":{"type":"float","value":1e300},)"
        << R"("switches":{"type":"intBoolMap","value":{"2":true,"x":false}},)"
        << R"("types":{"type":"intIntMap","value":{"02":1}},"scenes":{"type":"stringIntMap","value":{"7=1":4294967297}},)"
        << R"("fits":{"type":"int","value":-2147483648}})";
  }
  SaveStore::Reload();
  for (const char* key : {"wide", "low", "huge"}) {
    EXPECT_EQ(SaveStore::Load<int>(key, -1), -1) << key;
    // The log is checked as well because "huge", all 64 bits set, would narrow to -1, the same as
    // the default.
    EXPECT_TRUE(Log().Contains(std::string("SaveStore: key ") + key + " holds")) << key;
  }
  EXPECT_EQ(SaveStore::Load<std::vector<int>>("list"), std::vector<int>{});
  EXPECT_EQ(SaveStore::Load<std::uint8_t>("mark", 9), 9);
  EXPECT_EQ(SaveStore::Load<float>("far", 2.0f), 2.0f);
  // The smallest int itself must still be accepted, so the range check may not be off by one.
  EXPECT_EQ(SaveStore::Load<int>("fits"), -2147483648);
  EXPECT_TRUE((SaveStore::Load<std::map<int, bool>>("switches")).empty());
  EXPECT_TRUE((SaveStore::Load<std::map<int, int>>("types")).empty()) << "a key this store never writes";
  EXPECT_TRUE((SaveStore::Load<std::map<std::string, int>>("scenes")).empty());
  EXPECT_TRUE(Log().Contains("SaveStore: key wide holds 4294967297, out of range for the int type"));

  // A text that is not UTF-8 never stops later saves.
  SaveStore::Save("name", std::string("a\xff"));
  SaveStore::Save("after", 5);
  SaveStore::Reload();
  EXPECT_EQ(SaveStore::Load<int>("after"), 5);
  // The invalid byte comes back as EF BF BD, the UTF-8 form of the replacement character. It shows
  // after the reload, since the replacement is made when the file is written.
  EXPECT_EQ(SaveStore::Load<std::string>("name"), "a\xEF\xBF\xBD");
}

// A non-finite float (a 0/0 progress) keeps its value across a reload instead
// of coming back as the default.
TEST_F(SaveStoreTest, NonFiniteFloatsSurviveAReload) {
  // Infinity is tested with both signs, as the sign has to survive the trip through text.
  const float inf = std::numeric_limits<float>::infinity();
  SaveStore::Save("progress", std::numeric_limits<float>::quiet_NaN());
  SaveStore::Save("up", inf);
  SaveStore::Save("down", -inf);
  SaveStore::Reload();
  EXPECT_TRUE(std::isnan(SaveStore::Load<float>("progress", 0.0f)));
  EXPECT_EQ(SaveStore::Load<float>("up"), inf);
  EXPECT_EQ(SaveStore::Load<float>("down"), -inf);
}

TEST_F(SaveStoreTest, SurvivesATornWriteAndACorruptFile) {
  SaveAll();
  const std::string path = SaveStore::FilePath();
  { std::ofstream(path + ".tmp", std::ios::binary) << "{\"guide\":{\"type\":\"int\",\"val"; }
  // A half-written temporary file beside the save file must be ignored.
  SaveStore::Reload();
  ExpectAll();

  // Copied while the file is intact, because the loop below overwrites it.
  const std::string good = *engine::Files::ReadAllBytes(path);
  struct Case {
    const char* name;
    // One case for each stage of the check: text that does not parse, JSON that is not an object,
    // and an object whose entry lacks type and value.
    std::string content;
  } cases[] = {
      {"cut", good.substr(0, good.size() / 2)},
      {"not an object", "[1,2]"},
      {"bad entry", "{\"guide\": 7}"},
  };
  for (const auto& c : cases) {
    // Cleared for each case so that exactly one error can be expected below.
    Log().Clear();
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << c.content; }
    SaveStore::Reload();
    EXPECT_TRUE(SaveStore::GetKeys().empty()) << c.name;
    EXPECT_EQ(Log().Texts(engine::LogLevel::Error).size(), 1u) << c.name;
    // The same aside name is used each time, so it must hold the content of the current case, not
    // an earlier one.
    EXPECT_EQ(*engine::Files::ReadAllBytes(path + ".corrupt"), c.content) << c.name << ": kept aside";
    // A save after the failure must create a readable file again.
    SaveStore::Save("after", 1);
    SaveStore::Reload();
    EXPECT_EQ(SaveStore::Load<int>("after"), 1) << c.name;
  }
}

}  // namespace
}  // namespace platform
