#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/ProcessState.h"
#include "engine/input/GUI.h"
#include "engine/input/GUIEvent.h"
#include "toolkit/editor/TavuGUILayout.h"

namespace TavuEngine {
namespace {

using engine::Rect;
using Layout = TavuGUILayout;

// Exact components: the slots are sums and quotients that must not drift.
void ExpectRect(const Rect& got, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(got.x, x);
  EXPECT_FLOAT_EQ(got.y, y);
  EXPECT_FLOAT_EQ(got.width, w);
  EXPECT_FLOAT_EQ(got.height, h);
}

class TavuGUILayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ProcessState::ResetAll(); }
};

TEST_F(TavuGUILayoutTest, BeginGetEndHandsOutConsecutiveSlotsAndNests) {
  const Rect a(10, 20, 300, 40);
  Layout::BeginHorizontal(a);
  ExpectRect(Layout::GetHorizontalRect(50), 10, 20, 50, 40);
  Layout::BeginVertical(Rect(0, 0, 100, 200));
  ExpectRect(Layout::GetVerticalRect(30), 0, 0, 100, 30);
  ExpectRect(Layout::GetVerticalRect(20), 0, 30, 100, 20);
  Layout::EndVertical();
  ExpectRect(Layout::GetHorizontalRect(70), 60, 20, 70, 40);  // A's columns go on unaffected
  Layout::EndHorizontal();

  // The Get alone picks the direction.
  Layout::BeginVertical(a);
  ExpectRect(Layout::GetHorizontalRect(25), 10, 20, 25, 40);
  ExpectRect(Layout::GetHorizontalRect(5), 35, 20, 5, 40);
  Layout::EndVertical();
}

TEST_F(TavuGUILayoutTest, EmptyStacksRefuseAndStayEmpty) {
  EXPECT_THROW(Layout::GetHorizontalRect(10), engine::InvalidOperationException);
  EXPECT_THROW(Layout::GetVerticalRect(10), engine::InvalidOperationException);
  EXPECT_THROW(Layout::EndHorizontal(), engine::InvalidOperationException);
  EXPECT_THROW(Layout::EndVertical(), engine::InvalidOperationException);
  // Nothing was left behind: one Begin is closed by exactly one End.
  Layout::BeginHorizontal(Rect(0, 0, 10, 10));
  ExpectRect(Layout::GetHorizontalRect(4), 0, 0, 4, 10);
  Layout::EndHorizontal();
  EXPECT_THROW(Layout::EndHorizontal(), engine::InvalidOperationException);
}

TEST_F(TavuGUILayoutTest, HorizontalScopeCutsColumnsFromWhatIsLeft) {
  Layout::HorizontalScope s(Rect(10, 20, 300, 40));
  ExpectRect(s.GetLastRect(), 10, 20, 0, 40);
  ExpectRect(s.GetRect(100), 10, 20, 100, 40);
  EXPECT_FLOAT_EQ(s.RemainingWidth(), 200);
  ExpectRect(s.GetRectFromEnd(50), 260, 20, 50, 40);
  EXPECT_EQ(s.RemainingWidth(), 0);
  ExpectRect(s.GetLastRect(), 260, 20, 50, 40);
  ExpectRect(s.GetScope(), 10, 20, 300, 40);

  Layout::HorizontalScope even(Rect(0, 0, 300, 20));
  EXPECT_EQ(even.GetRectEven(3).width, 100.0f);
  EXPECT_EQ(even.GetRectEven(3).width, 66.666664f);  // two thirds of what was left
  ExpectRect(even.GetRectRatio(0.5f), 166.666664f, 0, 150, 20);  // half the whole scope
  ExpectRect(even.GetRemainingRect(), 316.666664f, 0, 133.333336f - 150, 20);
  EXPECT_EQ(even.RemainingWidth(), 0);

  Layout::HorizontalScope split(Rect(0, 0, 90, 10));
  for (int k = 3; k >= 1; --k) EXPECT_FLOAT_EQ(split.GetRectEven(k).width, 30);

  Layout::HorizontalScope zero(Rect(0, 0, 90, 10));
  EXPECT_TRUE(std::isinf(zero.GetRectEven(0).width));  // unchecked, as callers expect
}

TEST_F(TavuGUILayoutTest, VerticalScopeCutsRows) {
  Layout::VerticalScope s(Rect(5, 10, 80, 200));
  ExpectRect(s.GetLastRect(), 5, 10, 80, 0);
  ExpectRect(s.GetRect(50), 5, 10, 80, 50);
  ExpectRect(s.GetRectEven(3), 5, 60, 80, 50);
  ExpectRect(s.GetRectRatio(0.25f), 5, 110, 80, 50);
  ExpectRect(s.GetRectFromEnd(10), 5, 200, 80, 10);
  EXPECT_EQ(s.RemainingHeight(), 0);
}

TEST_F(TavuGUILayoutTest, StyledScopeKeepsMarginsAndDrawsOnRepaintOnly) {
  engine::GUIStyle style("box");
  style.margin = {4, 4, 4, 4};
  {
    Layout::HorizontalScope s(Rect(0, 0, 100, 20), style);
    ExpectRect(s.GetScope(), 4, 4, 92, 12);
    EXPECT_EQ(s.RemainingWidth(), 92);
    s.Dispose();
  }
  EXPECT_TRUE(engine::GUI::draws().empty());

  engine::Event::current()->type = engine::EventType::Repaint;
  Layout::VerticalScope v(Rect(0, 0, 100, 20), style);
  ExpectRect(v.GetScope(), 4, 4, 92, 12);
  ASSERT_EQ(engine::GUI::draws().size(), 1u);
  const auto& d = engine::GUI::draws()[0];
  EXPECT_EQ(d.styleName, "box");
  EXPECT_EQ(d.rect, Rect(0, 0, 100, 20));
  EXPECT_FALSE(d.isHover || d.isActive || d.hasKeyboardFocus);
  EXPECT_TRUE(d.on);
}

}  // namespace
}  // namespace TavuEngine
