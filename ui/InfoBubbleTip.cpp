/*
 * Shows a text bubble at a point and closes it by timer. CallMe activates and fills the bubble,
 * then starts CloseAfter, which waits, shrinks the x scale to 0 and deactivates the object. A new
 * call first goes through StopClosing, so one closing routine at most is under way.
 */
#include "ui/InfoBubbleTip.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Graphic.h"
#include "platform/tween/TweenAnimation.h"
#include "ui/UIManager.h"

namespace {
constexpr float kShrinkSeconds = 0.35f;

const bool kRegistered = engine::ProcessState::Register([] { InfoBubbleTip::me = nullptr; });

void RestartTween(engine::GameObject* go) {
  auto* anim = go ? go->GetComponent<platform::TweenAnimation>() : nullptr;
  if (!anim) return;
  anim->SetEnabled(true);
  anim->DORestart();
}
}  // namespace

void InfoBubbleTip::OnDestroy() {
  (void)kRegistered;
  shrink_.Kill();
  // Clears the pointer only if it is still this bubble, so a newer bubble that has taken over
  // stays reachable.
  if (me == this) me = nullptr;
}

void InfoBubbleTip::CallMe(const std::string& des, engine::Vector2 vector2, float _timr) {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel(gameObject());
  transform()->SetPosition(engine::Vector3(vector2.x, vector2.y, 0));
  if (text) text->SetText(des);
  // One timer at a time: an earlier call's timer would cut this text short.
  StopClosing();
  closing_ = StartCoroutine(CloseAfter(_timr));
  if (im_tanhao) im_tanhao->gameObject()->SetActive(true);
  RestartTween(gameObject());
  if (im_tanhao) RestartTween(im_tanhao->gameObject());
}

void InfoBubbleTip::StopClosing() {
  StopCoroutine(closing_);
  closing_ = {};
  // A call that arrives while the bubble shrinks, say at x scale 0.4, stops the tween and puts
  // back the width recorded before it began.
  if (shrinking_) {
    shrink_.Kill();
    transform()->localScale.x = shownScaleX_;
    shrinking_ = false;
  }
}

engine::Routine InfoBubbleTip::CloseAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  shownScaleX_ = transform()->localScale.x;
  shrinking_ = true;
  shrink_ = platform::DOScaleX(transform(), 0, kShrinkSeconds);
  co_await engine::WaitForSeconds(kShrinkSeconds);
  shrinking_ = false;
  closing_ = {};
  gameObject()->SetActive(false);
  // The show animation is paused and disabled while hidden. RestartTween enables it again on the
  // next call.
  if (auto* anim = gameObject()->GetComponent<platform::TweenAnimation>()) {
    anim->DOPause();
    anim->SetEnabled(false);
  }
}
