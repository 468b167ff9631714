#pragma once
#include "engine/input/GUI.h"
#include "engine/math/Rect.h"
#include "toolkit/editor/IGUILayoutScope.h"

namespace TavuEngine {

// Cuts rectangles into columns and rows without the GUI's automatic layout.
// Begin / Get / End keep their state on shared stacks so that pairs nest; the
// scope classes keep theirs in the object the caller holds. Nothing checks
// sizes against the rectangle: slots may run past it.
class TavuGUILayout {
 public:
  TavuGUILayout() = delete;

  static void BeginHorizontal(const engine::Rect& scope);
  static void BeginVertical(const engine::Rect& scope);
  // The next column (row) of the innermost open Begin; either direction
  // follows a Begin of either kind. Without a Begin: InvalidOperationException.
  static engine::Rect GetHorizontalRect(float width);
  static engine::Rect GetVerticalRect(float height);
  static void EndHorizontal();
  static void EndVertical();

  // Columns (horizontal) or rows (vertical) cut from one rectangle; the scope
  // classes below differ only in the direction.
  class SlicedScope : public IGUILayoutScope {
   public:
    engine::Rect GetScope() const override { return _scope; }
    engine::Rect GetLastRect() const override { return _lastRect; }
    engine::Rect GetRect(float size) override;
    engine::Rect GetRectEven(int count) override;
    engine::Rect GetRectFromEnd(float size) override;
    engine::Rect GetRectRatio(float ratio) override;
    engine::Rect GetRemainingRect() override;
    void Dispose() override {}

   protected:
    SlicedScope(const engine::Rect& scope, bool horizontal);
    // The style's margins are kept free; the style is drawn over the whole
    // rectangle during a repaint event only.
    SlicedScope(const engine::Rect& scope, const engine::GUIStyle& style, bool horizontal);
    float Remaining() const { return _remaining; }

   private:
    float LengthOf(const engine::Rect& r) const { return _horizontal ? r.width : r.height; }

    bool _horizontal;
    engine::Rect _scope;
    engine::Rect _lastRect;
    float _total;
    float _remaining;
  };

  class HorizontalScope final : public SlicedScope {
   public:
    explicit HorizontalScope(const engine::Rect& scope) : SlicedScope(scope, true) {}
    HorizontalScope(const engine::Rect& scope, const engine::GUIStyle& style) : SlicedScope(scope, style, true) {}
    float RemainingWidth() const { return Remaining(); }
  };

  class VerticalScope final : public SlicedScope {
   public:
    explicit VerticalScope(const engine::Rect& scope) : SlicedScope(scope, false) {}
    VerticalScope(const engine::Rect& scope, const engine::GUIStyle& style) : SlicedScope(scope, style, false) {}
    float RemainingHeight() const { return Remaining(); }
  };
};

}  // namespace TavuEngine
