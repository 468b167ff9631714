/*
 * Stores the three text parts that fields, properties and methods share, and leaves rendering to
 * the derived classes, so it stays abstract. The setters take strings by value, move them in and
 * check nothing. In "public int x" the parts are "public", "int" and "x".
 */
#pragma once
#include <string>
#include <vector>

#include "toolkit/codegen/AttributeHolderType.h"
#include "toolkit/codegen/IMemberType.h"

namespace TavuEngine::IO {

// A member of a type declaration: modifiers, declared type and name.
class MemberDeclaration : public AttributeHolderType, public IMemberType {
 public:
  const std::string& TypeAttribute() const override { return _typeAttribute; }
  void TypeAttribute(std::string value) override { _typeAttribute = std::move(value); }
  const std::string& MemberType() const override { return _memberType; }
  void MemberType(std::string value) override { _memberType = std::move(value); }
  const std::string& Name() const override { return _name; }
  void Name(std::string value) override { _name = std::move(value); }

 private:
  std::string _typeAttribute;
  std::string _memberType;
  std::string _name;
};

}  // namespace TavuEngine::IO
