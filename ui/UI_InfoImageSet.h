#pragma once
#include <string>
#include <vector>

#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"

// The pages of one picture tip, carried by a tip template.
class UI_InfoImageSet : public engine::Component {
 public:
  std::vector<std::string> deses;
  std::vector<engine::Sprite> sprites;
};
