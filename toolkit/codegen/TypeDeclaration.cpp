/*
 * Renders the head line of a type declaration; attributes, comments and members are not part of
 * it.
 */
#include "toolkit/codegen/TypeDeclaration.h"

#include "engine/core/Exceptions.h"
#include "toolkit/codegen/CodeLayout.h"

namespace TavuEngine::IO {

std::string TypeDeclaration::GetTypeString(EDeclaringType kind) {
  switch (kind) {
    case EDeclaringType::Struct: return "struct";
    case EDeclaringType::Class: return "class";
    case EDeclaringType::Enum: return "enum";
  }
  // Reached by a value outside the three kinds, such as one made by a cast. The exception passes
  // through GetTypeDeclarationCodeBlock, whose guard then closes the open layout.
  throw engine::NotImplementedException();
}

std::string TypeDeclaration::GetTypeDeclarationCodeBlock() const {
  CodeLayoutGuard guard;
  CodeLayout::BeginCode();
  if (_baseType.empty())
    CodeLayout::AppendFormat("{0} {1} {2}", {_typeAttribute, GetTypeString(_declaringType), _name});
  else
    CodeLayout::AppendFormat("{0} {1} {2} : {3}", {_typeAttribute, GetTypeString(_declaringType), _name, _baseType});
  return CodeLayout::EndCode();
}

}  // namespace TavuEngine::IO
