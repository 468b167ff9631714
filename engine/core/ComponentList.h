#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// Components in creation order (by their creation number) that a frame pass
// visits. Entries join and leave while a pass runs: a pass visits, in order,
// every entry present when its cursor reaches it, so joining behind the cursor
// waits for the next pass and joining ahead of it is seen in this one.
class ComponentList {
 public:
  // Adds c (creation number order) unless it is present.
  void Add(Component* c, std::uint64_t order);
  // Takes c out at once; its entry is never visited again.
  void Remove(std::uint64_t order);
  void Clear();
  // Entries present, holes left by removals not counted.
  std::size_t size() const { return entries_.size() - holes_; }

  // Visits entries with a creation number below limit; visit returns false
  // when the entry no longer belongs (it is then dropped).
  template <class F>
  void Pass(std::uint64_t limit, F&& visit);

  // Drops the holes of removed entries; not while a pass runs.
  void Compact();

 private:
  struct Entry {
    std::uint64_t order;
    Component* comp;
  };
  std::size_t Find(std::uint64_t order) const;  // first entry with order >= the given
  void DropAt(std::size_t i, std::uint64_t order, std::uint64_t seenVersion);

  std::vector<Entry> entries_;
  std::size_t holes_ = 0;
  std::uint64_t version_ = 0;  // moves when entries shift
  int passes_ = 0;
};

template <class F>
void ComponentList::Pass(std::uint64_t limit, F&& visit) {
  ++passes_;
  std::size_t i = 0;
  std::uint64_t seen = version_;
  std::uint64_t last = 0;  // creation numbers start at 1
  for (;;) {
    if (seen != version_) {  // an insertion shifted entries: find the cursor again
      seen = version_;
      i = Find(last + 1);
    }
    if (i >= entries_.size() || entries_[i].order >= limit) break;
    const Entry e = entries_[i];
    last = e.order;
    ++i;
    if (!e.comp) continue;
    if (!visit(e.comp)) DropAt(i - 1, e.order, seen);
  }
  --passes_;
}

}  // namespace engine
