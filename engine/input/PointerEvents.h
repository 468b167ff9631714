#pragma once
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Graphic;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One hit of a UI raycast, top-most first in a result list.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Graphic* graphic = nullptr;
  float distance = 0;
  int sortingOrder = 0;
  int depth = 0;  // draw order within the canvas: later draws on top
  Vector3 worldPosition;
  Vector2 screenPosition;
  bool isValid() const { return gameObject.get() != nullptr; }
};

// State of one pointer (a finger or a mouse button) as the handlers see it.
class PointerEventData {
 public:
  int pointerId = 0;  // finger id, or -1/-2/-3 for the left/right/middle mouse button
  PointerButton button = PointerButton::Left;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;     // the object that took the down (and will take the click)
  Ref<GameObject> rawPointerPress;  // what was under the pointer at down, handler or not
  Ref<GameObject> lastPress;
  Ref<GameObject> pointerDrag;      // the object that takes the drag events
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0;
  bool used = false;

  void Use() { used = true; }
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler {
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& e) = 0;
};

// Finding and calling handlers on the object tree, the way pointer events travel.
struct ExecuteEvents {
  // True when an active, enabled component of go implements handler I.
  template <class I>
  static bool CanHandle(const GameObject* go) {
    if (!go) return false;
    for (Component* c : go->components())
      if (dynamic_cast<I*>(c) && c->isActiveAndEnabled()) return true;
    return false;
  }
  // go or its nearest ancestor that handles I.
  template <class I>
  static GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
      if (CanHandle<I>(t->gameObject())) return t->gameObject();
    return nullptr;
  }
  // Calls f on every handler of I on go; false when there was none. With
  // activeOnly false an enabled handler on an object that is leaving is called too.
  template <class I, class F>
  static bool Execute(GameObject* go, F&& f, bool activeOnly = true) {
    if (!go) return false;
    std::vector<std::pair<I*, std::pair<Component*, std::shared_ptr<LifeToken>>>> handlers;
    for (Component* c : go->components())
      if (auto* h = dynamic_cast<I*>(c); h && (activeOnly ? c->isActiveAndEnabled() : c->enabled()))
        handlers.push_back({h, {c, c->lifeToken()}});
    for (auto& [handler, entry] : handlers) {
      // A handler may destroy the ones after it.
      if (!entry.second->alive) continue;
      I* h = handler;
      detail::Guarded(entry.first, "pointer event", [&] { f(*h); });
    }
    return !handlers.empty();
  }
  // Execute on the first object up the tree that handles I; returns that object.
  template <class I, class F>
  static GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
    GameObject* target = GetEventHandler<I>(go);
    if (target) Execute<I>(target, std::forward<F>(f));
    return target;
  }
};

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag, Drop };

// Routes pointer events to callbacks set per event type, without a handler class of one's own.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
 public:
  using Callback = std::function<void(PointerEventData&)>;
  EventTrigger() { receivesFrameCallbacks_ = false; }
  void Add(EventTriggerType type, Callback cb) { entries_.push_back({type, std::move(cb)}); }
  void Clear() { entries_.clear(); }

  void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
  void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Fire(EventTriggerType::Drop, e); }

 private:
  void Fire(EventTriggerType type, PointerEventData& e) {
    auto copy = entries_;
    for (auto& [t, cb] : copy)
      if (t == type && cb) cb(e);
  }
  std::vector<std::pair<EventTriggerType, Callback>> entries_;
};

}  // namespace engine
