#include "toolkit/codegen/AttributeDeclaration.h"

#include "engine/core/Exceptions.h"
#include "toolkit/collections/TypeDescriptor.h"

namespace TavuEngine::IO {

namespace {
constexpr std::size_t kAttributeWordLength = 9;  // "Attribute"
}

AttributeDeclaration::AttributeDeclaration(const TypeDescriptor& attributeType)
    : AttributeDeclaration(OfTypeName(attributeType.Name)) {}

AttributeDeclaration AttributeDeclaration::OfTypeName(const std::string& typeName) {
  if (typeName.size() < kAttributeWordLength)
    throw engine::ArgumentOutOfRangeException("length: the type name is shorter than \"Attribute\"");
  return AttributeDeclaration(typeName.substr(0, typeName.size() - kAttributeWordLength));
}

}  // namespace TavuEngine::IO
