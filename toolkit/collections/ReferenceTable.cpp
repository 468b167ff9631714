/*
 * Keeps ids and objects as pairs in one vector and finds either from the other by a linear scan.
 */
#include "toolkit/collections/ReferenceTable.h"

namespace TavuEngine::Collections {

void ReferenceTable::Add(std::int64_t id, Boxed object) {
  if (object.empty() || Find(id) || IdOf(object)) return;
  entries_.emplace_back(id, std::move(object));
}

std::optional<std::int64_t> ReferenceTable::IdOf(const Boxed& object) const {
  if (!object.identity()) return std::nullopt;
  for (const auto& [id, entry] : entries_)
    if (entry.identity() == object.identity()) return id;
  return std::nullopt;
}

// The pointer is into the vector, so an Add that reallocates it leaves the pointer dangling.
const Boxed* ReferenceTable::Find(std::int64_t id) const {
  for (const auto& [entryId, entry] : entries_)
    if (entryId == id) return &entry;
  return nullptr;
}

}  // namespace TavuEngine::Collections
