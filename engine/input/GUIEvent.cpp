/*
 * Hands immediate-mode GUI events to the enabled GUIReceiver components: one pass for each
 * mouse-like pointer step at the input phase, and one Repaint pass at the end of the frame. Send
 * fixes the order of the receivers first, then calls them one by one with g_current holding the
 * event. Between passes g_current is a Layout event, so Event::current() is never null.
 */
#include "engine/input/GUIEvent.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/input/GUI.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
Event LayoutEvent() {
  Event e;
  e.type = EventType::Layout;
  return e;
}
Event g_current = LayoutEvent();
const bool kRegistered = ProcessState::Register([] { g_current = LayoutEvent(); });

void Send(const Event& e) {
  // In creation order: by object, then by the component's place on it.
  struct Entry {
    std::uint64_t object;
    std::size_t place;
    Component* component;
  };
  std::vector<Entry> found;
  for (GUIReceiver* r : GUIReceiver::all()) {
    auto* c = dynamic_cast<Component*>(r);
    if (!c || !c->gameObject() || !c->isActiveAndEnabled()) continue;
    std::size_t place = 0, at = 0;
    bool onIt = false;
    c->gameObject()->ForEachComponent([&](Component* x) {
      if (x == c) onIt = true, at = place;
      ++place;
    });
    if (!onIt) continue;
    found.push_back({c->gameObject()->GetInstanceID(), at, c});
  }
  // The registry is in construction order; a component added late to an older object must still be
  // called along with that object.
  std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
    return a.object != b.object ? a.object < b.object : a.place < b.place;
  });
  // OnGUI may destroy or disable a receiver further on, so the token is asked before the component
  // pointer is touched.
  std::vector<std::pair<Component*, std::shared_ptr<LifeToken>>> receivers;
  receivers.reserve(found.size());
  for (const Entry& f : found) receivers.emplace_back(f.component, f.component->lifeToken());
  for (auto& [receiver, token] : receivers) {
    Component* c = receiver;
    if (!token->alive || !c->isActiveAndEnabled()) continue;
    // Set anew for each receiver, because Use() in one call overwrites the type the next one has
    // to see.
    g_current = e;
    detail::Guarded(c, "OnGUI", [c] { dynamic_cast<GUIReceiver*>(c)->OnGUI(); });
  }
  g_current = LayoutEvent();
}
// The drawing pass, before the frame's destroyed objects go.
const int kRepaintHook = Engine::Get().AddHook(FramePhase::EndOfFrame, [] { detail::DispatchGUIRepaint(); }, true);
}  // namespace

Event* Event::current() { return &g_current; }

void detail::DispatchGUIEvents() {
  float h = static_cast<float>(Screen::height());
  for (const auto& s : PointerStepsThisFrame()) {
    bool mouseLike = !s.isTouch || s.pointerId == 0;  // the first finger stands in for the mouse
    if (!mouseLike) continue;
    Event e;
    // Pointer y counts from the bottom and GUI y from the top: at height 600, y 100 becomes 500.
    e.mousePosition = {s.position.x, h - s.position.y};
    // Mouse ids -1, -2 and -3 map back to buttons 0, 1 and 2.
    e.button = s.isTouch ? 0 : -1 - s.pointerId;
    e.type = s.pressed ? EventType::MouseDown : s.released ? EventType::MouseUp : EventType::MouseDrag;
    if (e.type == EventType::MouseDrag && !Input::GetMouseButton(0) && !s.isTouch) continue;
    Send(e);
  }
}

void detail::DispatchGUIRepaint() {
  (void)kRepaintHook;
  if (GUIReceiver::all().empty()) return;
  // The record holds the latest pass only, so a long run keeps no history of draws.
  GUI::ClearDraws();
  Event e;
  e.type = EventType::Repaint;
  Send(e);
}

}  // namespace engine
