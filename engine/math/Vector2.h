#pragma once
// Vector2 lives beside Vector3 so the two convert into each other.
#include "engine/math/Vector3.h"
