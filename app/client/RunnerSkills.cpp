/*
 * Presses the battle controls during the idle battle and prints what each press did.
 * BattleViewStep opens the battle view, waits until the idle battle runs and then hands over to
 * Play, where the gun, ice and pause steps differ. They judge a press by comparing the button's or
 * the clock's state before and after it, all within one frame. The argument checks come before the
 * Make functions, as MakeGun converts its text unchecked.
 */
#include "app/client/RunnerSkills.h"
#include "app/client/RunnerKit.h"

#include <cstdio>
#include <limits>

#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/hud/SkillButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "lobby/LobbyManager.h"

namespace app::RunnerSkills {
namespace {

// Frames the idle battle may take to be running once the battle view is open.
constexpr int kBattleFrames = 1200;

// Null both when there is no game manager and when no button has that row; the callers report
// either as a missing button.
SkillButton* ButtonOfRow(int row) {
  GameManager* gm = GameManager::gameManager;
  if (!gm) return nullptr;
  for (const auto& b : gm->skillButtons)
    if (b && b->_dataLine == row) return b.get();
  return nullptr;
}

// Searches under the game manager first and then by name among all game objects. A button that is
// not interactable is not clicked and gives false, the same as one that was not found.
bool Press(const char* name) {
  GameManager* gm = GameManager::gameManager;
  engine::Transform* t = gm ? gm->transform()->Find(name) : nullptr;
  if (!t) {
    engine::GameObject* go = engine::GameObject::Find(name);
    t = go ? go->transform() : nullptr;
  }
  auto* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
  if (!button || !button->interactable()) return false;
  button->onClick.Invoke();
  return true;
}

// Opens the battle view as the lobby's button does, then waits for the idle battle to run.
struct BattleViewStep : RunnerLobby::Step {
  int phase = 0, frames = 0;
  // Final, so that each derived step goes through the same opening and waiting and supplies only
  // Play.
  bool Frame() final {
    if (!LobbyManager::me || !IdleModeManager::me) return Fail("the main scene has no battle field");
    if (phase == 0) {
      LobbyManager::me->BtnCheckBackToBattle();
      phase = 1;
      return false;
    }
    // Frames are counted only while the battle is not running; the test after it then tells a
    // spent allowance from a running battle.
    if (!IdleModeManager::b_inBattle && ++frames < kBattleFrames) return false;
    if (!IdleModeManager::b_inBattle) return Fail("the idle battle does not run");
    return Play();
  }
  virtual bool Play() = 0;
};

struct GunStep : BattleViewStep {
  int presses = 0;
  bool Play() override {
    SkillButton* gun = ButtonOfRow(SkillButton::kGunRow);
    if (!gun) return Fail("the battle has no machine-gun button");
    // The button's counter runs on between steps, so only the difference belongs to these presses:
    // 5 presses that raise it by 2 print "2 robots, 3 refused".
    const int before = gun->shotsFired();
    engine::PointerEventData press;
    for (int i = 0; i < presses; ++i) gun->OnPointerDown(press);
    const int fired = gun->shotsFired() - before;
    std::printf("lobby gun: %d robot%s, %d refused\n", fired, fired == 1 ? "" : "s", presses - fired);
    return true;
  }
};

struct IceStep : BattleViewStep {
  bool Play() override {
    SkillButton* ice = ButtonOfRow(SkillButton::kIceRow);
    if (!ice) return Fail("the battle has no ice button");
    // Noted before the press, because the flag is also set after a cast. Only a change from not
    // cooling to cooling counts as one.
    const bool cooling = ice->b_coolTime;
    engine::PointerEventData press;
    ice->OnPointerUp(press);
    if (!cooling && ice->b_coolTime)
      std::printf("lobby ice: cast, cooling %s game s\n", engine::text::FloatToText(ice->lockTime).c_str());
    else
      std::printf("lobby ice: refused, %s\n", cooling ? "cooling" : ice->b_skillNotActive ? "disabled" : "not cast");
    return true;
  }
};

struct PauseStep : BattleViewStep {
  bool Play() override {
    if (!Press("btn_pause")) return Fail("the battle has no pause button");
    // Has to be read between the two presses, while the pause panel is open.
    const float open = engine::Time::timeScale();
    if (!Press("btn_continue")) return Fail("the pause panel has no continue button");
    std::printf("lobby pause: speed %s while open, %s after continue\n", engine::text::FloatToText(open).c_str(),
                engine::text::FloatToText(engine::Time::timeScale()).c_str());
    return true;
  }
};

}  // namespace

bool GunArgs(const std::vector<std::string>& args, std::string& error) {
  // Four characters at most keep the number within 9999. The loop runs over an empty string when
  // the first test fails, so args[0] is not touched if it does not exist. "0" and "0000" pass as
  // digits but fail the test for more than zero.
  bool ok = args.size() == 1 && !args[0].empty() && args[0].size() <= 4;
  for (char c : ok ? args[0] : std::string()) ok = ok && c >= '0' && c <= '9';
  if (ok && std::stoi(args[0]) > 0) return true;
  error = "gun takes a number of presses from 1 to 9999";
  return false;
}

bool IceArgs(const std::vector<std::string>& args, std::string& error) { return runner::NoArgs("ice", args, error); }

bool PauseArgs(const std::vector<std::string>& args, std::string& error) { return runner::NoArgs("pause", args, error); }

std::unique_ptr<RunnerLobby::Step> MakeGun(const std::vector<std::string>& args) {
  auto s = std::make_unique<GunStep>();
  s->presses = std::stoi(args[0]);
  return s;
}

std::unique_ptr<RunnerLobby::Step> MakeIce(const std::vector<std::string>&) { return std::make_unique<IceStep>(); }

std::unique_ptr<RunnerLobby::Step> MakePause(const std::vector<std::string>&) { return std::make_unique<PauseStep>(); }

}  // namespace app::RunnerSkills
