/*
 * Checks the registry of row types and the generic JSON reader and writer behind it. The registry
 * is compared with a fixed table of names, field counts and end fields. Each row type is then read
 * from generated JSON, written back and compared field by field, which catches a field that is
 * misnamed or skipped. The last tests cover hero defaults, enumeration cells and holder
 * references, which are first read as names and linked to loaded assets in a separate resolve
 * step.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "data/RowTypes.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "data/AutoIncomeDataClass.h"
#include "data/ChoiceDetailDataClass.h"
#include "data/DailyPackageDataClass.h"
#include "data/DeviceDataClass.h"
#include "data/DialogueDataClass.h"
#include "data/EnemyDataClass.h"
#include "data/GeniusDataClass.h"
#include "data/GroupSkillDataClass.h"
#include "data/ItemDataClass.h"
#include "data/JobDataClass.h"
#include "data/LevelDataClass.h"
#include "data/LevelStageRewardDataClass.h"
#include "data/MyDataClass.h"
#include "data/PassiveSkillDataClass.h"
#include "data/RecommTalentDataClass.h"
#include "data/RoleChatDataClass.h"
#include "data/Rune_GemAddSetDataClass.h"
#include "data/Rune_GemDataClass.h"
#include "data/Rune_SetDataClass.h"
#include "data/SkillDataClass.h"
#include "data/SkillTriggerDataClass.h"
#include "data/StoreItemDataClass.h"
#include "data/StringStringDataClass.h"
#include "data/TalentDataClass.h"
#include "data/TankDataClass.h"
#include "data/TansferNeedDataClass.h"
#include "data/TaskDataClass.h"
#include "data/TechnologyDataClass.h"
#include "data/TraitsDataClass.h"
#include "data/TuYangEnemysDataClass.h"
#include "data/UpAttributesClass.h"
#include "data/UpgradDataClass.h"
#include "data/WaveChildDataClass.h"
#include "data/WaveDataClass.h"
#include "data/WeaponDataClass.h"
#include "data/WeaponEntryDataClass.h"

namespace {

using engine::LogSink;
using nlohmann::json;

class RowTypesTest : public ::testing::Test {
 protected:
  // The default and holder tests read the log without clearing it first, so each test has to start
  // from this reset.
  void SetUp() override { engine::ProcessState::ResetAll(); }
};

// Row type, field count, first and last field as the asset names them.
struct Shape {
  const char* row;
  int fields;
  const char* first;
  const char* last;
};

// A field added at the front or end of a row, or any change in a row's field count, has to be
// repeated here. Reordering the fields in between is not noticed by this table.
const Shape kShapes[] = {
    {"TankDataClass", 56, "name", "DingWei"},
    {"WeaponDataClass", 35, "name", "tip_des"},
    {"WeaponEntryDataClass", 8, "name", "quality4_area"},
    {"DeviceDataClass", 17, "name", "b_isInt2"},
    {"TansferNeedDataClass", 8, "name", "Bt3_need"},
    {"UpAttributesClass", 6, "name", "_upRange"},
    {"UpgradDataClass", 4, "UpLevel", "selectInt3"},
    {"EnemyDataClass", 45, "name", "isInHandBook"},
    {"WaveDataClass", 4, "waveChildData", "_newEnemyID"},
    {"WaveChildDataClass", 17, "name", "_climboutRouteID"},
    {"LevelDataClass", 13, "name", "dialogueData"},
    {"LevelStageRewardDataClass", 9, "name", "item5"},
    {"TuYangEnemysDataClass", 3, "name", "_tankLevel"},
    {"AutoIncomeDataClass", 7, "levelID", "_count3"},
    {"SkillDataClass", 19, "skillName", "tip_des"},
    {"SkillTriggerDataClass", 25, "name", "noAni"},
    {"PassiveSkillDataClass", 12, "_index", "_special"},
    {"GroupSkillDataClass", 8, "name", "groTarget"},
    {"JobDataClass", 12, "name", "idJob7"},
    {"TalentDataClass", 23, "name", "b_recomAll"},
    {"GeniusDataClass", 7, "name", "tip_des"},
    {"TechnologyDataClass", 16, "name", "attEvery100"},
    {"TraitsDataClass", 8, "name", "icon"},
    {"RecommTalentDataClass", 4, "name", "tip_des"},
    {"Rune_GemDataClass", 23, "name", "icon"},
    {"Rune_SetDataClass", 23, "name", "icon"},
    {"Rune_GemAddSetDataClass", 12, "name", "gemLv10ID"},
    {"ItemDataClass", 11, "name", "tip_des"},
    {"StoreItemDataClass", 17, "name", "tip_des"},
    {"TaskDataClass", 15, "name", "_guideID"},
    {"DialogueDataClass", 9, "name", "_lessTaskID"},
    {"RoleChatDataClass", 4, "trigger", "tip_des"},
    {"DailyPackageDataClass", 11, "name", "day7_itemLine"},
    {"ChoiceDetailDataClass", 12, "name", "Sprite"},
    {"MyDataClass", 4, "type", "rankItem2"},
    {"StringStringDataClass", 3, "name", "string1"},
};

TEST_F(RowTypesTest, EveryRowTypeIsRegisteredWithItsShape) {
  // The number equals the entries in kShapes, so registering another type fails here until both
  // are extended.
  ASSERT_EQ(AllRowTypes().size(), 36u);
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.row);
    const RowTypeInfo* t = FindRowType(s.row);
    // A missing type ends the test here, before the pointer is used.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->fieldCount, s.fields);
    EXPECT_EQ(std::string(t->tableName), std::string(s.row) + "Table");
    // Both lookups must lead to the same registry entry, not merely to an equal one.
    EXPECT_EQ(FindRowTypeByHolder(std::string(s.row) + "Object"), t);
    auto fields = t->fields();
    ASSERT_EQ(static_cast<int>(fields.size()), s.fields);
    EXPECT_EQ(fields.front().name, s.first);
    EXPECT_EQ(fields.back().name, s.last);
  }
}

// A value per field kind that differs from the default; enumerations take their
// last listed value, written by name for every other field to cover both forms.
template <class Row>
json DistinctRow(json* expected) {
  json in = json::object();
  json out = json::object();
  int i = 0;
  // Visiting a default row yields each field's name and static type, and the type alone decides
  // which branch builds the value.
  Row{}.VisitFields([&](const char* name, const auto& field) {
    using F = std::decay_t<decltype(field)>;
    // Counting starts at 1, so the first integer is 7 and not the usual default of 0, and
    // neighbouring fields get different values that expose a swap.
    ++i;
    if constexpr (std::is_same_v<F, int>) {
      in[name] = out[name] = i * 7;
    } else if constexpr (std::is_same_v<F, float>) {
      // A half is exact in a float, so the value survives reading and writing without rounding.
      in[name] = out[name] = i + 0.5;
    } else if constexpr (std::is_same_v<F, bool>) {
      in[name] = out[name] = true;
    } else if constexpr (std::is_same_v<F, std::string>) {
      in[name] = out[name] = "t" + std::to_string(i) + "|1";
    } else if constexpr (std::is_enum_v<F>) {
      // The last entry is used because the first is often the default.
      auto entries = TavuEngine::EnumEntries<F>();
      const auto& last = entries.back();
      if (i % 2)
        in[name] = last.name;
      else
        in[name] = last.value;
      // The writer puts out enumerations as numbers, so the number is expected even where the
      // input held the name.
      out[name] = last.value;
    } else {
      // What remains are asset references, which are read from a name and written back as that
      // name.
      in[name] = out[name] = "asset" + std::to_string(i);
    }
  });
  *expected = out;
  return in;
}

template <class Row>
void CheckReadsEveryField() {
  SCOPED_TRACE(Row::kRowName);
  LogSink::Get().Clear();
  json expected;
  // The first row sets every field and the second sets none, so one read covers both values and
  // defaults.
  json asset = json::array({DistinctRow<Row>(&expected), json::object()});
  auto rows = TavuEngine::ReadRows<Row>(asset, Row::kRowName);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty log.
  EXPECT_TRUE(LogSink::Get().Lines().empty()) << LogSink::Get().Lines().front().text;
  // Going through text gives plain json like the expected object, so the two compare by value.
  json written = json::parse(TavuEngine::WriteRows(*rows).dump());
  for (auto it = expected.begin(); it != expected.end(); ++it)
    EXPECT_EQ(written[0][it.key()], it.value()) << "field " << it.key();
  // A row with no fields takes every default.
  json defaults = json::parse(TavuEngine::WriteRows(std::vector<Row>{Row{}}).dump());
  EXPECT_EQ(written[1], defaults[0]);
}

// The fold runs the row types one after another. A failed ASSERT leaves only the call for that
// type, so the rest are still checked.
template <class... Rows>
void CheckAll() {
  (CheckReadsEveryField<Rows>(), ...);
}

TEST_F(RowTypesTest, ReadsEveryFieldOfEveryRowTypeByItsDeclaredName) {
  // This list is kept apart from kShapes and the registry. A new row type has to be added here by
  // hand, as nothing fails if it is left out.
  CheckAll<TankDataClass, WeaponDataClass, WeaponEntryDataClass, DeviceDataClass, TansferNeedDataClass,
           UpAttributesClass, UpgradDataClass, EnemyDataClass, WaveDataClass, WaveChildDataClass, LevelDataClass,
           LevelStageRewardDataClass, TuYangEnemysDataClass, AutoIncomeDataClass, SkillDataClass,
           SkillTriggerDataClass, PassiveSkillDataClass, GroupSkillDataClass, JobDataClass, TalentDataClass,
           GeniusDataClass, TechnologyDataClass, TraitsDataClass, RecommTalentDataClass, Rune_GemDataClass,
           Rune_SetDataClass, Rune_GemAddSetDataClass, ItemDataClass, StoreItemDataClass, TaskDataClass,
           DialogueDataClass, RoleChatDataClass, DailyPackageDataClass, ChoiceDetailDataClass, MyDataClass,
           StringStringDataClass>();
}

TEST_F(RowTypesTest, DefaultsOfTheHeroRow) {
  auto rows = TavuEngine::ReadRows<TankDataClass>(json::parse(R"([{}])"), "TankDataClassTable");
  const TankDataClass& r = (*rows)[0];
  EXPECT_EQ(r.name, "");
  EXPECT_EQ(r.weaponLine, 0);
  EXPECT_FLOAT_EQ(r.hp, 0.0f);
  EXPECT_FALSE(r.iAmSummon);
  EXPECT_EQ(r.quality, Quality::Q0);
  // The field and its enumeration share one name, so the value is qualified by the type.
  EXPECT_EQ(r.DingWei, DingWei::Damage);
  EXPECT_TRUE(LogSink::Get().Lines().empty());
}

// Enumeration cells: a listed number or a value name; anything else is logged
// with table, row and field and takes the default.
TEST_F(RowTypesTest, EnumerationCells) {
  struct Case {
    const char* cell;
    ItemType expected;
    bool logged;
  };
  // The listed numbers end at 12, so 13 and -1 are refused, and names must match in case. A whole
  // number written as 2.0 is accepted but 2.5 is not. Since 0 and a refused cell both give exp,
  // only the log tells them apart.
  const Case cases[] = {
      {"12", ItemType::bossItem, false},      {"\"randomBox\"", ItemType::randomBox, false},
      {"0", ItemType::exp, false},            {"13", ItemType::exp, true},
      {"-1", ItemType::exp, true},            {"\"RandomBox\"", ItemType::exp, true},
      {"2.0", ItemType::gemChip, false},      {"2.5", ItemType::exp, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    LogSink::Get().Clear();
    // The cell is pasted into the JSON as it stands, which is why the name cases carry their own
    // quotes.
    auto rows = TavuEngine::ReadRows<ItemDataClass>(json::parse(std::string("[{\"type\": ") + c.cell + "}]"),
                                                    "ItemDataClassTable");
    EXPECT_EQ((*rows)[0].type, c.expected);
    EXPECT_EQ(LogSink::Get().Contains("table ItemDataClassTable row 0 field type: expected enum"), c.logged);
  }
  EXPECT_EQ(TavuEngine::EnumName(WeaponEntry::penetYSP), "penetYSP");
  // Tables may store these values as numbers, so inserting an enumerator earlier in the list would
  // change what existing cells mean.
  EXPECT_EQ(static_cast<int>(WeaponEntry::skill), 22);
  EXPECT_EQ(static_cast<int>(GroTarget::B_zhiBu), 25);
  EXPECT_EQ(static_cast<int>(TaskType::ADCount), 32);
  // A number outside the listed values has an empty name.
  EXPECT_EQ(TavuEngine::EnumName(static_cast<Camp>(9)), "");
}

TEST_F(RowTypesTest, HolderReferencesResolveByAssetName) {
  auto child = TavuEngine::ReadHolder<WaveChildDataClassObject>(
      json::parse(R"([{"name": "g0", "_enemyLines": "3|4", "_count": 5}])"), "Wave1_child0");
  // The four rows cover a name that exists, one that does not, a null and the text 0. The last two
  // mean no reference.
  auto waves = TavuEngine::ReadHolder<WaveDataClassObject>(
      json::parse(R"([{"waveChildData": "Wave1_child0", "_waveRate": 30}, {"waveChildData": "nope"},
                      {"waveChildData": null}, {"waveChildData": "0"}])"),
      "Wave1");
  const RowTypeInfo* type = FindRowTypeByHolder("WaveDataClassObject");
  std::vector<std::string> seen;
  // References are reported from the names alone, before anything is resolved, so the unknown name
  // nope appears too. Each one comes with its row, its field and the holder type it expects.
  type->references(*waves, [&](int row, const char* field, const std::string& name, const char* holder) {
    seen.push_back(std::to_string(row) + field + name + holder);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"0waveChildDataWave1_child0WaveChildDataClassObject",
                                            "1waveChildDatanopeWaveChildDataClassObject"}));

  // Resolving asks the callback for each named asset and stores the result in the rows of the same
  // holder, so it shows when they are read again below.
  type->resolve(*waves, [&](const std::string& name) -> std::shared_ptr<TavuEngine::DataTableObject> {
    return name == "Wave1_child0" ? child : nullptr;
  });
  auto first = (*waves)[0];
  ASSERT_TRUE(first.waveChildData.resolved());
  EXPECT_EQ(first.waveChildData->Count(), 1);
  EXPECT_EQ((*first.waveChildData.asset)[0]._count, 5);
  // A name that is not found leaves the reference unresolved and is logged, but does not stop the
  // others.
  EXPECT_FALSE((*waves)[1].waveChildData.resolved());
  EXPECT_TRUE(LogSink::Get().Contains("no table asset named nope"));
  EXPECT_EQ(type->rowCount(*waves), 4);
  // A holder that was never filled reports -1, which keeps it apart from a table that has 0 rows.
  EXPECT_EQ(type->rowCount(WaveDataClassObject{}), -1);
}

}  // namespace
