/*
 * Runs the event map against a real HTTP server on loopback that serves a JSON file, and checks
 * the monsters, lines, home bar, log and scene choice the screen makes of it. Serve writes the
 * file, Fetch asks for it and Settle runs frames until the transfer is over, so a test goes
 * through them in that order. Without a written file the requests fail, which is how the retry
 * round is reached. The device clock is set by hand while transfers need wall time, so the two
 * kinds of waiting are driven separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/net/LoopbackServer.h"
#include "engine/physics/Collider.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "levels/UI_JinJiMoWu.h"
#include "levels/UI_JinJiMoWuPoint.h"
#include "levels/UI_JinJi_SceneType.h"
#include "levels/UI_LevelBtnSelect.h"
#include "platform/l10n/LocalizationManager.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"
#include "ui/LiteralText.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;
using Json = UI_JinJiMoWu::Json;

constexpr int kAnchors = 31;
constexpr int kNightType = 1;
const std::vector<int> kNightScenes{11, 12, 13, 14, 15, 16, 17, 18};

// The minutes are the time left until the monster reaches the home, so 0 means it has arrived; hit
// points of 0 mean it is dead.
Json Monster(int point, int hp, int all, int level, int minutes) {
  return Json{{"_point", point},   {"_remainHp", hp},       {"_allHp", all}, {"_level", level}, {"_headID", 0},
              {"_dataLine", 1},    {"_remainMinutes", minutes}, {"_damage", 5}};
}

// The monsters as a vector: a braced list of one Json would be that element
// itself for some compilers, not an array of it.
Json State(std::vector<Json> mowu, Json home = Json{{"_remainHp", "800"}, {"_allHp", 1000}, {"nextStartDate", "2026-01-20 12:00:00"}},
           Json rizhi = Json::array()) {
  Json monsters = Json::array();
  for (Json& m : mowu) monsters.push_back(std::move(m));
  // The home travels as an array of one object. The default gives its remaining hit points as a
  // string and its full ones as a number, so both forms get read in the tests.
  Json homes = Json::array();
  homes.push_back(std::move(home));
  return Json{{"home", std::move(homes)}, {"mowu", std::move(monsters)}, {"rizhi", std::move(rizhi)}};
}

// The map against an event service on loopback: 31 anchors in a row above the
// home point, day and night markers, the few terms whose markers it fills.
class JinJiMapTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(platform::LocalizationManager::LoadSourceText(R"json({
      "languages": [{"name": "English", "code": "en"}],
      "terms": {"L_jinji_kechfyz": ["hits home for [f1]"], "L_jinji_cgjitf1": ["boss share [f1]%"],
                "L_jinji_zujif1mw": ["stopped monster [f1]"], "L_jinji_jishadaxmw": ["felled [f1] for [f2]%"],
                "L_jinji_mowuruqinf12": ["monster [f1] hit home [f2]"], "L_thishi": ["Town"]}})json"));
    platform::LocalizationManager::SetCurrentLanguage("English");
    engine::DeviceClock::SetManual(engine::DateTime::FromParts(2026, 1, 10, 12, 0, 0));
    // A scene is drawn at random from the night list, so a fixed seed makes a failing run repeat.
    engine::Random::InitState(7);
    s = SaveManager::EnsureHolder();
    auto* hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    hub->promptPanel = engine::Templates::Make("Prompt", UIManager::kPromptBuilder);
    fs::create_directories(root_ / "event" / "release");
    server = std::make_unique<engine::LoopbackServer>((root_ / "event").string());
    UI_JinJiMoWu::eventEndpoint = "http://127.0.0.1:" + std::to_string(server->port());
    BuildMap();
  }
  void TearDown() override {
    server.reset();
    // Both statics outlive the fixture: a leftover endpoint would point the next test at a closed
    // port, and a leftover 0.3 s time-out would cut its transfers short.
    UI_JinJiMoWu::eventEndpoint.clear();
    UI_JinJiMoWu::fetchTimeoutSeconds = 10.0f;
    EngineTest::TearDown();
  }

  template <class T>
  static T* Part(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::Create<engine::RectTransform>(name, parent)->AddComponent<T>();
  }
  static UI_JinJi_SceneType* Marker(const std::string& name, int type, std::vector<int> lines) {
    auto* m = engine::GameObject::Create(name)->AddComponent<UI_JinJi_SceneType>();
    m->_myType = type;
    m->_dataLines = std::move(lines);
    return m;
  }
  void BuildMap() {
    auto* panel = engine::GameObject::Create<engine::RectTransform>("UI_JinJiMoWu");
    map = panel->AddComponent<UI_JinJiMoWu>();
    engine::Transform* t = panel->transform();
    map->LevelPointCach = engine::Templates::Make("levelPoint", UI_JinJiMoWuPoint::kPointBuilder);
    map->lineCach = engine::Templates::Make("line", UI_JinJiMoWuPoint::kLineBuilder);
    map->pointParent = engine::GameObject::Create<engine::RectTransform>("points", t);
    // Anchor i stands at x = 10 * i and y = 100, and the home lies below at y = -200, so a step
    // away from home is a step up.
    for (int i = 0; i < kAnchors; ++i)
      engine::GameObject::Create<engine::RectTransform>("p" + std::to_string(i), map->pointParent->transform())
          ->transform()
          ->localPosition = {static_cast<float>(i * 10), 100, 0};
    map->homePoint = engine::GameObject::Create<engine::RectTransform>("home", t);
    map->homePoint->transform()->localPosition = {0, -200, 0};
    map->tx_remainHomeHP = Part<engine::Text>("tx_remainHomeHP", t);
    map->tx_enemyRemain = Part<engine::Text>("tx_enemyRemain", t);
    map->tx_topTip = Part<engine::Text>("tx_topTip", t);
    map->tx_topGetPer = Part<engine::Text>("tx_topGetPer", t);
    titleBox = engine::GameObject::Create<engine::RectTransform>("titleBox", t, false);
    map->tx_topTile = Part<engine::Text>("tx_topTile", titleBox->transform());
    map->slider_hp = engine::GameObject::Create<engine::RectTransform>("slider_hp", t)->AddComponent<engine::Slider>();
    map->rizhiGrid = engine::GameObject::Create<engine::RectTransform>("rizhiGrid", t);
    map->rizhiGrid->transform()->localPosition = {0, 300, 0};
    static_cast<engine::RectTransform*>(map->rizhiGrid->transform())->SetSizeDelta({600, 10});
    for (int i = 0; i < 6; ++i) map->tx_rizhis.emplace_back(Part<engine::Text>("line" + std::to_string(i), map->rizhiGrid->transform()));
    map->obj_isTrigger = engine::GameObject::Create("obj_isTrigger", t);
    map->sctype_shenlin = Marker("sctype_shenlin", 0, {1, 2});
    map->sctype_shenlinNght = Marker("sctype_shenlinNght", kNightType, kNightScenes);
  }
  // The stream is a temporary, closed at the end of the statement, so the whole body is written
  // out before a GET that follows can ask for it.
  void Serve(const std::string& body) {
    std::ofstream(root_ / "event" / "release" / "JJ-GetData-166", std::ios::binary | std::ios::trunc) << body;
  }
  void Serve(const Json& state) { Serve(state.dump()); }
  // Frames with the transfer's wall time between them, until done or the frames are up.
  static void Until(const std::function<bool()>& done, double seconds = 8) {
    // At least a millisecond a frame: a frame cap, not a clock, bounds the wait.
    for (int frames = static_cast<int>(seconds * 1000); frames > 0 && !done(); --frames) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Waits for the fetch, the mask and the co_callme coroutine together, since a round of retries
  // has to be over in all three before its results are read.
  void Settle() {
    Until([this] { return map->b_getingDataOver && !UIManager::openWait && !map->co_callme.running(); });
    Frames(1);
  }
  void Fetch() {
    map->ForceRefresh();
    Settle();
  }
  // Counts from the start of the test, across NewMap too, so a loop compares with the number
  // before its own fetch.
  std::size_t Gets() const { return server->Requests().size(); }
  // Looks at the anchor's direct children and gives null for an anchor without a point. New data
  // draw new objects, so a pointer from here is good until the next fetch.
  UI_JinJiMoWuPoint* PointAt(int anchor) const {
    for (engine::Transform* c : map->pointParent->transform()->GetChild(anchor)->children())
      if (auto* p = c->gameObject()->GetComponent<UI_JinJiMoWuPoint>()) return p;
    return nullptr;
  }
  std::vector<int> Drawn() const {
    std::vector<int> out;
    for (int i = 0; i < kAnchors; ++i)
      if (PointAt(i)) out.push_back(i);
    return out;
  }
  // Goes through the engine's objects by the name a copy of the Prompt template gets, with
  // inactive texts included, and counts those with exactly this text.
  static int Prompts(const std::string& text) {
    int n = 0;
    for (engine::GameObject* go : engine::Engine::Get().AllObjects()) {
      if (go->name() != "Prompt(Clone)") continue;
      auto* t = go->GetComponentInChildren<engine::TextBase>(true);
      n += t && t->text() == text ? 1 : 0;
    }
    return n;
  }
  // A fresh screen, as a new lobby gives one.
  void NewMap() {
    // The frame that follows completes the destruction, so it has to run before the new map is
    // built, or the two would stand side by side.
    engine::Object::Destroy(map->gameObject());
    Frames(1);
    BuildMap();
  }

  SaveManager* s = nullptr;
  UI_JinJiMoWu* map = nullptr;
  engine::GameObject* titleBox = nullptr;
  std::unique_ptr<engine::LoopbackServer> server;
};

TEST_F(JinJiMapTest, AMonsterIsDrawnWithinAWeekOfHomeAndCountedUntilItArrives) {
  // The big one carries its ranking as JSON text inside a string and a deadbox that does not
  // parse; the first must be read and the second dropped without losing the monster.
  Json big = Monster(30, 400, 1000, 10, 60);
  big["_damage"] = 12;
  big["rank"] = R"({"pA":{"allDamage":100,"username":"Ann"},"pB":{"allDamage":125,"username":"<b>Bo"}})";
  big["deadbox"] = "not json";
  // 10080 minutes are 7 days, the last value that is still drawn, and 10081 is one beyond. Point
  // 25 is dead and gets drawn in spite of its 20000 minutes, point 5 has arrived, and the last two
  // entries cannot be placed.
  Serve(State({Monster(3, 50, 100, 10, 10080), Monster(7, 90, 100, 35, 10081), big, Monster(5, 10, 100, 70, 0),
               Monster(25, 0, 100, 70, 20000), Monster(40, 10, 100, 10, 5), "junk"}));
  map->ForceRefresh();
  EXPECT_TRUE(UIManager::openWait) << "the mask is up while the event is fetched";
  EXPECT_FALSE(map->b_getingDataOver);
  Frames(1);
  map->ForceRefresh();  // a second opening while the GET is on its way joins it
  Settle();
  EXPECT_EQ(server->Requests(), std::vector<std::string>{"GET /release/JJ-GetData-166"});
  EXPECT_FALSE(UIManager::openWait);

  EXPECT_EQ(Drawn(), (std::vector<int>{3, 25, 30})) << "10081 min and at home: not drawn; outside the anchors: skipped";
  EXPECT_EQ(map->tx_enemyRemain->text(), "3") << "3, 7 and 30 walk; 5 is home, 25 is dead";
  EXPECT_EQ(Log().Count("JinJi: 魔物的 _point 不在地图锚点内"), 2u) << "point 40 and a record that is no monster";
  EXPECT_EQ(map->tx_remainHomeHP->text(), "800");
  EXPECT_FLOAT_EQ(map->slider_hp->value(), 0.8f);
  EXPECT_NE(map->tx_topGetPer->text().find("80%"), std::string::npos);
  EXPECT_FALSE(map->b_isFailure || map->b_isWin);
  EXPECT_FALSE(map->tx_topTip->gameObject()->activeSelf());

  // At 10080 min the point is drawn half-way (of 14 days) toward home, with its line.
  UI_JinJiMoWuPoint* near = PointAt(3);
  EXPECT_FALSE(near->b_iamDead);
  EXPECT_EQ(near->tx_level->text(), "lv10");
  EXPECT_EQ(near->tx_remainHP->text(), "50");
  EXPECT_FLOAT_EQ(near->slider_hp->value(), 0.5f);
  // The offset is the size 12 times the share of 14 days still to go: 10080 / 20160 = 0.5, hence
  // 6.
  EXPECT_NEAR(near->transform()->localPosition.magnitude(), 6.0f, 1e-4f);
  EXPECT_GT(near->transform()->localPosition.y, 0) << "the size -12 sets it off away from home";
  ASSERT_TRUE(map->dic_point_creatLine.contains(3));
  engine::GameObject* line = map->dic_point_creatLine[3].get();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->transform()->parent(), near->transform());
  EXPECT_EQ(line->transform()->GetSiblingIndex(), 0);
  const float length = engine::Vector3::Distance(map->homePoint->transform()->localPosition, near->transform()->localPosition);
  EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(line->transform())->sizeDelta().x, 58.0f);
  EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(line->transform())->sizeDelta().y, length + 50.0f);

  // Point 30 is a big monster whatever its level: frame 4, red bar, the share in its tip.
  UI_JinJiMoWuPoint* boss = PointAt(30);
  EXPECT_TRUE(boss->b_isBigMonster);
  EXPECT_EQ(boss->im_hpSlider->color, engine::Color(engine::Color32(207, 5, 5, 255)));
  EXPECT_EQ(boss->tipdes, "hits home for 12 boss share 20%");
  // The larger damage comes first although pA stands first in the text; 125 of the 1000 full hit
  // points is the 12.5% that is rounded below.
  EXPECT_EQ(boss->rank_userIDs, (std::vector<std::string>{"pB", "pA"}));
  EXPECT_TRUE(boss->obj_rankTop->activeSelf());
  EXPECT_EQ(boss->tx_rankTop_Name->parsedText(), "<b>Bo") << "a name as typed";
  EXPECT_EQ(boss->tx_rankTop_Per->text(), "12%") << "12.5 rounds to even";
  EXPECT_TRUE(boss->deadbox.is_null()) << "a box that is no JSON object is none";
  // The dead one stands invisible and draws no line.
  UI_JinJiMoWuPoint* dead = PointAt(25);
  EXPECT_TRUE(dead->b_iamDead);
  EXPECT_EQ(dead->transform()->localScale, engine::Vector3::zero());
  EXPECT_FALSE(map->dic_point_creatLine.contains(25));
  EXPECT_FALSE(dead->obj_rankTop->activeSelf());

  // The distance buttons place every drawn point again.
  map->BtnSet(-24);
  EXPECT_NEAR(PointAt(3)->transform()->localPosition.magnitude(), 12.0f, 1e-4f);
}

TEST_F(JinJiMapTest, FramesAndBarColoursFollowTheLevelAndBigPoints) {
  auto* point = engine::GameObject::Create("p")->AddComponent<UI_JinJiMoWuPoint>();
  struct Case {
    int level, number, frame;
    UI_JinJiMoWuPoint::Rgba colour;
  };
  // The pairs sit on the borders: levels 29 and 30, then 59 and 60, for frames 1 to 3. Points 30
  // and 55 take frame 4 at level 10 and at level 70 alike, while point 56 goes by its level again.
  const Case cases[] = {{29, 3, 1, {62, 150, 255, 255}},  {30, 3, 2, {232, 88, 253, 255}},
                        {59, 3, 2, {232, 88, 253, 255}}, {60, 3, 3, {255, 123, 58, 255}},
                        {10, 30, 4, {207, 5, 5, 255}},   {70, 55, 4, {207, 5, 5, 255}},
                        {70, 56, 3, {255, 123, 58, 255}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " at " + std::to_string(c.number));
    // GetQualitySp has to run first: GetQalityColor is given just the level, so the red of a big
    // point must come from what the first call left in the object. The last case shows that an
    // ordinary point clears it again.
    EXPECT_EQ(point->GetQualitySp(c.level, c.number), c.frame);
    const auto got = point->GetQalityColor(c.level);
    EXPECT_EQ(std::vector<int>({got.r, got.g, got.b, got.a}),
              std::vector<int>({c.colour.r, c.colour.g, c.colour.b, c.colour.a}));
  }
}

TEST_F(JinJiMapTest, TheEventEndsLostWithTheHomeOrWonWithTheLastMonster) {
  struct Case {
    const char* what;
    Json state;
    bool lost, won;
    const char* home;
    const char* percent;
  };
  // A lost home is shown as 0 and not as -5. In the second case one monster is dead and the other
  // has arrived, so none is left walking and the home still stands. In the third the full hit
  // points are 0 for home and monster alike, and both bars must come out as 0 although there is
  // nothing to divide by.
  const Case cases[] = {
      {"home below zero", State({Monster(3, 50, 100, 10, 100)}, {{"_remainHp", -5}, {"_allHp", 1000}, {"nextStartDate", "2026-01-12 18:00:00"}}),
       true, false, "0", "0%"},
      {"the last one is home", State({Monster(3, 0, 100, 10, 100), Monster(4, 10, 100, 10, 0)}), false, true, "800", "80%"},
      {"a home without full hit points, no next start",
       State({Monster(3, 5, 0, 10, 100)}, {{"_remainHp", 0}, {"_allHp", 0}}), true, false, "0", "0%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewMap();
    // Cleared for each case, so the message about the missing date found after the loop belongs to
    // the last one.
    Log().Clear();
    Serve(c.state);
    Fetch();
    EXPECT_EQ(map->b_isFailure, c.lost);
    EXPECT_EQ(map->b_isWin, c.won);
    EXPECT_EQ(map->tx_remainHomeHP->text(), c.home);
    EXPECT_EQ(map->tx_topGetPer->text(), "L_jinji_cangetper<color=#FFE143>" + std::string(c.percent) + "</color>");
    EXPECT_EQ(Drawn(), std::vector<int>{3});
    EXPECT_TRUE(map->tx_topTip->gameObject()->activeSelf());
    EXPECT_TRUE(titleBox->activeSelf());
    EXPECT_EQ(map->tx_topTile->text(), c.lost ? "L_jinji_shibai" : "L_jinji_chenggong");
  }
  // The last case: no bar beyond its ends, an empty time to the next start.
  EXPECT_FLOAT_EQ(map->slider_hp->value(), 0.0f);
  EXPECT_FLOAT_EQ(PointAt(3)->slider_hp->value(), 0.0f);
  EXPECT_EQ(map->tx_topTip->text(), "L_jinji_julixiaci  <color=#ffffff></color>");
  EXPECT_TRUE(Log().Contains("nextStartDate == null 没填写下一轮开启时间"));
  // The first case's wait: 2 days 6 hours from the server clock (jet lag 0).
  NewMap();
  Serve(cases[0].state);
  Fetch();
  EXPECT_EQ(map->tx_topTip->text(), "L_jinji_julixiaci  <color=#ffffff>2L_tian6L_xiaoshi</color>");
}

TEST_F(JinJiMapTest, TheLogShowsEachDateOnceNearestFirst) {
  // Two records share 11:00, and the first of them is the one kept. The record at 11:59 would be
  // nearest to noon, yet its type of -1 keeps it out. Dates come with slashes or dashes and are
  // shown with dashes; a record without a user name is credited to the town.
  const Json log = Json::array({
      {{"_typeID", 0}, {"username", "Ann"}, {"_pointID", 3}, {"_hit", 40}, {"date", "2026/01/10 08:00:00"}},
      {{"_typeID", 3}, {"username", ""}, {"_pointID", 7}, {"_hit", 25}, {"date", "2026-01-10 11:00:00"}},
      {{"_typeID", 1}, {"username", "Bo"}, {"_pointID", 7}, {"_hit", 0}, {"date", "2026-01-10 11:00:00"}},
      {{"_typeID", -1}, {"username", "Hidden"}, {"_pointID", 1}, {"_hit", 0}, {"date", "2026-01-10 11:59:00"}},
      {{"_typeID", 2}, {"username", "<b><i>Cy"}, {"_pointID", 30}, {"_hit", 0}, {"date", "2026-01-10 13:00:00"}},
      {{"_typeID", 4}, {"username", ""}, {"_pointID", 25}, {"_hit", 90}, {"date", "2026-01-10 16:00:00"}},
  });
  Serve(State({Monster(3, 50, 100, 10, 100)}, {{"_remainHp", 800}, {"_allHp", 1000}}, log));
  for (auto& t : map->tx_rizhis) t->SetText("untouched");
  Fetch();
  const std::string town = "[<color=#FF7D62>Town</color>]";
  // 11:00 and 13:00 are both an hour away, 8:00 and 16:00 four: each pair keeps the log's order.
  const std::vector<std::string> expected = {
      "2026-01-10 11:00:00UTC " + town + "monster 7 hit home 25 ",
      "2026-01-10 13:00:00UTC [<color=#69FFB1>" + LiteralText::Wrap("<b><i>Cy") + "</color>]felled 30 for 20% ",
      "2026-01-10 08:00:00UTC [<color=#69FFB1>" + LiteralText::Wrap("Ann") + "</color>]stopped monster 3 L_mowushengmz-40",
      "2026-01-10 16:00:00UTC " + town + "L_jinji_dgmowuruqinf12 ",
  };
  EXPECT_EQ(map->list_des, expected);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(map->tx_rizhis[i]->text(), expected[i]) << i;
  EXPECT_EQ(map->tx_rizhis[4]->text(), "untouched") << "texts beyond the lines keep what they had";
  EXPECT_EQ(map->tx_rizhis[1]->parsedText(), "2026-01-10 13:00:00UTC [<b><i>Cy]felled 30 for 20% ") << "a name as typed";
  EXPECT_EQ(map->rizhiGrid->transform()->localPosition, engine::Vector3::zero());
  const auto size = static_cast<engine::RectTransform*>(map->rizhiGrid->transform())->sizeDelta();
  EXPECT_FLOAT_EQ(size.y, 78.0f * 4);
  EXPECT_FLOAT_EQ(size.x, 600.0f);
}

// Six failed GETs in a row give one prompt and close the mask; the next tap starts
// six more instead of the waiting tap being replayed into them.
TEST_F(JinJiMapTest, SixFailuresPromptOnceCloseTheMaskAndATapStartsAFreshRound) {
  // No file has been served, so the GETs fail. The tap comes from a free-standing button because
  // without data there is no drawn point to tap.
  auto* go = engine::GameObject::Create("tapped");
  go->AddComponent<engine::Image>();
  go->AddComponent<engine::Button>();
  auto* button = go->AddComponent<UI_LevelBtnSelect>();
  button->levelMode = LevelMode::JinJi;
  button->openLevel = true;
  Frames(1);
  button->DoPointer();
  EXPECT_EQ(map->saveDopoint.get(), button);
  Settle();
  // One GET and five repeats; the last repeat is logged with the number 4.
  EXPECT_EQ(Gets(), 6u);
  EXPECT_EQ(Prompts("L_tip_poserror"), 1);
  EXPECT_FALSE(UIManager::openWait);
  EXPECT_TRUE(map->b_getingDataOver);
  EXPECT_FALSE(map->saveDopoint) << "the tap is dropped";
  EXPECT_EQ(map->_regetCount, 0);
  EXPECT_TRUE(Log().Contains("自动重新获取4"));
  EXPECT_FALSE(Log().Contains("自动重新获取5"));
  Frames(120);
  EXPECT_EQ(Gets(), 6u) << "nothing more until the player taps";

  button->DoPointer();
  Settle();
  EXPECT_EQ(Gets(), 12u);
  EXPECT_EQ(Prompts("L_tip_poserror"), 1) << "the first one is gone; one more";
  // A failed round leaves no fetch time, so the two minute pause between fetches does not hold up
  // the next tap.
  EXPECT_TRUE(map->lastGetDataTime.empty());

  // Once the service answers, the next round draws at its first GET.
  Serve(State({Monster(3, 50, 100, 10, 100)}));
  Fetch();
  EXPECT_EQ(Gets(), 13u);
  EXPECT_EQ(Drawn(), std::vector<int>{3});
}

TEST_F(JinJiMapTest, ABodyThatIsNoEventStateOrASilentServiceFails) {
  // Bodies that arrive in full and still count as failures: no JSON, an array at the top, no home,
  // an empty home list, a home that is no object, and text that ends before its closing brace.
  const char* bodies[] = {"<html>", "[1]", R"({"mowu":[]})", R"({"home":[]})", R"({"home":["x"]})", "{\"home\":[{}]"};
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    NewMap();
    Serve(std::string(body));
    const std::size_t before = Gets();
    Fetch();
    EXPECT_EQ(Gets() - before, 6u);
    EXPECT_FALSE(UIManager::openWait);
    EXPECT_TRUE(map->lastGetDataTime.empty());
    EXPECT_TRUE(map->pointsData.empty());
  }
  NewMap();
  Serve(State({Monster(3, 50, 100, 10, 100)}));
  // The body is good this time, so the delay alone can fail it. Six time-outs of 0.3 s take about
  // 2 s, far less than the 60 s the server would hold one answer.
  server->SetAnswerDelayMs(60000);
  UI_JinJiMoWu::fetchTimeoutSeconds = 0.3f;
  map->ForceRefresh();
  Until([this] { return map->b_getingDataOver && !UIManager::openWait; }, 20);
  EXPECT_FALSE(UIManager::openWait) << "a GET never answered is failed by the time-out";
  EXPECT_EQ(Gets(), 36u + 6u);
  EXPECT_EQ(Prompts("L_tip_poserror"), 1);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(JinJiMapTest, ATapRefetchesOnlyAfterTwoWholeMinutesAndThenOpensTheNewPoint) {
  Serve(State({Monster(3, 50, 100, 10, 100)}));
  Fetch();
  ASSERT_EQ(Gets(), 1u);
  EXPECT_FALSE(map->CanReGet());
  auto* first = PointAt(3)->GetComponent<UI_LevelBtnSelect>();
  ASSERT_TRUE(first->openLevel);
  engine::DeviceClock::Advance(119);
  first->DoPointer();
  Frames(2);
  EXPECT_EQ(Gets(), 1u) << "1 min 59 s: the data drawn serve";
  EXPECT_EQ(map->selectJinJiPoint.get(), PointAt(3));

  Serve(State({Monster(3, 20, 100, 10, 100)}));
  engine::DeviceClock::Advance(1);
  EXPECT_TRUE(map->CanReGet());
  // Cleared so that a value found at the end must come from the replayed tap.
  map->selectJinJiPoint = nullptr;
  first->DoPointer();
  EXPECT_EQ(map->saveDopoint.get(), first);
  Settle();
  EXPECT_EQ(Gets(), 2u);
  ASSERT_TRUE(PointAt(3));
  // The old button is compared by address alone; its object went with the old points and must not
  // be used after the fetch.
  EXPECT_NE(PointAt(3)->GetComponent<UI_LevelBtnSelect>(), first);
  EXPECT_EQ(map->selectJinJiPoint.get(), PointAt(3)) << "the waiting tap opens the point drawn from the new data";
  EXPECT_EQ(PointAt(3)->tx_remainHP->text(), "20");
  EXPECT_FALSE(map->saveDopoint);
}

TEST_F(JinJiMapTest, TheSceneComesFromTheMarkerUnderThePointAndIsKeptUntilNewData) {
  Serve(State({Monster(3, 50, 100, 10, 100), Monster(7, 50, 100, 10, 100)}));
  Fetch();
  // A day marker's area on layer 13 under point 3; a trigger over it counts for nothing.
  auto* forest = Marker("forest", 2, {21});
  // The area takes its position from the drawn point and not from the anchor, since the point is
  // set off from it; that is why the fetch has to come first.
  auto* area = engine::GameObject::Create("area", forest->transform());
  area->layer = 13;
  area->transform()->SetPosition(PointAt(3)->transform()->position());
  area->AddComponent<engine::BoxCollider>()->size = {20, 20, 1};
  auto* lake = Marker("lake", 3, {31});
  auto* over = engine::GameObject::Create("over", lake->transform());
  over->layer = 13;
  over->transform()->SetPosition(PointAt(3)->transform()->position());
  // This collider has the same spot, size and layer as the one before, so being a trigger is what
  // rules it out.
  auto* trigger = over->AddComponent<engine::BoxCollider>();
  trigger->size = {20, 20, 1};
  trigger->isTrigger = true;
  // The hour is taken from this server time and not from the device clock, which stands at noon.
  s->serverNowTime = "2026-01-10 18:00:00";

  // The device clock stays where the fetch left it, so these taps open the drawn points and do not
  // start a fetch that would replace them.
  auto tap = [this](int anchor) {
    map->selectJinJiPoint = nullptr;
    PointAt(anchor)->GetComponent<UI_LevelBtnSelect>()->DoPointer();
  };
  tap(3);
  EXPECT_EQ(map->_sceneType, 2);
  EXPECT_EQ(map->_sceneLine, 21);

  tap(7);
  EXPECT_EQ(map->_sceneType, kNightType) << "no marker under it, in the night hours";
  const int scene = map->_sceneLine;
  EXPECT_NE(std::find(kNightScenes.begin(), kNightScenes.end(), scene), kNightScenes.end());
  for (int i = 0; i < 5; ++i) {
    tap(7);
    EXPECT_EQ(map->_sceneLine, scene) << "kept on a later tap";
  }
  // The first map holds the type by point, the second the scene by point and type, so point 7 with
  // type 1 is found under 7=1.
  EXPECT_EQ((platform::SaveStore::Load<std::map<int, int>>(UI_JinJiMoWu::keyName)), (std::map<int, int>{{3, 2}, {7, 1}}));
  EXPECT_EQ((platform::SaveStore::Load<std::map<std::string, int>>(UI_JinJiMoWu::keyNameSc)),
            (std::map<std::string, int>{{"3=2", 21}, {"7=1", scene}}));

  // By day the same point is drawn again from the day marker.
  s->serverNowTime = "2026-01-10 17:00:00";
  tap(7);
  EXPECT_EQ(map->_sceneType, 0);

  // New data forget every choice.
  engine::DeviceClock::Advance(120);
  Fetch();
  EXPECT_FALSE(platform::SaveStore::KeyExists(UI_JinJiMoWu::keyName));
  EXPECT_FALSE(platform::SaveStore::KeyExists(UI_JinJiMoWu::keyNameSc));
}

}  // namespace
