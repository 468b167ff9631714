#include "app/client/RunnerEnter.h"

#include <algorithm>
#include <cstdio>

#include "app/client/RunnerBattle.h"
#include "app/client/RunnerNames.h"
#include "battle/flow/testing/HeadlessBattle.h"
#include "battle/flow/testing/TapPlacer.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/UI_Victory.h"
#include "content/BundleManager.h"
#include "data/ListText.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "levels/UI_Level.h"
#include "levels/UI_LevelPop.h"
#include "lobby/LobbyManager.h"
#include "lobby/UI_Loading.h"
#include "state/SaveManager.h"
#include "state/TeamDataManager.h"
#include "ui/UIManager.h"

namespace app {

namespace {
// Frames the result panel may take to show once the battle is over (the server's list first).
constexpr int kResultWaitFrames = 3600;

// The return button of the result panel now showing; null while none shows.
engine::Button* ResultReturnButton() {
  GameManager* gm = GameManager::gameManager;
  if (!gm) return nullptr;
  if (GameManager::_victoryID == 1) {
    if (!gm->victoryPanel || !gm->victoryPanel->activeInHierarchy()) return nullptr;
    auto* panel = gm->victoryPanel->GetComponent<UI_Victory>();
    return panel && panel->b_showOver ? panel->btn_returnToHome.get() : nullptr;
  }
  if (!gm->failurePannel || !gm->failurePannel->activeInHierarchy()) return nullptr;
  engine::Transform* back = gm->failurePannel->transform()->Find("btn_returnHome");
  return back ? back->gameObject()->GetComponent<engine::Button>() : nullptr;
}
}  // namespace

RunnerEnter::RunnerEnter(const RunnerOptions& options) : options_(options) {}

RunnerEnter::~RunnerEnter() = default;

int RunnerEnter::NormalTickets() {
  const SaveManager* s = SaveManager::me;
  const int* n = s ? s->dic_HaveItems.Find(LobbyManager::kNormalTicket) : nullptr;
  return n ? *n : 0;
}

void RunnerEnter::Fail(const char* why) {
  std::fprintf(stderr, "varo: %s\n", why);
  failed_ = true;
}

void RunnerEnter::Frame() {
  if (!requested() || done()) return;
  switch (step_) {
    case Step::Lobby: EnterFromLobby(); break;
    case Step::Loading: FollowLoading(); break;
    case Step::Battle:
      FollowBattle();
      if (GameManager::_victoryID == 0) break;
      result_ = GameManager::_victoryID;
      std::printf("battle over: %s\n", GameManager::_victoryID == 1 ? "victory" : "defeat");
      step_ = Step::Result;
      waitFrames_ = 0;
      break;
    case Step::Result: PressResultReturn(); break;
    case Step::Returning: {
      // Back in the main scene once its lobby has set itself up and the load is over.
      const LobbyManager* lobby = LobbyManager::me;
      if (engine::SceneManager::GetActiveScene().buildIndex != UI_Loading::kLobbyScene || !lobby ||
          !lobby->started() || BundleManager::operation)
        break;
      std::printf("lobby: %d Normal tickets\n", NormalTickets());
      step_ = Step::Done;
      break;
    }
    case Step::Done: break;
  }
}

// The player taps the result panel's return once it shows: a battle entered from the
// lobby goes back there through the loading screen.
void RunnerEnter::PressResultReturn() {
  engine::Button* back = ResultReturnButton();
  if (!back) {
    if (++waitFrames_ > kResultWaitFrames) Fail("the result panel did not show its return button");
    return;
  }
  // The panel shows once the server's list of the win is in.
  if (result_ == 1 && SaveManager::me) {
    std::string text;
    for (const auto& r : SaveManager::ReadItemRecords(SaveManager::me->serverBackLevelItemArr, "runner")) {
      won_.emplace_back(r.item, r.count);
      text += (text.empty() ? "" : ", ") + std::to_string(r.item) + " x" + std::to_string(r.count);
    }
    std::printf("battle %s won: %s\n", options_.enterLevel.c_str(), text.empty() ? "nothing" : text.c_str());
  }
  watch_.reset();
  back->onClick.Invoke();
  step_ = Step::Returning;
}

void RunnerEnter::FollowBattle() {
  if (!watch_) return;
  watch_->Poll();
  if (placer_)
    for (const std::string& line : placer_->Step()) std::printf("%s\n", RunnerNames::Placement(line).c_str());
  const auto& events = watch_->events();
  for (; printed_ < events.size(); ++printed_) RunnerBattle::PrintEvent(events[printed_]);
}

void RunnerEnter::EnterFromLobby() {
  LobbyManager* lobby = LobbyManager::me;
  SaveManager* s = SaveManager::me;
  // The lobby sets itself up on its first frame (hiding its loading screen) and the
  // asset loader finishes the lobby's load after it: enter once both are over.
  if (!lobby || !lobby->started() || BundleManager::operation || !s || !s->dataLevelM || !s->dataLevelM->Table)
    return;
  const auto parts = ListText::Split(options_.enterLevel, '|');
  const int difficulty = parts.size() == 2 ? ListText::IntOr0(parts[0]) : 0;
  const int line = parts.size() == 2 ? ListText::IntOr0(parts[1]) : -1;
  if (difficulty < 1 || difficulty > 3 || line < 0 || line >= s->dataLevelM->Count()) {
    Fail("--enter takes a Normal level identifier such as \"1|0\"");
    return;
  }
  UI_LevelPop* pop = UI_Level::me && UI_Level::me->pannel_PopLevel
                         ? UI_Level::me->pannel_PopLevel->GetComponent<UI_LevelPop>()
                         : nullptr;
  engine::Button* go = pop && pop->btn_goBattle ? pop->btn_goBattle->GetComponent<engine::Button>() : nullptr;
  if (!go) {
    Fail("the lobby scene has no level pop-up");
    return;
  }
  // The battle scenes join the scene list; the main scene keeps its lobby half.
  BattleSceneBuilder::RegisterScenes();
  std::printf("lobby: level %d, %d Normal tickets\n", s->_userLevel, NormalTickets());

  // The level button's press: the pop-up opens filled for its level.
  const LevelDataClass row = (*s->dataLevelM)[line];
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(pop->gameObject());
  pop->SetPopPannel(row, line, difficulty, LevelMode::Normal);
  pop->ResetButtonStatus();
  std::string drops;
  for (const auto& [entry, count] : pop->getLevelItems) {
    // The entry is the drop's text ("1|500", "47|1|50"): its item id first.
    const std::string shown = ListText::Split(entry, '|')[0] + " x" + std::to_string(count);
    drops += drops.empty() ? shown : ", " + shown;
  }
  std::printf("pop-up %s: %s, %d ticket%s\n", pop->levelID.c_str(), drops.c_str(), row._ticketNeed,
              row._ticketNeed == 1 ? "" : "s");
  if (const std::string locked = RunnerBattle::LockedReason(options_.enterLevel); !locked.empty())
    std::printf("level %s: locked (%s): the server grants nothing for it\n", options_.enterLevel.c_str(),
                locked.c_str());
  // The battle counts frames and time from the press and draws from the seed, whatever came before.
  engine::Engine::Get().RestartClock();
  engine::Random::InitState(options_.seed);
  go->onClick.Invoke();
  if (s->_getLevelID != options_.enterLevel || s->levelMode != LevelMode::Normal) {
    std::fprintf(stderr, "varo: the pop-up did not enter %s\n", options_.enterLevel.c_str());
    failed_ = true;
    return;
  }
  std::printf("entering %s\n", s->_getLevelID.c_str());
  scene_ = pop->sceneID;
  step_ = Step::Loading;
}

void RunnerEnter::FollowLoading() {
  // The line-up's answer comes in while the battle loads; its manager goes with the lobby.
  if (lineUp_.empty() && TeamDataManager::me && TeamDataManager::b_serverGetTeamDataOver)
    for (const auto& [hero, cell] : TeamDataManager::me->dic_chKey_mapCubeID_My) {
      const std::string name = cell >= 100 ? "P=" + std::to_string(cell - 100) : "G=" + std::to_string(cell);
      lineUp_ += (lineUp_.empty() ? "" : ",") + std::to_string(hero) + ":" + name;
    }
  if (UI_Loading::me && UI_Loading::me->loadingScene == scene_) {
    loadPerSave_ = UI_Loading::me->loadPerSave;
    timr_ = UI_Loading::me->timr;
  }
  const std::string name = "LvID" + std::to_string(scene_);
  if (engine::SceneManager::GetActiveScene().name != name) return;
  // The screen goes with the old scene in the frame of the switch: its last fill, by
  // its own rule, from the finished load.
  const float progress = BundleManager::operation ? BundleManager::operation->progress : 1.0f;
  const float fill = std::min(1.0f, loadPerSave_ + std::clamp(progress / 0.9f, 0.0f, 1.0f) + timr_ * 0.2f);
  std::printf("loading %s %d%%\n", name.c_str(), static_cast<int>(fill * 100));
  step_ = Step::Battle;
  if (!options_.mainRoad) return;
  // The main road watches its battle and places the loaded line-up on the same
  // cells as a player would: saved cell n + 100 is "P=" + n, cell n is "G=" + n.
  watch_ = std::make_unique<battle_testing::HeadlessBattle>(options_.frameSeconds);
  watch_->Listen();
  std::string error;
  placer_ = std::make_unique<battle_testing::TapPlacer>();
  if (lineUp_.empty() || !placer_->Parse(lineUp_, error)) {
    std::printf("battle: no line-up to place%s%s\n", error.empty() ? "" : ": ", error.c_str());
    placer_.reset();
  }
}

bool RunnerEnter::Finish() const {
  if (!requested()) return true;
  if (step_ == Step::Battle) {
    std::fprintf(stderr, "varo: battle %s: no result within the frames, the battle stands still\n",
                 options_.enterLevel.c_str());
    return false;
  }
  if (step_ != Step::Done) {
    std::fprintf(stderr, "varo: --enter did not come back to the lobby\n");
    return false;
  }
  return !failed_;
}

}  // namespace app
