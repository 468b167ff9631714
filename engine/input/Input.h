#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 rawPosition;  // where the finger went down
  Vector2 deltaPosition;
  float deltaTime = 0;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
  None, Escape, Return, Space, Backspace, Tab, Home, Menu, UpArrow, DownArrow, LeftArrow, RightArrow,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, F1, F2, F3, F4, F5
};

// The input state of the current frame, as game code reads it. It changes only at the
// frame's input phase, from what InputFeed queued since the previous frame.
struct Input {
  static int touchCount();
  static Touch GetTouch(int index);  // throws IndexOutOfRangeException past touchCount
  static std::vector<Touch> touches();
  static bool touchSupported;
  static bool multiTouchEnabled;
  // Finger 0 also drives mouse button 0 and the mouse position, as on a phone.
  static bool simulateMouseWithTouches;

  static Vector3 mousePosition();
  static bool mousePresent();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mouseScrollDelta();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();
};

// What the player does, queued by tests and the runner. Each finger, mouse button or key
// changes phase at most once per frame: events after a press or release wait for the next
// frame, so a tap (down then up) takes two frames, as on a device.
struct InputFeed {
  static void FingerDown(int fingerId, const Vector2& position);
  static void FingerMove(int fingerId, const Vector2& position);
  static void FingerUp(int fingerId);
  static void FingerCancel(int fingerId);
  static void MouseDown(int button, const Vector2& position);
  static void MouseMove(const Vector2& position);
  static void MouseUp(int button);
  static void Scroll(const Vector2& delta);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);

  // Finger 0 down and up at a point.
  static void Tap(const Vector2& position, int fingerId = 0);
  // Finger down at from, moves in steps to to, then up (steps moves queued together).
  static void Swipe(const Vector2& from, const Vector2& to, int steps = 4, int fingerId = 0);
  static void PressKey(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
  }
  // True while queued events wait for a later frame.
  static bool pending();
};

namespace detail {
// One pointer change in the order it happened this frame, for the UI dispatcher.
struct PointerStep {
  int pointerId;  // finger id, or -1/-2/-3 for mouse buttons 0/1/2
  Vector2 position;
  bool pressed;
  bool released;
  bool isTouch;
};
const std::vector<PointerStep>& PointerStepsThisFrame();
// Applies queued events to the frame state (the input phase does this).
void AdvanceInputFrame();
}  // namespace detail

}  // namespace engine
