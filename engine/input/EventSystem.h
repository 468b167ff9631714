#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"

namespace engine {

// Sends pointer events to the UI: each pointer's steps of the frame are hit-tested
// against the canvases (top-most raycast target first) and delivered as enter, exit,
// down, up, click, begin-drag, drag, end-drag and drop.
class EventSystem {
 public:
  static EventSystem* current();

  bool enabled = true;
  int pixelDragThreshold = 10;

  // Every raycast target under the pointer's position, top-most first.
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
  std::vector<RaycastResult> RaycastAll(const Vector2& screenPosition) const;
  // Whether the pointer (a finger id, or -1 for the mouse) is over a UI raycast target now.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go) { selected_ = go; }

  // Pointer state by id while the pointer exists (tests may look).
  const PointerEventData* pointerData(int pointerId) const;

  // Runs at the input phase.
  void Process();
  void Reset();
  // A dragged object that is deactivated or destroyed gets the end of its drag
  // then, so that no state its drag raised outlives it; the pointer drags nothing more.
  void ObjectLeaving(GameObject* go);

 private:
  PointerEventData& DataFor(int pointerId, bool isTouch);
  void Step(PointerEventData& d, const Vector2& position, bool pressed, bool released, bool isTouch);
  void Press(PointerEventData& d, GameObject* hit);
  void Release(PointerEventData& d, GameObject* hit);
  void Drag(PointerEventData& d);
  void ExitAndEnter(PointerEventData& d, GameObject* newEnter);

  std::map<int, std::unique_ptr<PointerEventData>> pointers_;
  Ref<GameObject> selected_;
};

}  // namespace engine
