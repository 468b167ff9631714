/*
 * Tests the row, table and holder types that VARO_ROW generates, and their reading from and
 * writing to JSON. Two probe rows stand in for game tables: one with plain fields, one with
 * colours and vectors. Many checks read the messages collected in the shared LogSink, so each test
 * starts from a process-wide reset.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/DataTable.h"
#include "data/RowJson.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace {

// The numbers matter: JSON holds kind as a number, and 2 must read as Boss.
enum class Kind { None = 0, Fly = 1, Boss = 2 };

// Each X gives a type, a name and a default. hp defaults to 100, so a defaulted hp can be told
// from a zeroed one.
#define PROBE_FIELDS(X)          \
  X(int, id, 0)                  \
  X(std::string, name, "")       \
  X(float, hp, 100.0f)           \
  X(bool, isFly, false)          \
  X(Kind, kind, Kind::None)      \
  X(TavuEngine::ImageRef, icon, {})
// Also provides ProbeDataClassTable and ProbeDataClassObject, which the tests use below.
VARO_ROW(ProbeDataClass, PROBE_FIELDS)

#define SHAPE_FIELDS(X)                              \
  X(engine::Color, tint, engine::Color(1, 1, 1, 1))   \
  X(engine::Vector2, offset, {})                    \
  X(engine::Vector3, position, {})                  \
  X(engine::Vector4, margin, {})
VARO_ROW(ShapeProbeDataClass, SHAPE_FIELDS)

using engine::LogSink;

class DataTableTest : public ::testing::Test {
 protected:
  // Without the reset, messages from an earlier test would upset the checks for an empty log and
  // for exact counts.
  void SetUp() override { engine::ProcessState::ResetAll(); }

  static ProbeDataClassTable MakeTable(int n) {
    ProbeDataClassTable t;
    // Allocated even for n = 0, so MakeTable(0) is a table with no rows; a default-constructed
    // table has no row array at all.
    t.Rows = std::make_shared<std::vector<ProbeDataClass>>();
    for (int i = 0; i < n; ++i) {
      ProbeDataClass r;
      r.id = i;
      r.name = "row" + std::to_string(i);
      t.Rows->push_back(r);
    }
    return t;
  }
};

// An index past the end is logged and answered with row 1, so index 4 of 4 rows gives id 1. A
// negative index throws instead.
TEST_F(DataTableTest, LookupRule) {
  auto t = MakeTable(4);
  EXPECT_EQ(t.Count(), 4);
  EXPECT_EQ(t[3].id, 3) << "last row";
  EXPECT_TRUE(LogSink::Get().Lines().empty());

  EXPECT_EQ(t[4].id, 1) << "past the end gives row 1";
  ASSERT_EQ(LogSink::Get().Lines().size(), 1u);
  EXPECT_EQ(LogSink::Get().Lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(LogSink::Get().Lines()[0].text, "ProbeDataClassTable找不到该行，填写的数是否超出表格上限，找不到的行数:4");

  // Drops the message from t[4], so that the empty-log check after t[-1] sees just what t[-1]
  // logs.
  LogSink::Get().Clear();
  EXPECT_THROW(t[-1], engine::IndexOutOfRangeException);
  EXPECT_TRUE(LogSink::Get().Lines().empty()) << "a negative index logs nothing";
}

// The fallback needs a row 1. Two rows have it; with one row, index 1 is logged and then throws,
// because the fallback itself is out of range.
TEST_F(DataTableTest, SmallTables) {
  auto two = MakeTable(2);
  EXPECT_EQ(two[5].id, 1);
  auto one = MakeTable(1);
  EXPECT_THROW(one[1], engine::IndexOutOfRangeException);
  EXPECT_EQ(LogSink::Get().Count("找不到的行数:1"), 1u) << "logged before failing";
  auto none = MakeTable(0);
  EXPECT_THROW(none[0], engine::IndexOutOfRangeException);
}

TEST_F(DataTableTest, RowsAreIndependentCopies) {
  auto t = MakeTable(3);
  // The lookup returns a copy, so the new name reaches the table only through Set.
  auto row = t[2];
  row.name = "changed";
  EXPECT_EQ(t[2].name, "row2");
  EXPECT_EQ(t[2].name, t[2].name);
  // Set has no fallback: index 3 of 3 rows throws and does not overwrite row 1.
  EXPECT_THROW(t.Set(3, row), engine::IndexOutOfRangeException);
  t.Set(2, row);
  EXPECT_EQ(t[2].name, "changed");
}

TEST_F(DataTableTest, ConversionsShareTheRowArray) {
  auto t = MakeTable(3);
  // Converting to the row array and back copies the pointer, not the rows, so a change through one
  // is visible through the other.
  TavuEngine::DataTable<ProbeDataClass>::RowArray rows = t;
  EXPECT_EQ(rows.get(), t.Rows.get());
  TavuEngine::DataTable<ProbeDataClass> back = rows;
  EXPECT_EQ(back.Rows.get(), t.Rows.get());
  EXPECT_EQ(back.ToString(), "TavuEngine.DataTable`1[ProbeDataClass]");

  // No row array: the table tests false, and both Count and lookup throw a null reference error,
  // not an index error.
  ProbeDataClassTable empty;
  EXPECT_FALSE(static_cast<bool>(empty));
  EXPECT_TRUE(static_cast<bool>(t));
  EXPECT_THROW(empty.Count(), engine::NullReferenceException);
  EXPECT_THROW(empty[0], engine::NullReferenceException);
}

TEST_F(DataTableTest, HolderForwardsToItsTable) {
  ProbeDataClassObject holder;
  EXPECT_THROW(holder.Count(), engine::NullReferenceException) << "a holder without a table fails";
  holder.Table = std::make_shared<ProbeDataClassTable>(MakeTable(3));
  EXPECT_EQ(holder.Count(), 3);
  EXPECT_EQ(holder[1].name, "row1");
  // The conversion gives the holder's own table, not a copy, as the address check shows.
  ProbeDataClassTable& table = holder;
  EXPECT_EQ(&table, holder.Table.get());
  EXPECT_STREQ(holder.TypeName(), "ProbeDataClassObject");
}

TEST_F(DataTableTest, FieldsAreDeclaredOnceInOrder) {
  auto fields = TavuEngine::Fields<ProbeDataClass>();
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(ProbeDataClass::kFieldCount, 6);
  EXPECT_EQ(fields[0].name, "id");
  EXPECT_EQ(fields[4].kind, "enum");
  EXPECT_EQ(fields[5].kind, "image");
}

// Elements 0 to 3 are a full row, a row with a wrong kind and unknown fields, a sparse row, and a
// bare number. The number still takes up a place as a default row, so the count is 4 and later row
// numbers would not shift.
TEST_F(DataTableTest, ReadsRowsFromJsonTolerantly) {
  auto asset = nlohmann::json::parse(R"([
    {"id": 7, "name": "Knight", "hp": 250.5, "isFly": true, "kind": 2, "icon": "hero/knight"},
    {"id": "eight", "hp": 3, "extra": 1, "other": 2},
    {"id": 9, "extra": 5},
    12
  ])");
  auto holder = TavuEngine::ReadHolder<ProbeDataClassObject>(asset, "ProbeData");
  ASSERT_TRUE(holder->Table);
  ASSERT_EQ(holder->Count(), 4);
  auto a = (*holder)[0];
  EXPECT_EQ(a.id, 7);
  EXPECT_EQ(a.name, "Knight");
  EXPECT_FLOAT_EQ(a.hp, 250.5f);
  EXPECT_TRUE(a.isFly);
  EXPECT_EQ(a.kind, Kind::Boss);
  EXPECT_EQ(a.icon.name, "hero/knight");

  auto b = (*holder)[1];
  EXPECT_EQ(b.id, 0) << "wrong kind takes the default";
  EXPECT_FLOAT_EQ(b.hp, 3.0f);
  EXPECT_FLOAT_EQ((*holder)[2].hp, 100.0f) << "missing field takes the default";
  EXPECT_EQ((*holder)[3].id, 0);

  EXPECT_TRUE(LogSink::Get().Contains("table ProbeDataClassTable row 1 field id: expected int"));
  // extra occurs in rows 1 and 2 but is logged once.
  EXPECT_EQ(LogSink::Get().Count("unknown field extra"), 1u) << "once per table";
  EXPECT_EQ(LogSink::Get().Count("unknown field other"), 1u);
  EXPECT_TRUE(LogSink::Get().Contains("row 3: not an object"));
}

TEST_F(DataTableTest, IntegerPastTheSignedRangeIsTheWrongKind) {
  // The first id is the largest unsigned 64-bit value, which would become -1 if cut down to an
  // int. The second is the largest int and must be kept.
  auto rows = TavuEngine::ReadRows<ProbeDataClass>(
      nlohmann::json::parse(R"([{"id": 18446744073709551615}, {"id": 2147483647}])"), "t");
  EXPECT_EQ((*rows)[0].id, 0);
  EXPECT_EQ((*rows)[1].id, 2147483647);
  EXPECT_TRUE(LogSink::Get().Contains("row 0 field id: expected int"));
}

// Numbers that do not fit the field are logged and defaulted, never wrapped or
// turned into infinity.
TEST_F(DataTableTest, NumbersBeyondTheFieldRangeAreDefaulted) {
  // 1e300 and -3.5e38 lie beyond the float range of about 3.4028e38, while 3.4e38 just fits.
  // 18446744073709551617 is past even the unsigned 64-bit range.
  auto asset = nlohmann::json::parse(R"([
    {"id": 18446744073709551615, "hp": 1e300, "isFly": 18446744073709551617, "kind": 9223372036854775808},
    {"id": -9223372036854775808, "hp": -3.5e38},
    {"id": 2147483647, "hp": 3.4e38}
  ])");
  auto rows = TavuEngine::ReadRows<ProbeDataClass>(asset, "t");
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ((*rows)[0].id, 0);
  EXPECT_FLOAT_EQ((*rows)[0].hp, 100.0f);
  EXPECT_FALSE((*rows)[0].isFly);
  EXPECT_EQ((*rows)[0].kind, Kind::None);
  EXPECT_EQ((*rows)[1].id, 0);
  EXPECT_FLOAT_EQ((*rows)[1].hp, 100.0f);
  EXPECT_EQ((*rows)[2].id, 2147483647);
  EXPECT_FLOAT_EQ((*rows)[2].hp, 3.4e38f);
  // The log is the real proof for some fields: the low 32 bits of 9223372036854775808 are zero, so
  // a wrapped kind would equal the default None.
  for (const char* field : {"row 0 field id", "row 0 field hp", "row 0 field isFly", "row 0 field kind",
                            "row 1 field id", "row 1 field hp"})
    EXPECT_TRUE(LogSink::Get().Contains(std::string("table t ") + field + ": expected")) << field;
  // What is written back reads again as the same rows.
  auto again = TavuEngine::ReadRows<ProbeDataClass>(nlohmann::json::parse(TavuEngine::WriteRows(*rows).dump()), "t");
  EXPECT_FLOAT_EQ((*again)[0].hp, 100.0f);
  EXPECT_FLOAT_EQ((*again)[2].hp, 3.4e38f);
}

TEST_F(DataTableTest, UnreadableAssetGivesHolderWithoutTable) {
  // An object instead of an array still gives a holder, but its Table stays null, so callers must
  // test it before use.
  auto holder = TavuEngine::ReadHolder<ProbeDataClassObject>(nlohmann::json::object(), "ProbeData");
  EXPECT_FALSE(holder->Table);
  EXPECT_TRUE(LogSink::Get().Contains("not an array"));
}

TEST_F(DataTableTest, WriteThenReadRoundTrips) {
  // The edits below go through Rows, since t[1] would change just a copy.
  auto t = MakeTable(2);
  (*t.Rows)[1].kind = Kind::Fly;
  (*t.Rows)[1].icon.name = "x";
  auto json = TavuEngine::WriteRows(*t.Rows);
  auto rows = TavuEngine::ReadRows<ProbeDataClass>(nlohmann::json::parse(json.dump()), "t");
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[1].kind, Kind::Fly);
  EXPECT_EQ((*rows)[1].icon.name, "x");
  EXPECT_EQ((*rows)[1].name, "row1");
}

TEST_F(DataTableTest, ColourAndVectorFieldsNeedEveryMemberAsANumber) {
  auto fields = TavuEngine::Fields<ShapeProbeDataClass>();
  EXPECT_EQ(fields[0].kind, "color");
  EXPECT_EQ(fields[1].kind, "vector2");
  EXPECT_EQ(fields[2].kind, "vector3");
  EXPECT_EQ(fields[3].kind, "vector4");

  // Row 0 is valid, including the text "Infinity" for w. In row 1, tint lacks a, offset has text
  // for x, position is an array and margin a bare number, so all four fail.
  auto rows = TavuEngine::ReadRows<ShapeProbeDataClass>(nlohmann::json::parse(R"([
    {"tint": {"r": 0.5, "g": 0, "b": 1, "a": 0}, "offset": {"x": 1, "y": 2},
     "position": {"x": 1, "y": 2, "z": 3}, "margin": {"x": 1, "y": 2, "z": 3, "w": "Infinity"}},
    {"tint": {"r": 0.5, "g": 0, "b": 1}, "offset": {"x": "1", "y": 2}, "position": [1, 2, 3], "margin": 4}
  ])"), "shapes");
  ASSERT_EQ(rows->size(), 2u);
  const auto& a = (*rows)[0];
  EXPECT_EQ(a.tint.r, 0.5f);
  EXPECT_EQ(a.tint.a, 0.0f);
  EXPECT_EQ(a.offset.y, 2.0f);
  EXPECT_EQ(a.position.z, 3.0f);
  EXPECT_TRUE(std::isinf(a.margin.w));
  const auto& b = (*rows)[1];
  EXPECT_EQ(b.tint.a, 1.0f) << "a missing member keeps the whole default";
  // Stays at the default 1 although the JSON gives 0.5: members are not taken over one by one.
  EXPECT_EQ(b.tint.r, 1.0f);
  EXPECT_EQ(b.offset.x, 0.0f);
  for (const char* field : {"tint", "offset", "position", "margin"})
    EXPECT_TRUE(LogSink::Get().Contains(std::string("row 1 field ") + field + ": expected")) << field;

  // JSON has no literal for infinity, so w survives the round trip only if the writer puts out a
  // form that the reader accepts.
  auto again = TavuEngine::ReadRows<ShapeProbeDataClass>(
      nlohmann::json::parse(TavuEngine::WriteRows(*rows).dump()), "shapes");
  EXPECT_EQ((*again)[0].tint.r, 0.5f);
  EXPECT_TRUE(std::isinf((*again)[0].margin.w));
}

}  // namespace
