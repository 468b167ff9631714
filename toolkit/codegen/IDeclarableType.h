/*
 * Describes a type declaration as text parts and a kind, from which an implementation renders the
 * head line.
 */
#pragma once
#include <string>

#include "toolkit/codegen/CodeRecords.h"
#include "toolkit/codegen/IAttributeHolderType.h"

namespace TavuEngine::IO {

// Virtual inheritance leaves one shared attribute base when an implementing class also reaches it
// by another path.
class IDeclarableType : public virtual IAttributeHolderType {
 public:
  virtual const std::string& TypeAttribute() const = 0;
  virtual void TypeAttribute(std::string value) = 0;
  virtual const std::string& BaseType() const = 0;
  virtual void BaseType(std::string value) = 0;
  virtual EDeclaringType DeclaringType() const = 0;
  virtual void DeclaringType(EDeclaringType value) = 0;
  virtual const std::string& Name() const = 0;
  virtual void Name(std::string value) = 0;
  virtual std::string GetTypeDeclarationCodeBlock() const = 0;
};

}  // namespace TavuEngine::IO
