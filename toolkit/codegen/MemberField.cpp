/*
 * Renders a field as a single declaration line through the shared CodeLayout.
 */
#include "toolkit/codegen/MemberField.h"

#include "toolkit/codegen/CodeLayout.h"

namespace TavuEngine::IO {

MemberField::MemberField(std::string typeAttribute, std::string memberType, std::string name) {
  TypeAttribute(std::move(typeAttribute));
  MemberType(std::move(memberType));
  Name(std::move(name));
}

std::vector<std::string> MemberField::GetMemberCodeBlock() {
  // Created before BeginCode so that it spans the whole render and an exception leaves no layout
  // open.
  CodeLayoutGuard guard;
  CodeLayout::BeginCode();
  CodeLayout::AppendLineFormat("{0} {1} {2};", {TypeAttribute(), MemberType(), Name()});
  return CodeLayout::ToBlock(CodeLayout::EndCode());
}

}  // namespace TavuEngine::IO
