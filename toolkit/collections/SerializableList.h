#pragma once
#include "toolkit/collections/ListCore.h"

namespace TavuEngine::Collections::Generic {

// A stored list: one inner list, stored as its elements in index order. A list
// made in code starts with an empty inner list, so it is usable at once.
template <class T>
class SerializableList : public ListCore<T> {
 public:
  SerializableList() = default;
};

}  // namespace TavuEngine::Collections::Generic

TAVU_GENERIC_TYPE_NAME(TavuEngine::Collections::Generic::SerializableList, "TavuEngine.Collections.Generic", "SerializableList")
