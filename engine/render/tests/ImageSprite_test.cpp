/*
 * Builds minimal PNG and JPEG headers in memory and checks that a sprite takes its size from them,
 * and that broken headers give no sprite.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ImageSprite.h"

namespace {

std::string Png(unsigned w, unsigned h) {
  std::string b("\x89PNG\r\n\x1a\n", 8);
  b += std::string("\0\0\0\x0d", 4) + "IHDR";
  // PNG stores each size as four bytes, highest first: 640 becomes 00 00 02 80.
  for (unsigned v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b += char((v >> s) & 0xFF);
  b += std::string("\x08\x06\0\0\0", 5);
  return b;
}

std::string Jpeg(unsigned w, unsigned h) {
  std::string b("\xFF\xD8", 2);
  b += std::string("\xFF\xE0\x00\x04\x4A\x46", 6);  // an APP0 segment to walk over
  b += std::string("\xFF\xC2\x00\x11\x08", 5);
  // JPEG puts the height before the width, two bytes each, highest first.
  b += char(h >> 8), b += char(h & 0xFF), b += char(w >> 8), b += char(w & 0xFF);
  b += std::string(12, '\0');
  return b;
}

TEST(ImageSpriteTest, ThePictureSizeComesFromThePngOrJpegHeader) {
  struct Case {
    std::string bytes;
    int w, h;
  };
  for (const Case& c : {Case{Png(640, 200), 640, 200}, Case{Jpeg(320, 480), 320, 480}}) {
    const auto s = engine::SpriteFromImageBytes(c.bytes, "post");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "post");
    EXPECT_EQ(s->width, c.w);
    EXPECT_EQ(s->height, c.h);
  }
}

TEST(ImageSpriteTest, BytesThatAreNoWholePictureHeaderGiveNoSprite) {
  const std::string png = Png(10, 10), jpeg = Jpeg(10, 10);
  // The cuts end inside the size fields: 20 PNG bytes stop before the height, 14 JPEG bytes after
  // the height's first byte. A segment length of 0 is refused as well, since it can't even cover
  // its own two bytes.
  for (const std::string& bad :
       {std::string(), std::string("<html>not found</html>"), png.substr(0, 20), Png(0, 10), Png(10, 1u << 20),
        jpeg.substr(0, 14), std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), std::string("\xFF\xD8\xFF\xE0\x00\x00", 6)}) {
    EXPECT_FALSE(engine::SpriteFromImageBytes(bad, "x")) << bad.size();
  }
}

}  // namespace
