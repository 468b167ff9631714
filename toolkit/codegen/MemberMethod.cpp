/*
 * Renders a method as a signature line and a bracketed one-statement body. Rendering uses up the
 * parameters, so a second call on the same object writes "()".
 */
#include "toolkit/codegen/MemberMethod.h"

#include "toolkit/codegen/CodeLayout.h"

namespace TavuEngine::IO {

std::vector<std::string> MemberMethod::GetMemberCodeBlock() {
  CodeLayoutGuard guard;
  CodeLayout::BeginCode();
  CodeLayout::AppendFormat("{0} {1} {2}", {TypeAttribute(), MemberType(), Name()});
  if (_methodParameters.empty()) {
    CodeLayout::Append("()");
  } else {
    CodeLayout::Append("(");
    CodeLayout::BeginSeparate(',');
    while (!_methodParameters.empty()) {
      MethodParameter p = std::move(_methodParameters.front());
      _methodParameters.pop_front();
      CodeLayout::AppendFormat("{0} {1}", {p.ParameterType, p.ParameterName});
    }
    // Ends the separated list before the closing bracket is appended, so that ")" does not count
    // as another item.
    CodeLayout::EndSeparate();
    CodeLayout::Append(")");
  }
  CodeLayout::AppendLine();
  CodeLayout::BeginBracket("{");
  CodeLayout::AppendLine(MethodStatement);
  CodeLayout::EndBracket("}");
  return CodeLayout::ToBlock(CodeLayout::EndCode());
}

}  // namespace TavuEngine::IO
