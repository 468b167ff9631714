#pragma once
#include <deque>
#include <string>

#include "toolkit/codegen/CodeRecords.h"

namespace TavuEngine {
struct TypeDescriptor;
}

namespace TavuEngine::IO {

// One attribute written before a declaration, with its arguments in order.
class AttributeDeclaration {
 public:
  explicit AttributeDeclaration(std::string name) : Name(std::move(name)) {}
  // From an attribute type: its simple name less the word "Attribute" at the
  // end, which is expected and not checked (a shorter name raises
  // ArgumentOutOfRange).
  explicit AttributeDeclaration(const TypeDescriptor& attributeType);
  static AttributeDeclaration OfTypeName(const std::string& typeName);

  std::deque<AttributeParameter>& AttributeParameters() { return _attributeParameters; }

  std::string Name;

 private:
  std::deque<AttributeParameter> _attributeParameters;
};

}  // namespace TavuEngine::IO
