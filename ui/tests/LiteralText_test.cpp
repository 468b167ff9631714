/*
 * Checks that text typed by a user appears literally in a rich-text label, even when it contains
 * the very tags that switch parsing off and on.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "ui/LiteralText.h"

namespace {

class LiteralTextTest : public engine::testing::EngineTest {};

TEST_F(LiteralTextTest, TypedMarkupShowsAsTyped) {
  auto* label = engine::GameObject::Create("tx")->AddComponent<engine::Text>();
  // The closing tags are the hard cases: passed through unchanged, one would end the literal span
  // early and let the rest be parsed as markup.
  const char* typed[] = {"<color=red>hi</color>", "<size=300>X", "a</noparse><b>b", "</noparse>",
                         "<noparse>x</noparse></noparse>y", "plain", ""};
  for (const char* t : typed) {
    LiteralText::Show(label, t);
    EXPECT_EQ(label->parsedText(), t) << t;
  }
  label->supportRichText = false;
  LiteralText::Show(label, "<b>x");
  EXPECT_EQ(label->text(), "<b>x") << "a label that parses nothing gets the text itself";
}

TEST_F(LiteralTextTest, OwnMarkupAroundALiteralSpanStillParses) {
  auto* label = engine::GameObject::Create("tx")->AddComponent<engine::Text>();
  // The colour tags around the wrapped part vanish from the parsed text, while the <b> inside it
  // stays visible.
  label->SetText("<color=#fff>" + LiteralText::Wrap("<b>me") + "</color> <noparse><i>");
  EXPECT_EQ(label->parsedText(), "<b>me <i>") << "an unclosed span runs to the end";
}

}  // namespace
