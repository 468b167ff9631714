/*
 * Implements an indexed list whose elements and change count live together in one heap-allocated
 * Inner. Enumerators share that Inner and remember the version they began with, so they can detect
 * a later change and can outlive the list. Code that alters items() must call changed()
 * afterwards, or running enumerators go on without noticing.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"
#include "toolkit/collections/ElementKinds.h"
#include "toolkit/collections/Enumerators.h"
#include "toolkit/collections/IList.h"

namespace TavuEngine::Collections {
struct StoredForm;
}

namespace TavuEngine::Collections::Generic {

// The indexed-list contract over one inner list, shared by the stored list,
// queue and stack. Every change counts a version, so an enumerator made before
// a change fails on its next step.
template <class T>
class ListCore {
 protected:
  struct Inner {
    std::vector<T> _innerList;
    std::uint64_t version = 0;
  };

 public:
  using value_type = T;

  class Enumerator final : public IEnumerator<T> {
   public:
    bool MoveNext() override {
      // Comes before the end test, so a change made while standing on the last element throws
      // instead of quietly ending the walk.
      checkVersion();
      if (index_ + 1 < static_cast<int>(inner_->_innerList.size())) {
        ++index_;
        current_ = inner_->_innerList[static_cast<std::size_t>(index_)];
        return true;
      }
      // Parks the index past the last element so that further calls keep returning false: with 3
      // items, 3 + 1 < 3 fails. Current() then gives the kind's default.
      index_ = static_cast<int>(inner_->_innerList.size());
      current_ = KindDefault<T>();
      return false;
    }
    T Current() const override { return current_; }
    void Reset() override {
      checkVersion();
      index_ = -1;
      current_ = KindDefault<T>();
    }
    void Dispose() override {}

   private:
    friend class ListCore;
    // version_ is read through the member inner_, which is declared first and so already set; the
    // parameter has been moved from by then.
    explicit Enumerator(std::shared_ptr<Inner> inner) : inner_(std::move(inner)), version_(inner_->version) {}
    void checkVersion() const {
      if (inner_->version != version_)
        throw engine::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
    }
    std::shared_ptr<Inner> inner_;  // shared, so the enumerator never dangles
    std::uint64_t version_;
    int index_ = -1;
    T current_ = KindDefault<T>();
  };

  ListCore() : inner_(std::make_shared<Inner>()) {}
  // capacity is room reserved, not a number of elements.
  explicit ListCore(int capacity) : ListCore() {
    if (capacity < 0) throw engine::ArgumentOutOfRangeException("capacity");
    items().reserve(static_cast<std::size_t>(capacity));
  }
  // The elements of any range, in the order it yields them.
  template <class Range>
    requires(!std::is_base_of_v<ListCore, Range>) && requires(const Range& r) {
      r.begin();
      r.end();
    }
  // The constraint shuts out ListCore and classes derived from it. Without it, a derived list
  // would pick this template and be walked item by item instead of using the copy constructor.
  explicit ListCore(const Range& collection) : ListCore() {
    for (const auto& item : collection) items().push_back(item);
  }
  // The copy gets its own Inner, so later changes to either list do not reach the other. Declaring
  // this also suppresses the implicit move, so std::move on a list copies it and inner_ is not
  // left null.
  ListCore(const ListCore& o) : inner_(std::make_shared<Inner>(Inner{o.inner_->_innerList, 0})) {}
  ListCore& operator=(const ListCore& o) {
    if (this != &o) {
      // Keeps this list's own Inner and replaces the elements inside it, so enumerators already
      // running on this list see the new version and throw.
      inner_->_innerList = o.inner_->_innerList;
      changed();
    }
    return *this;
  }
  virtual ~ListCore() = default;

  // Returns a copy; changing an element needs the setter below, which counts the change.
  T Item(int index) const { return items()[detail::CheckedPosition(index, items().size())]; }
  void Item(int index, T value) {
    items()[detail::CheckedPosition(index, items().size())] = std::move(value);
    // Counts as a change even when the new value equals the old one.
    changed();
  }
  int IndexOf(const T& item) const { return detail::FirstIndexOf(items(), item); }
  void Insert(int index, T item) {
    const std::size_t at = detail::CheckedInsertPosition(index, items().size());
    items().insert(items().begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    changed();
  }
  void RemoveAt(int index) {
    const std::size_t at = detail::CheckedPosition(index, items().size());
    items().erase(items().begin() + static_cast<std::ptrdiff_t>(at));
    changed();
  }
  int Count() const { return static_cast<int>(items().size()); }
  bool IsReadOnly() const { return false; }
  void Add(T item) {
    items().push_back(std::move(item));
    changed();
  }
  void Clear() {
    items().clear();
    // Clearing an already empty list also ends the enumerators made before it.
    changed();
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  // Writes every element into array from arrayIndex on; the other cells stay.
  void CopyTo(std::vector<T>* array, int arrayIndex) const {
    if (!array) throw engine::ArgumentNullException("array");
    if (arrayIndex < 0) throw engine::ArgumentOutOfRangeException("arrayIndex");
    // Subtracts in signed arithmetic: 5 cells with arrayIndex 7 give -2, where unsigned arithmetic
    // would wrap to a huge room. With arrayIndex 3 there is room for 2 elements, so a list of 3
    // throws before any cell is written.
    if (static_cast<long long>(array->size()) - arrayIndex < static_cast<long long>(items().size()))
      throw engine::ArgumentException("Destination array is not long enough.");
    for (std::size_t i = 0; i < items().size(); ++i) (*array)[static_cast<std::size_t>(arrayIndex) + i] = items()[i];
  }
  bool Remove(const T& item) {
    const int i = IndexOf(item);
    if (i < 0) return false;
    RemoveAt(i);
    return true;
  }

  Enumerator GetEnumerator() const { return Enumerator(inner_); }
  std::unique_ptr<Collections::IEnumerator> GetUntypedEnumerator() const {
    return MakeBoxingEnumerator(GetEnumerator());
  }
  // Building the iterator already makes the first MoveNext(), so an empty list compares equal to
  // end() at once.
  EnumeratorIterator<Enumerator> begin() const { return EnumeratorIterator<Enumerator>(GetEnumerator()); }
  EnumeratorIterator<Enumerator> end() const { return {}; }

 protected:
  // Gives mutable access even from a const list, because constness stops at the shared pointer.
  // The constructors fill it without changed(), since no enumerator can exist yet.
  std::vector<T>& items() const { return inner_->_innerList; }
  void changed() { ++inner_->version; }

 private:
  friend struct TavuEngine::Collections::StoredForm;
  std::shared_ptr<Inner> inner_;
};

}  // namespace TavuEngine::Collections::Generic
