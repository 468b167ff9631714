#include "engine/input/GUIEvent.h"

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
  std::vector<std::pair<Component*, std::shared_ptr<LifeToken>>> receivers;
  for (GameObject* go : Engine::Get().AllObjects()) {
    if (!go->activeInHierarchy()) continue;
    for (Component* c : go->components())
      if (dynamic_cast<GUIReceiver*>(c) && c->isActiveAndEnabled()) receivers.emplace_back(c, c->lifeToken());
  }
  for (auto& [receiver, token] : receivers) {
    Component* c = receiver;
    if (!token->alive || !c->isActiveAndEnabled()) continue;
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
    e.mousePosition = {s.position.x, h - s.position.y};
    e.button = s.isTouch ? 0 : -1 - s.pointerId;
    e.type = s.pressed ? EventType::MouseDown : s.released ? EventType::MouseUp : EventType::MouseDrag;
    if (e.type == EventType::MouseDrag && !Input::GetMouseButton(0) && !s.isTouch) continue;
    Send(e);
  }
}

void detail::DispatchGUIRepaint() {
  (void)kRepaintHook;
  if (GUIReceiver::live() <= 0) return;
  // The record holds the latest pass only, so a long run keeps no history of draws.
  GUI::ClearDraws();
  Event e;
  e.type = EventType::Repaint;
  Send(e);
}

}  // namespace engine
