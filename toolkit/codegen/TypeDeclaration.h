/*
 * Holds the parts of a type declaration for a generator to fill and a writer to render. The head
 * line comes from modifiers, kind, name and base, while the members wait in a queue of their own.
 */
#pragma once
#include <deque>
#include <memory>
#include <string>

#include "toolkit/codegen/AttributeHolderType.h"
#include "toolkit/codegen/IDeclarableType.h"
#include "toolkit/codegen/MemberDeclaration.h"

namespace TavuEngine::IO {

// A struct, class or enum declaration with its members in order.
class TypeDeclaration : public AttributeHolderType, public IDeclarableType {
 public:
  // Returns the owning queue itself: callers move members in, and popping one destroys it.
  std::deque<std::unique_ptr<MemberDeclaration>>& Members() { return _members; }

  const std::string& TypeAttribute() const override { return _typeAttribute; }
  void TypeAttribute(std::string value) override { _typeAttribute = std::move(value); }
  const std::string& BaseType() const override { return _baseType; }
  void BaseType(std::string value) override { _baseType = std::move(value); }
  EDeclaringType DeclaringType() const override { return _declaringType; }
  // Stored unchecked; an unknown value raises NotImplementedException when the head line is
  // rendered.
  void DeclaringType(EDeclaringType value) override { _declaringType = value; }
  const std::string& Name() const override { return _name; }
  void Name(std::string value) override { _name = std::move(value); }

  // "modifiers kind Name" or "modifiers kind Name : Base".
  std::string GetTypeDeclarationCodeBlock() const override;

 private:
  static std::string GetTypeString(EDeclaringType kind);

  std::deque<std::unique_ptr<MemberDeclaration>> _members;
  std::string _typeAttribute;
  // Empty means no base, and the colon is then left out too.
  std::string _baseType;
  // A declaration whose kind is never set is written as a struct.
  EDeclaringType _declaringType = EDeclaringType::Struct;
  std::string _name;
};

}  // namespace TavuEngine::IO
