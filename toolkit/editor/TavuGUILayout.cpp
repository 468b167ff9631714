#include "toolkit/editor/TavuGUILayout.h"

#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/ProcessState.h"
#include "engine/input/GUIEvent.h"

namespace TavuEngine {

namespace {

struct Stacks {
  std::vector<engine::Rect> _rectScope;
  std::vector<int> _getterCallCount;
};

Stacks& stacks() {
  static Stacks s;
  return s;
}

const bool kRegistered = engine::ProcessState::Register([] { stacks() = {}; });

void RequireOpenBegin() {
  if (stacks()._rectScope.empty()) throw engine::InvalidOperationException("Stack empty.");
}

void Begin(const engine::Rect& scope) {
  stacks()._rectScope.push_back(scope);
  stacks()._getterCallCount.push_back(0);
}

void End() {
  RequireOpenBegin();
  stacks()._rectScope.pop_back();
  stacks()._getterCallCount.pop_back();
}

// The next slot of the innermost Begin: after the first, each starts where
// the previous one ended.
engine::Rect NextSlot(float size, bool horizontal) {
  RequireOpenBegin();
  engine::Rect& r = stacks()._rectScope.back();
  int& n = stacks()._getterCallCount.back();
  if (horizontal) {
    if (n != 0) r.x += r.width;
    r.width = size;
  } else {
    if (n != 0) r.y += r.height;
    r.height = size;
  }
  ++n;
  return r;
}

engine::Rect InsideMargins(const engine::Rect& scope, const engine::GUIStyle& style) {
  const auto& m = style.margin;
  return {scope.x + static_cast<float>(m.left), scope.y + static_cast<float>(m.top),
          scope.width - static_cast<float>(m.horizontal()), scope.height - static_cast<float>(m.vertical())};
}

void DrawOnRepaint(const engine::Rect& scope, const engine::GUIStyle& style) {
  if (engine::Event::current()->type == engine::EventType::Repaint) style.Draw(scope, false, false, true, false);
}

}  // namespace

void TavuGUILayout::BeginHorizontal(const engine::Rect& scope) { Begin(scope); }
void TavuGUILayout::BeginVertical(const engine::Rect& scope) { Begin(scope); }
engine::Rect TavuGUILayout::GetHorizontalRect(float width) { return NextSlot(width, true); }
engine::Rect TavuGUILayout::GetVerticalRect(float height) { return NextSlot(height, false); }
void TavuGUILayout::EndHorizontal() { End(); }
void TavuGUILayout::EndVertical() { End(); }

// ---- scopes ----

TavuGUILayout::SlicedScope::SlicedScope(const engine::Rect& scope, bool horizontal)
    : _horizontal(horizontal),
      _scope(scope),
      _lastRect(horizontal ? engine::Rect(scope.x, scope.y, 0, scope.height)
                           : engine::Rect(scope.x, scope.y, scope.width, 0)),
      _total(LengthOf(scope)),
      _remaining(_total) {}

TavuGUILayout::SlicedScope::SlicedScope(const engine::Rect& scope, const engine::GUIStyle& style, bool horizontal)
    : SlicedScope(InsideMargins(scope, style), horizontal) {
  DrawOnRepaint(scope, style);
}

engine::Rect TavuGUILayout::SlicedScope::GetRect(float size) {
  _lastRect = _horizontal ? engine::Rect(_lastRect.x + _lastRect.width, _scope.y, size, _scope.height)
                          : engine::Rect(_scope.x, _lastRect.y + _lastRect.height, _scope.width, size);
  _remaining -= size;
  return _lastRect;
}

engine::Rect TavuGUILayout::SlicedScope::GetRectEven(int count) {
  return GetRect(_remaining / static_cast<float>(count));
}

engine::Rect TavuGUILayout::SlicedScope::GetRectFromEnd(float size) {
  GetRect(_remaining - size);  // the gap before the slot
  return GetRect(size);
}

engine::Rect TavuGUILayout::SlicedScope::GetRectRatio(float ratio) { return GetRect(LengthOf(_scope) * ratio); }
engine::Rect TavuGUILayout::SlicedScope::GetRemainingRect() { return GetRect(_remaining); }

}  // namespace TavuEngine
