/*
 * Measures bracket depth on the raw text first, then hands what passes to the JSON parser.
 */
#include "platform/backend_local/RequestBody.h"

namespace platform::local {

bool NestingWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      // Surplus closers may take the depth below zero; the parser rejects such text afterwards.
      --depth;
    }
  }
  return true;
}

std::optional<backend::Json> ParseRequestBody(std::string_view text) {
  if (!NestingWithin(text, kMostRequestNesting)) return std::nullopt;
  // The false turns exceptions off: bad JSON comes back as a discarded value.
  backend::Json body = backend::Json::parse(text, nullptr, false);
  if (body.is_discarded()) return std::nullopt;
  return body;
}

}  // namespace platform::local
