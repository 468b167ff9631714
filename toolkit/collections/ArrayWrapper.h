#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Exceptions.h"
#include "toolkit/collections/ElementKinds.h"
#include "toolkit/collections/TypeDescriptor.h"

namespace TavuEngine::Collections::Generic {

// A holder of one fixed-length array, which may be absent. The wrapper never
// copies the array: conversions hand it in and out, so both sides see each
// other's element writes.
template <class T>
class ArrayWrapper {
 public:
  using value_type = T;
  using ArrayType = std::shared_ptr<std::vector<T>>;

  ArrayType Array;  // stored under this name

  ArrayWrapper() = default;
  // Conversion from an array: a wrapper of that very array.
  ArrayWrapper(ArrayType array) : Array(std::move(array)) {}  // NOLINT: implicit by design
  virtual ~ArrayWrapper() = default;

  int Length() const { return Array ? static_cast<int>(Array->size()) : 0; }
  const TypeDescriptor& ElementType() const { return typeOf<T>(); }

  T Item(int index) const { return cell(index); }
  void Item(int index, T value) { cell(index) = std::move(value); }

  // A new array of default elements; the old one is only dropped, never changed.
  void SetSize(int size) {
    if (size < 0) throw engine::OverflowException();
    Array = std::make_shared<std::vector<T>>(static_cast<std::size_t>(size), KindDefault<T>());
  }

  // True when an array is present, also an empty one.
  explicit operator bool() const { return Array != nullptr; }
  operator ArrayType() const { return Array; }  // NOLINT: the array itself

 private:
  T& cell(int index) const {
    if (!Array) throw engine::NullReferenceException();
    if (static_cast<std::size_t>(static_cast<unsigned>(index)) >= Array->size()) throw engine::IndexOutOfRangeException();
    return (*Array)[static_cast<std::size_t>(index)];
  }
};

}  // namespace TavuEngine::Collections::Generic

TAVU_GENERIC_TYPE_NAME(TavuEngine::Collections::Generic::ArrayWrapper, "TavuEngine.Collections.Generic", "ArrayWrapper")
