// The lobby's level route: the map's chapters of Normal level buttons with their
// stars and light, the Challenge points with their level buttons, the chapter
// chests, and the mode panels of the battle field with their go buttons.
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "levels/LevelData.h"
#include "levels/UI_Level.h"
#include "levels/UI_LevelBtnSelect.h"
#include "levels/UI_LevelChallPoint.h"
#include "levels/UI_LevelMode_BossFight.h"
#include "levels/UI_LevelMode_Challenge.h"
#include "levels/UI_LevelMode_Season.h"
#include "levels/UI_LevelStageButton.h"
#include "levels/UI_LevelStageReward.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySceneKit.h"
#include "lobby/LobbySceneParts.h"

namespace LobbySceneBuilder {

namespace {

using namespace LobbySceneKit;

// Keys under which the two builders below are registered and by which the templates ask for them;
// registration and Make must use the same text.
constexpr const char* kStarGroupBuilder = "LevelStarGroup";
constexpr const char* kNowLightBuilder = "LevelNowLight";
constexpr int kChapters = 2, kChapterLevels = 5;
constexpr int kChallPoints = 3, kPointLevels = 3;
// The chests of the first four stage reward lines, by the level each line names.
constexpr const char* kChestLevels[] = {"1|4", "1|9", "2|4", "2|9"};
constexpr int kChallengeButtons = 9;

// Makes four images, star0 to star3, since the loop includes 3. The template argument is unnamed
// because this builder takes no options from it.
engine::GameObject* BuildStarGroup(const engine::Template&, engine::Transform* parent) {
  auto* group = Node("pannel_Star", parent);
  for (int k = 0; k <= 3; ++k) Widget<engine::Image>("star" + std::to_string(k), group->transform());
  return group;
}

engine::GameObject* BuildNowLight(const engine::Template&, engine::Transform* parent) {
  auto* light = Node("nowLight", parent);
  light->AddComponent<engine::Image>();
  return light;
}

// A level point: its picture, front line, level text and (for Challenge) the hourly-item box.
UI_LevelBtnSelect* LevelButton(const std::string& name, engine::Transform* parent, LevelMode mode, int line,
                               const std::string& label) {
  // The level point is added to the button's own object, so the pressed object and the data that
  // says which level it stands for are one node.
  auto* button = Widget<engine::Button>(name, parent);
  auto* point = button->gameObject()->AddComponent<UI_LevelBtnSelect>();
  point->levelMode = mode;
  point->_dataLevelLine = line;
  point->frontLine = Widget<engine::Image>("frontLine", button->transform());
  // The text is not stored in the point, so it can be reached only through the hierarchy; renaming
  // "tx_lv" would break a lookup by name.
  Text("tx_lv", button->transform())->SetText(label);
  // Normal and Season points get no autoItemBox at all, so code that looks for it must expect it
  // to be absent there. The box starts inactive and holds two picture and text pairs, numbered 0
  // and 1.
  if (mode == LevelMode::Challenge) {
    auto* box = Node("autoItemBox", button->transform(), false);
    for (int j = 0; j < 2; ++j) {
      Widget<engine::Image>("im_item" + std::to_string(j), box->transform());
      Text("tx_item" + std::to_string(j), box->transform());
    }
  }
  return point;
}

void BuildMapChapters(UI_Level* map) {
  engine::Transform* t = map->transform();
  // The registry outlives one call of this function, so the Has test keeps a second build of the
  // lobby from registering the same name again. Both registrations come before the Make calls that
  // name them.
  if (!engine::Templates::Has(kStarGroupBuilder)) engine::Templates::Register(kStarGroupBuilder, BuildStarGroup);
  if (!engine::Templates::Has(kNowLightBuilder)) engine::Templates::Register(kNowLightBuilder, BuildNowLight);
  map->pannel_Star = engine::Templates::Make("pannel_Star", kStarGroupBuilder);
  map->nowLight = engine::Templates::Make("nowLight", kNowLightBuilder);
  // The lit and the dark star differ only in sprite name; both name the same second entry,
  // "icon_markcom".
  map->spr_star = engine::Sprite{"star_on", "icon_markcom", 0, 0};
  map->spr_starDark = engine::Sprite{"star_off", "icon_markcom", 0, 0};
  // The map keeps the object here, not the Image, so code that changes the picture has to fetch
  // the component from it.
  map->bigBg_level = Widget<engine::Image>("bigBg_level", t)->gameObject();
  map->tx_chapterName = Text("tx_chapterName", t);
  map->btn_previous = Widget<engine::Button>("btn_previous", t);
  map->btn_next = Widget<engine::Button>("btn_next", t);
  map->btn_diffNormal = Widget<engine::Button>("btn_diffNormal", t);
  map->tip_diffHard = Node("tip_diffHard", t, false);
  map->tip_diffMare = Node("tip_diffMare", t, false);
  map->mark_nowLevel = Node("mark_nowLevel", t);
  map->pannel_goMode = Node("pannel_goMode", t);
  for (int c = 0; c < kChapters; ++c) {
    // Each chapter is a closed panel of its own, so its five buttons appear or vanish together.
    auto* chapter = ClosedPanel("chapter" + std::to_string(c), t);
    for (int i = 0; i < kChapterLevels; ++i) {
      // Lines run on across chapters from 0, while labels count from 1 within a chapter. For c = 1
      // and i = 3 the line is 1 * 5 + 3 = 8, the node is "level8" and the label reads "2-4".
      const int line = c * kChapterLevels + i;
      LevelButton("level" + std::to_string(line), chapter->transform(), LevelMode::Normal, line,
                  std::to_string(c + 1) + "-" + std::to_string(i + 1));
    }
    // Appended in chapter order, which makes the index in levels the zero-based chapter number.
    map->levels.emplace_back(chapter);
  }
}

void BuildChallengePoints(UI_Level* map) {
  auto* points = Node("challPoints", map->transform());
  for (int p = 0; p < kChallPoints; ++p) {
    auto* button = Widget<engine::Button>("challPoint" + std::to_string(p), points->transform());
    auto* point = button->gameObject()->AddComponent<UI_LevelChallPoint>();
    point->_startLevelLine = p * kPointLevels;
    point->_lastLevelLine = p * kPointLevels + kPointLevels - 1;
    point->_enemyLine = p;
    point->_myOpenWeekID = p;
    engine::Transform* pt = button->transform();
    point->detailBox = Node("detailBox", pt);
    point->lockBox = Node("lockBox", pt);
    Widget<engine::Image>("monster", Node("mask", pt)->transform());
    Text("tx_lv", pt);
    auto* levels = ClosedPanel("myLevels", pt);
    for (int i = 0; i < kPointLevels; ++i)
      LevelButton("chall" + std::to_string(i), levels->transform(), LevelMode::Challenge, 0, std::to_string(i + 1));
    point->myLevels = levels;
  }
}

void BuildChests(engine::Transform* mapPanel) {
  auto* go = Node("UI_LevelStageReward", mapPanel);
  auto* hub = go->AddComponent<UI_LevelStageReward>();
  // k numbers the nodes in step with the table, and btns is filled in the same order. "chest2" is
  // thus btns[2] and needs "2|4"; reordering the table moves all three together.
  int k = 0;
  for (const char* level : kChestLevels) {
    auto* button = Widget<engine::Button>("chest" + std::to_string(k++), go->transform());
    auto* chest = button->gameObject()->AddComponent<UI_LevelStageButton>();
    chest->btn_open = button;
    chest->redPoint = Node("redPoint", button->transform(), false);
    chest->needLevel = level;
    chest->showNeedLevel = "0";
    hub->btns.emplace_back(chest);
  }
}

// The three mode panels stand beside the battle field; the result code reaches them
// through the field's level set-up.
void BuildModePanelsOnField(engine::Transform* root) {
  auto* panels = Node("modePannels", root);
  engine::Transform* t = panels->transform();

  // The panels are made and filled first, and only at the end is the field looked up to receive
  // them, so it gets panels whose widgets are already in place.
  auto* boss = Node("pannel_bossFight", t)->AddComponent<UI_LevelMode_BossFight>();
  boss->tx_reaminSeasonTime = Text("tx_reaminSeasonTime", boss->transform());
  boss->tx_remainCount = Text("tx_remainCount", boss->transform());
  boss->btn_goBattle = Widget<engine::Button>("btn_goBattle", boss->transform());

  auto* chall = Node("pannel_challenge", t)->AddComponent<UI_LevelMode_Challenge>();
  // The bound is inclusive because _typeMaxID is itself a valid type. tx_remainCounts is indexed
  // directly, so it must hold at least _typeMaxID + 1 entries.
  for (int type = 0; type <= UI_LevelMode_Challenge::_typeMaxID; ++type)
    chall->tx_remainCounts[static_cast<std::size_t>(type)] = Text("tx_remainCount" + std::to_string(type), chall->transform());
  chall->tx_remainCount_input = Text("tx_remainCount_input", chall->transform());
  for (int i = 0; i < kChallengeButtons; ++i)
    chall->btns.emplace_back(Widget<engine::Button>("btn_chall" + std::to_string(i), chall->transform()));

  auto* season = Node("pannel_season", t)->AddComponent<UI_LevelMode_Season>();
  engine::Transform* st = season->transform();
  season->tx_selectLayer = Text("tx_selectLayer", st);
  season->tx_reaminSeasonTime = Text("tx_reaminSeasonTime", st);
  // Placed inside remainBox, so hiding that box hides the count with it.
  season->tx_remainCount = Text("tx_remainCount", Node("remainBox", st)->transform());
  season->redPoint_Out = Node("redPoint_Out", st);
  season->btn_goBattle = Widget<engine::Button>("btn_goBattle", st);
  auto* left = Widget<engine::Button>("btn_left", st);
  auto* right = Widget<engine::Button>("btn_right", st);
  // The picture is looked up on the button's own object, so this relies on Widget having put an
  // Image beside the Button.
  season->im_btnLeft = left->gameObject()->GetComponent<engine::Image>();
  season->im_btnRight = right->gameObject()->GetComponent<engine::Image>();
  // One Ref serves both page buttons; each listener copies it and tests it before turning the
  // page.
  engine::Ref<UI_LevelMode_Season> keep(season);
  left->onClick.AddListener([keep] {
    if (keep) keep->BtnPageTo_Left();
  });
  right->onClick.AddListener([keep] {
    if (keep) keep->BtnPageTo_Right();
  });

  // The field is built before the lobby in the main scene; a lobby alone has none.
  if (engine::GameObject* field = engine::GameObject::Find("LevelData"))
    if (auto* data = field->GetComponent<LevelData>()) {
      // Links the panels to the field. When either lookup above fails the panels still exist under
      // root, but no LevelData points to them.
      data->pannel_bossFight = boss;
      data->pannel_challenge = chall;
      data->pannel_season = season;
    }
}

// The Season entry of the mode panel: the level point that fills the Season pop-up.
void BuildSeasonEntry(engine::Transform* root) {
  auto* lobby = root->gameObject()->GetComponent<LobbyManager>();
  // Falls back to root when there is no LobbyManager or it has no mode panel, so the entry is
  // created in either case. In the fallback it hangs directly on the lobby and does not open and
  // close with the mode panel.
  engine::GameObject* modes = lobby && lobby->lv_goModePannle ? lobby->lv_goModePannle.get() : root->gameObject();
  LevelButton("lv_seasonPoint", modes->transform(), LevelMode::Season, 0, "");
}

}  // namespace

void BuildLevelRoute(engine::Transform* root) {
  // The map part needs a LobbyManager on root whose LevelPannel already carries a UI_Level, so
  // that panel must be built before this call. If a link of that chain is null, chapters,
  // challenge points and chests are skipped, while the mode panels and the Season entry are still
  // built.
  auto* lobby = root->gameObject()->GetComponent<LobbyManager>();
  UI_Level* map = lobby && lobby->LevelPannel ? lobby->LevelPannel->GetComponent<UI_Level>() : nullptr;
  if (map) {
    BuildMapChapters(map);
    BuildChallengePoints(map);
    BuildChests(map->transform());
  }
  BuildModePanelsOnField(root);
  BuildSeasonEntry(root);
}

}  // namespace LobbySceneBuilder
