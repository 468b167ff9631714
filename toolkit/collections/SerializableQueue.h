#pragma once
#include "toolkit/collections/EndedList.h"

namespace TavuEngine::Collections::Generic {

// A first-in-first-out queue: index 0 of its inner list is the front; built
// from a range, the first element yielded is the front.
template <class T>
class SerializableQueue : public EndedList<T, true> {
  using Base = EndedList<T, true>;

 public:
  using Base::Base;

  void Enqueue(T item) { this->putBack(std::move(item)); }
  T Dequeue() { return this->takeEnd(kEmpty); }
  T Peek() const { return this->peekEnd(kEmpty); }

 private:
  static constexpr const char* kEmpty = "Queue empty.";
};

}  // namespace TavuEngine::Collections::Generic

TAVU_GENERIC_TYPE_NAME(TavuEngine::Collections::Generic::SerializableQueue, "TavuEngine.Collections.Generic", "SerializableQueue")
