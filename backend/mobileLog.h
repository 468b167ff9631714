#pragma once
#include "engine/core/Component.h"

// On-screen debug log overlay on the player-state holder's object; switched on
// at the end of the holder's start-up.
class mobileLog : public engine::Component {};
