#pragma once
#include "engine/core/Component.h"

// Marks a projectile template as a mine-layer's shot; it has no behaviour of its own.
class MineBullet : public engine::Component {};
