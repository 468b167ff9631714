/*
 * Finds the pixel size of a PNG or JPEG from its header bytes, without decoding the picture, and
 * builds a sprite of that size. PNG is tried first; a parser that doesn't recognise its signature
 * returns nullopt, and JPEG gets its turn. Both pass what they read through Checked.
 */
#include "engine/render/ImageSprite.h"

#include <cstdint>

namespace engine {

namespace {

constexpr int kLargestSide = 1 << 16;

// Big-endian; the caller checks the length. The cast to uint8_t comes first because a signed char
// of 0x80 or more would spread its sign bits over the higher bytes.
std::uint32_t Be32(std::string_view b, std::size_t at) {
  return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}
std::uint32_t Be16(std::string_view b, std::size_t at) {
  return (std::uint32_t(std::uint8_t(b[at])) << 8) | std::uint32_t(std::uint8_t(b[at + 1]));
}

// Sides from 1 to 65536 pass, so the casts to int can't overflow.
std::optional<ImageSize> Checked(std::uint32_t w, std::uint32_t h) {
  if (w == 0 || h == 0 || w > kLargestSide || h > kLargestSide) return std::nullopt;
  return ImageSize{int(w), int(h)};
}

// The signature, then the IHDR chunk first, as the format demands.
std::optional<ImageSize> PngSize(std::string_view b) {
  static constexpr std::string_view kSig("\x89PNG\r\n\x1a\n", 8);
  // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of type, then width
  // and height.
  if (b.size() < 24 || b.substr(0, 8) != kSig || b.substr(12, 4) != "IHDR") return std::nullopt;
  return Checked(Be32(b, 16), Be32(b, 20));
}

// C4, C8 and CC lie inside the range but are no frames: Huffman tables, a reserved code and
// arithmetic coding conditions.
bool IsStartOfFrame(std::uint8_t m) {
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Walks the marker segments up to the first start-of-frame.
std::optional<ImageSize> JpegSize(std::string_view b) {
  if (b.size() < 4 || std::uint8_t(b[0]) != 0xFF || std::uint8_t(b[1]) != 0xD8) return std::nullopt;
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (std::uint8_t(b[at]) != 0xFF) return std::nullopt;
    const std::uint8_t marker = std::uint8_t(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the data
    // These markers stand alone, with no length field to skip by.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 puts
    // the next marker at 20.
    const std::uint32_t length = Be16(b, at + 2);
    if (length < 2) return std::nullopt;
    if (IsStartOfFrame(marker)) {
      if (length < 7 || at + 9 > b.size()) return std::nullopt;
      // Height is stored before width, after the one precision byte at offset 4.
      return Checked(Be16(b, at + 7), Be16(b, at + 5));
    }
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ImageSize> ReadImageSize(std::string_view bytes) {
  if (auto png = PngSize(bytes)) return png;
  return JpegSize(bytes);
}

std::optional<Sprite> SpriteFromImageBytes(std::string_view bytes, const std::string& name) {
  const auto size = ReadImageSize(bytes);
  if (!size) return std::nullopt;
  Sprite s;
  s.name = name;
  s.texture = name;
  s.width = float(size->width);
  s.height = float(size->height);
  return s;
}

}  // namespace engine
