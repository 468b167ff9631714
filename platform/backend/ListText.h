#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::backend {

// The list argument of a cloud script travels as one text: entries joined by
// "','" inside "['" and "']"; an empty list is "['']".
// A quote or backslash inside an entry is escaped with a backslash, so an entry
// can never end early or add entries; plain entries encode unchanged.
std::string EncodeListText(const std::vector<std::string>& entries);

// Strict reading of such a text: nullopt unless the whole text is a well-formed
// list. "['']" reads as the empty list.
std::optional<std::vector<std::string>> ParseListText(std::string_view text);

}  // namespace platform::backend
