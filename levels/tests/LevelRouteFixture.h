/*
 * Lays the ground for tests of the level map: data tables, templates, the hub and lobby
 * components, and a hand-built UI_Level. SetUp fills the tables and registers the templates, and
 * BuildMap then assembles the panel from them and runs a frame. Button makes the level nodes in a
 * fixed child order, on which Level relies to find them again. Progress goes through Clear into
 * the SaveManager shared with the code under test, so it belongs before BuildMap when the first
 * set-up has to see it.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backend/tests/ScriptedManagerTest.h"
#include "data/LevelDataClass.h"
#include "data/LevelStageRewardDataClass.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "levels/UI_Level.h"
#include "levels/UI_LevelBtnSelect.h"
#include "lobby/LobbyManager.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace level_route_testing {

// Wraps rows in the holder, table and row-vector layers that the game data uses. Object is named
// by the caller and Row is deduced; the table type is read from the holder's own shared pointer,
// so one helper serves different data classes.
template <class Object, class Row>
std::shared_ptr<Object> TableOf(std::vector<Row> rows) {
  auto h = std::make_shared<Object>();
  h->Table = std::make_shared<typename decltype(h->Table)::element_type>();
  h->Table->Rows = std::make_shared<std::vector<Row>>(std::move(rows));
  return h;
}

// Creates the object with a RectTransform, which Open casts to without a check. A null parent is
// accepted, as for the map's panel.
inline engine::GameObject* Node(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

// A panel counts as open when its anchored x is exactly 0; the active flag is not looked at.
inline bool Open(engine::GameObject* panel) {
  return static_cast<engine::RectTransform*>(panel->transform())->anchoredPosition().x == 0;
}

// A logged-in player with the lobby's hub, the scripted service and a level map of
// two five-level chapters (lines 0 to 9, each chapter's last line its chapter end).
class LevelRouteTest : public backend_testing::ScriptedManagerTest {
 protected:
  void SetUp() override {
    ScriptedManagerTest::SetUp();
    hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    lobby = engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
    std::vector<LevelDataClass> normal(10);
    for (int i = 0; i < 10; ++i) {
      normal[static_cast<std::size_t>(i)].name = "L_normal_" + std::to_string(i);
      normal[static_cast<std::size_t>(i)].chaterEnd = i % 5 == 4;
    }
    s->dataLevelM = TableOf<LevelDataClassObject>(normal);
    std::vector<LevelDataClass> chall(9);
    // Ticket needs rise by one every three rows: rows 0 to 2 need 0, rows 3 to 5 need 1 and rows 6
    // to 8 need 2.
    for (int i = 0; i < 9; ++i) chall[static_cast<std::size_t>(i)]._ticketNeed = i / 3;
    s->dataLevelChallengeM = TableOf<LevelDataClassObject>(chall);
    s->dataLevelPataM = TableOf<LevelDataClassObject>(std::vector<LevelDataClass>(3));
    // SetUp runs for each test while the registry is reached through static calls, so the check
    // keeps a name from being registered twice.
    if (!engine::Templates::Has("TestStarGroup"))
      engine::Templates::Register("TestStarGroup", [](const engine::Template&, engine::Transform* parent) {
        auto* group = Node("stars", parent);
        // Four star images are made as direct children, so their child index is the star index.
        for (int k = 0; k < 4; ++k) Node("star" + std::to_string(k), group->transform())->AddComponent<engine::Image>();
        return group;
      });
    if (!engine::Templates::Has("TestLight"))
      engine::Templates::Register("TestLight", [](const engine::Template&, engine::Transform* parent) {
        return Node("light", parent);
      });
  }

  // The map is built and set up on the next frame, from the player state at hand.
  void BuildMap() {
    auto* panel = Node("LevelPannel", nullptr);
    map = panel->AddComponent<UI_Level>();
    map->pannel_Star = engine::Templates::Make("stars", "TestStarGroup");
    map->nowLight = engine::Templates::Make("light", "TestLight");
    // The two sprites differ by name, which lets a test tell a lit star from a dark one.
    map->spr_star = engine::Sprite{"on", "", 0, 0};
    map->spr_starDark = engine::Sprite{"off", "", 0, 0};
    for (const char* b : {"btn_previous", "btn_next", "btn_diffNormal", "btn_diffHard", "btn_diffMare"}) {
      auto* go = Node(b, panel->transform());
      go->AddComponent<engine::Image>();
      auto* button = go->AddComponent<engine::Button>();
      // Copied into a std::string because comparing the raw character pointers would compare
      // addresses, not text.
      const std::string name = b;
      if (name == "btn_previous") map->btn_previous = button;
      if (name == "btn_next") map->btn_next = button;
      if (name == "btn_diffNormal") map->btn_diffNormal = button;
      if (name == "btn_diffHard") map->btn_diffHard = button;
      if (name == "btn_diffMare") map->btn_diffMare = button;
    }
    map->tx_chapterName = Node("tx_chapterName", panel->transform())->AddComponent<engine::Text>();
    map->tip_diffHard = Node("tip_diffHard", panel->transform(), false);
    map->tip_diffMare = Node("tip_diffMare", panel->transform(), false);
    for (int c = 0; c < 2; ++c) {
      auto* chapter = Node("chapter" + std::to_string(c), panel->transform());
      // Lines run on across chapters: chapter 1 gets 1 * 5 + 0 to 1 * 5 + 4, that is 5 to 9.
      for (int i = 0; i < 5; ++i) Button(chapter->transform(), LevelMode::Normal, c * 5 + i);
      map->levels.emplace_back(chapter);
    }
    // The references above have to be assigned before this frame, in which the map sets itself up.
    Frames(1);
  }

  // Makes one level node with the components and named children a level button works with. It is
  // static and takes any parent, so a test can also place buttons outside the map.
  static UI_LevelBtnSelect* Button(engine::Transform* parent, LevelMode mode, int line) {
    auto* go = Node("level" + std::to_string(line), parent);
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    auto* b = go->AddComponent<UI_LevelBtnSelect>();
    b->levelMode = mode;
    b->_dataLevelLine = line;
    b->frontLine = Node("frontLine", go->transform())->AddComponent<engine::Image>();
    Node("tx_lv", go->transform())->AddComponent<engine::Text>();
    // Challenge buttons get a hidden item box with two pairs of icon and text; other modes go
    // without it.
    if (mode == LevelMode::Challenge) {
      auto* box = Node("autoItemBox", go->transform(), false);
      for (int j = 0; j < 2; ++j) {
        Node("im_item" + std::to_string(j), box->transform())->AddComponent<engine::Image>();
        Node("tx_item" + std::to_string(j), box->transform())->AddComponent<engine::Text>();
      }
    }
    return b;
  }

  UI_LevelBtnSelect* Level(int line) const {
    engine::Transform* chapter = map->levels[static_cast<std::size_t>(line / 5)]->transform();
    return chapter->GetChild(line % 5)->gameObject()->GetComponent<UI_LevelBtnSelect>();
  }
  // Records a level as cleared under its "difficulty|number" identifier; a second call for the
  // same identifier replaces the star count.
  void Clear(const std::string& id, int stars = 1) { s->dic_levelOpen[id] = stars; }

  UIManager* hub = nullptr;
  LobbyManager* lobby = nullptr;
  // Null until BuildMap has run, so Level must not be called earlier.
  UI_Level* map = nullptr;
};

}  // namespace level_route_testing
