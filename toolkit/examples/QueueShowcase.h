#pragma once
#include "engine/core/Component.h"
#include "toolkit/examples/ShowcaseFields.h"

// Each kind of stored queue with its element type, for the inspector.
TAVU_SEQUENCE_SHOWCASE(QueueShowcase, Queue)
