/*
 * Turns the hero model by a horizontal drag while the role page is open, with the mouse on the PC
 * version and with one finger otherwise.
 */
#include "heroes/TouchSet.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "heroes/UI_RoleSet.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

void TouchSet::Start() { roleSet = UI_RoleSet::me; }

bool TouchSet::OnModel() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  engine::RaycastHit hit;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
  // Only the "Tank" layer counts, and a hit is still refused when UI lies over the pointer.
  if (!engine::Physics::Raycast(ray, hit, kRayLength, engine::LayerMask::GetMask({"Tank"}))) return false;
  return !UIManager::IsPointerOverUIObject();
}

void TouchSet::Turn(float pixels) { transform()->Rotate(engine::Vector3::down(), pixels, true); }

void TouchSet::Update() {
  if (!roleSet || !roleSet->iAmOpen) return;
  if (SaveManager::me && SaveManager::me->b_PCVersion) {
    // A drag with the left button held turns the model by the pointer's movement;
    // the frame the button goes down only takes the starting point.
    const float x = engine::Input::mousePosition().x;
    if (engine::Input::GetMouseButtonDown(0)) {
      lastMouseX_ = x;
      return;
    }
    if (!engine::Input::GetMouseButton(0)) return;
    const float moved = x - lastMouseX_;
    // Updated even when the pointer is off the model, so coming back onto it does not turn the
    // model by the whole distance in one jump.
    lastMouseX_ = x;
    if (moved != 0 && OnModel()) Turn(moved);
    return;
  }
  // With two or more fingers down nothing turns.
  if (engine::Input::touchCount() != 1) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase != engine::TouchPhase::Moved || !OnModel()) return;
  Turn(touch.deltaPosition.x);
}
