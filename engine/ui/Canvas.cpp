/*
 * Keeps screen-space root canvases fitted to the screen and answers which canvas, sorting order
 * and camera apply in a nested tree. Constructor and destructor maintain a list of canvases, which
 * a hook walks at the end of each frame. Placement first takes the scale from an enabled
 * CanvasScaler, then derives size, position and local scale from it. Only an enabled canvas counts
 * as an ancestor, so disabling a parent can make a nested canvas a root.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
  // Never destroyed: components still alive when the engine is torn down at
  // exit unregister after other statics are gone.
  static auto* all = new std::vector<Canvas*>;
  return *all;
}

// Screen changes and moved cameras reach the canvases by the end of every frame.
const int kHook = Engine::Get().AddHook(FramePhase::EndOfFrame, [] { Canvas::UpdateAllPlacements(); }, true);
}  // namespace

Canvas::Canvas() {
  receivesFrameCallbacks_ = false;
  Registry().push_back(this);
}

Canvas::~Canvas() { std::erase(Registry(), this); }

std::vector<Canvas*> Canvas::allCanvases() { return Registry(); }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

// Goes on to the top instead of stopping at the first hit, so the outermost enabled canvas wins.
Canvas* Canvas::rootCanvas() const {
  Canvas* found = const_cast<Canvas*>(this);
  for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) found = c;
  return found;
}

int Canvas::effectiveSortingOrder() const {
  if (isRootCanvas() || overrideSorting) return sortingOrder;
  // transform() is set here, as a canvas without one counts as root above. The recursion ends at
  // an ancestor that overrides the order or is the root.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c->effectiveSortingOrder();
  return sortingOrder;
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (root->renderMode == RenderMode::ScreenSpaceCamera) return root->worldCamera.get();
  return root->worldCamera ? root->worldCamera.get() : Camera::main();
}

float CanvasScaler::ComputeScale(float w, float h) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize: return scaleFactor;
    case ScaleMode::ConstantPhysicalSize: return scaleFactor;
    case ScaleMode::ScaleWithScreenSize: break;
  }
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Averaging the logarithms lets equal ratios up and down cancel: sx = 2, sy = 0.5 and m = 0.5
  // give 1, where a plain average would give 1.25.
  return std::pow(2.0f, std::log2(sx) * (1 - m) + std::log2(sy) * m);
}

void Canvas::UpdatePlacement() {
  RectTransform* rt = rectTransform();
  if (!rt || !gameObject() || !isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (auto* scaler = gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    SetScaleFactor(scaler->ComputeScale(w, h));
  // Read after the scaler has written it. The setter turns anything not above 0 into 1, so s can
  // be divided by.
  float s = scaleFactor_;
  if (rt->anchorMin() != Vector2() || rt->anchorMax() != Vector2()) rt->SetAnchors({0, 0}, {0, 0});
  if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({w / s, h / s});
  Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
  if (!cam) {
    rt->SetPosition({w / 2, h / 2, 0});
    rt->SetRotation(Quaternion::identity());
    Vector3 ps = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    // Divides out the parent's scale so that the world scale is s: a screen 1600 pixels wide at s
    // = 2 gives 800 units, which span 1600 again.
    rt->localScale = {s / ps.x, s / ps.y, s / ps.z};
    return;
  }
  Transform* ct = cam->transform();
  // The visible height at planeDistance; for perspective, pi / 360 turns the full angle in degrees
  // into half of it in radians.
  float worldHeight = cam->orthographic
                          ? cam->orthographicSize * 2
                          : 2 * planeDistance * std::tan(cam->fieldOfView * 3.14159265358979f / 360.0f);
  // World units per canvas unit. With worldHeight 10, h 1000 and s 2 the canvas is 500 units high
  // and ws is 0.02, so it spans 10.
  float ws = h > 0 ? worldHeight / h * s : 1;
  rt->SetPosition(ct->position() + ct->forward() * planeDistance);
  rt->SetRotation(ct->rotation());
  rt->localScale = {ws, ws, ws};
}

void Canvas::UpdateAllPlacements() {
  for (Canvas* c : Registry())
    if (c->isActiveAndEnabled()) c->UpdatePlacement();
}

}  // namespace engine
