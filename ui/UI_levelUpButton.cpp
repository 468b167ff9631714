/*
 * Tells a tap from a hold and runs the button's action once or repeatedly. Pointer-down starts the
 * timing, Update turns a long enough press into a Repeat coroutine, and releasing or leaving the
 * button ends it.
 */
#include "ui/UI_levelUpButton.h"

#include "engine/core/Time.h"
#include "heroes/UI_TeamEdit.h"

void UI_levelUpButton::OnPointerDown(engine::PointerEventData&) {
  timePressStarted = engine::Time::time();
  isPointerDown = true;
  // A Repeat still waiting from the last press normally finds this false when it resumes, and
  // stops.
  longPressTriggered = false;
  longPointerDuration = 0;
}

void UI_levelUpButton::Update() {
  if (isPointerDown && !longPressTriggered && !longActionDoing &&
      engine::Time::time() - timePressStarted > durationThreshold) {
    longPressTriggered = true;
    longActionDoing = true;
    StartCoroutine(Repeat());
  }
  if (isPointerDown && longPressTriggered) longPointerDuration += engine::Time::deltaTime();
}

engine::Routine UI_levelUpButton::Repeat() {
  while (longPressTriggered && isPointerDown) {
    Act();
    co_await engine::WaitForSeconds(longPointerDuration > fastAfter ? waitFast : waitSlow);
  }
}

// longPressTriggered is left set on purpose: the click that follows a release reads it, so a hold
// does not act once more.
void UI_levelUpButton::EndPress() {
  isPointerDown = false;
  longActionDoing = false;
  longPointerDuration = 0;
}

void UI_levelUpButton::OnPointerUp(engine::PointerEventData&) { EndPress(); }
void UI_levelUpButton::OnPointerExit(engine::PointerEventData&) { EndPress(); }

void UI_levelUpButton::OnPointerClick(engine::PointerEventData&) {
  if (!longPressTriggered) Act();
}

void UI_levelUpButton::Act() {
  if (b_isRoleLevelup) {
    if (UI_TeamEdit::me) UI_TeamEdit::me->LevelUp(false);
  } else if ((b_isTechnologyLevelup || b_isBoundAction) && boundAction) {
    boundAction();
  }
}
