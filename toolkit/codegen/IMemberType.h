/*
 * Describes a member of a type as text parts that an implementation renders to lines.
 */
#pragma once
#include <string>
#include <vector>

#include "toolkit/codegen/IAttributeHolderType.h"

namespace TavuEngine::IO {

class IMemberType : public virtual IAttributeHolderType {
 public:
  virtual const std::string& TypeAttribute() const = 0;
  virtual void TypeAttribute(std::string value) = 0;
  virtual const std::string& MemberType() const = 0;
  virtual void MemberType(std::string value) = 0;
  virtual const std::string& Name() const = 0;
  virtual void Name(std::string value) = 0;
  // Not const, because rendering may empty a queue, as MemberMethod does with its parameters.
  virtual std::vector<std::string> GetMemberCodeBlock() = 0;
};

}  // namespace TavuEngine::IO
