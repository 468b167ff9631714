#include "toolkit/examples/ArrayShowcase.h"

#include "toolkit/examples/ShowcaseLog.h"

namespace TavuEngine::Examples {

void ArrayShowcase::ShowIntArray() {
  // The length is read again before every line.
  for (int index = 0; index < Held(IntArrayExample).Length(); ++index)
    LogFormat("Int array[{0}] : {1}", {index, Held(IntArrayExample).Item(index)});
}

}  // namespace TavuEngine::Examples
