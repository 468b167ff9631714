/*
 * Keeps entries in a vector, which gives the order, and a hash index from key to position, which
 * gives fast lookup. Every change must update both, so that index_[entries_[i].first] equals i for
 * each entry.
 */
#pragma once
#include <cstddef>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"

namespace engine {

// A dictionary that enumerates its entries in the order their keys were first
// added, the way game code expects its dictionaries to behave. Removing an
// entry keeps the order of the others.
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  // A repeated key keeps its first place but takes the last value: {a,1}, {b,2}, {a,3} becomes
  // a=3, b=2.
  OrderedMap(std::initializer_list<value_type> init) {
    for (const auto& kv : init) (*this)[kv.first] = kv.second;
  }

  // Creates the entry with a default value when absent.
  V& operator[](const K& key) {
    auto it = index_.find(key);
    if (it != index_.end()) return entries_[it->second].second;
    // The size before appending is the position the new entry will get, so this must precede
    // emplace_back.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }
  // Throws KeyNotFoundException when absent.
  V& at(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) throw KeyNotFoundException();
    return entries_[it->second].second;
  }
  const V& at(const K& key) const {
    auto it = index_.find(key);
    if (it == index_.end()) throw KeyNotFoundException();
    return entries_[it->second].second;
  }

  bool contains(const K& key) const { return index_.count(key) != 0; }
  bool ContainsKey(const K& key) const { return contains(key); }
  std::size_t count(const K& key) const { return index_.count(key); }

  // Adds a new entry; false (nothing changed) when the key is present.
  bool TryAdd(const K& key, V value) {
    if (contains(key)) return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return true;
  }
  // When the key is absent, out is left as it was.
  bool TryGetValue(const K& key, V& out) const {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    out = entries_[it->second].second;
    return true;
  }
  // The pointer leads into the vector: adding or erasing entries can invalidate it.
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  bool erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const std::size_t pos = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    // Entries behind the gap moved down by one, so their positions are rewritten: erasing b from
    // a, b, c sets c from 2 to 1. Erasing thus costs time linear in the entries behind it.
    for (std::size_t i = pos; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return true;
  }
  bool Remove(const K& key) { return erase(key); }

  void clear() {
    entries_.clear();
    index_.clear();
  }
  std::size_t size() const { return entries_.size(); }
  int Count() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }

  // Keys are not const through these iterators, but must not be changed: the index would still
  // hold the old key.
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  // Order counts: equal pairs added in a different order compare unequal.
  friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace engine
