#pragma once
#include <algorithm>
#include <vector>
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class EventType { MouseDown, MouseUp, MouseDrag, KeyDown, KeyUp, Repaint, Layout, Used, Ignore };

// The raw pointer and key event being handled by immediate-mode GUI code. Its
// mousePosition counts from the top-left corner, as GUI coordinates do.
struct Event {
  EventType type = EventType::Ignore;
  Vector2 mousePosition;
  int button = 0;
  int clickCount = 1;
  KeyCode keyCode = KeyCode::None;

  void Use() { type = EventType::Used; }
  bool isMouse() const {
    return type == EventType::MouseDown || type == EventType::MouseUp || type == EventType::MouseDrag;
  }
  // The event of the OnGUI call in progress (a Layout event outside one).
  static Event* current();
};

// Components implementing this get OnGUI once per raw mouse or key event of the frame,
// during the input phase, in creation order, and once more with a Repaint event at
// the end of every frame (after late update), where they draw.
struct GUIReceiver {
  GUIReceiver() { all().push_back(this); }
  GUIReceiver(const GUIReceiver&) : GUIReceiver() {}
  GUIReceiver& operator=(const GUIReceiver&) = default;
  virtual ~GUIReceiver() {
    auto& v = all();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  virtual void OnGUI() = 0;
  // Every receiver in existence, so a pass visits them and not the whole scene;
  // without any, a frame skips its drawing pass.
  static std::vector<GUIReceiver*>& all() {
    static std::vector<GUIReceiver*> receivers;
    return receivers;
  }
};

namespace detail {
void DispatchGUIEvents();
void DispatchGUIRepaint();
}

}  // namespace engine
