/*
 * Keeps component entries sorted by creation number, so that lookups are binary searches. Removal
 * only blanks an entry and counts it in holes_, which leaves the indexes of a running pass valid;
 * Compact erases the blanks later. Insertions and erasures that shift entries raise version_,
 * which tells a pass to find its place again.
 */
#include "engine/core/ComponentList.h"

#include <algorithm>

namespace engine {

std::size_t ComponentList::Find(std::uint64_t order) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), order,
                             [](const Entry& e, std::uint64_t o) { return e.order < o; });
  return static_cast<std::size_t>(it - entries_.begin());
}

void ComponentList::Add(Component* c, std::uint64_t order) {
  // Most joins are the newest component: the end, without a search.
  if (entries_.empty() || entries_.back().order < order) {
    // Appending moves no existing index, so version_ stays as it is.
    entries_.push_back({order, c});
    return;
  }
  std::size_t i = Find(order);
  if (i < entries_.size() && entries_[i].order == order) {
    if (!entries_[i].comp) {
      entries_[i].comp = c;
      --holes_;
    }
    return;
  }
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(i), Entry{order, c});
  ++version_;
}

void ComponentList::Remove(std::uint64_t order) {
  std::size_t i = Find(order);
  if (i < entries_.size() && entries_[i].order == order && entries_[i].comp) {
    entries_[i].comp = nullptr;
    ++holes_;
  }
}

void ComponentList::DropAt(std::size_t i, std::uint64_t order, std::uint64_t seenVersion) {
  // i is good only while version_ is unchanged. If visit inserted an entry before it, the number
  // is looked up again instead.
  if (seenVersion == version_ && i < entries_.size() && entries_[i].order == order) {
    if (entries_[i].comp) {
      entries_[i].comp = nullptr;
      ++holes_;
    }
    return;
  }
  Remove(order);
}

void ComponentList::Compact() {
  if (passes_ > 0 || holes_ == 0) return;
  std::erase_if(entries_, [](const Entry& e) { return e.comp == nullptr; });
  holes_ = 0;
  ++version_;
}

void ComponentList::Clear() {
  entries_.clear();
  holes_ = 0;
  ++version_;
}

}  // namespace engine
