#pragma once
#include <deque>
#include <string>

#include "toolkit/codegen/MemberDeclaration.h"

namespace TavuEngine::IO {

// A method whose body is one statement.
class MemberMethod : public MemberDeclaration {
 public:
  std::deque<MethodParameter>& MethodParameters() { return _methodParameters; }
  std::vector<std::string> GetMemberCodeBlock() override;

  std::string MethodStatement;

 private:
  std::deque<MethodParameter> _methodParameters;
};

}  // namespace TavuEngine::IO
