#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "toolkit/collections/Boxed.h"

namespace TavuEngine::Collections {

// The ids under which stored collections name the objects they refer to; the
// caller that stores or restores a collection fills it.
class ReferenceTable {
 public:
  // A later entry for the same id or object is ignored.
  void Add(std::int64_t id, Boxed object);
  // The id of the object a value refers to (by identity).
  std::optional<std::int64_t> IdOf(const Boxed& object) const;
  // The object stored under an id, or null.
  const Boxed* Find(std::int64_t id) const;

 private:
  std::vector<std::pair<std::int64_t, Boxed>> entries_;
};

}  // namespace TavuEngine::Collections
