#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/ProcessState.h"
#include "engine/input/GUI.h"
#include "toolkit/editor/TavuGUI.h"

namespace TavuEngine {
namespace {

using engine::Color;
using engine::GUI;
using engine::Rect;

class TavuGUITest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ProcessState::ResetAll(); }
};

TEST_F(TavuGUITest, ColourPairsNestAndRestore) {
  const Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
  TavuGUI::BeginGUIColor(red);
  TavuGUI::BeginGUIColor(blue);
  EXPECT_EQ(GUI::color, blue);
  TavuGUI::EndGUIColor();
  EXPECT_EQ(GUI::color, red);
  TavuGUI::EndGUIColor();
  EXPECT_EQ(GUI::color, Color(1, 1, 1, 1));

  GUI::color = blue;
  EXPECT_THROW(TavuGUI::EndGUIColor(), engine::InvalidOperationException);
  EXPECT_EQ(GUI::color, blue);
}

TEST_F(TavuGUITest, BoxIsDrawnInTheColourAndTheBackgroundEndsWhite) {
  const Color green(0, 1, 0, 0.5f);
  GUI::backgroundColor = Color(0, 0, 0, 1);
  TavuGUI::DrawBoxWithColor(Rect(1, 2, 3, 4), green);
  ASSERT_EQ(GUI::draws().size(), 1u);
  const auto& d = GUI::draws()[0];
  EXPECT_EQ(d.kind, engine::GUIDraw::Kind::Box);
  EXPECT_EQ(d.rect, Rect(1, 2, 3, 4));
  EXPECT_EQ(d.content, "");
  EXPECT_EQ(d.backgroundColor, green);
  EXPECT_EQ(GUI::backgroundColor, Color(1, 1, 1, 1));
}

}  // namespace
}  // namespace TavuEngine
