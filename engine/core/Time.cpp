/*
 * Hands the static Time accessors the clock owned by the engine instance.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

Clock& Time::clock() { return Engine::Get().clock(); }

}  // namespace engine
