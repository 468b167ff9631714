/*
 * Defines the boxed collection and list contracts, and a view that applies them to a live
 * std::vector. Index checks, searching and copying sit in the detail helpers, which the typed
 * lists and the dictionary's list face share. The view reads and writes the vector directly and
 * keeps no change count, so a walk sees whatever the vector holds at each step.
 */
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Exceptions.h"
#include "toolkit/collections/Boxed.h"
#include "toolkit/collections/Enumerators.h"
#include "toolkit/collections/UntypedArray.h"

namespace TavuEngine::Collections {

// The untyped collection and list faces: items go in and out boxed.
class ICollection {
 public:
  virtual ~ICollection() = default;
  virtual int Count() const = 0;
  virtual void CopyTo(UntypedArray* array, int index) const = 0;
  // In the implementations here this is the address of an underlying vector, so two views of one
  // vector return the same pointer.
  virtual const void* SyncRoot() const = 0;
  virtual bool IsSynchronized() const { return false; }
  virtual std::unique_ptr<IEnumerator> GetEnumerator() const = 0;
};

class IList : public ICollection {
 public:
  virtual Boxed Item(int index) const = 0;
  virtual void Item(int index, const Boxed& item) = 0;
  virtual int Add(const Boxed& item) = 0;
  virtual bool Contains(const Boxed& item) const = 0;
  virtual void Clear() = 0;
  virtual bool IsReadOnly() const { return false; }
  virtual bool IsFixedSize() const { return false; }
  virtual int IndexOf(const Boxed& item) const = 0;
  virtual void Insert(int index, const Boxed& item) = 0;
  virtual void Remove(const Boxed& item) = 0;
  virtual void RemoveAt(int index) = 0;
};

namespace detail {

// Index checks of the standard list: a read, write or removal needs a present
// position; an insertion may also stand at the end.
inline std::size_t CheckedPosition(int index, std::size_t size) {
  // With size 3 this accepts 0 to 2; with size 0 it rejects every index.
  if (index < 0 || static_cast<std::size_t>(index) >= size)
    throw engine::ArgumentOutOfRangeException("Index was out of range. Must be non-negative and less than the size of the collection.");
  return static_cast<std::size_t>(index);
}
inline std::size_t CheckedInsertPosition(int index, std::size_t size) {
  // With size 3 this accepts 0 to 3, and an empty vector accepts 0.
  if (index < 0 || static_cast<std::size_t>(index) > size)
    throw engine::ArgumentOutOfRangeException("Index must be within the bounds of the List.");
  return static_cast<std::size_t>(index);
}

template <class T>
int FirstIndexOf(const std::vector<T>& items, const T& item) {
  // Compares with KindEqual rather than ==, so among the floats {1, NaN} a search for NaN returns
  // 1.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (KindEqual(items[i], item)) return static_cast<int>(i);
  return -1;
}

template <class T>
void CopyBoxed(const std::vector<T>& items, UntypedArray* array, int index) {
  // Checks the target against the whole count before the first cell is written.
  CheckCopyTarget<T>(array, index, items.size());
  for (std::size_t i = 0; i < items.size(); ++i) array->SetValue(index + static_cast<int>(i), Boxed::Of(items[i]));
}

}  // namespace detail

// A live vector seen as an untyped list; it shares ownership of the vector.
template <class T>
class VectorListView final : public IList {
 public:
  // The pointer must not be null, since the members dereference it unchecked. It may be an
  // aliasing pointer, as the dictionary's untyped Keys() and Values() pass, which keeps the object
  // that owns the vector alive.
  explicit VectorListView(std::shared_ptr<std::vector<T>> items) : items_(std::move(items)) {}

  int Count() const override { return static_cast<int>(items_->size()); }
  void CopyTo(UntypedArray* array, int index) const override { detail::CopyBoxed(*items_, array, index); }
  const void* SyncRoot() const override { return items_.get(); }
  std::unique_ptr<IEnumerator> GetEnumerator() const override {
    return std::make_unique<Walk>(items_);
  }

  Boxed Item(int index) const override { return Boxed::Of((*items_)[detail::CheckedPosition(index, items_->size())]); }
  void Item(int index, const Boxed& item) override {
    // Converted before the position is checked, so a conversion that throws is reported ahead of a
    // bad index and leaves the vector as it was.
    T value = item.As<T>();
    (*items_)[detail::CheckedPosition(index, items_->size())] = std::move(value);
  }
  int Add(const Boxed& item) override {
    items_->push_back(item.As<T>());
    return Count() - 1;
  }
  bool Contains(const Boxed& item) const override { return IndexOf(item) >= 0; }
  void Clear() override { items_->clear(); }
  int IndexOf(const Boxed& item) const override { return detail::FirstIndexOf(*items_, item.As<T>()); }
  void Insert(int index, const Boxed& item) override {
    T value = item.As<T>();
    items_->insert(items_->begin() + static_cast<std::ptrdiff_t>(detail::CheckedInsertPosition(index, items_->size())),
                   std::move(value));
  }
  void Remove(const Boxed& item) override {
    // Removes the first equal element and leaves later duplicates; with no match the vector is
    // unchanged.
    int i = IndexOf(item);
    if (i >= 0) items_->erase(items_->begin() + i);
  }
  void RemoveAt(int index) override {
    items_->erase(items_->begin() + static_cast<std::ptrdiff_t>(detail::CheckedPosition(index, items_->size())));
  }

 private:
  class Walk final : public IEnumerator {
   public:
    explicit Walk(std::shared_ptr<std::vector<T>> items) : items_(std::move(items)) {}
    bool MoveNext() override {
      // The size is read afresh on each step. With 3 items index_ runs 0, 1, 2, and the next call
      // returns false with index_ still at 2, so an item appended later can still be reached.
      if (index_ + 1 >= static_cast<int>(items_->size())) return false;
      ++index_;
      return true;
    }
    // The position is checked on each call, so this throws before the first MoveNext(), when
    // index_ is -1, and after the vector has shrunk to index_ elements or fewer.
    Boxed Current() const override { return Boxed::Of((*items_)[detail::CheckedPosition(index_, items_->size())]); }
    void Reset() override { index_ = -1; }

   private:
    std::shared_ptr<std::vector<T>> items_;
    int index_ = -1;
  };
  std::shared_ptr<std::vector<T>> items_;
};

}  // namespace TavuEngine::Collections
