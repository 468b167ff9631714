/*
 * Converts points between world space, the viewport (0 to 1 across the camera's rectangle) and
 * screen pixels, and keeps the list of live cameras that main() and allCameras() search. The
 * viewport is the middle step: world to screen and back chain two conversions, and rays start at a
 * viewport point on the near plane. Both directions take the view's size from HalfHeightAt, which
 * keeps them inverse to each other. The screen size is read anew on each call, so a resize needs
 * no notice to the camera.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
// Pointers in creation order, not owned: the constructor appends and the destructor erases, so no
// entry outlives its camera.
std::vector<Camera*>& Registry() {
  // Never destroyed: components still alive when the engine is torn down at
  // exit unregister after other statics are gone.
  static auto* all = new std::vector<Camera*>;
  return *all;
}
}  // namespace

Camera::Camera() {
  receivesFrameCallbacks_ = false;
  Registry().push_back(this);
}

Camera::~Camera() { std::erase(Registry(), this); }

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return Rect(rect.x * w, rect.y * h, rect.width * w, rect.height * h);
}
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }
float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

// fieldOfView is the full vertical angle, so pi / 360 gives half of it in radians: 60 degrees at
// distance 10 gives 10 * tan(30 degrees), about 5.77. An orthographic view is equally high at any
// distance.
float Camera::HalfHeightAt(float distance) const {
  if (orthographic) return orthographicSize;
  return distance * std::tan(fieldOfView * 3.14159265358979f / 360.0f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Transform* t = transform();
  Vector3 p = t->rotation().Inverse() * (world - t->position());
  float hh = HalfHeightAt(p.z);
  float hw = hh * aspect();
  // A perspective view has no height at the camera's own plane; the centre is returned there
  // instead of a division by zero.
  if (std::fabs(hh) < 1e-12f) return {0.5f, 0.5f, p.z};
  return {p.x / hw * 0.5f + 0.5f, p.y / hh * 0.5f + 0.5f, p.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  Transform* t = transform();
  float hh = HalfHeightAt(v.z);
  float hw = hh * aspect();
  Vector3 p((v.x - 0.5f) * 2 * hw, (v.y - 0.5f) * 2 * hh, v.z);
  return t->position() + t->rotation() * p;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  if (orthographic) return Ray(nearPoint, transform()->forward());
  // Perspective rays fan out from the camera's position through the near point, while orthographic
  // ones above all run parallel to forward.
  return Ray(nearPoint, nearPoint - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

// A camera whose object is queued for destruction is passed over, so a replacement is found before
// the old one is gone; allCameras() makes no such check.
Camera* Camera::main() {
  for (Camera* c : Registry())
    if (c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera") && !c->gameObject()->destroyQueued())
      return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Registry())
    if (c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

}  // namespace engine
