/*
 * Levels up, breaks or resets one device through the item bag's own buttons, then sets the outcome
 * against the server's answer. Make builds the same DeviceStep for all three actions, and its
 * Frame moves through phases: 0 opens the device's detail and presses, 1 waits for the level
 * upload, 2 waits for a break or reset, and 3 asks the server and prints. Item counts must be
 * noted before the press, since Changes measures from them.
 */
#include "app/client/RunnerDevices.h"

#include <cmath>
#include <cstdio>

#include "app/client/RunnerChecked.h"
#include "backend/PlayFabManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "heroes/UI_Bag.h"
#include "heroes/UI_DeviceEdit.h"
#include "heroes/UI_DeviceHead.h"
#include "heroes/UI_WeaponEdit.h"
#include "heroes/UI_WeaponHead.h"
#include "lobby/LobbyManager.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace app::RunnerDevices {

namespace {

constexpr int kAnswerFrames = 1200;
using runner::Lobby;
using runner::Press;
// Index of the devices in the server's answer list, as ServerRecord expects it.
constexpr std::size_t kDevices = 7;
// What a break or reset gives back and a level-up spends.
constexpr int kReturnItems[] = {1, 46, 47};

// The level is stored as a float and cut to a whole number. Without a player, a record or a level
// entry it is 0, so a device that is gone also reads as 0.
int Level(const std::string& key) {
  const auto* att = SaveManager::me ? SaveManager::me->dic_DevKey_Att.Find(key) : nullptr;
  const float* level = att ? att->Find("level") : nullptr;
  return level ? static_cast<int>(std::trunc(*level)) : 0;
}

enum class Act { Up, Break, Reset };

// The phase that ends the action writes its outcome to done, and the last phase prints it. refusal
// is a suffix that brings its own leading comma, so it can be appended even when empty.
struct DeviceStep : runner::CheckedStep {
  Act act = Act::Up;
  std::string key;
  int presses = 1;
  int phase = 0, frames = 0;
  int levelBefore = 0;
  bool pageShown = false;
  std::string done, refusal;

  // Why the presses stopped short: the full level, or the item 46 the next level needs.
  std::string UpRefusal(UI_DeviceEdit* edit) const {
    // Compares the level reached with the level asked for: from 13 with 5 presses the goal is 18,
    // so a _maxLevel of 15 stops it at 15 and gives "level full". The item shortage is reported
    // only below the full level.
    if (Level(key) >= levelBefore + presses) return std::string();
    if (Level(key) >= UI_DeviceEdit::_maxLevel) return ", level full";
    const int need = UI_DeviceEdit::LevelUpNeed(static_cast<float>(Level(key)), edit->selectDevCom ? edit->selectDevCom->_qualityID : 0);
    return ", item " + std::to_string(UI_DeviceEdit::kLevelItem) + " short: " + std::to_string(need) + " needed, " +
           std::to_string(runner::Held(UI_DeviceEdit::kLevelItem)) + " held";
  }

  // Restarts the frame count so that each phase has its own wait, and returns false so that Frame
  // can end with it.
  bool Next(int p) {
    phase = p;
    frames = 0;
    return false;
  }
  // The item bag opened from its lobby door and its device page shown; its cells
  // take taps from the next frame on.
  bool OpenPage() { return Press(Lobby("PageCanvas/btn_bag")) && Press(Lobby("UI_Bag/btn_pageDevice")); }
  // The device's cell tapped on the page, or a mounted device reached through its weapon.
  bool OpenDetail() {
    engine::GameObject* panel = Lobby("UI_Bag");
    UI_Bag* bag = panel ? panel->GetComponent<UI_Bag>() : nullptr;
    if (!bag || !bag->gridDevice) return false;
    for (engine::Transform* t : bag->gridDevice->children())
      if (auto* cell = t->gameObject()->GetComponent<UI_DeviceHead>(); cell && cell->devKey == key) {
        if (!Press(cell->gameObject())) return false;
        // The press counts as a success only if the detail now shows this very key; otherwise
        // phase 0 would act on another device.
        return UI_DeviceEdit::me && UI_DeviceEdit::me->selectDevKey == key;
      }
    // A mounted device: its weapon's cell opens the weapon detail, whose slot opens the device.
    const std::string weapon = Location();
    UI_WeaponEdit* detail = LobbyManager::me ? LobbyManager::me->ui_WeaponEdit.get() : nullptr;
    if (weapon.empty() || !detail) return false;
    for (auto* cell : panel->GetComponentsInChildren<UI_WeaponHead>(true))
      if (cell->weaKey == weapon) {
        // The search also covers inactive cells, so the weapon's cell is activated before it is
        // pressed.
        if (!cell->gameObject()->activeInHierarchy()) cell->gameObject()->SetActive(true);
        if (!Press(cell->gameObject())) return false;
        for (int slot = 0; slot < 3; ++slot)
          if (UI_DeviceHead* head = detail->GetSlotTS(slot); head && head->devKey == key) {
            Press(head->gameObject());
            return UI_DeviceEdit::me && UI_DeviceEdit::me->selectDevKey == key;
          }
        return false;
      }
    return false;
  }
  // The weapon whose slot holds the device ("shape=devKey" slot texts).
  std::string Location() const {
    if (!SaveManager::me) return std::string();
    for (const auto& [weapon, slots] : SaveManager::me->dic_WeaKey_SlotID_DevKey)
      for (const auto& [slot, text] : slots) {
        const auto eq = text.find('=');
        // Slot text "2=0|2|1" holds device "0|2|1"; a text without "=" is compared whole.
        if ((eq == std::string::npos ? text : text.substr(eq + 1)) == key) return weapon;
      }
    return std::string();
  }
  // Closes the detail first, then the bag beneath it. After level-ups the bag's close starts the
  // upload that phase 1 waits for.
  void CloseBag() {
    if (UI_DeviceEdit::me)
      if (engine::Transform* close = UI_DeviceEdit::me->transform()->Find("btn_close")) Press(close->gameObject());
    Press(Lobby("UI_Bag/btn_close"));
  }

  bool Frame() override {
    SaveManager* s = SaveManager::me;
    PlayFabManager* pf = PlayFabManager::me;
    if (!s || !pf) return Fail("no logged-in player");
    switch (phase) {
      case 0: {
        // A key the client does not hold still goes to the last phase, so the line also tells
        // whether the server has it.
        if (!s->dic_DevKey_Att.contains(key)) {
          done = key + " is not held";
          return Next(3);
        }
        // The page is opened only once. If that works, the cells are tapped a frame later; if not,
        // the detail is tried at once.
        if (!pageShown) {
          pageShown = true;
          if (OpenPage()) return false;
        }
        if (!OpenDetail()) {
          // A device that is neither on the page nor in a weapon's slot is a failure. A mounted
          // one whose detail could not be reached ends with an ordinary line naming its weapon.
          const std::string weapon = Location();
          if (weapon.empty()) return Fail("the item bag does not open " + key);
          done = key + " is mounted on " + weapon + ", not in the item bag";
          Press(Lobby("UI_Bag/btn_close"));
          return Next(3);
        }
        levelBefore = Level(key);
        for (int item : kReturnItems) Note(item);
        UI_DeviceEdit* edit = UI_DeviceEdit::me;
        if (act == Act::Up) {
          // All presses happen in this one frame; UpRefusal then tells from the level whether some
          // had no effect.
          for (int i = 0; i < presses; ++i) Press(edit->transform()->Find("btn_levelup")->gameObject());
          // Must come before CloseBag, because it reads the device still selected in the detail.
          refusal = UpRefusal(edit);
          CloseBag();
          return Next(1);
        }
        // The lock is only noted for the printed line; the button is pressed all the same.
        if (s->dic_devKey_LockStatus.Find(key) && *s->dic_devKey_LockStatus.Find(key) == 1) refusal = ", locked";
        // A pop-up left open from before would pass the check below as this action's confirmation,
        // and ClickOK would confirm the wrong one.
        if (UI_PopCom::me && UI_PopCom::me->b_isOpen) UI_PopCom::me->BtnCloseSet();
        Press(edit->transform()->Find(act == Act::Break ? "btn_break" : "btn_reset")->gameObject());
        if (!UI_PopCom::me || !UI_PopCom::me->b_isOpen) {
          done = key + " level " + std::to_string(levelBefore) + ", nothing to reset";
          CloseBag();
          return Next(3);
        }
        UI_PopCom::me->ClickOK();
        return Next(2);
      }
      case 1: {
        // The bag's close uploads the levels.
        if (PlayFabManager::Flushing(PlayFabManager::ChangeQueue::Device) && ++frames < kAnswerFrames)
          return false;
        // Reached when the upload is through or after 1200 frames; either way the line shows the
        // client's state at this moment.
        done = key + " level " + std::to_string(levelBefore) + " -> " + std::to_string(Level(key)) + refusal + Changes();
        return Next(3);
      }
      case 2: {
        UI_DeviceEdit* edit = UI_DeviceEdit::me;
        // Waits at least five frames, as b_doing need not be up right after the confirmation; from
        // then on b_doing alone holds the phase, up to the cap.
        if ((frames < 5 || (edit && edit->b_doing)) && ++frames < kAnswerFrames) return false;
        // A break is judged by its effect: the key must have left the save's device records.
        const bool gone = !s->dic_DevKey_Att.contains(key);
        done = act == Act::Break ? key + (gone ? " broken" : " not broken") + refusal + Changes()
                                 : key + " level " + std::to_string(levelBefore) + " -> " + std::to_string(Level(key)) +
                                       refusal + Changes();
        CloseBag();
        return Next(3);
      }
      default: {
        // The record can be looked up only after the answer. PrintChecked repeats this test, which
        // then passes at once.
        if (!ServerAnswered()) return false;
        const PlayFabManager::Json* record = ServerRecord(kDevices, key);
        std::string server = "server: no " + key;
        if (record && record->is_object() && record->contains("level")) server = "server level " + (*record)["level"].dump();
        return PrintChecked(done + ", " + server);
      }
    }
  }
};

// Device keys carry their line and quality: "0|2|1".
bool DeviceKey(const std::string& w) {
  // Checks only length and blanks, so "0|2|1" passes and so does an unknown key, which phase 0
  // reports as not held.
  return !w.empty() && w.size() <= 40 && w.find_first_of(" \t") == std::string::npos;
}

std::unique_ptr<RunnerLobby::Step> Make(Act act, const std::vector<std::string>& args) {
  auto s = std::make_unique<DeviceStep>();
  s->act = act;
  s->key = args[0];
  // Break and reset have a single argument; their presses stays 1 and is not used.
  if (args.size() > 1) s->presses = std::stoi(args[1]);
  return s;
}

}  // namespace

bool UpArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 2 && DeviceKey(args[0]) && args[1].size() <= 2 &&
      args[1].find_first_not_of("0123456789") == std::string::npos && std::stoi(args[1]) >= 1 &&
      std::stoi(args[1]) <= UI_DeviceEdit::_maxLevel)
    return true;
  error = "device-up takes a device key and a number of level-ups (1 to 15)";
  return false;
}

std::unique_ptr<RunnerLobby::Step> MakeUp(const std::vector<std::string>& args) { return Make(Act::Up, args); }

bool BreakArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && DeviceKey(args[0])) return true;
  error = "device-break takes a device key";
  return false;
}

std::unique_ptr<RunnerLobby::Step> MakeBreak(const std::vector<std::string>& args) { return Make(Act::Break, args); }

bool ResetArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && DeviceKey(args[0])) return true;
  error = "device-reset takes a device key";
  return false;
}

std::unique_ptr<RunnerLobby::Step> MakeReset(const std::vector<std::string>& args) { return Make(Act::Reset, args); }

}  // namespace app::RunnerDevices
