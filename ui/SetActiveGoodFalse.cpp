/*
 * Counts game time after a start and, at the limit, shifts the panel off to x = 8000 and disables
 * its audio, leaving the object active.
 */
#include "ui/SetActiveGoodFalse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIOpening.h"

void SetActiveGoodFalse::Start() {
  _time = 0;
  startTime = true;
}

void SetActiveGoodFalse::Update() {
  if (!startTime) return;
  // 99 means no time limit.
  if (_duration == 99) {
    startTime = false;
    return;
  }
  _time += engine::Time::deltaTime();
  if (_time < _duration) return;
  startTime = false;
  _time = 0;
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) rt->SetAnchoredPosition({8000, 0});
  ui_opening::DisableAudio(gameObject());
}
