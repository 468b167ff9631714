/*
 * Plays the start of a Season run from the lobby as one step with several stages: the pop-up, the
 * line-up, the hero offer and the shop's guide. Frame handles one stage per call, and Next moves
 * on and restarts the frame count, so each stage has its own allowance. During the guide a
 * SeasonGuidePlayer makes the moves while the step counts them, and Print writes the totals and
 * ends the step. The order matters, since each stage works on what the button of the one before
 * has opened.
 */
#include "app/client/RunnerSeasonShop.h"
#include "app/client/RunnerKit.h"

#include <cstdio>

#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/SeasonRandomRole.h"
#include "battle/flow/testing/SeasonGuidePlayer.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/SeasonBar.h"
#include "battle/hud/SeasonBarDrag.h"
#include "battle/hud/SeasonBox.h"
#include "battle/hud/SeasonBoxGuide.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "levels/LevelData.h"
#include "levels/UI_LevelPop.h"
#include "lobby/LobbyManager.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace app::RunnerSeasonShop {

namespace {

// Frames each stage may take: loading the field, the guide's idle wait.
constexpr int kStageFrames = 6000;
struct ShopStep : RunnerLobby::Step {
  enum Phase { kPopUp, kLineUp, kHero, kGuide, kDone } phase = kPopUp;
  int frames = 0;
  int bought = 0, oreBefore = 0, merged = 0, equipped = 0;
  battle_testing::SeasonGuidePlayer player;

  // Looked up afresh on each use, and null while there is no game manager or no shop.
  SeasonBox* Box() const { return GameManager::gameManager ? GameManager::gameManager->seasonBox.get() : nullptr; }

  bool Next(Phase p) {
    phase = p;
    frames = 0;
    return false;
  }

  bool Frame() override {
    SaveManager* s = SaveManager::me;
    if (!s || !LobbyManager::me || !GameManager::gameManager) return Fail("the lobby is not loaded");
    // The one limit for all stages: those that return false to wait do not count frames
    // themselves.
    if (++frames > kStageFrames) return Fail("stuck at stage " + std::to_string(phase));
    switch (phase) {
      case kPopUp: {
        auto* pop = LobbyManager::me->lv_seasonPannel ? LobbyManager::me->lv_seasonPannel->GetComponent<UI_LevelPop>()
                                                      : nullptr;
        SeasonBox* box = Box();
        if (!pop || !pop->btn_goBattle) return Fail("the lobby has no Season pop-up");
        if (!box) return Fail("the battle HUD has no Season shop");
        s->_seasonNextLayer = 0;
        // With no table or an empty one, the pop-up is given a default-built row.
        const LevelDataClass row =
            s->dataLevelSeasonM && s->dataLevelSeasonM->Count() > 0 ? (*s->dataLevelSeasonM)[0] : LevelDataClass{};
        pop->SetPopPannel(row, 0, 1, LevelMode::Season);
        auto* button = pop->btn_goBattle->GetComponent<engine::Button>();
        if (!button) return Fail("the Season pop-up has no battle button");
        button->onClick.Invoke();
        return Next(kLineUp);
      }
      case kLineUp:
        // The line-up must be open by the first frame after the battle button; this stage does not
        // wait for it.
        if (!LevelData::TeamSettingIsDoing) return Fail("the Season line-up screen did not open");
        LevelData::BtnConfirmTeamSetting();
        return Next(kHero);
      case kHero: {
        SeasonBox* box = Box();
        SeasonRandomRole* role = box ? box->seasonRandomRole.get() : nullptr;
        // The field may still be loading, so a missing offer means another frame and not a
        // failure. The first head is tested here because the next line uses it.
        if (!GameManager::B_IsSeason() || !role || !role->gameObject()->activeInHierarchy() || role->offers.empty() ||
            role->heads.empty() || !role->heads[0])
          return false;
        engine::Transform* select = UIManager::GetChild(role->heads[0].get(), "Btn_Select");
        auto* button = select ? select->gameObject()->GetComponent<engine::Button>() : nullptr;
        if (!button) return Fail("the hero offer has no select button");
        // Read before the click, so whatever choosing the hero does to the ore counts in the
        // total.
        oreBefore = box->_remainOre;
        button->onClick.Invoke();
        return Next(kGuide);
      }
      case kGuide:
        return Guide();
      default:
        return true;
    }
  }

  bool Guide() {
    SeasonBox* box = Box();
    SeasonBoxGuide* guide = box ? box->gameObject()->GetComponent<SeasonBoxGuide>() : nullptr;
    if (!guide) return Fail("the Season shop has no guide");
    if (!guide->b_needGuide) {
      // The last tip stands its seconds; the guide is done once the game runs again.
      if (SaveManager::gamePause || SeasonBox::b_stopCheckGuide) return false;
      return Print("guide done");
    }
    // Frame fails only above the limit, so at frame 6000 exactly this comes first and the totals
    // so far are printed with the step the guide has reached.
    if (frames >= kStageFrames) return Print("guide at step " + std::to_string(guide->_step));
    // Only these three results are counted; any other just lets the frame pass.
    switch (player.Frame()) {
      case battle_testing::SeasonGuidePlayer::Move::Bought: ++bought; break;
      case battle_testing::SeasonGuidePlayer::Move::Merged: ++merged; break;
      case battle_testing::SeasonGuidePlayer::Move::Equipped: ++equipped; break;
      default: break;
    }
    return false;
  }

  bool Print(const std::string& guide) {
    SeasonBox* box = Box();
    // The net change in ore: 100 before and 40 left gives 60, and ore gained on the way lowers the
    // figure. Without a shop it is 0.
    const int spent = oreBefore - (box ? box->_remainOre : oreBefore);
    std::printf("lobby season-shop: %d bought for %d ore, %d merged, %d equipped, %s\n", bought, spent, merged,
                equipped, guide.c_str());
    phase = kDone;
    return true;
  }
};

}  // namespace

bool ShopArgs(const std::vector<std::string>& args, std::string& error) { return runner::NoArgs("season-shop", args, error); }

std::unique_ptr<RunnerLobby::Step> MakeShop(const std::vector<std::string>&) { return std::make_unique<ShopStep>(); }

}  // namespace app::RunnerSeasonShop
