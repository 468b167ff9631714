/*
 * Start puts the route in its closed state, and the event opens it again through two coroutines
 * whose waits overlap.
 */
#include "battle/flow/WayWarEvent.h"

#include "battle/flow/GetWaypoint.h"
#include "engine/core/GameObject.h"

void WayWarEvent::Start() {
  if (openWay) openWay->b_lock = true;
  if (trueObject) trueObject->SetActive(false);
}

void WayWarEvent::GoWayWarEvent() { StartCoroutine(EventRoutine()); }

engine::Routine WayWarEvent::EventRoutine() {
  co_await engine::WaitForSeconds(static_cast<float>(_delayTime));
  // Started, not awaited: with a life of 5 and a block delay of 1, the route opens 4 seconds
  // before the object disappears.
  if (trueObject) StartCoroutine(TrueObjectRoutine());
  co_await engine::WaitForSeconds(_blockDelay);
  if (blockObject) blockObject->SetActive(false);
  if (openWay) openWay->b_lock = false;
}

engine::Routine WayWarEvent::TrueObjectRoutine() {
  trueObject->SetActive(true);
  co_await engine::WaitForSeconds(_trueObjLifeTime);
  if (trueObject) trueObject->SetActive(false);
}
