#pragma once
#include "engine/core/Component.h"

namespace engine {

// Marks an object as a 2D physics body. Nothing simulates 2D bodies yet; the
// toolkit's collections refer to them.
class Rigidbody2D : public Component {};

}  // namespace engine
