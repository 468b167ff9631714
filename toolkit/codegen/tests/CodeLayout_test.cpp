/*
 * Checks the text-building stacks behind CodeLayout's static calls: BeginCode opens a text, Append
 * writes to the current one, and EndCode hands it back and makes the outer one current. Lists and
 * brackets opened in between add separators and tabs. This state outlives single calls, so text
 * left open has to be closed by a guard or cleared by a process reset.
 */
#include <stdexcept>

#include "engine/core/Exceptions.h"
#include "toolkit/codegen/CodeLayout.h"
#include "toolkit/codegen/tests/CodegenFixture.h"

namespace TavuEngine::IO::testing {
namespace {

using CodeLayoutTest = CodegenTest;

// The list's items are a, the finished inner text xy, and b, so a separator goes before the last
// two; z lands right after xy.
TEST_F(CodeLayoutTest, SeparatedListsJoinOnlyTheirOwnCodesItems) {
  CodeLayout::BeginCode();
  CodeLayout::Append("(");
  CodeLayout::BeginSeparate(',');
  CodeLayout::Append("a");
  CodeLayout::BeginCode();  // deeper than the list: not an item
  CodeLayout::Append("x");
  CodeLayout::Append("y");
  const std::string inner = CodeLayout::EndCode();
  CodeLayout::Append(inner);
  CodeLayout::AppendLine("z");  // lines never count as items
  CodeLayout::Append("b");
  CodeLayout::EndSeparate();
  CodeLayout::Append(")");
  EXPECT_EQ(inner, "xy");
  EXPECT_EQ(CodeLayout::EndCode(), "(a, xyz\n, b)");
}

TEST_F(CodeLayoutTest, BracketsIndentAndEmptyStacksRefuse) {
  CodeLayout::BeginCode();
  CodeLayout::BeginBracket("{");
  CodeLayout::AppendLine("x");
  // An empty line gets no tab, even inside a bracket.
  CodeLayout::AppendLine();
  CodeLayout::EndBracket("}");
  EXPECT_EQ(CodeLayout::EndCode(), "{\n\tx\n\n}\n");
  EXPECT_THROW(CodeLayout::EndCode(), engine::InvalidOperationException);
  EXPECT_THROW(CodeLayout::EndSeparate(), engine::InvalidOperationException);
  EXPECT_THROW(CodeLayout::IndentLevel(), engine::InvalidOperationException);
}

TEST_F(CodeLayoutTest, GuardClosesWhatAnErrorLeftOpen) {
  CodeLayout::BeginCode();
  try {
    // Its destructor runs during unwinding, before the catch body is entered.
    CodeLayoutGuard guard;
    CodeLayout::BeginCode();
    CodeLayout::BeginSeparate(',');
    throw std::runtime_error("render failed");
  } catch (const std::runtime_error&) {
  }
  // The outer code is current again and no list is open on it.
  CodeLayout::Append("a");
  CodeLayout::Append("b");
  EXPECT_EQ(CodeLayout::EndCode(), "ab");
  EXPECT_THROW(CodeLayout::EndCode(), engine::InvalidOperationException);
}

TEST_F(CodeLayoutTest, ProcessResetEmptiesTheStacks) {
  CodeLayout::BeginCode();
  CodeLayout::BeginSeparate(',');
  engine::ProcessState::ResetAll();
  EXPECT_THROW(CodeLayout::EndCode(), engine::InvalidOperationException);
}

}  // namespace
}  // namespace TavuEngine::IO::testing
