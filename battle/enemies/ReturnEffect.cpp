/*
 * Switches its object off after a delay; a new request replaces the running wait, so the latest
 * delay counts.
 */
#include "battle/enemies/ReturnEffect.h"

#include "engine/core/GameObject.h"

void ReturnEffect::StartRetrun(float _destroyTime) {
  StopCoroutine(pending_);
  pending_ = StartCoroutine(ReturnIE(_destroyTime));
}

engine::Routine ReturnEffect::ReturnIE(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  pending_ = {};
  gameObject()->SetActive(false);
}
