#pragma once
#include <string>

namespace platform::local {

// Whether a display name may be taken: 3 to 25 characters of well-formed
// UTF-8, without control, format, default-ignorable or blank characters, no
// space at either end (but the one the client appends to a name of two) and no
// combining mark first. Names that differ only by
// what a player cannot see would look alike (or cut short) to others.
bool AcceptableDisplayName(const std::string& name);

}  // namespace platform::local
