/*
 * Renders a property as a head line and a bracketed block of accessors, get before set.
 */
#include "toolkit/codegen/MemberProperty.h"

#include "toolkit/codegen/CodeLayout.h"

namespace TavuEngine::IO {

namespace {
// Writes into the layout the caller has opened, so BeginCode must come first; its brackets nest
// inside those of the property.
void Accessor(const char* word, const std::string& statement) {
  if (statement.empty()) return;
  CodeLayout::AppendLine(word);
  CodeLayout::BeginBracket("{");
  CodeLayout::AppendLine(statement);
  CodeLayout::EndBracket("}");
}
}  // namespace

std::vector<std::string> MemberProperty::GetMemberCodeBlock() {
  CodeLayoutGuard guard;
  CodeLayout::BeginCode();
  CodeLayout::AppendLineFormat("{0} {1} {2}", {TypeAttribute(), MemberType(), Name()});
  CodeLayout::BeginBracket("{");
  Accessor("get", GetStatement);
  Accessor("set", SetStatement);
  CodeLayout::EndBracket("}");
  return CodeLayout::ToBlock(CodeLayout::EndCode());
}

}  // namespace TavuEngine::IO
