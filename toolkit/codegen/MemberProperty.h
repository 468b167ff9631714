#pragma once
#include <string>

#include "toolkit/codegen/MemberDeclaration.h"

namespace TavuEngine::IO {

// A property with at most one statement per accessor; an empty statement
// leaves its accessor out.
class MemberProperty : public MemberDeclaration {
 public:
  std::vector<std::string> GetMemberCodeBlock() override;

  std::string GetStatement;
  std::string SetStatement;
};

}  // namespace TavuEngine::IO
