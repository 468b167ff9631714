#include "toolkit/codegen/AttributeHolderType.h"

#include "toolkit/codegen/CodeLayout.h"

namespace TavuEngine::IO {

namespace {

std::string ArgumentText(AttributeDeclaration& attribute) {
  auto& parameters = attribute.AttributeParameters();
  if (parameters.empty()) return {};
  CodeLayout::BeginCode();
  CodeLayout::Append("(");
  CodeLayout::BeginSeparate(',');
  while (!parameters.empty()) {
    AttributeParameter p = std::move(parameters.front());
    parameters.pop_front();
    if (p.ParameterName.empty())
      CodeLayout::Append(p.ParameterValue);
    else
      CodeLayout::AppendFormat("{0} = {1}", {p.ParameterName, p.ParameterValue});
  }
  CodeLayout::EndSeparate();
  CodeLayout::Append(")");
  return CodeLayout::EndCode();
}

}  // namespace

std::string AttributeHolderType::GetAttributeCodeLine() {
  if (_attributes.empty()) return {};
  CodeLayoutGuard guard;
  CodeLayout::BeginCode();
  CodeLayout::Append("[");
  CodeLayout::BeginSeparate(',');
  while (!_attributes.empty()) {
    AttributeDeclaration attribute = std::move(_attributes.front());
    _attributes.pop_front();
    const std::string arguments = ArgumentText(attribute);
    if (arguments.empty())
      CodeLayout::Append(attribute.Name);
    else
      CodeLayout::AppendFormat("{0}{1}", {attribute.Name, arguments});
  }
  CodeLayout::EndSeparate();
  CodeLayout::Append("]");
  return CodeLayout::EndCode();
}

}  // namespace TavuEngine::IO
