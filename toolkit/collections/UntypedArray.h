/*
 * Holds boxed cells in one flat vector beside their dimension lengths, and reads and writes them
 * by flat index whatever the rank. CheckCopyTarget is meant to run before a copy starts, since
 * SetValue does not compare a value with the element type.
 */
#pragma once
#include <cstddef>
#include <numeric>
#include <vector>

#include "engine/core/Exceptions.h"
#include "toolkit/collections/Boxed.h"

namespace TavuEngine::Collections {

// An array of untyped cells with a rank and an element type, the target of the
// untyped CopyTo. Cells are in row-major order.
class UntypedArray {
 public:
  UntypedArray(const TypeDescriptor& elementType, std::vector<int> lengths)
      : elementType_(&elementType), lengths_(std::move(lengths)) {
    // Checked before the product, where a negative length would turn into a huge unsigned size.
    for (int n : lengths_)
      if (n < 0) throw engine::OverflowException();
    // Lengths {2, 3} give 6 cells, with row 1, column 2 at index 1 * 3 + 2 = 5. A zero length
    // gives no cells.
    cells_.resize(static_cast<std::size_t>(
        std::accumulate(lengths_.begin(), lengths_.end(), std::size_t{1},
                        [](std::size_t a, int n) { return a * static_cast<std::size_t>(n); })));
  }
  UntypedArray(const TypeDescriptor& elementType, int length) : UntypedArray(elementType, std::vector<int>{length}) {}

  int Rank() const { return static_cast<int>(lengths_.size()); }
  int Length() const { return static_cast<int>(cells_.size()); }
  const TypeDescriptor& ElementType() const { return *elementType_; }

  const Boxed& GetValue(int index) const { return cells_.at(checked(index)); }
  void SetValue(int index, Boxed value) { cells_.at(checked(index)) = std::move(value); }

 private:
  std::size_t checked(int index) const {
    if (index < 0 || index >= Length()) throw engine::IndexOutOfRangeException();
    return static_cast<std::size_t>(index);
  }
  // Not owned: the descriptor must outlive the array, as the static ones from typeOf do.
  const TypeDescriptor* elementType_;
  std::vector<int> lengths_;
  std::vector<Boxed> cells_;
};

// The checks of copying `count` elements of type T into an untyped array from `index` on.
template <class T>
void CheckCopyTarget(const UntypedArray* array, int index, std::size_t count) {
  if (!array) throw engine::ArgumentNullException("array");
  if (array->Rank() != 1) throw engine::ArgumentException("Only single dimensional arrays are supported.");
  if (index < 0) throw engine::ArgumentOutOfRangeException("index");
  // With length 5 and index 3, two elements fit and three throw; index 5 passes only for a count
  // of zero.
  if (static_cast<long long>(array->Length()) - index < static_cast<long long>(count))
    throw engine::ArgumentException("Destination array is not long enough.");
  // The type must match exactly, or be Boxed, which takes any element.
  if (!(array->ElementType() == typeOf<T>()) && !(array->ElementType() == typeOf<Boxed>()))
    throw engine::ArgumentException("Target array type is not compatible with the type of items in the collection.");
}

}  // namespace TavuEngine::Collections
