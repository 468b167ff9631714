#pragma once
#include "toolkit/collections/EndedList.h"

namespace TavuEngine::Collections::Generic {

// A last-in-first-out stack: index 0 of its inner list is the bottom and the
// last index the top; built from a range, the last element yielded is the top.
template <class T>
class SerializableStack : public EndedList<T, false> {
  using Base = EndedList<T, false>;

 public:
  using Base::Base;

  void Push(T item) { this->putBack(std::move(item)); }
  T Pop() { return this->takeEnd(kEmpty); }
  T Peek() const { return this->peekEnd(kEmpty); }

 private:
  static constexpr const char* kEmpty = "Stack empty.";
};

}  // namespace TavuEngine::Collections::Generic

TAVU_GENERIC_TYPE_NAME(TavuEngine::Collections::Generic::SerializableStack, "TavuEngine.Collections.Generic", "SerializableStack")
