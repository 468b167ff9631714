/*
 * Queues what InputFeed is told and, at each input phase, turns as much of the queue as one frame
 * may hold into the state the Input getters read. AdvanceInputFrame applies events in order, keeps
 * back those whose finger, button or key has already changed phase, and lists the pointer steps
 * that EventSystem and the GUI dispatch use later in the same hook. Queue and frame state share
 * one State object, so the getters give the same answers until the next input phase.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GUIEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {

enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, MouseDown, MouseMove, MouseUp, Scroll, KeyDown, KeyUp };

struct QueuedEvent {
  Kind kind;
  int id;  // finger, button or key
  Vector2 pos;
};

struct Finger {
  Touch touch;
  // Set on up or cancel. The finger stays listed for that frame so its last phase can be read, and
  // is erased when the next frame starts.
  bool ending = false;
};

struct State {
  std::vector<QueuedEvent> queue;
  std::vector<Finger> fingers;  // in the order they went down
  Vector2 mouse;
  // Stays true from the first mouse move or press until a reset. A finger driving the mouse does
  // not set it.
  bool mouseSeen = false;
  bool buttons[3] = {false, false, false};
  // The Down and Up arrays are edges that last one frame, while buttons and keys hold the state
  // until it changes.
  bool buttonsDown[3] = {false, false, false};
  bool buttonsUp[3] = {false, false, false};
  Vector2 scroll;
  std::map<KeyCode, bool> keys;
  std::vector<KeyCode> keysDown, keysUp;
  std::vector<detail::PointerStep> steps;
};

State& S() {
  static State s;
  return s;
}

void ResetState() {
  // Replacing the whole State drops the queue too, so events queued before a reset reach no later
  // frame. The public settings live outside it and are restored one by one.
  S() = State{};
  Input::touchSupported = true;
  Input::multiTouchEnabled = true;
  Input::simulateMouseWithTouches = true;
}

const bool kRegistered = ProcessState::Register(ResetState);

// The module's frame work: canvases and layout are brought up to date, then input, then dispatch.
const int kHook = Engine::Get().AddHook(
    FramePhase::Input,
    [] {
      // The order matters: both dispatchers use the steps AdvanceInputFrame has just built, and
      // hit tests need placements and layout that are already up to date.
      Canvas::UpdateAllPlacements();
      LayoutRebuilder::RebuildIfDirty();
      detail::AdvanceInputFrame();
      EventSystem::current()->Process();
      detail::DispatchGUIEvents();
    },
    true);

// Null when the finger is not listed; one that ended this frame is still found. The pointer goes
// into the vector, so it is good only until a finger is added or erased.
Finger* FindFinger(int id) {
  for (auto& f : S().fingers)
    if (f.touch.fingerId == id) return &f;
  return nullptr;
}

void Push(Kind k, int id, Vector2 pos) { S().queue.push_back({k, id, pos}); }

bool IsFingerEvent(Kind k) {
  return k == Kind::FingerDown || k == Kind::FingerMove || k == Kind::FingerUp || k == Kind::FingerCancel;
}
bool IsButtonEvent(Kind k) { return k == Kind::MouseDown || k == Kind::MouseUp; }
bool IsKeyEvent(Kind k) { return k == Kind::KeyDown || k == Kind::KeyUp; }

}  // namespace

bool Input::touchSupported = true;
bool Input::multiTouchEnabled = true;
bool Input::simulateMouseWithTouches = true;

int Input::touchCount() { return static_cast<int>(S().fingers.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) throw IndexOutOfRangeException("Index out of bounds.");
  return S().fingers[static_cast<std::size_t>(index)].touch;
}

std::vector<Touch> Input::touches() {
  std::vector<Touch> out;
  for (auto& f : S().fingers) out.push_back(f.touch);
  return out;
}

Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0}; }
bool Input::mousePresent() { return S().mouseSeen; }
// The range test comes first, so an unknown button reads as not pressed instead of indexing past
// the array.
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().buttons[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().buttonsDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().buttonsUp[b]; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

bool Input::GetKey(KeyCode k) {
  // find instead of operator[], so that asking about a key adds no entry to the map.
  auto it = S().keys.find(k);
  return it != S().keys.end() && it->second;
}
bool Input::GetKeyDown(KeyCode k) { return std::count(S().keysDown.begin(), S().keysDown.end(), k) > 0; }
bool Input::GetKeyUp(KeyCode k) { return std::count(S().keysUp.begin(), S().keysUp.end(), k) > 0; }
bool Input::anyKey() {
  for (auto& [k, down] : S().keys)
    if (down) return true;
  return S().buttons[0] || S().buttons[1] || S().buttons[2] || !S().fingers.empty();
}
// Fingers are not looked at here: a new touch counts only when it is finger 0 driving mouse button
// 0.
bool Input::anyKeyDown() {
  return !S().keysDown.empty() || S().buttonsDown[0] || S().buttonsDown[1] || S().buttonsDown[2];
}

void InputFeed::FingerDown(int id, const Vector2& p) { Push(Kind::FingerDown, id, p); }
void InputFeed::FingerMove(int id, const Vector2& p) { Push(Kind::FingerMove, id, p); }
void InputFeed::FingerUp(int id) { Push(Kind::FingerUp, id, {}); }
void InputFeed::FingerCancel(int id) { Push(Kind::FingerCancel, id, {}); }
void InputFeed::MouseDown(int b, const Vector2& p) {
  // A press is applied at the current mouse position, not at one of its own, so a move has to come
  // first.
  Push(Kind::MouseMove, 0, p);
  Push(Kind::MouseDown, b, p);
}
void InputFeed::MouseMove(const Vector2& p) { Push(Kind::MouseMove, 0, p); }
void InputFeed::MouseUp(int b) { Push(Kind::MouseUp, b, {}); }
void InputFeed::Scroll(const Vector2& d) { Push(Kind::Scroll, 0, d); }
void InputFeed::KeyDown(KeyCode k) { Push(Kind::KeyDown, static_cast<int>(k), {}); }
void InputFeed::KeyUp(KeyCode k) { Push(Kind::KeyUp, static_cast<int>(k), {}); }
void InputFeed::Tap(const Vector2& p, int id) {
  FingerDown(id, p);
  FingerUp(id);
}
void InputFeed::Swipe(const Vector2& from, const Vector2& to, int steps, int id) {
  FingerDown(id, from);
  // Below 1 no move would be queued and the finger would go up at from. With 4 steps the moves
  // land at 0.25, 0.5, 0.75 and 1 of the way.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) FingerMove(id, Vector2::LerpUnclamped(from, to, static_cast<float>(i) / steps));
  FingerUp(id);
}
bool InputFeed::pending() { return !S().queue.empty(); }

const std::vector<detail::PointerStep>& detail::PointerStepsThisFrame() { return S().steps; }

void detail::AdvanceInputFrame() {
  State& s = S();
  s.steps.clear();
  // Fingers that ended last frame are gone; the rest rest until they move.
  std::erase_if(s.fingers, [](const Finger& f) { return f.ending; });
  for (auto& f : s.fingers) {
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = {};
  }
  for (int b = 0; b < 3; ++b) s.buttonsDown[b] = s.buttonsUp[b] = false;
  s.keysDown.clear();
  s.keysUp.clear();
  s.scroll = {};
  float dt = Time::unscaledDeltaTime();

  // Per finger/button/key: once it changed phase this frame, its later events wait.
  std::vector<int> doneFingers, doneButtons, doneKeys;
  auto done = [](std::vector<int>& v, int id) { return std::count(v.begin(), v.end(), id) > 0; };
  bool mouseFromEvents = false;
  std::vector<QueuedEvent> later;
  // For a queued down, move, move, up of one finger, the first frame takes the down alone and the
  // second takes both moves and the up. Events kept back stay in their order.
  for (const QueuedEvent& e : s.queue) {
    if (IsFingerEvent(e.kind) && done(doneFingers, e.id)) {
      later.push_back(e);
      continue;
    }
    if (IsButtonEvent(e.kind) && done(doneButtons, e.id)) {
      later.push_back(e);
      continue;
    }
    if (IsKeyEvent(e.kind) && done(doneKeys, e.id)) {
      later.push_back(e);
      continue;
    }
    // The three buttons share one mouse position, so a change of one of them, press or release,
    // holds it still for the rest of the frame.
    if (e.kind == Kind::MouseMove && (done(doneButtons, 0) || done(doneButtons, 1) || done(doneButtons, 2))) {
      later.push_back(e);  // a move after a release belongs to the next frame
      continue;
    }
    switch (e.kind) {
      case Kind::FingerDown: {
        // An ignored down does not mark the finger as done, so its up can still be applied this
        // frame.
        if (FindFinger(e.id)) break;  // already down
        Finger f;
        f.touch.fingerId = e.id;
        f.touch.position = f.touch.rawPosition = e.pos;
        f.touch.phase = TouchPhase::Began;
        f.touch.deltaTime = dt;
        s.fingers.push_back(f);
        s.steps.push_back({e.id, e.pos, true, false, true});
        doneFingers.push_back(e.id);
        break;
      }
      case Kind::FingerMove: {
        Finger* f = FindFinger(e.id);
        if (!f) break;
        // Summed before the position is overwritten, so several moves in a frame add up: (10,10)
        // to (20,15) to (30,20) gives (20,10).
        f->touch.deltaPosition += e.pos - f->touch.position;
        f->touch.position = e.pos;
        f->touch.phase = TouchPhase::Moved;
        f->touch.deltaTime = dt;
        s.steps.push_back({e.id, e.pos, false, false, true});
        break;
      }
      case Kind::FingerUp:
      case Kind::FingerCancel: {
        Finger* f = FindFinger(e.id);
        if (!f) break;
        f->touch.phase = e.kind == Kind::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        f->ending = true;
        // Up and cancel carry no position, so the step uses the finger's last one.
        s.steps.push_back({e.id, f->touch.position, false, true, true});
        doneFingers.push_back(e.id);
        break;
      }
      case Kind::MouseMove:
        s.mouse = e.pos;
        s.mouseSeen = mouseFromEvents = true;
        break;
      case Kind::MouseDown:
        // An unknown button or a repeated press is dropped without a step.
        if (e.id < 0 || e.id > 2 || s.buttons[e.id]) break;
        s.buttons[e.id] = s.buttonsDown[e.id] = true;
        s.mouseSeen = mouseFromEvents = true;
        s.steps.push_back({-1 - e.id, s.mouse, true, false, false});
        doneButtons.push_back(e.id);
        break;
      case Kind::MouseUp:
        if (e.id < 0 || e.id > 2 || !s.buttons[e.id]) break;
        s.buttons[e.id] = false;
        s.buttonsUp[e.id] = true;
        s.steps.push_back({-1 - e.id, s.mouse, false, true, false});
        doneButtons.push_back(e.id);
        break;
      case Kind::Scroll:
        s.scroll += e.pos;
        break;
      case Kind::KeyDown: {
        auto k = static_cast<KeyCode>(e.id);
        // A repeated down adds no second keysDown entry, yet it uses up the key's change for this
        // frame, so an up behind it waits.
        if (!s.keys[k]) {
          s.keys[k] = true;
          s.keysDown.push_back(k);
        }
        doneKeys.push_back(e.id);
        break;
      }
      case Kind::KeyUp: {
        auto k = static_cast<KeyCode>(e.id);
        if (s.keys[k]) {
          s.keys[k] = false;
          s.keysUp.push_back(k);
        }
        doneKeys.push_back(e.id);
        break;
      }
    }
  }
  // Replaced only after the loop, which is still reading the old queue.
  s.queue = std::move(later);

  // On a phone the first finger is also the mouse.
  if (Input::simulateMouseWithTouches && !mouseFromEvents) {
    // Works on the phase finger 0 ended the frame with; a real mouse move or press this frame
    // takes precedence. No mouse step is added, so the UI meets the touch under its finger id
    // alone.
    if (Finger* f = FindFinger(0)) {
      s.mouse = f->touch.position;
      if (f->touch.phase == TouchPhase::Began) s.buttons[0] = s.buttonsDown[0] = true;
      if (f->ending) {
        s.buttons[0] = false;
        s.buttonsUp[0] = true;
      }
    }
  }
}

}  // namespace engine
