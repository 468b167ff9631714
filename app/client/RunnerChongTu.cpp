/*
 * Buys a ChongTu attempt through the lobby pop-up's own buttons, in a step whose Frame returns
 * false while there is more to do. It notes the counts and fills the pop-up, waits for the page,
 * presses buy and the currency choice, then waits for the answer and prints the difference. Both
 * waits watch the shared UIManager::openWait mask.
 */
#include "app/client/RunnerChongTu.h"
#include "app/client/RunnerKit.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "levels/UI_LevelPop.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace app::RunnerChongTu {

namespace {

// Frames the action may wait for the server.
constexpr int kAnswerFrames = 1200;

using runner::Held;

// A record that is no object, a missing remainCount or an unreadable number counts as 0.
// SaveManager::me must exist, which Frame checks first.
int Attempts() {
  const auto& r = SaveManager::me->hasChongTuData;
  const auto* v = r.is_object() ? platform::backend::read::Member(r, "remainCount") : nullptr;
  return v ? platform::backend::read::Int16(*v).value_or(0) : 0;
}

struct BuyStep : RunnerLobby::Step {
  bool diamond = true;
  int phase = 0, frames = 0;
  int attemptsBefore = 0, heldBefore = 0;
  UI_LevelPop* pop = nullptr;

  // The item that pays: 20 for diamond, 1 for gold.
  int Item() const { return diamond ? 20 : 1; }

  bool Frame() override {
    SaveManager* s = SaveManager::me;
    if (!s || !LobbyManager::me) return Fail("the lobby is not loaded");
    pop = LobbyManager::me->lv_chongTuPannel ? LobbyManager::me->lv_chongTuPannel->GetComponent<UI_LevelPop>() : nullptr;
    if (!pop) return Fail("the lobby has no ChongTu pop-up");
    switch (phase) {
      case 0:
        if (!s->dataLevelChongTuM || s->dataLevelChongTuM->Count() == 0) return Fail("no ChongTu level row");
        // Both counts are taken before anything is pressed, as the printed changes are measured
        // from them.
        attemptsBefore = Attempts();
        heldBefore = Held(Item());
        pop->SetPopPannel((*s->dataLevelChongTuM)[0], 0, 1, LevelMode::ChongTu);
        phase = 1;
        return false;
      case 1: {
        // The page's data: the opponents fetched, the wait mask lowered.
        if (UIManager::openWait && ++frames < kAnswerFrames) return false;
        // The mask can still be up here only when the 1200 frames are used up.
        if (UIManager::openWait) return Fail("the ChongTu page did not fill");
        engine::Transform* buy = pop->transform()->Find("chongTuPage/btn_addCount");
        auto* button = buy ? buy->gameObject()->GetComponent<engine::Button>() : nullptr;
        if (!button) return Fail("the ChongTu page has no buy button");
        button->onClick.Invoke();
        // Tested right after the press, so the choice has to open within the button's own call.
        if (!UI_PopCom::me || !UI_PopCom::me->b_isOpen) return Fail("the purchase choice did not open");
        (diamond ? UI_PopCom::me->buttonOK : UI_PopCom::me->buttonOther).Click();
        phase = 2;
        // Gives the purchase its own full wait.
        frames = 0;
        return false;
      }
      default:
        if (UIManager::openWait && ++frames < kAnswerFrames) return false;
        if (UIManager::openWait) return Fail("the purchase got no answer");
        std::printf("lobby chongtu-buy: attempts %d -> %d, %d %+d\n", attemptsBefore, Attempts(), Item(),
                    Held(Item()) - heldBefore);
        return true;
    }
  }
};

}  // namespace

bool BuyArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && (args[0] == "diamond" || args[0] == "gold")) return true;
  error = "chongtu-buy takes diamond or gold" + (args.empty() ? std::string() : " (not \"" + args[0] + "\")");
  return false;
}

std::unique_ptr<RunnerLobby::Step> MakeBuy(const std::vector<std::string>& args) {
  auto s = std::make_unique<BuyStep>();
  // Reads args[0] unchecked, so BuyArgs must have accepted the arguments; whatever is not
  // "diamond" pays with gold.
  s->diamond = args[0] == "diamond";
  return s;
}

}  // namespace app::RunnerChongTu
