/*
 * Builds one tween from a component's settings and drives it through the DO methods. The first
 * build records the object's transform, alpha, colour and field of view. Later builds put those
 * values back first, so each tween starts from the same state however far the last one got. The
 * methods share tween_: DOPlay and DORestart build a new tween when that handle is no longer
 * active, while the others act only on the handle they have.
 */
#include "platform/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace platform {

void TweenAnimation::Start() {
  if (!isActive) return;
  CreateTween();
  if (!autoPlay) tween_.Pause();
}

// Values are recorded only for components the object has. Once snapped_ is set, CreateTween
// restores instead of calling this, so a half-played pose is not taken as the start.
void TweenAnimation::Take() {
  engine::Transform* t = transform();
  snap_.localPosition = t->localPosition;
  snap_.localScale = t->localScale;
  snap_.localRotation = t->localRotation;
  if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) snap_.anchored = rt->anchoredPosition();
  if (auto* g = gameObject()->GetComponent<engine::CanvasGroup>()) snap_.alpha = g->alpha;
  if (auto* g = gameObject()->GetComponent<engine::Graphic>()) snap_.color = g->color;
  if (auto* c = gameObject()->GetComponent<engine::Camera>()) snap_.fov = c->fieldOfView;
  snapped_ = true;
}

void TweenAnimation::Restore() {
  if (!snapped_) return;
  engine::Transform* t = transform();
  t->localPosition = snap_.localPosition;
  t->localScale = snap_.localScale;
  t->localRotation = snap_.localRotation;
  if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) rt->SetAnchoredPosition(snap_.anchored);
  if (auto* g = gameObject()->GetComponent<engine::CanvasGroup>()) g->alpha = snap_.alpha;
  if (auto* g = gameObject()->GetComponent<engine::Graphic>()) g->color = snap_.color;
  if (auto* c = gameObject()->GetComponent<engine::Camera>()) c->fieldOfView = snap_.fov;
}

void TweenAnimation::CreateTween() {
  // Killing without completing leaves the object mid-way, so the restore must follow. With a
  // relative scale of +1 from 1, a rebuild at 1.5 would otherwise end at 2.5 instead of 2.
  tween_.Kill();
  if (snapped_)
    Restore();
  else
    Take();
  engine::Transform* t = transform();
  auto* rt = dynamic_cast<engine::RectTransform*>(t);
  Tween made;
  switch (animationType) {
    case TweenAnimationType::Move: made = DOMove(t, endValueV3, duration); break;
    case TweenAnimationType::LocalMove: made = DOLocalMove(t, endValueV3, duration); break;
    case TweenAnimationType::Rotate: made = DORotate(t, endValueV3, duration); break;
    case TweenAnimationType::LocalRotate: made = DOLocalRotate(t, endValueV3, duration); break;
    case TweenAnimationType::Scale: made = DOScale(t, endValueV3, duration); break;
    case TweenAnimationType::AnchorPos:
      if (rt) made = DOAnchorPos(rt, endValueV3, duration);
      break;
    case TweenAnimationType::Fade:
      // A canvas group wins over a graphic when the object has both.
      if (auto* g = gameObject()->GetComponent<engine::CanvasGroup>())
        made = DOFade(g, endValueFloat, duration);
      else if (auto* gr = gameObject()->GetComponent<engine::Graphic>())
        made = DOFade(gr, endValueFloat, duration);
      break;
    case TweenAnimationType::Color:
      if (auto* gr = gameObject()->GetComponent<engine::Graphic>()) made = DOColor(gr, endValueColor, duration);
      break;
    case TweenAnimationType::PunchPosition: made = DOPunchPosition(t, endValueV3, duration, vibrato, elasticity); break;
    case TweenAnimationType::PunchScale: made = DOPunchScale(t, endValueV3, duration, vibrato, elasticity); break;
    case TweenAnimationType::PunchRotation: made = DOPunchRotation(t, endValueV3, duration, vibrato, elasticity); break;
    // For shakes the end value is the strength per axis, not a destination.
    case TweenAnimationType::ShakePosition: made = DOShakePosition(t, duration, endValueV3, vibrato); break;
    case TweenAnimationType::ShakeScale: made = DOShakeScale(t, duration, endValueV3, vibrato); break;
    case TweenAnimationType::FieldOfView:
      if (auto* c = gameObject()->GetComponent<engine::Camera>()) made = DOFieldOfView(c, endValueFloat, duration);
      break;
  }
  // Still the empty handle if the needed component was missing. tween_ then stays inactive, so a
  // later DOPlay tries again.
  if (!made.IsActive()) {
    engine::Debug::LogWarning("TweenAnimation on '" + name() + "' has no target for its type");
    return;
  }
  // Punches and shakes return to their start, so ease, relative and from are not applied to them.
  bool punch = animationType == TweenAnimationType::PunchPosition || animationType == TweenAnimationType::PunchScale ||
               animationType == TweenAnimationType::PunchRotation || animationType == TweenAnimationType::ShakePosition ||
               animationType == TweenAnimationType::ShakeScale;
  if (!punch) made.SetEase(easeType).SetRelative(isRelative);
  made.SetDelay(delay).SetLoops(loops, loopType).SetUpdate(isIndependentUpdate).SetAutoKill(autoKill).SetId(id);
  auto token = lifeToken();
  // The callback holds its own copy of the token and checks it before reading onComplete through
  // this, as the component may be gone by then.
  made.OnComplete([this, token] {
    if (token->alive && onComplete) onComplete();
  });
  // Applied at once: with scale 1 and end value 0, the object jumps to 0 and plays back to 1.
  if (isFrom && !punch) made.From();
  tween_ = made;
}

void TweenAnimation::DOPlay() {
  if (!tween_.IsActive() && isActive) CreateTween();
  tween_.Play();
}
void TweenAnimation::DOPause() { tween_.Pause(); }
void TweenAnimation::DOTogglePause() { tween_.TogglePause(); }
void TweenAnimation::DORestart() {
  if (!isActive) return;
  if (!tween_.IsActive()) {
    // A new tween already begins at the start, delay included, so it needs no Restart.
    CreateTween();
    return;
  }
  tween_.Restart();
}
void TweenAnimation::DORewind() {
  if (tween_.IsActive()) tween_.Rewind();
}
void TweenAnimation::DOComplete() { tween_.Complete(); }
// The object stays where the tween left it; the next build restores the recorded state.
void TweenAnimation::DOKill() { tween_.Kill(); }

}  // namespace platform
