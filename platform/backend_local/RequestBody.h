#pragma once
#include <optional>
#include <string_view>

#include "platform/backend/BackendTypes.h"

namespace platform::local {

// Request records are flat; deeper nesting only serves to exhaust the stack of
// whatever walks the tree later, so it is refused before any tree is built.
inline constexpr int kMostRequestNesting = 64;

// A request body read as JSON: nullopt when it is not JSON or nests arrays and
// objects deeper than kMostRequestNesting.
std::optional<backend::Json> ParseRequestBody(std::string_view text);

// Whether no array or object in the text opens deeper than maxDepth (strings skipped).
bool NestingWithin(std::string_view text, int maxDepth);

}  // namespace platform::local
