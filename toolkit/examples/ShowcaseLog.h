#pragma once
#include <initializer_list>
#include <memory>
#include <string_view>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "toolkit/codegen/CompositeFormat.h"

namespace TavuEngine::Examples {

// One information line through the composite format.
inline void LogFormat(std::string_view format, std::initializer_list<FormatArgument> args) {
  engine::Debug::Log(CompositeFormat::Format(format, args));
}

// The object a field holds; an unset field raises a null-reference error.
template <class P>
auto& Held(const P& pointer) {
  if (!pointer) throw engine::NullReferenceException();
  return *pointer;
}

}  // namespace TavuEngine::Examples
