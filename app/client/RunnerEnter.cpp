#include "app/client/RunnerEnter.h"

#include <algorithm>
#include <cstdio>

#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/GameManager.h"
#include "content/BundleManager.h"
#include "data/ListText.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "levels/UI_LevelPop.h"
#include "lobby/LobbyManager.h"
#include "lobby/UI_Loading.h"
#include "state/SaveManager.h"

namespace app {

namespace {
constexpr int kNormalTicket = 47;
constexpr float kReturnDelay = 0.1f;

// The lobby's loading screen, made when the scene has none.
UI_Loading* LobbyLoading(LobbyManager& lobby) {
  if (!lobby.ui_loading) {
    auto* panel = engine::GameObject::Create<engine::RectTransform>("UI_Loading", lobby.transform(), false);
    panel->AddComponent<UI_Loading>();
    lobby.ui_loading = panel;
  }
  return lobby.ui_loading->GetComponent<UI_Loading>();
}
}  // namespace

RunnerEnter::RunnerEnter(const RunnerOptions& options, std::function<void()> buildLobbyParts)
    : options_(options), buildLobbyParts_(std::move(buildLobbyParts)) {}

int RunnerEnter::NormalTickets() {
  const SaveManager* s = SaveManager::me;
  const int* n = s ? s->dic_HaveItems.Find(kNormalTicket) : nullptr;
  return n ? *n : 0;
}

void RunnerEnter::Frame() {
  if (!requested() || done()) return;
  switch (step_) {
    case Step::Lobby: EnterFromLobby(); break;
    case Step::Loading: FollowLoading(); break;
    case Step::Battle:
      if (GameManager::_victoryID == 0) break;
      std::printf("battle over: %s\n", GameManager::_victoryID == 1 ? "victory" : "defeat");
      // The result panel's way back: the lobby through the loading screen.
      if (UI_Loading::me) {
        UI_Loading::me->gameObject()->SetActive(true);
        UI_Loading::me->LoadLevel(UI_Loading::kLobbyScene, kReturnDelay);
      } else if (BundleManager::me) {
        BundleManager::b_loadoing = true;
        BundleManager::me->GoLobby();
      }
      step_ = Step::Returning;
      break;
    case Step::Returning:
          std::printf("lobby: %d Normal tickets\n", NormalTickets());
      step_ = Step::Done;
      break;
    case Step::Done: break;
  }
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
    std::fprintf(stderr, "varo: --enter takes a Normal level identifier such as \"1|0\"\n");
    failed_ = true;
    return;
  }
  // The main scene the battle returns to is the lobby with the idle battle field beside
  // it: the scene list builds the field, the lobby half is added when the switch is done.
  BattleSceneBuilder::RegisterScenes();
  engine::SceneManager::AddSceneLoadedListener([build = buildLobbyParts_](const engine::Scene& scene) {
    if (scene.buildIndex == UI_Loading::kLobbyScene && !LobbyManager::me && build) build();
  });
  LobbyLoading(*lobby);
  std::printf("lobby: level %d, %d Normal tickets\n", s->_userLevel, NormalTickets());

  auto* popGo = engine::GameObject::Create("LevelPop", lobby->transform());
  auto* pop = popGo->AddComponent<UI_LevelPop>();
  pop->btn_goBattle = engine::GameObject::Create("btn_goBattle", popGo->transform());
  auto* go = pop->btn_goBattle->AddComponent<engine::Button>();
  const LevelDataClass row = (*s->dataLevelM)[line];
  pop->SetPopPannel(row, line, difficulty, LevelMode::Normal);
  std::string drops;
  for (const auto& [entry, count] : pop->getLevelItems) {
    const std::string shown = entry + " x" + std::to_string(count);
    drops += drops.empty() ? shown : ", " + shown;
  }
  std::printf("pop-up %s: %s, %d ticket%s\n", pop->levelID.c_str(), drops.c_str(), row._ticketNeed,
              row._ticketNeed == 1 ? "" : "s");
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
}

bool RunnerEnter::Finish() const {
  if (!requested()) return true;
  if (step_ != Step::Done) {
    std::fprintf(stderr, "varo: --enter did not come back to the lobby\n");
    return false;
  }
  return !failed_;
}

}  // namespace app
