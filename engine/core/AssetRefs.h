#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Assets that are references by name on a headless engine: nothing is drawn or
// heard, so a sprite or a clip is its name and the few facts the game reads.
struct Sprite {
  std::string name;
  std::string texture;  // atlas or texture the sprite lives in
  float width = 0;
  float height = 0;
};

struct AudioClip {
  std::string name;
  float length = 0;  // seconds
};

// Animator controller data: states, clip lengths and events, as the animation
// module reads them.
struct RuntimeAnimatorController {
  std::string name;
  nlohmann::json data;
};

}  // namespace engine
