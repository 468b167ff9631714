#pragma once
#include <string>
#include <vector>

#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"

// The pages of one picture tip, carried by a tip template.
class UI_InfoImageSet : public engine::Component {
 public:
  // Template data: {"deses": [term, ...], "sprites": [picture, ...]}, one of each a page.
  static constexpr const char* kBuilder = "ui.infoimageset";
  static void Register();

  std::vector<std::string> deses;
  std::vector<engine::Sprite> sprites;
};
