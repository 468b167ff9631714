#pragma once
#include <utility>

#include "toolkit/collections/ListCore.h"

namespace TavuEngine::Collections::Generic {

// The common part of the stored queue and stack: an inner list used at one
// end (the front at index 0, or the top at the last index). Its own face is
// Count, Clear, Contains and the walk from index 0; the indexed-list contract
// is reached through AsList().
template <class T, bool kFrontEnd>
class EndedList : private ListCore<T> {
  using Core = ListCore<T>;

 public:
  using typename Core::Enumerator;
  using typename Core::value_type;
  using Core::Core;

  using Core::begin;
  using Core::Clear;
  using Core::Contains;
  using Core::Count;
  using Core::end;
  using Core::GetEnumerator;
  using Core::GetUntypedEnumerator;

  Core& AsList() { return *this; }
  const Core& AsList() const { return *this; }

 protected:
  void putBack(T item) { Core::Add(std::move(item)); }
  // The element at the used end; an empty list raises the invalid-operation error.
  T peekEnd(const char* emptyMessage) const {
    if (Core::Count() < 1) throw engine::InvalidOperationException(emptyMessage);
    return kFrontEnd ? this->items().front() : this->items().back();
  }
  T takeEnd(const char* emptyMessage) {
    T item = peekEnd(emptyMessage);
    Core::RemoveAt(kFrontEnd ? 0 : Core::Count() - 1);
    return item;
  }
};

}  // namespace TavuEngine::Collections::Generic
