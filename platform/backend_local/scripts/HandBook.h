#pragma once
#include "platform/backend/BackendTypes.h"

namespace platform::local {
struct CloudContext;
}

namespace platform::local::handbook {

// The login's stage map: every owned hero (not a summon) and talent line with
// its four stages, 2 where awakened, else 1 where the stored star reaches the
// stage, else 0. Reached stages are derived here, never uploaded.
backend::Json LoginMap(CloudContext& ctx);

}  // namespace platform::local::handbook
