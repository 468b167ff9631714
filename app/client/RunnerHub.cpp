/*
 * Drives three hero upgrades through the buttons a player would press: activating a transfer
 * point, switching to the other branch and raising the soul level. Each step is a small state
 * machine over repeated Frame calls: phase 0 opens the hero and presses, the next phase waits for
 * the game's own call, and the last waits for the server's record of the hero. The printed line
 * thus sets the local state beside the server's. frames starts from 0 for each wait, so one slow
 * answer does not shorten the next.
 */
#include "app/client/RunnerHub.h"

#include <cstdio>
#include <optional>

#include "app/client/RunnerChecked.h"
#include "backend/PlayFabManager.h"
#include "engine/ui/RectTransform.h"
#include "platform/backend/BackendClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_ChHead.h"
#include "heroes/UI_Left.h"
#include "heroes/UI_Tansfer.h"
#include "heroes/UI_TansferPoint.h"
#include "heroes/UI_TeamEdit.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"
#include "ui/UI_DescriptionManager.h"
#include "ui/UI_PopCom.h"
#include "ui/UI_PopComNeedItem.h"

namespace app::RunnerHub {

namespace {

using Json = PlayFabManager::Json;
// Limit of a single wait. When it runs out the step does not fail: it goes on and prints, with "?"
// for server values that did not come.
constexpr int kAnswerFrames = 1200;
using runner::Lobby;
using runner::Press;
constexpr int kDiamond = 20, kGold = 1;
// Frames for a call just made to show as in flight.
constexpr int kSettleFrames = 5;

// Gives -1 for anything but one to four digits, so the largest key is 9999 and std::stoi cannot
// overflow.
int Key(const std::string& w) {
  if (w.empty() || w.size() > 4 || w.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(w);
}

// A panel opened on top: active and at its open place.
bool Shown(engine::GameObject* panel) {
  // The cast takes for granted that the panel has a RectTransform; only an x of exactly 0 counts
  // as the open place.
  return panel && panel->activeInHierarchy() &&
         static_cast<engine::RectTransform*>(panel->transform())->anchoredPosition().x == 0;
}

// "Bt3" passes, "At4" and "bt1" do not. Point relies on this form when it turns the name into an
// index.
bool PointName(const std::string& w) {
  return w.size() == 3 && (w[0] == 'A' || w[0] == 'B') && w[1] == 't' && w[2] >= '1' && w[2] <= '3';
}

// The hero's record as the server keeps it ("LoadHaveRole"); null until it answers.
struct HeroRecord {
  // Shared with the callbacks, so an answer that arrives after the step is gone still has a place
  // to be written. Empty means no answer yet, an object is the record, and a JSON null stands for
  // a failed call.
  std::shared_ptr<std::optional<Json>> answer = std::make_shared<std::optional<Json>>();
  void Ask(int hero) {
    auto into = answer;
    PlayFabManager::ExecuteCloudScript(
        "LoadHaveRole", Json{{"rc_getRole", "get"}},
        [into, hero](const PlayFabManager::CloudResult& r) {
          Json record = Json::object();
          // A reply that cannot be read still has to count as an answer, or the step would wait
          // out its whole limit. It leaves the empty object, the same as a reply that lacks the
          // hero.
          try {
            const Json list = PlayFabManager::jsonToArrayList(r);
            const std::string key = std::to_string(hero);
            if (list.size() > 1 && list[1].is_object() && list[1].contains(key)) record = list[1][key];
          } catch (const std::exception&) {
          }
          *into = record;
        },
        [into](const PlayFabManager::BackendError&) { *into = Json(nullptr); });
  }
  bool answered() const { return answer->has_value(); }
  // Gives "?" when there is no usable answer and "none" when the record lacks the field. Strings
  // come without quotes, other values as JSON text.
  std::string Text(const char* field) const {
    if (!answer->has_value() || !(*answer)->is_object()) return "?";
    if (!(*answer)->contains(field)) return "none";
    const Json& v = (**answer)[field];
    return v.is_string() ? v.get<std::string>() : v.dump();
  }
};

// The hero bag opened from the lobby, the hero's head tapped: the set-up screen.
bool OpenHero(int hero, std::string& error) {
  if (!SaveManager::me || !SaveManager::me->dic_ChKey_Level.Find(hero)) {
    error = "hero " + std::to_string(hero) + " is not owned";
    return false;
  }
  engine::GameObject* bagDoor = nullptr;
  if (engine::GameObject* canvas = engine::GameObject::Find("PageCanvas"))
    if (engine::Transform* t = canvas->transform()->Find("btn_inChBag")) bagDoor = t->gameObject();
  // Looked up before the bag is pressed, so the hero's head must already be registered by then.
  const auto* head = UI_ChBag::chHeadDic.Find(hero);
  // The order matters: the bag is opened, the head tapped, and only then does selectChKey show
  // whether the tap reached this hero.
  if (!Press(bagDoor) || !head || !*head || !Press((*head)->gameObject()) || !UI_TeamEdit::me ||
      UI_TeamEdit::me->selectChKey != hero) {
    error = "the hero bag does not open hero " + std::to_string(hero);
    return false;
  }
  return true;
}

// Closes the pane before the bag and passes over whichever is absent, so the steps can call it
// after any outcome.
void ClosePane() {
  if (UI_Left* left = UI_Left::me)
    if (engine::Transform* close = left->transform()->Find("btn_close")) Press(close->gameObject());
  if (UI_TeamEdit* edit = UI_TeamEdit::me)
    if (auto* bag = edit->ChBagPannel ? edit->ChBagPannel->GetComponent<UI_ChBag>() : nullptr; bag && bag->btn_close)
      Press(bag->btn_close->gameObject());
}

// For "Bt2" this takes btPoints at '2' - '1' = 1. The index has no range test, so the name must
// have passed PointName.
UI_TansferPoint* Point(UI_Tansfer& page, const std::string& name) {
  auto& points = name[0] == 'A' ? page.atPoints : page.btPoints;
  return points[static_cast<std::size_t>(name[2] - '1')].get();
}

// The transfer point the local player state holds for the hero, for comparison with the server's
// "tansferID".
std::string Active(int hero) {
  const std::string* id = SaveManager::me ? SaveManager::me->dic_ChKey_tansfer.Find(hero) : nullptr;
  return id ? *id : "none";
}

// Phase 0 leads to 1 when an activation went out, or straight to 3 when there is nothing to wait
// for; 3 closes the screens and asks the server, and 4 prints. done gathers the text on the way.
struct TransferStep : runner::CheckedStep {
  int hero = 0;
  std::string point;
  bool diamonds = false;
  int phase = 0, frames = 0;
  std::string done;
  HeroRecord server;

  bool Frame() override {
    std::string error;
    switch (phase) {
      case 0: {
        if (!OpenHero(hero, error)) return Fail(error);
        if (!UI_Left::me || !Press(UI_Left::me->page_tansfer ? UI_Left::me->page_tansfer->gameObject() : nullptr) ||
            !UI_Tansfer::me || !UI_Tansfer::me->iAmOpen)
          return Fail("the hero's pane has no transfer page");
        UI_TansferPoint* p = Point(*UI_Tansfer::me, point);
        // A point without its button is a normal result, not a failure, so it still passes through
        // the closing and the server check.
        if (!p || !p->b_showBtn) {
          done = "hero " + std::to_string(hero) + " " + point + " not offered, active " + Active(hero);
          return Next(3);
        }
        // The point's tap opens its tooltip, whose button asks for the items.
        Press(p->gameObject());
        UI_DescriptionManager* tip = UI_DescriptionManager::me;
        UI_PopComNeedItem* pop = UI_PopComNeedItem::me;
        if (!tip || !Press(tip->btn_go ? tip->btn_go->gameObject() : nullptr) || !pop)
          return Fail("the point's tooltip has no activate button");
        // Noted before the confirming press, which may spend them; noted later, the cost would be
        // missing from Changes(). Diamonds and gold are noted whichever way is paid.
        Note(kDiamond);
        Note(kGold);
        for (int item : pop->needItemIDs) Note(item);
        if (!Press(diamonds ? pop->buttonDiamondOK.gameObject() : pop->buttonOK.gameObject()))
          return Fail("the confirmation has no button");
        // Enough held: the confirmation closes and the activation goes out.
        if (Shown(pop->gameObject())) {
          done = "hero " + std::to_string(hero) + " " + point + " not activated: too few " +
                 (diamonds ? "diamonds" : "items");
          // The confirmation stays up after a refusal, so it is closed here before the pane
          // beneath it.
          pop->BtnCloseSet();
          return Next(3);
        }
        return Next(1);
      }
      case 1:
        // The first five calls wait whatever the flags say. After that the wait lasts while the
        // page or any backend call is busy, or until the limit.
        if ((frames < kSettleFrames || UI_Tansfer::me->openWait ||
             platform::backend::BackendClient::Get().InFlight() > 0) &&
            ++frames < kAnswerFrames)
          return false;
        // Judged by the active point in the local state: "activated" when it equals the point
        // asked for, otherwise "refused".
        done = "hero " + std::to_string(hero) + " " + point + (Active(hero) == point ? " activated" : " refused") +
               Changes();
        return Next(3);
      case 3:
        ClosePane();
        // Asked only after the activation has ended, so the record can show its effect.
        server.Ask(hero);
        return Next(4);
      default:
        if (!server.answered() && ++frames < kAnswerFrames) return false;
        return PrintChecked(done + ", server " + server.Text("tansferID"));
    }
  }
  // Returns false so that a case can change phase and end the call in one statement.
  bool Next(int p) {
    phase = p;
    frames = 0;
    return false;
  }
};

// done still being empty after phase 0 is the sign that a switch was pressed; only then does phase
// 1 write the old and new points.
struct SwitchStep : runner::CheckedStep {
  int hero = 0;
  int phase = 0, frames = 0;
  std::string before, done;
  HeroRecord server;

  bool Frame() override {
    std::string error;
    switch (phase) {
      case 0: {
        if (!OpenHero(hero, error)) return Fail(error);
        if (!UI_Left::me || !Press(UI_Left::me->page_tansfer ? UI_Left::me->page_tansfer->gameObject() : nullptr) ||
            !UI_Tansfer::me)
          return Fail("the hero's pane has no transfer page");
        // Read before the press, which may change the active point.
        before = Active(hero);
        UI_Tansfer* page = UI_Tansfer::me;
        // The button of the branch not in use is the one shown.
        engine::Button* other = page->btn_resetToBT && page->btn_resetToBT->transform()->localScale.x > 0
                                    ? page->btn_resetToBT.get()
                                    : page->btn_resetToAT.get();
        // A press that opens the common pop-up is confirmed there; when none is open, the step
        // goes straight on to the wait.
        if (!Press(other ? other->gameObject() : nullptr)) {
          done = "hero " + std::to_string(hero) + " has no active point to switch";
        } else if (UI_PopCom::me && UI_PopCom::me->b_isOpen) {
          UI_PopCom::me->ClickOK();
        }
        ClosePane();
        phase = 1;
        return false;
      }
      case 1:
        // The panes are closed by now, so the page is tested for null before its flags are read. A
        // switch still queued counts as unfinished, just like one being sent.
        if (UI_Tansfer::me && (UI_Tansfer::me->b_tansferChangeServerDoing || !UI_Tansfer::me->pendingSwitches.empty()) &&
            ++frames < kAnswerFrames)
          return false;
        if (done.empty()) done = "hero " + std::to_string(hero) + " " + before + " -> " + Active(hero);
        server.Ask(hero);
        phase = 2;
        frames = 0;
        return false;
      default:
        if (!server.answered() && ++frames < kAnswerFrames) return false;
        return PrintChecked(done + ", server " + server.Text("tansferID"));
    }
  }
};

// Compares soul level and chips before and after the press; equal numbers on both sides mean that
// nothing changed.
struct SublimateStep : runner::CheckedStep {
  int hero = 0;
  int phase = 0, frames = 0;
  int soulBefore = 0, chipsBefore = 0;
  std::string done;
  HeroRecord server;

  // A missing entry counts as 0. It is a template so that it takes any table with a matching Find.
  template <class D>
  static int Of(const D& d, int key) {
    const int* n = d.Find(key);
    return n ? *n : 0;
  }
  bool Frame() override {
    SaveManager* s = SaveManager::me;
    std::string error;
    switch (phase) {
      case 0: {
        if (!OpenHero(hero, error)) return Fail(error);
        // OpenHero has failed by now if there is no player state, so s can be used from here on.
        soulBefore = Of(s->dic_ChKey_SoulLevel, hero);
        chipsBefore = Of(s->dic_ChKey_SoulChips, hero);
        engine::GameObject* button = UI_TeamEdit::me->btn_soulLevelUp.get();
        // With no button to press no call goes out, so phase 1 is skipped and the record is asked
        // for at once.
        if (!Press(button)) {
          done = "hero " + std::to_string(hero) + " not offered (stars not full or soul full)";
          ClosePane();
          server.Ask(hero);
          phase = 2;
          return false;
        }
        phase = 1;
        return false;
      }
      case 1:
        if (UIManager::openWait && ++frames < kAnswerFrames) return false;
        // A level gained for 30 chips would read "soul 2 -> 3, chips 40 -> 10".
        done = "hero " + std::to_string(hero) + " soul " + std::to_string(soulBefore) + " -> " +
               std::to_string(Of(s->dic_ChKey_SoulLevel, hero)) + ", chips " + std::to_string(chipsBefore) + " -> " +
               std::to_string(Of(s->dic_ChKey_SoulChips, hero));
        ClosePane();
        server.Ask(hero);
        phase = 2;
        frames = 0;
        return false;
      default:
        if (!server.answered() && ++frames < kAnswerFrames) return false;
        return PrintChecked(done + ", server soul " + server.Text("soulLevel") + " chips " + server.Text("soulChip"));
    }
  }
};

// row is the action's name, used only in the error text.
bool OneHero(const char* row, const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && Key(args[0]) >= 0) return true;
  error = std::string(row) + " takes a hero key";
  return false;
}

}  // namespace

// A third word must be exactly "diamonds", which lets MakeTransfer take the mere count of three as
// the choice to pay that way.
bool TransferArgs(const std::vector<std::string>& args, std::string& error) {
  if ((args.size() == 2 || (args.size() == 3 && args[2] == "diamonds")) && Key(args[0]) >= 0 && PointName(args[1]))
    return true;
  error = "transfer takes a hero key, a point (At1 to Bt3) and optionally diamonds";
  return false;
}

std::unique_ptr<RunnerLobby::Step> MakeTransfer(const std::vector<std::string>& args) {
  auto s = std::make_unique<TransferStep>();
  s->hero = Key(args[0]);
  s->point = args[1];
  s->diamonds = args.size() == 3;
  return s;
}

bool SwitchArgs(const std::vector<std::string>& args, std::string& error) {
  return OneHero("transfer-switch", args, error);
}

std::unique_ptr<RunnerLobby::Step> MakeSwitch(const std::vector<std::string>& args) {
  auto s = std::make_unique<SwitchStep>();
  s->hero = Key(args[0]);
  return s;
}

bool SublimateArgs(const std::vector<std::string>& args, std::string& error) {
  return OneHero("sublimate", args, error);
}

// The key is not tested again, so SublimateArgs must have accepted the words; otherwise hero could
// be -1.
std::unique_ptr<RunnerLobby::Step> MakeSublimate(const std::vector<std::string>& args) {
  auto s = std::make_unique<SublimateStep>();
  s->hero = Key(args[0]);
  return s;
}

}  // namespace app::RunnerHub
