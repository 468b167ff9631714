#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/AssetRefs.h"

namespace engine {

// Pixel size of an encoded picture, read from its header only.
struct ImageSize {
  int width = 0;
  int height = 0;
};

// The size of PNG or JPEG bytes; nullopt for any other, truncated or zero-sized picture.
std::optional<ImageSize> ReadImageSize(std::string_view bytes);

// A sprite over a whole downloaded picture (rect from (0,0), the picture's size,
// centre pivot); nullopt when the bytes are no PNG or JPEG picture.
std::optional<Sprite> SpriteFromImageBytes(std::string_view bytes, const std::string& name);

}  // namespace engine
