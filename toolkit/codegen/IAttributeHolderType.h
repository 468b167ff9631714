/*
 * Gives code elements with attributes a common interface: the queue to fill and the line rendered
 * from it.
 */
#pragma once
#include <deque>
#include <string>

namespace TavuEngine::IO {

class AttributeDeclaration;

class IAttributeHolderType {
 public:
  virtual ~IAttributeHolderType() = default;
  virtual std::deque<AttributeDeclaration>& Attributes() = 0;
  virtual std::string GetAttributeCodeLine() = 0;
};

}  // namespace TavuEngine::IO
