/*
 * Plays the new-player guide without a hand on the screen, by advancing story texts and clicking
 * forced buttons. TapThrough does so for any road, while the dialogue and guide steps use the same
 * two taps and count them until the screen is quiet. The naming step instead fills in the panel
 * and waits for it to close. Steps keep their counters between Frame calls, share kWaitFrames as
 * their limit and look up the lobby's objects afresh on each call.
 */
#include "app/client/RunnerGuide.h"
#include "app/client/RunnerKit.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "lobby/LobbyGuidePoint.h"
#include "lobby/LobbyManager.h"
#include "lobby/UI_ClickTip.h"
#include "lobby/FirstBattleScene.h"
#include "lobby/UI_Dialogue.h"
#include "lobby/UI_DialogueGuide.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace app::RunnerGuide {

namespace {

// Frames a step may wait for its dialogue, its forced buttons or the server.
constexpr int kWaitFrames = 1200;
// Frames a guide step is given to settle once nothing is left to press.
constexpr int kSettleFrames = 60;

// Taps the text on show; true when one was.
bool TapText() {
  UI_Dialogue* box = UI_Dialogue::me;
  // With no texts in desList there is nothing to advance, so the caller may go on to a forced
  // button.
  if (!box || !box->dialoging || box->desList.empty()) return false;
  box->BtnNext();
  return true;
}

// Presses the newest forced button still waiting for its click; true when one was.
bool TapForced() {
  LobbyGuidePoint* guide = LobbyGuidePoint::me;
  if (!guide) return false;
  // Walks from the back to meet the newest entry first; null and hidden entries are passed over,
  // not removed.
  for (auto it = guide->forciBtnSave.rbegin(); it != guide->forciBtnSave.rend(); ++it) {
    if (!*it || !(*it)->activeInHierarchy()) continue;
    auto* button = (*it)->GetComponentInChildren<engine::Button>();
    // A pressed one waits out its removal with its click tip gone.
    auto* tip = button ? button->gameObject()->GetComponent<UI_ClickTip>() : nullptr;
    // Without this test a pressed button would be clicked again on each frame until it is removed.
    if (!tip || !tip->waiting()) continue;
    button->onClick.Invoke();
    // Stops after one click, since the handler may change the list and leave the iterator invalid.
    return true;
  }
  return false;
}

// Reads the held count of item 1; no player state and no entry both give 0.
int Gold() {
  const int* n = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(1) : nullptr;
  return n ? *n : 0;
}

// An active panel may still stand off to the side, so its x must also be below 1. A panel without
// a RectTransform is judged by being active alone.
bool PanelOpen(engine::GameObject* panel) {
  if (!panel || !panel->activeInHierarchy()) return false;
  auto* rect = dynamic_cast<engine::RectTransform*>(panel->transform());
  return !rect || rect->anchoredPosition().x < 1;
}

// Taps one text a call. frames grows only on calls that tapped no text, so a long dialogue does
// not use up the limit.
struct DialogueStep : RunnerLobby::Step {
  int frames = 0, texts = 0;
  bool begun = false;
  bool Frame() override {
    UI_Dialogue* box = UI_Dialogue::me;
    if (!box) return Fail("the lobby has no dialogue box");
    if (TapText()) {
      begun = true;
      ++texts;
      return false;
    }
    // A forced button may stand in the dialogue's way; its press is not counted as a text.
    TapForced();
    if (++frames > kWaitFrames) return Fail(begun ? "the dialogue did not end" : "no dialogue showed");
    // The end flags are looked at only once a dialogue has been seen, so one that has yet to show
    // is not taken for one that is over.
    if (!begun && !box->dialoging) return false;
    begun = true;
    if (!box->dialoOver || box->dialogueDataObj) return false;
    const std::string key = UI_DialogueGuide::me ? UI_DialogueGuide::me->playedKey : std::string();
    std::printf("lobby dialogue: %s, %d text%s, guide step %d\n", key.empty() ? "?" : key.c_str(), texts,
                texts == 1 ? "" : "s", LobbyGuidePoint::lastOverGuideID);
    return true;
  }
};

// The first call only starts the guide step. After that it counts as settled once kSettleFrames
// calls in a row find nothing to press, as each press sets quiet back to 0.
struct GuideStep : RunnerLobby::Step {
  int step = 0, frames = 0, quiet = 0, pressed = 0;
  bool started = false;
  bool Frame() override {
    if (!LobbyGuidePoint::Action_ShowGuide) return Fail("the lobby has no guide");
    if (!started) {
      started = true;
      LobbyGuidePoint::Action_ShowGuide(step);
      return false;
    }
    // This limit also counts the calls that press something, unlike the one in DialogueStep.
    if (++frames > kWaitFrames) return Fail("the guide step did not settle");
    if (TapForced() || TapText()) {
      ++pressed;
      quiet = 0;
      return false;
    }
    if (LobbyGuidePoint::b_guideDoing && step >= LobbyGuidePoint::kFirstStep && step <= LobbyGuidePoint::kLastStep &&
        ++quiet < kSettleFrames)
      return false;
    if (++quiet < kSettleFrames) return false;
    const bool naming = LobbyManager::me && PanelOpen(LobbyManager::me->setUserNamePannel.get());
    // The joined text is a temporary that lives until printf has returned, so c_str() stays valid.
    std::printf("lobby guide: step %d, %s\n", step,
                naming ? "naming panel open"
                       : (std::to_string(pressed) + " forced button" + (pressed == 1 ? "" : "s") + " pressed").c_str());
    return true;
  }
};

// Sends the name once, then judges by the panel: still open after the wait means refused, closed
// means accepted. The change in gold shows whether it cost anything.
struct NameStep : RunnerLobby::Step {
  std::string name;
  int frames = 0, goldBefore = 0;
  bool sent = false;
  bool Frame() override {
    LobbyManager* lobby = LobbyManager::me;
    if (!lobby || !lobby->setUserNamePannel || !lobby->inputUserName) return Fail("the lobby has no naming panel");
    engine::GameObject* panel = lobby->setUserNamePannel.get();
    if (!sent) {
      if (!PanelOpen(panel)) lobby->CallSetName(1);
      engine::Transform* over = UIManager::GetChild(panel->transform(), "btn_setOver");
      auto* button = over ? over->gameObject()->GetComponent<engine::Button>() : nullptr;
      if (!button) return Fail("the naming panel has no confirm button");
      // Read before the click, which may lead to a charge.
      goldBefore = Gold();
      lobby->inputUserName->SetText(name);
      button->onClick.Invoke();
      sent = true;
      return false;
    }
    if (++frames > kWaitFrames) return Fail("no answer to the name");
    // The first call after the click is skipped, so a wait flag that goes up a little late is
    // still seen.
    if (UIManager::openWait || frames < 2) return false;
    if (PanelOpen(panel)) {
      std::printf("lobby name: %s, refused\n", name.c_str());
      lobby->setUserNamePannel->SetActive(false);
      return true;
    }
    // With 500 gold before and 400 after, the line ends in "1 -100": the item's key, then the
    // signed change.
    const int delta = Gold() - goldBefore;
    if (delta == 0) std::printf("lobby name: %s, free\n", name.c_str());
    else std::printf("lobby name: %s, 1 %+d\n", name.c_str(), delta);
    return true;
  }
};

}  // namespace

void TapThrough() {
  // What the player reads, as it is read.
  if (UI_Dialogue* box = UI_Dialogue::me; box && box->dialoging && !box->desList.empty() && box->des)
    std::printf("story: %s\n", box->des->text().c_str());
  // The text is printed above because this tap moves on to the next one. Each tap is tried only
  // when those before it found nothing to do.
  if (!TapText() && !TapForced()) FirstBattleScene::TapThrough();
}

bool DialogueArgs(const std::vector<std::string>& args, std::string& error) { return runner::NoArgs("dialogue", args, error); }

// One or two digits give 0 to 99, which std::stoi in MakeGuide converts without throwing.
bool GuideArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && !args[0].empty() && args[0].size() <= 2 &&
      args[0].find_first_not_of("0123456789") == std::string::npos)
    return true;
  error = "guide takes a step number";
  return false;
}

// The content is not tested; a name the game turns down shows as "refused" in the step's output.
bool NameArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1) return true;
  error = "name takes one name";
  return false;
}

std::unique_ptr<RunnerLobby::Step> MakeDialogue(const std::vector<std::string>&) {
  return std::make_unique<DialogueStep>();
}

std::unique_ptr<RunnerLobby::Step> MakeGuide(const std::vector<std::string>& args) {
  auto s = std::make_unique<GuideStep>();
  s->step = std::stoi(args[0]);
  return s;
}

std::unique_ptr<RunnerLobby::Step> MakeName(const std::vector<std::string>& args) {
  auto s = std::make_unique<NameStep>();
  s->name = args[0];
  return s;
}

}  // namespace app::RunnerGuide
