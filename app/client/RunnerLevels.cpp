/*
 * Plays two level-route actions frame by frame: switching the level map's difficulty and pressing
 * a chapter chest. MapStep lets the map settle, presses the button, lets it settle again and then
 * reads what is shown. ChestStep finds the chest for its line, notes the item counts and its
 * state, presses it, and waits for an answer only when the chest could be claimed. Both refuse to
 * run without the level objects and the player state, and both rely on the argument checks having
 * passed.
 */
#include "app/client/RunnerLevels.h"
#include "app/client/RunnerKit.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "levels/UI_Level.h"
#include "levels/UI_LevelBtnSelect.h"
#include "levels/UI_LevelStageButton.h"
#include "levels/UI_LevelStageReward.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace app::RunnerLevels {

namespace {

constexpr int kAnswerFrames = 1200;
constexpr int kMostLine = 9999;

// Gives -1 for anything but one to four digits, so stoi cannot overflow and a sign is refused;
// "007" reads as 7.
int Number(const std::string& w) {
  if (w.empty() || w.size() > 4 || w.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(w);
}

using runner::Held;

// The map's buttons still evaluating themselves.
bool Settling(const UI_Level& map) {
  if (!map.b_awakeSetOver || map.co_selectDiff.running()) return true;
  // Inactive buttons are searched as well, because of the true passed to the lookup, so a hidden
  // one still evaluating itself keeps the map unsettled.
  for (const auto& chapter : map.levels)
    if (chapter)
      for (const UI_LevelBtnSelect* b : chapter->GetComponentsInChildren<UI_LevelBtnSelect>(true))
        if (b->co_awakeSet.running()) return true;
  return false;
}

struct MapStep : RunnerLobby::Step {
  int diff = 1;
  int phase = 0, frames = 0;

  bool Frame() override {
    UI_Level* map = UI_Level::me;
    if (!map || !SaveManager::me) return Fail("no level map");
    // This wait runs in both phases. Running out of frames before the press does not fail, the
    // button is pressed anyway; after the press it fails below.
    if (Settling(*map) && ++frames < kAnswerFrames) return false;
    if (phase == 0) {
      const engine::Ref<engine::Button>* buttons[] = {&map->btn_diffNormal, &map->btn_diffHard, &map->btn_diffMare};
      // MapArgs lets through 1 to 3 only, which keeps the index within the array.
      const engine::Ref<engine::Button>& button = *buttons[diff - 1];
      if (!button) return Fail("the map has no button for difficulty " + std::to_string(diff));
      button->onClick.Invoke();
      phase = 1;
      frames = 0;
      return false;
    }
    if (Settling(*map)) return Fail("the map did not settle");
    const auto& chapter = map->levels.empty() ? engine::Ref<engine::GameObject>() : map->levels[map->_chapterID];
    int open = 0;
    if (chapter)
      for (const UI_LevelBtnSelect* b : chapter->GetComponentsInChildren<UI_LevelBtnSelect>(true))
        if (b->gameObject()->activeSelf() && b->openLevel) ++open;
    std::string light = "none";
    if (map->lastKey && map->selectLight)
      if (engine::Transform* holder = map->selectLight->transform()->parent())
        if (auto* b = holder->gameObject()->GetComponent<UI_LevelBtnSelect>())
          light = std::to_string(UI_Level::_selectDifficulty) + "|" + std::to_string(b->_dataLevelLine);
    std::printf("lobby map: difficulty %d, chapter %d, %d open, light %s\n", UI_Level::_selectDifficulty,
                map->_chapterID + 1, open, light.c_str());
    return true;
  }
};

struct ChestStep : RunnerLobby::Step {
  int line = 0;
  int phase = 0, frames = 0;
  std::vector<std::pair<int, int>> before;
  engine::Ref<UI_LevelStageButton> chest;

  UI_LevelStageButton* Find(const UI_LevelStageReward& hub) const {
    for (const auto& b : hub.btns)
      if (b && hub.dic_DiffAndLevelID_DataLine.Find(b->needLevel) && b->_selectDataLine == line) return b.get();
    return nullptr;
  }

  // The row's items, in its order, as the reward pop-up lists them.
  std::vector<int> RowItems() const {
    // A missing table or a line past its end gives an empty list, and the claim is then printed
    // without item changes.
    std::vector<int> out;
    const auto& table = SaveManager::me->dataLevelStageRewardM;
    if (!table || !table->Table || line >= table->Count()) return out;
    const auto row = (*table)[line];
    for (const std::string* cell : {&row.item1, &row.item2, &row.item3, &row.item4, &row.item5}) {
      // Only a cell holding exactly two numbers names an item, the first of them; others are
      // passed over.
      const auto numbers = UIManager::StringToIntList(*cell);
      if (numbers && numbers->size() == 2) out.push_back((*numbers)[0]);
    }
    return out;
  }

  bool Frame() override {
    UI_LevelStageReward* hub = UI_LevelStageReward::me;
    if (!hub || !SaveManager::me) return Fail("no chapter chests");
    if (phase == 0) {
      if (!hub->b_dicGetOver && ++frames < kAnswerFrames) return false;
      UI_LevelStageButton* found = Find(*hub);
      if (!found) return Fail("no chest stands for stage reward line " + std::to_string(line));
      chest = found;
      for (int item : RowItems()) before.emplace_back(item, Held(item));
      // The flags are copied before the click, whose handler may change them; the decision below
      // must rest on the state before the press.
      const bool claimable = found->b_canGet;
      const bool claimed = found->b_itemGetOver;
      const std::string previous = found->previousLevel;
      if (found->btn_open) found->btn_open->onClick.Invoke();
      if (claimed) {
        std::printf("lobby chest: line %d claimed before\n", line);
        return true;
      }
      if (!claimable) {
        std::printf("lobby chest: line %d locked, %s not cleared\n", line, previous.c_str());
        return true;
      }
      phase = 1;
      frames = 0;
      return false;
    }
    if (!chest) return Fail("the chest went away");
    // Both signs have to agree: the chest holds no request ID and the hub is no longer applying.
    const bool answered = chest->claimRequestId.empty() && !hub->Applying();
    if (!answered && ++frames < kAnswerFrames) return false;
    if (!answered) return Fail("the claim got no answer");
    if (!chest->b_itemGetOver) {
      std::printf("lobby chest: line %d refused\n", line);
      return true;
    }
    std::string changes;
    // Unchanged items are printed too, as +0.
    for (const auto& [item, was] : before) {
      const int delta = Held(item) - was;
      changes += ", " + std::to_string(item) + " " + (delta >= 0 ? "+" : "") + std::to_string(delta);
    }
    std::printf("lobby chest: line %d%s\n", line, changes.c_str());
    return true;
  }
};

}  // namespace

bool MapArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && args[0].size() == 1 && args[0][0] >= '1' && args[0][0] <= '3') return true;
  error = "map takes a difficulty from 1 to 3" + (args.empty() ? std::string() : ", not \"" + args[0] + "\"");
  return false;
}

std::unique_ptr<RunnerLobby::Step> MakeMap(const std::vector<std::string>& args) {
  auto s = std::make_unique<MapStep>();
  s->diff = args[0][0] - '0';
  return s;
}

bool ChestArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && Number(args[0]) >= 0 && Number(args[0]) <= kMostLine) return true;
  error = "chest takes a stage reward line" + (args.empty() ? std::string() : ", not \"" + args[0] + "\"");
  return false;
}

std::unique_ptr<RunnerLobby::Step> MakeChest(const std::vector<std::string>& args) {
  auto s = std::make_unique<ChestStep>();
  s->line = Number(args[0]);
  return s;
}

}  // namespace app::RunnerLevels
