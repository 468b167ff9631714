/*
 * Turns the frame's pointer steps into enter, exit, press, click, drag and drop calls on UI
 * objects. Each step is raycast against the canvases, and the frontmost hit then drives the press,
 * release, hover and drag handling in a fixed order. What must last between steps, such as the
 * pressed object, the drag target and the hovered chain, lives in one record per pointer id.
 * Handlers can destroy or deactivate objects at nearly any point, so records hold references that
 * read as null once their object is gone, and code after a handler reads them again.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectLeaving.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// Both constants exist for their initializers, which hook the event system up to state resets and
// to objects leaving during static initialization.
const bool kRegistered = ProcessState::Register([] { EventSystem::current()->Reset(); });
const bool kListening = [] {
  detail::AddLeaveListener([](GameObject* go) { EventSystem::current()->ObjectLeaving(go); });
  return true;
}();

// A hit together with the canvas-level keys that RaycastAll sorts by before it looks at the depth
// within one canvas.
struct Candidate {
  RaycastResult result;
  int group;     // 1 for overlay canvases, which draw above camera canvases
  float camDepth;
  int canvasIndex;
};

// The walk goes from the graphic upward, so the nearest group speaks first. A group with
// blocksRaycasts off hides the graphic even if it also ignores its parents; ignoreParentGroups
// merely ends the search above it. Disabled groups are passed over.
bool BlockedByGroup(const Graphic* g) {
  for (Transform* t = g->transform(); t; t = t->parent()) {
    auto* cg = t->gameObject()->GetComponent<CanvasGroup>();
    if (!cg || !cg->enabled()) continue;
    if (!cg->blocksRaycasts) return true;
    if (cg->ignoreParentGroups) break;
  }
  return false;
}

// Draw-order walk of one canvas: parents before children, siblings in order.
void Walk(Transform* t, const Canvas* canvas, const Vector2& p, const Camera* cam, int& depth, int sortingOrder,
          std::vector<RaycastResult>& out, bool isRoot) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  if (!isRoot) {
    if (auto* nested = go->GetComponent<Canvas>()) {
      if (!nested->enabled()) return;       // a disabled canvas draws nothing below it
      if (nested->overrideSorting) return;  // walked on its own
    }
  }
  for (Component* c : go->components()) {
    auto* g = dynamic_cast<Graphic*>(c);
    if (!g) continue;
    // The number is taken before the tests below, so graphics that cannot be hit count too and
    // depth matches the draw order of the whole canvas.
    int d = depth++;
    if (!g->raycastTarget || !g->isActiveAndEnabled() || BlockedByGroup(g)) continue;
    if (!g->ContainsScreenPoint(p, cam)) continue;
    RaycastResult r;
    r.gameObject = go;
    r.graphic = g;
    r.depth = d;
    r.sortingOrder = sortingOrder;
    r.screenPosition = p;
    Vector3 world;
    // If the point does not map onto the rectangle's plane, the hit still counts and keeps its
    // default world position and distance.
    if (RectTransformUtility::ScreenPointToWorldPointInRectangle(g->rectTransform(), p, cam, world)) {
      r.worldPosition = world;
      r.distance = cam ? Vector3::Distance(cam->transform()->position(), world) : 0;
    }
    out.push_back(r);
    (void)canvas;
  }
  // Children come after the object's own graphics and share the counter by reference. They get
  // higher depths and so win over their parent.
  for (Transform* child : t->children()) Walk(child, canvas, p, cam, depth, sortingOrder, out, false);
}
}  // namespace

EventSystem* EventSystem::current() {
  static EventSystem system;
  return &system;
}

void EventSystem::Reset() {
  pointers_.clear();
  selected_ = nullptr;
  enabled = true;
  pixelDragThreshold = 10;
}

// Fills results with the hits from front to back; earlier contents are dropped. Callers take the
// first entry as the object under the pointer.
void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
  results.clear();
  std::vector<Candidate> all;
  auto canvases = Canvas::allCanvases();
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    Canvas* c = canvases[i];
    if (!c->isActiveAndEnabled() || c->gameObject()->destroyQueued()) continue;
    // A nested canvas without its own sorting is reached by the walk of the canvas above it;
    // starting here as well would report its graphics twice.
    if (!c->isRootCanvas() && !c->overrideSorting) continue;
    // A canvas without a GraphicRaycaster still takes part; only one that is present and disabled
    // takes it out.
    if (auto* gr = c->gameObject()->GetComponent<GraphicRaycaster>(); gr && !gr->enabled()) continue;
    // A nested canvas counts only when every canvas above it is enabled.
    bool hidden = false;
    for (Transform* t = c->transform()->parent(); t; t = t->parent())
      if (auto* up = t->gameObject()->GetComponent<Canvas>(); up && !up->enabled()) hidden = true;
    if (hidden) continue;
    Camera* cam = c->eventCamera();
    std::vector<RaycastResult> hits;
    int depth = 0;
    Walk(c->transform(), c, data.position, cam, depth, c->effectiveSortingOrder(), hits, true);
    Canvas* root = c->rootCanvas();
    // A canvas without an event camera is ranked with the overlays, whatever its render mode.
    int group = root->renderMode == RenderMode::ScreenSpaceOverlay || !cam ? 1 : 0;
    for (auto& h : hits) all.push_back({h, group, cam ? cam->depth : 0.0f, static_cast<int>(i)});
  }
  // Keys are compared from coarse to fine, larger values in front. An overlay canvas with sorting
  // order 0 therefore beats a camera canvas with 100, as group is compared first. With equal keys
  // up to there, the later canvas in the list wins, and depth decides within one canvas.
  std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
    if (a.group != b.group) return a.group > b.group;
    if (a.camDepth != b.camDepth) return a.camDepth > b.camDepth;
    if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
    if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
    return a.result.depth > b.result.depth;
  });
  for (auto& c : all) results.push_back(c.result);
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& p) const {
  PointerEventData d;
  d.position = p;
  std::vector<RaycastResult> out;
  RaycastAll(d, out);
  return out;
}

// Negative ids mean the mouse, others a finger id that must be among the current touches. The
// answer comes from a new raycast, not from the stored pointer record.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  Vector2 p;
  if (pointerId < 0) {
    p = Input::mousePosition();
  } else {
    bool found = false;
    for (const Touch& t : Input::touches())
      if (t.fingerId == pointerId) {
        p = t.position;
        found = true;
      }
    if (!found) return false;
  }
  return !RaycastAll(p).empty();
}

const PointerEventData* EventSystem::pointerData(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : it->second.get();
}

// Finds the record of a pointer or creates it on first use. Mouse ids count down from -1, so id -1
// becomes button value 0 and id -2 becomes 1. The record sits behind a pointer, so its address
// holds when more are added.
PointerEventData& EventSystem::DataFor(int id, bool isTouch) {
  auto& slot = pointers_[id];
  if (!slot) {
    slot = std::make_unique<PointerEventData>();
    slot->pointerId = id;
    slot->button = isTouch ? PointerButton::Left : static_cast<PointerButton>(-1 - id);
  }
  return *slot;
}

void EventSystem::Process() {
  if (!enabled) return;
  const auto& steps = detail::PointerStepsThisFrame();
  // Touch steps count as well as current touches, so a frame whose only sign of a finger is a step
  // still shuts the mouse out.
  bool anyTouch = Input::touchCount() > 0;
  for (const auto& s : steps) anyTouch = anyTouch || s.isTouch;
  for (const auto& s : steps) {
    if (!s.isTouch && anyTouch) continue;  // touches stand in for the mouse while fingers are down
    PointerEventData& d = DataFor(s.pointerId, s.isTouch);
    Step(d, s.position, s.pressed, s.released, s.isTouch);
    // A finger's record ends with its release, and a reused id starts clean. Mouse records stay,
    // which carries the last press over to click counting.
    if (s.isTouch && s.released) pointers_.erase(s.pointerId);
  }
  // The mouse hovers even when it does not move: widgets may move under it.
  if (!anyTouch && Input::mousePresent()) {
    PointerEventData& d = DataFor(-1, false);
    Vector2 m(Input::mousePosition().x, Input::mousePosition().y);
    bool handled = false;
    for (const auto& s : steps) handled = handled || (!s.isTouch && s.pointerId == -1);
    // A second step is needed only if no step for id -1 ran or the last one ended elsewhere;
    // otherwise the hover is already up to date.
    if (!handled || d.position != m) Step(d, m, false, false, false);
  }
}

// Runs one pointer step: movement, raycast, press, then either release or hover and drag. A step
// may carry press and release together, and then both are handled here in that order.
void EventSystem::Step(PointerEventData& d, const Vector2& position, bool pressed, bool released, bool isTouch) {
  // Must come before the position is overwritten. A press clears the delta, so the jump to the
  // pressed spot does not count as a move.
  d.delta = position - d.position;
  if (pressed) d.delta = {};
  d.position = position;
  d.used = false;
  std::vector<RaycastResult> hits;
  RaycastAll(d, hits);
  d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  GameObject* hit = d.pointerCurrentRaycast.gameObject.get();
  if (pressed) Press(d, hit);
  if (released) {
    // A move that arrives with the release reaches the drag handlers first, so the drag ends at
    // the final position.
    if (d.IsPointerMoving()) Drag(d);
    Release(d, hit);
    // A lifted finger hovers over nothing, so a touch leaves its whole chain; the mouse stays
    // where it is.
    if (isTouch) ExitAndEnter(d, nullptr);
    return;
  }
  ExitAndEnter(d, hit);
  Drag(d);
}

// Starts a press: clears what the last one left, sends the down event, and settles the click and
// drag targets that Release and Drag use later.
void EventSystem::Press(PointerEventData& d, GameObject* hit) {
  d.eligibleForClick = true;
  d.delta = {};
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  // A finger has no hover before it lands, so the enter events are sent here, ahead of the down
  // event.
  if (d.pointerEnter.get() != hit) ExitAndEnter(d, hit);
  Ref<GameObject> hitRef(hit);
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // A down handler may destroy the object it was called for, and the raw pointer must not be used
  // after that.
  if (!hitRef) hit = nullptr;
  // An object that handles clicks but not the down event still becomes the pressed one, which lets
  // Release match it.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  // This clock ignores the time scale and keeps counting over a clock restart, so double clicks
  // work while the game is paused.
  const auto now = static_cast<float>(Time::clock().unscaledSinceStart);
  // Counts presses on the same object less than 0.3 seconds after the one before. Presses at 10.0,
  // 10.2 and 10.6 give 1, 2 and 1.
  if (pressed && pressed == d.lastPress.get() && now - d.clickTime < 0.3f)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;
  d.pointerPress = pressed;
  d.rawPointerPress = hit;
  // The drag target is chosen at the press, not at the first move, so leaving the object does not
  // change who is dragged.
  d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  if (GameObject* drag = d.pointerDrag.get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

// Ends a press in a fixed order: up, then click or drop, then the end of the drag.
void EventSystem::Release(PointerEventData& d, GameObject* hit) {
  Ref<GameObject> hitRef(hit);
  if (GameObject* p = d.pointerPress.get())
    ExecuteEvents::Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  hit = hitRef.get();
  // A click needs the handler under the release point to be the pressed object. Pressing one
  // button and releasing over another gives none.
  GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  // Read after the up handler has run, since that may have destroyed the object.
  GameObject* press = d.pointerPress.get();
  if (press && press == upHandler && d.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  } else if (d.pointerDrag && d.dragging && hit) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(d); });
  }
  d.eligibleForClick = false;
  d.lastPress = d.pointerPress;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  // pointerDrag and dragging are still set while the end handler runs and are cleared behind it.
  if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.dragging = false;
  d.pointerDrag = nullptr;
}

void EventSystem::Drag(PointerEventData& d) {
  GameObject* drag = d.pointerDrag.get();
  if (!drag || !d.IsPointerMoving()) return;
  if (!d.dragging) {
    float threshold = static_cast<float>(pixelDragThreshold);
    // Compares squared lengths, measured from the press position. With a threshold of 10, an
    // offset of (6, 8) gives exactly 100 and does not start a drag, while (7, 8) gives 113 and
    // does.
    bool start = !d.useDragThreshold || (d.position - d.pressPosition).sqrMagnitude() > threshold * threshold;
    if (!start) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
  }
  // Once a drag runs, the pressed widget (a button inside a scroll view) lets go without a click.
  if (GameObject* press = d.pointerPress.get(); press && press != d.pointerDrag.get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  // Fetched again because the handlers above may have cleared the target. The step that begins a
  // drag also sends its first OnDrag.
  if (GameObject* g = d.pointerDrag.get())
    ExecuteEvents::Execute<IDragHandler>(g, [&](IDragHandler& h) { h.OnDrag(d); });
}

// Ends drags whose target is leaving, for all pointers. State is cleared before the handler is
// called, so a later Release does not send a second OnEndDrag. A target whose drag had not begun
// is dropped without an event.
void EventSystem::ObjectLeaving(GameObject* go) {
  for (auto& [id, slot] : pointers_) {
    PointerEventData& d = *slot;
    if (d.pointerDrag.get() != go) continue;
    const bool wasDragging = d.dragging;
    d.dragging = false;
    d.pointerDrag = nullptr;
    if (!wasDragging) continue;
    // Its components no longer read active, yet the drag they began is theirs to end.
    ExecuteEvents::Execute<IEndDragHandler>(go, [&](IEndDragHandler& h) { h.OnEndDrag(d); }, false);
  }
}

// Moves the hover from the old object to newEnter, which may be null to leave everything.
// Ancestors count as hovered too: going from button A to button B in one panel exits A and enters
// B, and the panel hears nothing.
void EventSystem::ExitAndEnter(PointerEventData& d, GameObject* newEnter) {
  std::erase_if(d.hovered, [](const Ref<GameObject>& r) { return !r; });
  GameObject* old = d.pointerEnter.get();
  if (!newEnter || !old) {
    // Works on a copy because handlers may change the list. This branch also serves when the old
    // object was destroyed, as ancestors still in the list are owed their exit.
    auto hovered = d.hovered;
    for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
      if (GameObject* g = it->get())
        ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    d.hovered.clear();
    if (!newEnter) {
      d.pointerEnter = nullptr;
      return;
    }
  }
  if (old == newEnter && old) return;
  // Common ancestor of the old and new objects: nothing above it changes.
  Transform* common = nullptr;
  if (old)
    for (Transform* t = old->transform(); t && !common; t = t->parent())
      if (newEnter->transform()->IsChildOf(t)) common = t;
  // Chains are taken before any handler runs; handlers may destroy objects.
  Ref<GameObject> newRef(newEnter);
  std::vector<Ref<GameObject>> exits, enters;
  if (old)
    for (Transform* t = old->transform(); t && t != common; t = t->parent()) exits.emplace_back(t->gameObject());
  for (Transform* t = newEnter->transform(); t && t != common; t = t->parent()) enters.emplace_back(t->gameObject());
  for (auto& ref : exits) {
    GameObject* g = ref.get();
    if (!g) continue;
    ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    std::erase_if(d.hovered, [g](const Ref<GameObject>& r) { return r.get() == g; });
  }
  // Set between the two loops: exit handlers still see the old object, enter handlers the new one.
  d.pointerEnter = newRef;
  for (auto& ref : enters) {
    if (!ref) continue;
    ExecuteEvents::Execute<IPointerEnterHandler>(ref.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    // Recorded only if it outlived its own enter handler; the list decides who is sent an exit
    // when the pointer leaves everything.
    if (ref) d.hovered.push_back(ref);
  }
}

}  // namespace engine
