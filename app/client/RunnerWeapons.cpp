/*
 * Plays two lobby actions by pressing the game's own buttons, then sets the outcome beside the
 * server's records. Each action is a step whose Frame does the work of the current phase and
 * returns false to be called again, until it fails or prints its report. The text of that report
 * gathers in done along the way, and the last phase adds the server's side. The argument checkers
 * have to run before the matching makers, which read the arguments without testing them again.
 */
#include "app/client/RunnerWeapons.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "app/client/RunnerChecked.h"
#include "backend/PlayFabManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "heroes/UI_Bag.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_ChHead.h"
#include "heroes/UI_DeviceHead.h"
#include "heroes/UI_DeviceSynthetic.h"
#include "heroes/UI_Left.h"
#include "heroes/UI_WeaponEdit.h"
#include "heroes/UI_WeaponEntryChange.h"
#include "heroes/UI_WeaponEntryChangeChild.h"
#include "heroes/UI_WeaponHead.h"
#include "state/SaveManager.h"
#include "ui/UI_PopCom.h"

namespace app::RunnerWeapons {

namespace {

using runner::Lobby;
using runner::Press;
// Upper limit on the frames one phase spends waiting for a button lock, a hero head or a busy
// flag, so that an answer that does not come still ends the wait.
constexpr int kAnswerFrames = 1200;
// Frames for a call just made to show as in flight.
constexpr int kSettleFrames = 5;
constexpr int kGold = 1, kEntryItem = 10;
constexpr std::size_t kWeapons = 1, kDevices = 7;

// An active panel may still be parked off to the side, so the test also asks for an anchored x of
// exactly 0. The cast needs a panel with a RectTransform; null counts as not shown.
bool Shown(engine::GameObject* panel) {
  return panel && panel->activeInHierarchy() &&
         static_cast<engine::RectTransform*>(panel->transform())->anchoredPosition().x == 0;
}

// Accepts 1 to 40 characters with no space or tab. This tests only the form; whether the player
// holds such an item comes out later, in Frame.
bool Key(const std::string& w) { return !w.empty() && w.size() <= 40 && w.find_first_of(" \t") == std::string::npos; }

std::string Number(float v) { return engine::text::FloatToText(v); }

// Phase counter shared by both steps. Waiting(false) holds for five calls and lets the sixth go
// on. With busy stuck at true it gives up on call 1200. A timeout and a finished call both end as
// false, so the caller has to look at the result itself.
struct Phased : runner::CheckedStep {
  int phase = 0, frames = 0;
  std::string done;
  // Returns false so that a phase can end with "return Next(n)" and be called again. The frame
  // count starts over, which gives the new phase its full wait.
  bool Next(int p) {
    phase = p;
    frames = 0;
    return false;
  }
  // True while a call just made may not show yet, or a flag stays up.
  bool Waiting(bool busy) { return (frames < kSettleFrames || busy) && ++frames < kAnswerFrames; }
};

// ---- weapon-entry ----

struct EntryStep : Phased {
  std::string key;
  int row = 0;
  bool keep = true;
  // Set by OpenDoor, then read by OpenDetail and Leave, so that the step goes in and out by the
  // same route.
  bool fromBag = false;
  // An empty oldName means that no row was opened, an empty newName that no roll came back. The
  // last phase picks what to look up on the server by these two.
  std::string oldName, newName;
  float oldValue = 0, newValue = 0;
  int candidates = 0;

  static UI_WeaponEntryChange* Panel() {
    engine::GameObject* go = Lobby("UI_WeaponEntryChange");
    return go ? go->GetComponent<UI_WeaponEntryChange>() : nullptr;
  }
  // The holder of the weapon, or -1 when it lies in the bag.
  int Holder() const {
    for (const auto& [chKey, held] : SaveManager::me->dic_chKey_WeaKey)
      if (held == key) return chKey;
    return -1;
  }
  // The door to the weapon: the item bag's weapon page, or the hero bag for its hero.
  bool OpenDoor() {
    // The bag list is asked first. For a weapon neither there nor with a hero, Holder() gives -1,
    // nothing is pressed and phase 0 fails the step.
    const auto& bag = SaveManager::me->list_BagHaveWeapons;
    fromBag = std::find(bag.begin(), bag.end(), key) != bag.end();
    if (fromBag) return Press(Lobby("PageCanvas/btn_bag")) && Press(Lobby("UI_Bag/btn_pageWeapon"));
    return Holder() >= 0 && Press(Lobby("PageCanvas/btn_inChBag"));
  }
  // The weapon's detail, from its cell on the weapon page or from its hero's cell in the hub.
  bool OpenDetail() {
    // A press alone does not prove that the right weapon opened, so both routes also compare the
    // detail's selectWeaKey with key.
    UI_WeaponEdit* detail = UI_WeaponEdit::me;
    if (fromBag) {
      engine::GameObject* panel = Lobby("UI_Bag");
      UI_Bag* items = panel ? panel->GetComponent<UI_Bag>() : nullptr;
      if (!items || !items->gridWeapon) return false;
      for (engine::Transform* t : items->gridWeapon->children())
        if (auto* cell = t->gameObject()->GetComponent<UI_WeaponHead>(); cell && cell->weaKey == key)
          return Press(cell->gameObject()) && detail && detail->selectWeaKey == key;
      return false;
    }
    return UI_Left::me && UI_Left::me->weaponCell && Press(UI_Left::me->weaponCell->gameObject()) && detail &&
           detail->selectWeaKey == key;
  }
  // Closes from the innermost panel outwards and skips the inner ones that are not shown, so it
  // fits every way into phase 3, whether or not the re-roll panel was reached.
  void Leave() {
    if (UI_WeaponEntryChange* panel = Panel(); panel && Shown(panel->gameObject()))
      Press(Lobby("UI_WeaponEntryChange/btn_close"));
    if (UI_WeaponEdit* detail = UI_WeaponEdit::me; detail && Shown(detail->gameObject()))
      if (engine::Transform* close = detail->transform()->Find("btn_close")) Press(close->gameObject());
    if (fromBag) Press(Lobby("UI_Bag/btn_close"));
    else if (UI_Left::me) Press(Lobby("UI_Left/btn_close"));
  }
  float Value(const std::string& att) const {
    const auto* map = SaveManager::me->dic_WeaKey_Att.Find(key);
    const float* v = map ? map->Find(att) : nullptr;
    return v ? *v : 0;
  }
  std::string Entry(const std::string& name, float value) const { return name + " " + Number(value); }

  bool Open() {
    // Fail is for a lobby whose buttons do not work. A weapon without a re-roll, without entries
    // or without the asked row is a valid finding: it goes to phase 3, which closes the panels and
    // lets the report follow.
    UI_WeaponEdit* detail = UI_WeaponEdit::me;
    if (!detail || !OpenDetail()) return Fail("the lobby does not open the detail of " + key);
    if (!detail->btn_entryChange || !detail->btn_entryChange->gameObject()->activeInHierarchy()) {
      done = key + " offers no entry re-roll (quality " + std::to_string(detail->_selectQualityID) + ")";
      return Next(3);
    }
    UI_WeaponEntryChange* panel = Panel();
    if (!panel || !Press(detail->btn_entryChange->gameObject()) || !Shown(panel->gameObject())) {
      done = key + " has no entries to re-roll";
      return Next(3);
    }
    int rows = 0;
    // Only active rows count. With three of them, row 2 is the last one accepted and row 3 ends as
    // "has 3 entries, no row 3". The check also keeps the index below within the list.
    for (const auto& r : panel->entryCagChilds) rows += r && r->gameObject()->activeSelf() ? 1 : 0;
    if (row >= rows) {
      done = key + " has " + std::to_string(rows) + " entries, no row " + std::to_string(row);
      return Next(3);
    }
    UI_WeaponEntryChangeChild* chosen = panel->entryCagChilds[static_cast<std::size_t>(row)].get();
    if (!chosen->btn_showCanGet || !Press(chosen->btn_showCanGet->gameObject()))
      return Fail("row " + std::to_string(row) + " has no candidate button");
    for (const auto& t : panel->tx_canGetAtts) candidates += t && t->gameObject()->activeSelf() ? 1 : 0;
    oldName = panel->selectAttName;
    oldValue = Value(oldName);
    // Both items are noted before the roll can spend them; phase 3 reads Changes() after the
    // panels are closed.
    Note(kGold);
    Note(kEntryItem);
    done = key + " row " + std::to_string(row) + " " + Entry(oldName, oldValue) + ", " + std::to_string(candidates) +
           " candidates";
    return Next(7);
  }
  // The roll button, once its lock after an earlier roll is over.
  bool Roll(UI_WeaponEntryChange* panel) {
    // While the button is locked this returns false and phase 7 runs again, up to the frame limit.
    // If b_rolling is still down right after the press, no roll was started, which is reported as
    // a short price.
    engine::Button* roll = panel ? panel->btn_goChange.get() : nullptr;
    if (roll && !roll->interactable() && ++frames < kAnswerFrames) return false;
    if (!roll || !Press(roll->gameObject())) return Fail("the roll button cannot be pressed");
    if (!panel->b_rolling) {
      done += ", the price is short (300 of 1, 10 of 10)";
      return Next(3);
    }
    return Next(1);
  }

  bool Frame() override {
    SaveManager* s = SaveManager::me;
    if (!s || !PlayFabManager::me) return Fail("no logged-in player");
    UI_WeaponEntryChange* panel = Panel();
    // The phases do not run in number order: 0, 5, 6 (hero bag only), 7, 1, 2 (keep only), 3, then
    // 4 in the default branch. Open is called from 5 or 6 and leads to 7, or straight to 3.
    switch (phase) {
      case 0:
        // Nothing is open yet, so this skips phase 3 and its Leave but still asks for the server's
        // record.
        if (!s->dic_WeaKey_Att.contains(key)) {
          done = key + " is not held";
          return Next(4);
        }
        if (!OpenDoor()) return Fail("the lobby has no door to " + key);
        return Next(5);
      case 5: {
        // The cells just shown take their first frames (their buttons bind then).
        if (++frames < kSettleFrames) return false;
        if (fromBag) return Open();
        // The frame count goes on from the settling wait, so the head may turn up at any frame
        // before the limit. OpenDoor has already made sure that the weapon has a holder.
        const auto* head = UI_ChBag::chHeadDic.Find(Holder());
        if (!head || !*head) return frames < kAnswerFrames ? false : Fail("the hero bag shows no head for " + key);
        if (!Press((*head)->gameObject())) return Fail("the hero's head cannot be pressed");
        return Next(6);
      }
      case 6:
        if (++frames < kSettleFrames) return false;
        return Open();
      case 7:
        return Roll(panel);
      case 1: {
        if (Waiting(panel && panel->b_rolling)) return false;
        if (!panel || panel->newEntryAttName.empty()) {
          done += ", the roll got no result";
          return Next(3);
        }
        newName = panel->newEntryAttName;
        newValue = panel->_newEntruAtt;
        done += ", rolled " + Entry(newName, newValue);
        if (keep) {
          Press(panel->btn_checkGet->gameObject());
          return Next(2);
        }
        Press(panel->btn_checkCancle->gameObject());
        // If the cancel button brought up a dialog, it is answered here, so that it is not left
        // open when Leave closes the panels.
        if (UI_PopCom::me && UI_PopCom::me->b_isOpen) UI_PopCom::me->ClickOK();
        done += ", dropped";
        return Next(3);
      }
      case 2: {
        if (Waiting(panel && panel->b_keeping)) return false;
        // For a change from entry A to entry B, B must be present and A gone. When the roll gave
        // the same name again, only its presence is tested.
        const bool kept = s->dic_WeaKey_Att.Find(key) && s->dic_WeaKey_Att.Find(key)->contains(newName) &&
                          (newName == oldName || !s->dic_WeaKey_Att.Find(key)->contains(oldName));
        done += kept ? ", kept" : ", not kept";
        return Next(3);
      }
      case 3:
        Leave();
        done += Changes();
        return Next(4);
      default: {
        if (!ServerAnswered()) return false;
        const PlayFabManager::Json* record = ServerRecord(kWeapons, key);
        std::string server = "server: no " + key;
        if (record && record->is_object() && oldName.empty()) {
          server = "server holds " + key;
        } else if (record && record->is_object()) {
          // A kept roll is looked up by its new name, a dropped or missing one by the old name.
          // Numbers print like the local value; other JSON is dumped as it is.
          const std::string shown = !newName.empty() && keep ? newName : oldName;
          const auto it = shown.empty() ? record->end() : record->find(shown);
          server = it == record->end() ? "server: no " + (shown.empty() ? std::string("entry") : shown)
                   : it->is_number()   ? "server " + Entry(shown, it->get<float>())
                                       : "server " + shown + " " + it->dump();
        }
        return PrintChecked(done + ", " + server);
      }
    }
  }
};

// ---- synthesize ----

struct SynthesizeStep : Phased {
  std::vector<std::string> keys;
  std::vector<std::string> inputs;
  // Keys on offer before any cell is pressed. Phase 1 finds the new device as a key that is not in
  // this list.
  std::vector<std::string> before;
  std::string made;

  static std::vector<UI_DeviceHead*> Offered(UI_DeviceSynthetic* syn) {
    // Cells queued for destruction can still hang under the grid after a refresh. They are left
    // out so that a stale cell is neither counted nor pressed.
    std::vector<UI_DeviceHead*> out;
    if (syn && syn->synBagGrid)
      for (engine::Transform* t : syn->synBagGrid->children())
        if (auto* c = t->gameObject()->GetComponent<UI_DeviceHead>(); c && !t->gameObject()->destroyQueued())
          out.push_back(c);
    return out;
  }
  // The named cells, or the first five unlocked ones of the first quality that has five.
  std::vector<UI_DeviceHead*> Choose(const std::vector<UI_DeviceHead*>& offered) const {
    std::vector<UI_DeviceHead*> out;
    if (!keys.empty()) {
      // Follows the order of keys. A key with no cell adds nothing, so the result comes out short
      // and Frame reports how many were found.
      for (const std::string& k : keys)
        for (UI_DeviceHead* c : offered)
          if (c->devKey == k) out.push_back(c);
      return out;
    }
    std::map<int, std::vector<UI_DeviceHead*>> byQuality;
    // Keeps the qualities in the order first met, which the sorted map would lose. With unlocked
    // cells of quality 2, 0, 0, 2, 0, 0, 0, quality 2 is tried first but has two cells, so the
    // five of quality 0 are returned.
    std::vector<int> order;
    for (UI_DeviceHead* c : offered) {
      if (c->B_IsLock()) continue;
      if (!byQuality.count(c->_qualityID)) order.push_back(c->_qualityID);
      byQuality[c->_qualityID].push_back(c);
    }
    for (int q : order)
      if (byQuality[q].size() >= UI_DeviceSynthetic::_needCount)
        return {byQuality[q].begin(), byQuality[q].begin() + UI_DeviceSynthetic::_needCount};
    return out;
  }
  void Leave() {
    Press(Lobby("UI_DeviceSynthetic/btn_close"));
    Press(Lobby("UI_Bag/btn_close"));
  }
  static std::string Joined(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& k : v) out += (out.empty() ? "" : " ") + k;
    return out;
  }

  bool Frame() override {
    if (!SaveManager::me || !PlayFabManager::me) return Fail("no logged-in player");
    UI_DeviceSynthetic* syn = UI_DeviceSynthetic::me;
    // The phases run 0, 3, 1, 2, with 2 in the default branch. When too few devices are chosen or
    // placed, phase 3 skips phase 1.
    switch (phase) {
      case 0:
        if (!syn || !Press(Lobby("PageCanvas/btn_bag")) || !Press(Lobby("UI_Bag/btn_synPage")) ||
            !Shown(syn->gameObject()))
          return Fail("the item bag does not open the synthesis page");
        return Next(3);
      case 3: {
        // The cells just shown take their first frames (their buttons bind then).
        if (++frames < kSettleFrames) return false;
        const auto offered = Offered(syn);
        for (UI_DeviceHead* c : offered) before.push_back(c->devKey);
        const auto chosen = Choose(offered);
        if (chosen.size() < UI_DeviceSynthetic::_needCount) {
          done = keys.empty() ? "no five unlocked level-1 devices of one quality (" + std::to_string(offered.size()) +
                                    " level-1 offered)"
                              : "not every named device is offered (" + std::to_string(chosen.size()) + " of 5)";
          Leave();
          return Next(2);
        }
        // The presses are not checked one by one; the page's own Placed() and b_sameQuality tell
        // afterwards what it accepted.
        for (UI_DeviceHead* c : chosen) {
          Press(c->gameObject());
          inputs.push_back(c->devKey);
        }
        const std::size_t placed = syn->Placed().size();
        done = Joined(inputs);
        if (placed < UI_DeviceSynthetic::_needCount || !syn->b_sameQuality) {
          done += ": " + std::to_string(placed) + " placed" + (syn->b_sameQuality ? "" : ", not of one quality");
          Leave();
          return Next(2);
        }
        Press(Lobby("UI_DeviceSynthetic/btn_synthetic"));
        return Next(1);
      }
      case 1: {
        if (Waiting(syn && syn->b_doing)) return false;
        for (UI_DeviceHead* c : Offered(syn))
          if (std::find(before.begin(), before.end(), c->devKey) == before.end()) made = c->devKey;
        // Counts the inputs missing from the local save. The last phase counts the same keys on
        // the server, so when all five are used up the report reads 5 gone here and 0 kept there.
        int gone = 0;
        for (const std::string& k : inputs) gone += SaveManager::me->dic_DevKey_Att.contains(k) ? 0 : 1;
        done += made.empty() ? " -> no device (" + std::to_string(gone) + " inputs gone)"
                             : " -> " + made + ", " + std::to_string(gone) + " inputs gone";
        Leave();
        return Next(2);
      }
      default: {
        if (!ServerAnswered()) return false;
        std::string server;
        if (!made.empty()) {
          const PlayFabManager::Json* record = ServerRecord(kDevices, made);
          server = record && record->is_object() && record->contains("level")
                       ? "server " + made + " level " + (*record)["level"].dump()
                       : "server: no " + made;
        }
        int kept = 0;
        for (const std::string& k : inputs) kept += ServerRecord(kDevices, k) ? 1 : 0;
        if (!inputs.empty()) server += (server.empty() ? "" : ", ") + std::string("server keeps ") + std::to_string(kept) + " inputs";
        return PrintChecked(done + (server.empty() ? "" : ", " + server));
      }
    }
  }
};

}  // namespace

bool EntryArgs(const std::vector<std::string>& args, std::string& error) {
  // A single character from '0' to '5' is what lets MakeEntry get the row by subtraction. Whether
  // the weapon has that row is settled in Open.
  if (args.size() == 3 && Key(args[0]) && args[1].size() == 1 && args[1][0] >= '0' && args[1][0] <= '5' &&
      (args[2] == "keep" || args[2] == "cancel"))
    return true;
  error = "weapon-entry takes a weapon key, an entry row (0 to 5) and keep or cancel";
  return false;
}

std::unique_ptr<RunnerLobby::Step> MakeEntry(const std::vector<std::string>& args) {
  auto s = std::make_unique<EntryStep>();
  s->key = args[0];
  s->row = args[1][0] - '0';
  s->keep = args[2] == "keep";
  return s;
}

bool SynthesizeArgs(const std::vector<std::string>& args, std::string& error) {
  bool ok = args.empty() || args.size() == UI_DeviceSynthetic::_needCount;
  // Compares each key with those before it, since a repeated key would put the same cell into the
  // choice twice.
  for (std::size_t i = 0; ok && i < args.size(); ++i) {
    ok = Key(args[i]);
    for (std::size_t j = 0; ok && j < i; ++j) ok = args[i] != args[j];
  }
  if (ok) return true;
  error = "synthesize takes no devices or five different device keys";
  return false;
}

std::unique_ptr<RunnerLobby::Step> MakeSynthesize(const std::vector<std::string>& args) {
  auto s = std::make_unique<SynthesizeStep>();
  // An empty list leaves the choice of devices to Choose.
  s->keys = args;
  return s;
}

}  // namespace app::RunnerWeapons
