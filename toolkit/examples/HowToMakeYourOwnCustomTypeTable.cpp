/*
 * Walks the table by index from 0 to Count, copying each row out before moving on.
 */
#include "toolkit/examples/HowToMakeYourOwnCustomTypeTable.h"

#include "toolkit/examples/ShowcaseLog.h"

namespace TavuEngine::Examples {

void HowToMakeYourOwnCustomTypeTable::AccessElementOfExampleTable() {
  for (int index = 0; index < Held(TableExample).Count(); ++index) {
    const ExampleContent row = Held(TableExample)[index];
    (void)row;
  }
}

}  // namespace TavuEngine::Examples
