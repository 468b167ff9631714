/*
 * Runs a paged picture tip that holds the game paused. CallMe sets the pause flag and shows page
 * 0, each click on the button goes through BtnNext, and Close or OnDisable releases the pause.
 */
#include "ui/InfoImageTip.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "lobby/LobbyManager.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
void ClickSound() {
  if (AudioControl::me) AudioControl::me->GoGUIAudio("click");
}
}  // namespace

void InfoImageTip::Start() {
  if (!btn_Next) return;
  engine::Ref<InfoImageTip> self(this);
  btn_Next->onClick.AddListener([self] {
    if (self) self->BtnNext();
  });
}

// A tip closed by any other way than its own button (its object hidden by a scene
// change or a screen) must not leave the game paused.
void InfoImageTip::OnDisable() {
  // The flag is cleared only if this tip still holds the pause, so hiding an already closed tip
  // does not lift a pause set by something else.
  if (pausedByMe_) SaveManager::gamePause = false;
  pausedByMe_ = false;
}

void InfoImageTip::CallMe(int _id, const std::string& clickActionName) {
  _getID = _id;
  clickActionName_ = clickActionName;
  // _next is the index of the page the next click shows, and page 0 is shown right here.
  _next = 1;
  SaveManager::gamePause = true;
  pausedByMe_ = true;
  ShowPage(0);
  if (UIManager* hub = UIManager::uiManager) {
    if (LobbyManager::me) hub->SetOpenPannel_LastSibling(gameObject());
    else hub->SetChildOpenPannel(gameObject());
  }
  if (battleClickAction) {
    if (clickActionName.empty()) {
      battleClickAction->SetActive(false);
    } else {
      battleClickAction->SetActive(true);
      if (auto* animator = battleClickAction->GetComponent<engine::Animator>()) animator->SetTrigger(clickActionName);
    }
  }
  ClickSound();
}

// Text and picture are checked separately, so a page that lacks one of them keeps what was shown
// before.
void InfoImageTip::ShowPage(std::size_t page) {
  if (page < deses.size() && myDes) myDes->SetText(LG::St(deses[page]));
  if (page < sprites.size() && myImage) myImage->sprite = sprites[page];
}

void InfoImageTip::BtnNext() {
  ClickSound();
  const auto next = static_cast<std::size_t>(std::max(_next, 0));
  // With 3 texts and 3 pictures, the third click has next = 3 > 2, so the tip is recorded and
  // closes. The empty test comes first because size() - 1 would wrap around on an empty list.
  if (deses.empty() || next > deses.size() - 1) {
    if (_getID != -1 && SaveManager::me) {
      const auto& seen = SaveManager::me->newGameInfoOver;
      // The search keeps an id from being recorded twice when a tip is shown again.
      if (std::find(seen.begin(), seen.end(), _getID) == seen.end()) SaveManager::me->SaveNewGameInfoOver(_getID);
    }
    Close();
    return;
  }
  if (next < sprites.size()) {
    ShowPage(next);
    if (battleClickAction && battleClickAction->activeSelf()) battleClickAction->SetActive(false);
    ++_next;
    return;
  }
  // Pages without pictures: the tip ends without counting as seen.
  Close();
}

void InfoImageTip::Close() {
  SaveManager::gamePause = false;
  // Cleared before the object is deactivated, so OnDisable finds nothing left to release.
  pausedByMe_ = false;
  _next = 1;
  gameObject()->SetActive(false);
}
