/*
 * Logs one numbered line per row of the referenced table asset; an unset DataTableFile raises the
 * null-reference error.
 */
#include "toolkit/examples/YourDataTableReferenceMono.h"

#include "toolkit/examples/ShowcaseLog.h"

namespace TavuEngine::Examples {

void YourDataTableReferenceMono::ShowTable() {
  for (int index = 0; index < Held(DataTableFile).Count(); ++index)
    LogFormat("{0} Requester : {1}", {index, Held(DataTableFile)[index].Requester});
}

}  // namespace TavuEngine::Examples
