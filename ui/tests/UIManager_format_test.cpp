/*
 * Checks UIManager's text, number and colour helpers, mostly with tables of inputs and wanted
 * results. Most are static and need no scene; the last case also needs a SaveManager, because its
 * helpers look up hero, weapon and item data there. Bad input is expected to give a defined
 * fallback, sometimes with a log line, and never an exception.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/RowEnums.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tests/EngineFixture.h"
#include "data/TankDataClass.h"
#include "data/WeaponDataClass.h"
#include "engine/core/GameObject.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

using Strings = std::vector<std::string>;

class FormatTest : public engine::testing::EngineTest {
 protected:
  // Some formatters need the hub only as a receiver.
  UIManager* Hub() { return engine::GameObject::Create("UIManager")->AddComponent<UIManager>(); }
};

// A separator at either end or two in a row give empty pieces here: the three bars in "|a||b" make
// four pieces. Code that indexes into the result relies on those positions.
TEST_F(FormatTest, SplittersKeepOrDropEmptyPieces) {
  using Fn = std::optional<Strings> (*)(const std::string&);
  struct Case {
    Fn fn;
    const char* in;
    Strings want;
  } cases[] = {
      {UIManager::StringToStringList, "a|", {"a", ""}},
      {UIManager::StringToStringList, "abc", {"abc"}},
      {UIManager::StringToStringList, "|a||b", {"", "a", "", "b"}},
      {UIManager::StringEqualToStringList, "12=4=", {"12", "4", ""}},
      {UIManager::StringEqualToStringList, "7", {"7"}},
      {UIManager::StringTwoPointToStringList, "10:20:30", {"10", "20", "30"}},
      {UIManager::String__ToStringList, "we_1_3", {"we", "1", "3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    auto got = c.fn(c.in);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, c.want);
  }
  EXPECT_EQ(UIManager::StringSSToStringList("a&b"), (Strings{"a", "b"}));
  EXPECT_EQ(UIManager::PathStringToPathStringList("Level/Wave_1"), (Strings{"Level", "Wave_1"}));
  // An empty path still gives one piece, the empty string, unlike the splitters that return no
  // value for empty input.
  EXPECT_EQ(UIManager::PathStringToPathStringList(""), (Strings{""}));
}

TEST_F(FormatTest, EmptyInputLogsAndGivesNone) {
  EXPECT_FALSE(UIManager::StringToIntList("").has_value());
  EXPECT_TRUE(Log().Contains("StringToIntList: Input string is null or empty"));
  for (auto fn : {UIManager::StringToStringList, UIManager::StringEqualToStringList,
                  UIManager::StringTwoPointToStringList, UIManager::String__ToStringList})
    EXPECT_FALSE(fn("").has_value());
  EXPECT_TRUE(Log().Contains("StringToStringList: Input string is null or empty"));
  // The '&' splitter goes on with one empty entry.
  EXPECT_EQ(UIManager::StringSSToStringList(""), (Strings{""}));
  EXPECT_TRUE(Log().Contains("该行未填写，请检查"));
}

TEST_F(FormatTest, IntListParsesPiecesAndZeroesMalformedOnes) {
  // Empty pieces are dropped but malformed ones become 0, so "1||x|7" gives 1, 0, 7 and later
  // positions shift by the missing piece. A sign and surrounding spaces are accepted. One past the
  // largest int, a fraction and trailing letters all count as malformed.
  struct Case {
    const char* in;
    std::vector<int> want;
  } cases[] = {
      {"3|5|", {3, 5}},
      {"1||x|7", {1, 0, 7}},
      {"42", {42}},
      {"-3|+4| 5 ", {-3, 4, 5}},
      {"2147483647|2147483648|1.5|12a", {2147483647, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(UIManager::StringToIntList(c.in).value(), c.want);
  }
}

TEST_F(FormatTest, NumberTexts) {
  // Values under 1000, negatives included, are printed as they are. Larger ones are divided and
  // rounded to one decimal with halves going to the even digit: 1150 and 1250 both give 1.2K, and
  // a zero decimal is dropped. The unit is chosen before rounding, which is why 999999 reads 1000K
  // and not 1M.
  struct Case {
    std::int64_t in;
    const char* want;
  } cases[] = {
      {999, "999"},         {1000, "1K"},         {1049, "1K"},          {1050, "1K"},
      {1150, "1.2K"},       {1250, "1.2K"},       {1350, "1.4K"},        {1500, "1.5K"},
      {2000, "2K"},         {12345, "12.3K"},     {99950, "100K"},       {999999, "1000K"},
      {1000000, "1M"},      {2500000, "2.5M"},    {-5000, "-5000"},      {0, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(UIManager::ToThousand(c.in), c.want) << c.in;
}

TEST_F(FormatTest, FloatFixLastRoundsHalvesToEven) {
  // A half goes to the even neighbour on both sides of zero, so 2.5 gives 2 and 3.5 gives 4. Other
  // values round to the nearest: 0.126 to two digits is 0.13.
  struct Case {
    float in;
    int digits;
    float want;
  } cases[] = {
      {1.25f, 1, 1.2f}, {1.35f, 1, 1.4f}, {2.5f, 0, 2}, {3.5f, 0, 4}, {-2.5f, 0, -2}, {-3.5f, 0, -4}, {0.126f, 2, 0.13f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(UIManager::FloatFixLast(c.in, c.digits), c.want) << c.in;
  // NaN is turned into 0, since it would otherwise spread through later arithmetic.
  EXPECT_EQ(UIManager::FloatFixLast(std::numeric_limits<float>::quiet_NaN(), 1), 0);
}

TEST_F(FormatTest, TimeTexts) {
  // Fractions are cut, not rounded: 3725.7 is one hour, two minutes and 5 seconds. Hours run past
  // 24, so 90061 reads 25:01:01. The form without seconds keeps a 00 field and gives "<1" up to
  // and including 60; 61 is the first to show a minute. Infinity and 3e38 give the same text, so
  // both meet an upper limit.
  struct Case {
    float in;
    const char* full;
    const char* noSecond;
  } cases[] = {
      {3725.7f, "01:02:05", "01:02:00"}, {90061, "25:01:01", "25:01:00"}, {59.9f, "00:00:59", "<1"},
      {360000, "100:00:00", "100:00:00"}, {3600, "01:00:00", "01:00:00"},  {3659, "01:00:59", "01:00:00"},
      {3661, "01:01:01", "01:01:00"},     {61, "00:01:01", "00:01:00"},    {60, "00:01:00", "<1"},
      {30, "00:00:30", "<1"},
      // Past the end, broken or beyond any timer: defined texts, never "-5" fields.
      {-5, "00:00:00", "<1"}, {-1e30f, "00:00:00", "<1"}, {std::numeric_limits<float>::quiet_NaN(), "00:00:00", "<1"},
      {-std::numeric_limits<float>::infinity(), "00:00:00", "<1"},
      {std::numeric_limits<float>::infinity(), "277777776640:32:44", "1944444416:00:00"},
      {3e38f, "277777776640:32:44", "1944444416:00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UIManager::GetRealTime(c.in), c.full) << c.in;
    EXPECT_EQ(UIManager::GetRealTime_NoSecond(c.in), c.noSecond) << c.in;
  }
  EXPECT_EQ(UIManager::checkOO(5), "05");
  EXPECT_EQ(UIManager::checkOO(0), "00");
  EXPECT_EQ(UIManager::checkOO(12), "12");
}

TEST_F(FormatTest, DescriptionTemplates) {
  EXPECT_EQ(UIManager::ReplaceF1("[f1] and [f1]", "9"), "9 and 9");
  // Each helper replaces its own tag and leaves the others, so a text with several values needs
  // one call per tag.
  EXPECT_EQ(UIManager::ReplaceF2("a[f2]b[f1]", "x"), "axb[f1]");
  EXPECT_EQ(UIManager::ReplaceF3("none", "x"), "none");
  const std::string desc = std::string("Title") + UIManager::titleSeparator + "Body";
  EXPECT_EQ(UIManager::GetDescriptionWithoutTitle(desc), "Body");
  // Without the separator there is no title to cut, and the whole text comes back.
  EXPECT_EQ(UIManager::GetDescriptionWithoutTitle("plain"), "plain");
  EXPECT_EQ(UIManager::GetDescriptionToLobbyColor("<#B5D1FF>a<#B5D1FF>"), "<#E1EDFF>a<#E1EDFF>");

  // The start and end arguments are patterns, so brackets must be escaped. What lies between them
  // is replaced, the markers stay as the text wrote them, and the nearest end counts: in the first
  // row the match stops at the first ">", leaving "10" alone. A start without an end changes
  // nothing.
  struct Case {
    const char* des;
    const char* start;
    const char* end;
    const char* want;
  } cases[] = {
      {"<color=#FF0000>10</color>", "<color=", ">", "<color=X>10</color>"},
      {"a[1]b[2]", "\\[", "\\]", "a[X]b[X]"},
      {"HP:5; hp:7;", "hp:", ";", "HP:X; hp:X;"},  // case does not matter
      {"no end [1", "\\[", "\\]", "no end [1"},
  };
  for (const auto& c : cases) EXPECT_EQ(UIManager::TweenReplace(c.des, c.start, c.end, "X"), c.want) << c.des;
}

TEST_F(FormatTest, NumberTests) {
  // The accepted range is that of a byte: 255 passes, 256 and -1 do not.
  for (auto [in, want] : std::vector<std::pair<const char*, bool>>{
           {"255", true}, {"0", true}, {"300", false}, {"256", false}, {"-1", false}, {"12a", false}, {"", false}})
    EXPECT_EQ(UIManager::B_IsNumber(in), want) << in;
  UIManager* m = Hub();
  // Zero and negatives need their own check, because the usual bit trick n & (n - 1) also gives 0
  // for n = 0.
  for (auto [n, want] : std::vector<std::pair<int, bool>>{{0, false}, {64, true}, {-8, false}, {1, true}, {6, false}})
    EXPECT_EQ(m->isPowerOfTwo(n), want) << n;
}

TEST_F(FormatTest, RandomPickDropsRepeatsAndShufflesTheList) {
  engine::Random::InitState(7);
  std::vector<int> list{4, 4, 9};
  auto got = UIManager::GetRandomInt(list, 3);
  // The order of the pick depends on the random state, so it is sorted before comparing.
  std::sort(got.begin(), got.end());
  // Three were asked for but the repeated 4 counts once, so the result can be shorter than the
  // request even when the list is long enough.
  EXPECT_EQ(got, (std::vector<int>{4, 9}));
  auto sorted = list;
  std::sort(sorted.begin(), sorted.end());
  // The caller's list is reordered in place yet keeps all its entries, repeats included.
  EXPECT_EQ(sorted, (std::vector<int>{4, 4, 9}));

  std::vector<int> longList{1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(UIManager::GetRandomInt(longList, 3).size(), 3u);
  std::vector<int> shortList{1, 2};
  EXPECT_EQ(UIManager::GetRandomInt(shortList, 5).size(), 2u);
}

TEST_F(FormatTest, ColourTables) {
  UIManager* m = Hub();
  // The hex text comes from a table of its own and need not equal the Color32: quality 0 is 212,
  // 224, 233, while 9DB3C9 reads 157, 179, 201. Quality 7 stands for the values past 4 and takes
  // the fallback; for the text and front colours, 3 and 4 already share it.
  struct Case {
    int q;
    engine::Color32 quality;
    const char* hex;
    engine::Color32 text, front;
  } cases[] = {
      {0, {212, 224, 233, 255}, "9DB3C9", {140, 168, 232, 255}, {189, 215, 255, 255}},
      {1, {120, 237, 140, 255}, "5AED7F", {211, 140, 232, 255}, {240, 220, 255, 255}},
      {2, {90, 180, 255, 255}, "5AB4ED", {255, 202, 133, 255}, {255, 240, 220, 255}},
      {3, {170, 115, 207, 255}, "D29BF5", {255, 147, 114, 255}, {255, 178, 175, 255}},
      {4, {240, 174, 56, 255}, "FAA04B", {255, 147, 114, 255}, {255, 178, 175, 255}},
      {7, {255, 253, 240, 255}, "FFFDF0", {255, 147, 114, 255}, {255, 178, 175, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.q);
    EXPECT_EQ(m->QualityColor(c.q), c.quality);
    EXPECT_EQ(UIManager::QualityColorString(c.q), c.hex);
    EXPECT_EQ(UIManager::GetQualityTextColor32(c.q), c.text);
    EXPECT_EQ(UIManager::GetQualityFrontNameColor32(c.q), c.front);
  }
  // Role 9 is outside the enum's tested values and must get the same term and colour as role 4.
  struct Role {
    int d;
    const char* term;
    engine::Color32 color;
  } roles[] = {
      {0, "L_dingwei_damage", {255, 178, 187, 255}}, {1, "L_dingwei_denfen", {186, 204, 254, 255}},
      {2, "L_dingwei_heal", {210, 255, 231, 255}},   {3, "L_dingwei_contorl", {245, 203, 255, 255}},
      {4, "L_dingwei_all", {171, 113, 0, 255}},      {5, "L_dingwei_zhaohuan", {255, 218, 190, 255}},
      {9, "L_dingwei_all", {171, 113, 0, 255}},
  };
  for (const auto& r : roles) {
    EXPECT_EQ(UIManager::ReturnRoleDingWeiText(static_cast<DingWei>(r.d)), r.term);  // no term file loaded
    EXPECT_EQ(UIManager::ReturnRoleDingWeiTextColor(static_cast<DingWei>(r.d)), r.color);
  }
  EXPECT_EQ(UIManager::color_red, (engine::Color32{255, 48, 58, 255}));
  EXPECT_EQ(UIManager::color_normal, (engine::Color32{240, 240, 215, 255}));
}

}  // namespace

namespace {

// Wraps plain rows in the holder and table layers that SaveManager expects, so a case can supply
// its data without loading a file. The rows are taken by value and moved into the shared vector.
template <class H>
std::shared_ptr<H> HolderOf(std::vector<typename H::RowType> rows) {
  auto h = std::make_shared<H>();
  h->Table = std::make_shared<typename H::TableType>();
  h->Table->Rows = std::make_shared<std::vector<typename H::RowType>>(std::move(rows));
  return h;
}

TEST_F(FormatTest, TermsByHeroAndWeaponRows) {
  // This must run before the SaveManager below exists, as it covers the lookup without any data.
  EXPECT_EQ(UIManager::QualityName(0), "L_name_q5");  // no player state: logged, not a crash
  EXPECT_TRUE(Log().Contains("dataTankM == null"));
  EXPECT_EQ(UIManager::ReturnTargetText(0), "");

  auto* save = engine::GameObject::Create("Save")->AddComponent<SaveManager>();
  std::vector<TankDataClass> tanks(3);
  tanks[0].quality = Quality::Q0;
  tanks[1].quality = Quality::Q4;
  // A quality outside the enum gets the same term as missing data, L_name_q5.
  tanks[2].quality = static_cast<Quality>(9);
  save->dataTankM = HolderOf<TankDataClassObject>(tanks);
  EXPECT_EQ(UIManager::QualityName(0), "L_name_q0");
  EXPECT_EQ(UIManager::QualityName(1), "L_name_q4");
  EXPECT_EQ(UIManager::QualityName(2), "L_name_q5");

  // The nearest and farthest targets have a text and the other three give an empty one. The modes
  // allEnemys and one share a term.
  struct Case {
    Target target;
    AttackMode mode;
    const char* targetText;
    const char* modeText;
  } cases[] = {
      {Target::nearDisEnemy, AttackMode::myRange, "L_name_zuijin", "L_hit_rangemy"},
      {Target::longDisEnemy, AttackMode::targetRange, "L_name_zuiyuan", "L_hit_rangemonster"},
      {Target::firstEnemy, AttackMode::inLine, "", "L_hit_line"},
      {Target::me, AttackMode::sectorRange, "", "L_hit_sanxing"},
      {Target::allEnemys, AttackMode::pingPong, "", "L_hit_tans5"},
      {Target::firstEnemy, AttackMode::allEnemys, "", "L_hit_danti"},
      {Target::firstEnemy, AttackMode::one, "", "L_hit_danti"},
  };
  std::vector<WeaponDataClass> weapons;
  for (const auto& c : cases) {
    WeaponDataClass w;
    w.target = c.target;
    w.atkMode = c.mode;
    weapons.push_back(w);
  }
  save->dataWeaponM = HolderOf<WeaponDataClassObject>(weapons);
  // The id passed in is the row's position, so row i must come from case i.
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    EXPECT_EQ(UIManager::ReturnTargetText(i), cases[i].targetText) << i;
    EXPECT_EQ(UIManager::ReturnAtkModeText(i), cases[i].modeText) << i;
  }

  save->dic_HaveItems[5] = 3;
  UIManager* m = Hub();
  EXPECT_EQ(m->ItemEnouthColor(5, 4), UIManager::color_red);
  // Owning exactly the needed amount is enough: with three of item 5, needing 4 is red and needing
  // 3 is normal.
  EXPECT_EQ(m->ItemEnouthColor(5, 3), UIManager::color_normal);
  EXPECT_EQ(m->ItemEnouthColor(6, 1), UIManager::color_red);  // never owned
}

}  // namespace
