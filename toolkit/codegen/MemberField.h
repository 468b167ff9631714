/*
 * Declares the member kind without a body, built either empty for later setting or complete from
 * its three parts.
 */
#pragma once
#include "toolkit/codegen/MemberDeclaration.h"

namespace TavuEngine::IO {

class MemberField : public MemberDeclaration {
 public:
  MemberField() = default;
  MemberField(std::string typeAttribute, std::string memberType, std::string name);
  // "modifiers Type Name;"
  std::vector<std::string> GetMemberCodeBlock() override;
};

}  // namespace TavuEngine::IO
