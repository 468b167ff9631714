/*
 * Opens the XunHuan or Season pop-up from the lobby home, counts the layers its grid shows, taps
 * one and prints the outcome. GridStep serves both modes through its xunHuan flag, and Pop picks
 * the matching panel. Phase 0 presses the two doors, phase 1 waits for the grid and runs Tap, and
 * phase 2, reached only by an unlocked XunHuan layer, waits for the server. The argument checks
 * must pass before the Make functions, which convert the text without testing it.
 */
#include "app/client/RunnerLevelGrids.h"

#include <cstdio>

#include "app/client/RunnerKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "levels/UI_LevelPop.h"
#include "levels/UI_PataButton.h"
#include "platform/backend/BackendClient.h"
#include "lobby/LobbyManager.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace app::RunnerLevelGrids {

namespace {

using runner::Lobby;
using runner::Press;

// Frames the action may wait for the grid and for the server.
constexpr int kWaitFrames = 1200;
// XunHuan lines of a variant, Season layers.
constexpr int kXunHuanLines = 60, kSeasonLayers = 5000, kSeasonBase = 50000;

struct GridStep : RunnerLobby::Step {
  bool xunHuan = true;
  // Zero-based, as _myLayer is compared with it; typed and printed layers are one higher, so
  // argument 5 is stored as 4.
  int layer = 0;
  int phase = 0, frames = 0, quiet = 0;
  int shown = 0, open = 0;
  std::string loopBefore, target;

  const char* Name() const { return xunHuan ? "xunhuan-layer" : "season-layer"; }
  UI_LevelPop* Pop() const {
    if (!LobbyManager::me) return nullptr;
    engine::GameObject* panel = (xunHuan ? LobbyManager::me->lv_xunHuanPannel : LobbyManager::me->lv_seasonPannel).get();
    return panel ? panel->GetComponent<UI_LevelPop>() : nullptr;
  }

  bool Frame() override {
    SaveManager* s = SaveManager::me;
    if (!s || !LobbyManager::me) return Fail("the lobby is not loaded");
    UI_LevelPop* pop = Pop();
    if (!pop || !pop->btnGrid) return Fail("the lobby has no layer grid");
    switch (phase) {
      case 0:
        if (!Press(Lobby("PageCanvas/btn_goMode"))) return Fail("the lobby home has no mode door");
        if (!Press(Lobby(std::string("lv_goModePannle/") + (xunHuan ? "btn_goXunHuan" : "btn_goSeason"))))
          return Fail("the mode chooser has no door to the pop-up");
        phase = 1;
        return false;
      case 1:
        // The grid is built by a routine of the pop-up: it stands once a layer is selected.
        if (!pop->btn_selectLevelPage && ++frames < kWaitFrames) return false;
        if (!pop->btn_selectLevelPage) return Fail("the grid was not built");
        return Tap(*s, *pop);
      default: {
        // The answer came and the loop's set-up, if any, is over.
        const bool busy = platform::backend::BackendClient::Get().InFlight() > 0 || UIManager::openWait;
        // One idle frame is not enough: with request, gap, request the count goes 0, 1, 0, and the
        // answer is taken as in only after two idle frames in a row.
        quiet = busy ? 0 : quiet + 1;
        if (quiet < 2 && ++frames < kWaitFrames) return false;
        if (quiet < 2) return Fail("the layer choice got no answer");
        // The choice counts as taken when the player state's level ID equals the one Tap worked
        // out before the battle press.
        const bool kept = s->_getLevelID == target;
        std::printf("lobby %s: %s; line %d %s by the server, the loop plays %s (before: %s)\n", Name(), Grid().c_str(),
                    layer + 1, kept ? "taken" : "refused", s->_getLevelID.c_str(), loopBefore.c_str());
        return true;
      }
    }
  }

  std::string Grid() const {
    return std::to_string(shown) + " layer" + (shown == 1 ? "" : "s") + " shown, " + std::to_string(open) + " open";
  }

  bool Tap(SaveManager& s, UI_LevelPop& pop) {
    shown = open = 0;
    UI_PataButton* button = nullptr;
    for (engine::Transform* t : pop.btnGrid->transform()->children()) {
      auto* b = t->gameObject()->GetComponent<UI_PataButton>();
      if (!b) continue;
      ++shown;
      if (!b->lockMe) ++open;
      if (b->_myLayer == layer) button = b;
    }
    if (!button) {
      std::printf("lobby %s: %s; layer %d not shown\n", Name(), Grid().c_str(), layer + 1);
      return true;
    }
    Press(button->gameObject());
    // The press is made on a locked layer as well; this lock then ends the step as a normal
    // result, not a failure.
    if (button->lockMe) {
      std::printf("lobby %s: %s; layer %d locked\n", Name(), Grid().c_str(), layer + 1);
      return true;
    }
    // Season stops after the tap and does not press the battle button. With _seasonNextLayer at 12
    // it prints 1|50012.
    if (!xunHuan) {
      std::printf("lobby %s: %s; layer %d chosen, the battle button plays 1|%d\n", Name(), Grid().c_str(), layer + 1,
                  kSeasonBase + s._seasonNextLayer);
      return true;
    }
    loopBefore = s._getLevelID;
    // Difficulty 2, an offset of 100 and layer 4 give 2|104.
    target = std::to_string(s._xunhuanSelectBattleDiff) + "|" + std::to_string(s._xunhuanTypeMinus + layer);
    if (!Press(pop.btn_goBattle.get())) return Fail("the pop-up's battle button cannot be pressed");
    phase = 2;
    // The wait for the server gets a full frame budget of its own.
    frames = 0;
    return false;
  }
};

bool LayerArg(const char* action, int last, const std::vector<std::string>& args, std::string& error) {
  // Four digits at most keep stoi within int; with last at 60, "60" passes while "0", "61" and
  // "+5" do not.
  if (args.size() == 1 && !args[0].empty() && args[0].size() <= 4 &&
      args[0].find_first_not_of("0123456789") == std::string::npos) {
    const int n = std::stoi(args[0]);
    if (n >= 1 && n <= last) return true;
  }
  error = std::string(action) + " takes a layer from 1 to " + std::to_string(last) +
          (args.empty() ? std::string() : " (not \"" + args[0] + "\")");
  return false;
}

}  // namespace

bool XunHuanArgs(const std::vector<std::string>& args, std::string& error) {
  return LayerArg("xunhuan-layer", kXunHuanLines, args, error);
}

std::unique_ptr<RunnerLobby::Step> MakeXunHuan(const std::vector<std::string>& args) {
  auto s = std::make_unique<GridStep>();
  s->layer = std::stoi(args[0]) - 1;
  return s;
}

bool SeasonArgs(const std::vector<std::string>& args, std::string& error) {
  return LayerArg("season-layer", kSeasonLayers, args, error);
}

std::unique_ptr<RunnerLobby::Step> MakeSeason(const std::vector<std::string>& args) {
  auto s = std::make_unique<GridStep>();
  s->xunHuan = false;
  s->layer = std::stoi(args[0]) - 1;
  return s;
}

}  // namespace app::RunnerLevelGrids
