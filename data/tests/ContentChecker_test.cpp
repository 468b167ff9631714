/*
 * Runs CheckContent over content folders on disk and compares the problems and notes it reports.
 * Most tests build a small valid folder with MakeFixture, copy it for each case, put one fault
 * into the copy and expect exactly the matching report. Others check the demo assets of the source
 * tree, and work on a copy wherever they change something. The fixture class gives each test its
 * own temporary folder, so the source assets are never written.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "data/ContentChecker.h"
#include "data/TableCatalogue.h"
#include "engine/core/ProcessState.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Makes the parent folders first, because an ofstream does not create them. The stream is a
// temporary, so the file is flushed and closed when the statement ends and CheckContent can read
// it straight away.
void WriteJson(const fs::path& file, const json& value) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << value.dump(1);
}

// Throws on a missing or malformed file, since json::parse rejects empty input too; the running
// test then fails there.
json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// Joins the problems one per line. It serves as the failure message of most checks, and one test
// searches the joined text itself.
std::string Texts(const ContentReport& r) {
  std::string out;
  for (const ContentProblem& p : r.problems) out += p.Text() + "\n";
  return out;
}

// Owns the temporary folder root_ that the tests write to, from SetUp to TearDown.
class ContentCheckerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ProcessState::ResetAll();
    // The process id and the test name keep test processes running side by side out of each
    // other's folders.
    root_ = fs::temp_directory_path() / ("varo-contentcheck-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removes what a stopped run with the same process id may have left. root_ itself is not
    // created here, so a test that copies straight into it has to create it first.
    fs::remove_all(root_);
  }
  void TearDown() override {
    // The overload with an error code does not throw on a file system error, so a failed removal
    // does not fail the test.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // A small world: every start-up table present, a hero with its weapon and
  // triggers, a level with its wave, spawn group, drops and dialogue, a task reward.
  fs::path MakeFixture(const std::string& name) {
    fs::path base = root_ / name;
    fs::path tables = base / "tables";
    // Each start-up table begins as an empty array, and the calls below then overwrite the ones
    // that need rows. The order matters: run last, this loop would empty them again.
    for (const TableAsset& t : TableCatalogue::StartupTables())
      WriteJson(tables / (TableCatalogue::RelativePath(t.subFolder, t.assetName) + ".json"), json::array());
    WriteJson(tables / "DataItem(Cloud).json", json::parse(R"([{"name": "L_gold"}, {"name": "L_gem"}, {"name": "L_x"}])"));
    // The entry list "0|1_2" offers entry 0 without a limit and entry 1 with limit 2, so DataEntry
    // below needs at least two rows.
    WriteJson(tables / "DataWeapon(Cloud).json",
              json::parse(R"([{"name": "w0", "damageWL": "10", "range": "2.5", "entrys": "0|1_2"}])"));
    // The two rows cover both readings of an area cell: e0 holds a minimum and a maximum, while
    // e1, of type skill, holds row numbers of DataSkill_TriggerWeapon. Types are written once as a
    // number and once as a name, and both must be accepted.
    WriteJson(tables / "DataEntry.json", json::parse(R"([{"name": "e0", "type": 0, "quality3_area": "5|20",
        "quality4_area": "15|40"}, {"name": "e1", "type": "skill", "quality3_area": "0", "quality4_area": "0|0"}])"));
    WriteJson(tables / "DataSkill_TriggerWeapon.json", json::parse(R"([{"name": "tw0"}])"));
    WriteJson(tables / "DataSkill_Trigger.json", json::parse(R"([{"name": "t0", "triggerIs": 4, "_tiFloat": 8}])"));
    WriteJson(tables / "DataSkill_TriggerTransfer.json", json::parse(R"([{"name": "tt0"}])"));
    // weaponLine 0 points at w0. The leading "=" in At1 marks a transfer point, which needs
    // exactly three parts; its second part is a row of DataSkill_TriggerTransfer.
    WriteJson(tables / "DataTank(RO)(Cloud).json", json::parse(R"([{"name": "L_hero0", "weaponLine": 0,
        "quality": "Q4", "hp": 120, "At1": "=0|0|0", "At2": "0", "growing_Dmg_Q4": "1|2|3|4|5",
        "expBase": "10|20|30|40|50", "expGrowing": "1|2|3|4|5", "DingWei": 2}])"));
    // The number before each "=" is a row of DataItem(Cloud), so rows 1 and 2 must exist there.
    WriteJson(tables / "DataEnemy(RO).json", json::parse(R"([{"name": "e0", "bossItem": "1=20|2=80"}])"));
    // waveData is a path below tables/Level, while dialogueData is a bare asset name. Both must
    // match files written below.
    WriteJson(tables / "Level/DataLevel(Cloud).json",
              json::parse(R"([{"name": "L_level0", "waveData": "NormalWave/Wave_1", "item1": "1|5",
                               "item2": "0", "barID": "0|1=3|0", "dialogueData": "Story_1"}])"));
    // waveChildData names the spawn group by asset name, without its folder, and _newEnemyID is a
    // row of DataEnemy(RO).
    WriteJson(tables / "Level/NormalWave/Wave_1.json",
              json::parse(R"([{"waveChildData": "Wave_1_0", "_waveRate": 30, "_newEnemyID": 0}])"));
    WriteJson(tables / "Level/NormalWave/Wave_1_0.json", json::parse(R"([{"_enemyLines": "0", "_count": 3}])"));
    WriteJson(tables / "Dialogue/Story_1.json", json::parse(R"([{"name": "line0", "des1": "L_story"}])"));
    // A plain number before the "|" is an item row, as in "2|10"; a leading w makes it a weapon
    // row, as in "w0|1".
    WriteJson(tables / "Dialogue/DataTaskMain(Cloud).json",
              json::parse(R"([{"name": "task0", "item1": "2|10", "item2": "w0|1", "item3": "r0|0"}])"));
    WriteJson(base / "scenes" / "scene_2.json", json::parse(R"({"name": "LvID2", "cells": [{"name": "P=1"}]})"));
    // The order of the languages fixes the order of the texts in each term: index 0 is English and
    // index 1 is Chinese.
    json terms = {{"languages", json::parse(R"([{"name": "English", "code": "en"}, {"name": "Chinese", "code": "zh"}])")},
                  {"terms", json::object()}};
    // These are all the L_ texts used by the rows above. A new L_ text in the fixture needs an
    // entry here too, or every test that expects an exact number of problems fails.
    for (const char* key : {"L_gold", "L_gem", "L_x", "L_hero0", "L_level0", "L_story"})
      terms["terms"][key] = {std::string(key) + " en", std::string(key) + " zh"};
    WriteJson(base / "l10n" / "terms.json", terms);
    return base;
  }

  fs::path root_;
};

// Baseline for the fault tests: if the unchanged fixture reported anything, their counts of
// exactly one problem would no longer point at the fault put in.
TEST_F(ContentCheckerTest, FixtureIsClean) {
  ContentReport report = CheckContent(MakeFixture("clean"));
  EXPECT_TRUE(report.clean()) << Texts(report);
  // The four added tables lie outside the start-up set. An empty problem list would not show that
  // they were read, but the count does.
  EXPECT_EQ(report.tablesRead, TableCatalogue::kStartupTableCount + 4) << "entries, wave, spawn group, dialogue";
}

// One fault each; the checker names table, row and field.
TEST_F(ContentCheckerTest, EachBrokenReferenceIsNamed) {
  // pointer is a JSON pointer into the table file and value is JSON text, so a string value
  // carries its own escaped quotes. expected is a part of the problem text, not necessarily the
  // whole of it.
  struct Case {
    const char* file;
    const char* pointer;  // empty: the file is removed
    const char* value;
    const char* expected;
  };
  // An unknown field is reported without a row number, although it sits in row 1 here. The field
  // called "row 99999999999: x" looks like a row label and must still come out as a field name.
  // DataJinJiAtt_Map and DataTalent(Cloud) are empty in the fixture, so their cases supply a whole
  // row.
  const Case cases[] = {
      {"DataTank(RO)(Cloud)", "/0/weaponLine", "4",
       "DataTank(RO)(Cloud) row 0 field weaponLine: row 4 of DataWeapon(Cloud) does not exist (1 rows)"},
      {"DataTank(RO)(Cloud)", "/0/At1", "\"=0|3|0\"",
       "DataTank(RO)(Cloud) row 0 field At1: row 3 of DataSkill_TriggerTransfer does not exist"},
      {"DataTank(RO)(Cloud)", "/0/At1", "\"=0|0\"", "row 0 field At1: a transfer point needs exactly 3"},
      {"DataTank(RO)(Cloud)", "/0/hp", "\"high\"", "DataTank(RO)(Cloud) row 0 field hp: expected float"},
      {"DataTank(RO)(Cloud)", "/0/quality", "7", "DataTank(RO)(Cloud) row 0 field quality: expected enum"},
      {"DataTank(RO)(Cloud)", "/0/growing_Dmg_Q4", "\"1|2|a\"", "row 0 field growing_Dmg_Q4: \"1|2|a\" is not a list"},
      {"Level/DataLevel(Cloud)", "/0/waveData", "\"NormalWave/Wave_9\"",
       "Level/DataLevel(Cloud) row 0 field waveData: no wave table tables/Level/NormalWave/Wave_9.json"},
      {"Level/DataLevel(Cloud)", "/0/item1", "\"5\"", "Level/DataLevel(Cloud) row 0 field item1: \"5\" is not an item id"},
      {"Level/DataLevel(Cloud)", "/0/barID", "\"4|0\"", "row 0 field barID: \"4|0\" is not a camp 0-3"},
      {"Level/DataLevel(Cloud)", "/0/dialogueData", "\"Story_9\"",
       "Level/DataLevel(Cloud) row 0 field dialogueData: no DialogueDataClassObject table asset named \"Story_9\""},
      {"Level/NormalWave/Wave_1", "/0/waveChildData", "\"Missing\"",
       "Level/NormalWave/Wave_1 row 0 field waveChildData: no WaveChildDataClassObject table asset named \"Missing\""},
      {"Level/NormalWave/Wave_1", "/0/_newEnemyID", "2", "row 0 field _newEnemyID: row 2 of DataEnemy(RO)"},
      {"Level/NormalWave/Wave_1_0", "/0/_enemyLines", "\"0|x\"",
       "Level/NormalWave/Wave_1_0 row 0 field _enemyLines: \"0|x\" is not a list of whole numbers"},
      {"Level/NormalWave/Wave_1_0", "/0/_enemyLines", "\"\"", "field _enemyLines: the spawn group names no enemy"},
      {"Dialogue/DataTaskMain(Cloud)", "/0/item1", "\"7|10\"",
       "Dialogue/DataTaskMain(Cloud) row 0 field item1: row 7 of DataItem(Cloud) does not exist (3 rows)"},
      {"Dialogue/DataTaskMain(Cloud)", "/0/item2", "\"w3|1\"", "field item2: row 3 of DataWeapon(Cloud)"},
      {"DataEnemy(RO)", "/0/bossItem", "\"1=20|9=80\"", "DataEnemy(RO) row 0 field bossItem: row 9 of DataItem(Cloud)"},
      {"DataWeapon(Cloud)", "/0/damageWL", "\"1.5\"", "DataWeapon(Cloud) row 0 field damageWL: \"1.5\" is not a whole number"},
      {"DataItem(Cloud)", "/1/colour", "1", "DataItem(Cloud) field colour: unknown field"},
      {"DataItem(Cloud)", "/1/row 99999999999: x", "1", "DataItem(Cloud) field row 99999999999: x: unknown field"},
      {"DataWeapon(Cloud)", "/0/entrys", "\"0|2_1\"", "DataWeapon(Cloud) row 0 field entrys: row 2 of DataEntry does not exist"},
      {"DataEntry", "/0/quality3_area", "\"5\"", "DataEntry row 0 field quality3_area: \"5\" is not a minimum and a maximum"},
      {"DataEntry", "/1/quality4_area", "\"0|1\"", "DataEntry row 1 field quality4_area: row 1 of DataSkill_TriggerWeapon"},
      {"DataMy", "", "", "DataMy: missing table asset for dataMyM (tables/DataMy.json)"},
      {"DataJinJiAtt_Map", "/0", "{\"name\": \"scene0\", \"string0\": \"ten\"}",
       "DataJinJiAtt_Map row 0 field string0: \"ten\" is not a number"},
      {"DataTalent(Cloud)", "/0", "{\"attID_main\": 0}", "DataTalent(Cloud) row 0 field attID_main: row 0 of DataTalent_Passvie"},
  };
  // Built once; each case changes its own numbered copy, so faults never add up from one case to
  // the next.
  fs::path base = MakeFixture("base");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    fs::path copy = root_ / ("case" + std::to_string(n++));
    fs::copy(base, copy, fs::copy_options::recursive);
    fs::path file = copy / "tables" / (std::string(c.file) + ".json");
    // Has to come before the parsing below, because the value of such a case is empty and
    // json::parse would throw on it.
    if (!*c.pointer) {
      fs::remove(file);
    } else {
      json j = fs::exists(file) ? ReadJson(file) : json::array();
      // A pointer to something absent creates it: "/1/colour" adds a key to row 1, and "/0" in an
      // empty array appends the first row.
      j[json::json_pointer(c.pointer)] = json::parse(c.value);
      WriteJson(file, j);
    }
    ContentReport report = CheckContent(copy);
    // One fault must give one problem, with no follow-up reports. The ASSERT also leaves the test
    // before problems[0] could be read from an empty list.
    ASSERT_EQ(report.problems.size(), 1u) << Texts(report);
    EXPECT_NE(report.problems[0].Text().find(c.expected), std::string::npos) << Texts(report);
  }
}

// A term key with no entry is named with the table, row and field that use it;
// an entry short of a language is named with the language.
TEST_F(ContentCheckerTest, EachMissingTermAndLanguageIsNamed) {
  // change receives the root folder of the case's copy and may edit, replace or delete files
  // there.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> change;
    const char* expected;
  };
  // Reads the terms of a copy, applies the edit and writes them back. The cases hold this lambda
  // by reference, so it must be declared before them and outlive them.
  auto editTerms = [](const fs::path& base, const std::function<void(json&)>& edit) {
    json j = ReadJson(base / "l10n" / "terms.json");
    edit(j);
    WriteJson(base / "l10n" / "terms.json", j);
  };
  // Each case expects one problem, even where the whole terms file is gone: that is reported once,
  // not once per key in use. "[1]" is valid JSON but not an object, which tests the shape of the
  // file rather than its syntax.
  const Case cases[] = {
      {"table key removed", [&](const fs::path& b) { editTerms(b, [](json& j) { j["terms"].erase("L_level0"); }); },
       "Level/DataLevel(Cloud) row 0 field name: term L_level0 is missing from l10n/terms.json"},
      {"dialogue key removed", [&](const fs::path& b) { editTerms(b, [](json& j) { j["terms"].erase("L_story"); }); },
       "Dialogue/Story_1 row 0 field des1: term L_story is missing"},
      {"scene key", [](const fs::path& b) {
         // Replaces the whole scene, so its cells are gone as well; the one L_ text left has no
         // term.
         WriteJson(b / "scenes" / "scene_2.json", json::parse(R"({"name": "LvID2", "title": "L_scene_title"})"));
       }, "scenes/scene_2 field title: term L_scene_title is missing"},
      {"language short", [&](const fs::path& b) { editTerms(b, [](json& j) { j["terms"]["L_gem"] = {"Gem"}; }); },
       "l10n/terms field L_gem: no text in Chinese"},
      {"language null", [&](const fs::path& b) { editTerms(b, [](json& j) { j["terms"]["L_x"][0] = nullptr; }); },
       "l10n/terms field L_x: no text in English"},
      {"slot dropped", [&](const fs::path& b) {
         // The English text has the slots [f1] and [f2] and the Chinese one has just [f1], so [f2]
         // would be lost in translation.
         editTerms(b, [](json& j) { j["terms"]["L_story"] = {"Wave [f1] of [f2]", "第[f1]波"}; });
       }, "l10n/terms field L_story: the text in Chinese has other slots than the first language's"},
      {"no terms file", [](const fs::path& b) { fs::remove(b / "l10n" / "terms.json"); },
       "l10n/terms: no terms file l10n/terms.json"},
      {"terms file not one", [](const fs::path& b) { std::ofstream(b / "l10n" / "terms.json") << "[1]"; },
       "l10n/terms: not a terms file"},
  };
  fs::path base = MakeFixture("terms");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path copy = root_ / ("terms" + std::to_string(n++));
    fs::copy(base, copy, fs::copy_options::recursive);
    // Must run after the copy and before the check, so that base stays intact for the next case.
    c.change(copy);
    ContentReport report = CheckContent(copy);
    ASSERT_EQ(report.problems.size(), 1u) << Texts(report);
    EXPECT_NE(report.problems[0].Text().find(c.expected), std::string::npos) << Texts(report);
  }
}

// Three changes with different outcomes: a table file that nothing names gives a note, a removed
// task table gives a problem, and a dialogue table that no row refers to is still checked field by
// field.
TEST_F(ContentCheckerTest, AssetsNoTableNamesAreNotesNotProblems) {
  fs::path base = MakeFixture("stray");
  WriteJson(base / "tables" / "DataPack.json", json::parse(R"([{"name": "p0"}])"));
  fs::remove(base / "tables" / "Dialogue" / "DataTaskMain(Cloud).json");  // the task table is missing now...
  // _wave holds text where a whole number belongs. A report of it proves that Story_2 was read,
  // although the fixture's level names just Story_1.
  WriteJson(base / "tables" / "Dialogue" / "Story_2.json", json::parse(R"([{"name": "x", "_wave": "one"}])"));
  ContentReport report = CheckContent(base);
  // One note and not two: Story_2 is not counted as a stray asset.
  ASSERT_EQ(report.notes.size(), 1u);
  EXPECT_EQ(report.notes[0].Text(), "DataPack: no table of the game names this asset");
  // ...and dialogue tables are read even when only a guide names them.
  ASSERT_EQ(report.problems.size(), 2u) << Texts(report);
  EXPECT_NE(Texts(report).find("Dialogue/Story_2 row 0 field _wave: expected int"), std::string::npos);
}

TEST_F(ContentCheckerTest, BadJsonAndMissingFolder) {
  fs::path base = MakeFixture("bad");
  // Replaces the empty start-up table with text that breaks off in the middle of an object.
  std::ofstream(base / "tables" / "DataGenius.json") << "[{\"name\": ";
  ContentReport report = CheckContent(base);
  ASSERT_EQ(report.problems.size(), 1u) << Texts(report);
  EXPECT_EQ(report.problems[0].table, "DataGenius");
  EXPECT_NE(report.problems[0].message.find("not valid JSON"), std::string::npos);

  // A folder that does not exist must not pass as content without faults.
  EXPECT_FALSE(CheckContent(root_ / "nowhere").clean());
}

// The demo content has a term in every language for every key its tables and
// scenes use; a copy with one enemy's name taken out of the terms fails with that key.
TEST_F(ContentCheckerTest, DemoContentTermsAndOneRemoved) {
  fs::path assets = fs::path(VARO_SOURCE_DIR) / "assets";
  // The streamed message is evaluated when the check fails, so the second CheckContent call does
  // not run on a pass.
  EXPECT_TRUE(CheckContent(assets).clean()) << Texts(CheckContent(assets));
  fs::path copy = root_ / "assets";
  // fs::copy creates the target folder but not its missing parents, and SetUp leaves root_ absent.
  fs::create_directories(root_);
  fs::copy(assets, copy, fs::copy_options::recursive);
  fs::path file = copy / "l10n" / "terms.json";
  json j = ReadJson(file);
  // erase returns the number of keys removed. Any value but 1 means the demo terms no longer hold
  // this key, and the rest of the test would prove nothing.
  ASSERT_EQ(j["terms"].erase("L_enemy_runner"), 1u);
  WriteJson(file, j);
  ContentReport report = CheckContent(copy);
  ASSERT_EQ(report.problems.size(), 1u) << Texts(report);
  EXPECT_EQ(report.problems[0].Text(),
            "DataEnemy(RO) row 2 field name: term L_enemy_runner is missing from l10n/terms.json");
}

// The published code-patch digest must be the SHA-256 of the patch beside it.
TEST_F(ContentCheckerTest, CodePatchDigestMatchesThePatch) {
  // SHA-256("patch bytes").
  const std::string sha = "507fffbf22626b98b9b598495dd47f546047f922c80340ba8a7f26921a486829";
  std::string upper = sha;
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF. Digits stay as they are, so only the letters of the digest change.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // The texts "MATCH" and "UPPER" in digest are markers that the loop replaces with sha and upper;
  // any other value is written as it stands.
  struct Case {
    const char* name;
    json digest;  // null: no "codeFixDigest"
    const char* patch;  // nullptr: no patch file
    const char* expected;  // nullptr: clean
  };
  const Case cases[] = {
      {"no digest, no patch", nullptr, nullptr, nullptr},
      {"digest of the patch", "MATCH", "patch bytes", nullptr},
      {"other bytes", "MATCH", "patch bytez", "not the SHA-256 of patch/codefix.patch"},
      {"no patch", "MATCH", nullptr, "no code patch patch/codefix.patch"},
      {"upper-case hex", "UPPER", "patch bytes", "not a SHA-256 in lower-case hex"},
      {"a number", 7, "patch bytes", "not a SHA-256 in lower-case hex"},
  };
  fs::path base = MakeFixture("patch");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path copy = root_ / ("patch" + std::to_string(n++));
    fs::copy(base, copy, fs::copy_options::recursive);
    // The version is present in all cases, so the first case shows that a version without a digest
    // is accepted.
    json data = {{"codeFixVersion", "2"}};
    // Comparing a json number with text is just unequal, so the digest 7 reaches the last branch
    // and is written as a number. A null digest matches no branch and leaves the key out.
    if (c.digest == "MATCH") data["codeFixDigest"] = sha;
    else if (c.digest == "UPPER") data["codeFixDigest"] = upper;
    else if (!c.digest.is_null()) data["codeFixDigest"] = c.digest;
    WriteJson(copy / "backend" / "title_data.json", data);
    if (c.patch) {
      fs::create_directories(copy / "patch");
      // Binary mode keeps the bytes exactly as given on every platform, which matters because the
      // digest is taken over bytes.
      std::ofstream(copy / "patch" / "codefix.patch", std::ios::binary) << c.patch;
    }
    ContentReport report = CheckContent(copy);
    // A null expected text means that no problem may be reported; the continue keeps such a case
    // away from problems[0].
    if (!c.expected) {
      EXPECT_TRUE(report.clean()) << Texts(report);
      continue;
    }
    ASSERT_EQ(report.problems.size(), 1u) << Texts(report);
    // Compares the whole text, so both the place and the wording must match.
    EXPECT_EQ(report.problems[0].Text(), std::string("backend/title_data field codeFixDigest: ") + c.expected);
  }
}

// The demo content: a copy with one broken hero-to-weapon reference is reported
// with table, row and field.
TEST_F(ContentCheckerTest, BrokenReferenceInACopyOfTheDemoContent) {
  fs::path assets = fs::path(VARO_SOURCE_DIR) / "assets";
  fs::path heroes = assets / "tables" / "DataTank(RO)(Cloud).json";
  // Stops with a clear message if the demo tables are absent, instead of an exception from the
  // copy or the parser.
  ASSERT_TRUE(fs::exists(heroes)) << "the demo content is missing: " << heroes;
  fs::path copy = root_ / "assets";
  fs::create_directories(root_);
  fs::copy(assets, copy, fs::copy_options::recursive);
  fs::path file = copy / "tables" / "DataTank(RO)(Cloud).json";
  json j = ReadJson(file);
  // Guards j[0] below, which needs an array with at least one row.
  ASSERT_TRUE(j.is_array() && !j.empty());
  // Must lie beyond the last row of the weapon table, or the reference would be valid.
  j[0]["weaponLine"] = 100000;
  WriteJson(file, j);

  ContentReport report = CheckContent(copy);
  // Looks for one particular problem instead of demanding a total of one, so further reports do
  // not fail this test.
  bool found = false;
  for (const ContentProblem& p : report.problems)
    if (p.table == "DataTank(RO)(Cloud)" && p.row == 0 && p.field == "weaponLine") {
      found = true;
      EXPECT_NE(p.message.find("row 100000 of DataWeapon(Cloud) does not exist"), std::string::npos) << p.Text();
    }
  EXPECT_TRUE(found) << Texts(report);
}

}  // namespace

namespace {

// A demo player's heroes wear each book once, and only books the player owns.
TEST_F(ContentCheckerTest, PlayerBooksAreWornOnceAndOwned) {
  // heroes is JSON text for the player's hero list. expected holds the complete problem texts in
  // report order, and an empty list means that nothing may be reported.
  struct Case {
    const char* name;
    const char* heroes;
    std::vector<std::string> expected;
  };
  // The number before the "|" is the book, so "3" and "3|1" name the same one, and "-1" brings no
  // report. The row in a message is the position in the heroes array, while the hero number in its
  // text is tankLine: the second hero is row 1 although its tankLine is 26.
  const Case cases[] = {
      {"each book once, owned", R"([{"tankLine": 16, "talent": ["35|2", "3"]}, {"tankLine": 26, "talent": []}])", {}},
      {"a book on two heroes",
       R"([{"tankLine": 16, "talent": ["35|2"]}, {"tankLine": 26, "talent": ["35|2", "-1"]}])",
       {"backend/some_player row 1 field talent: wears book 35, which hero 16 wears too"}},
      {"a book not owned",
       R"([{"tankLine": 16, "talent": ["35|2", "7|1"]}])",
       {"backend/some_player row 0 field talent: wears book 7, which the player does not own"}},
      {"one hero, two slots",
       R"([{"tankLine": 16, "talent": ["3", "3|1"]}])",
       {"backend/some_player row 0 field talent: wears book 3, which hero 16 wears too"}},
  };
  fs::path base = MakeFixture("books");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path copy = root_ / ("books" + std::to_string(n++));
    fs::copy(base, copy, fs::copy_options::recursive);
    // Book 35 has level 4 and book 3 has level 1, so both are owned. Book 7 is listed with level
    // 0, which counts as not owned. The file name returns in the messages as backend/some_player.
    WriteJson(copy / "backend" / "some_player.json",
              json{{"heroes", json::parse(c.heroes)}, {"talentLines", {{"level", {{"35", 4}, {"3", 1}, {"7", 0}}}}}});
    std::vector<std::string> got;
    for (const ContentProblem& p : CheckContent(copy).problems) got.push_back(p.Text());
    EXPECT_EQ(got, c.expected);
  }
}

}  // namespace

namespace {

// Texts shown where their terms are used: the take-out question costs nothing, the
// generic refusal and success say no more than that, and the HP technology's
// level-up tip is the HP one (type 2), not the damage one (0).
TEST(DemoContentTextsTest, TermsAndTipTypesSayWhatTheirScreensDo) {
  const fs::path assets = fs::path(VARO_SOURCE_DIR) / "assets";
  // Copies the "terms" member out of a temporary document; a reference to it would dangle after
  // this statement.
  const json terms = ReadJson(assets / "l10n" / "terms.json")["terms"];
  const struct {
    const char* key;
    const char* english;
  } cases[] = {{"L_thome_huafeigold", "Take out the talent [f1]?"},
               {"L_tip_weidatiaojian", "Conditions not met"},
               {"L_zxchenggong", "Done"}};
  // Index 2 is the English text in the demo terms, unlike the fixture, where English is index 0.
  // The keys must exist, because reading a missing key from a const json object is undefined.
  for (const auto& c : cases) EXPECT_EQ(terms[c.key][2], c.english) << c.key;
  const json tech = ReadJson(assets / "tables" / "DataTechnology(Cloud).json");
  // Rows 1 and 2 are read below, so at least three rows are needed.
  ASSERT_GT(tech.size(), 2u);
  // Pins down which technology row 1 is before its type is checked; otherwise reordered rows could
  // pass with the wrong tip.
  EXPECT_EQ(tech[1]["name"], "L_tech_hero_vitality");
  EXPECT_EQ(tech[1]["_attType"], 2) << "hero HP";
  EXPECT_EQ(tech[2]["_attType"], 0) << "hero damage";
}

}  // namespace
