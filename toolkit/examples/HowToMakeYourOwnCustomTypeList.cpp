/*
 * Logs two lines for each listed component, fetching the list and the element afresh for each
 * line; an empty list logs nothing.
 */
#include "toolkit/examples/HowToMakeYourOwnCustomTypeList.h"

#include "toolkit/examples/ShowcaseLog.h"

namespace TavuEngine::Examples {

void HowToMakeYourOwnCustomTypeList::ShowCustomArray() {
  for (int index = 0; index < Held(CustomClassList).Count(); ++index) {
    LogFormat("IntValue : {0}", {Held(Held(CustomClassList).Item(index)).IntValue});
    LogFormat("StringValue : {0}", {Held(Held(CustomClassList).Item(index)).StringValue});
  }
}

}  // namespace TavuEngine::Examples
