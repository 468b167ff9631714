#pragma once
#include "engine/math/Color.h"

namespace TavuEngine {

// The fixed palette of the editor panels. Each channel is its 8-bit value / 255.
class TavuColorPreset {
 public:
  TavuColorPreset() = delete;

  static engine::Color PastelRed() { return Bytes(255, 105, 97, 200); }
  static engine::Color PastelScarlet() { return Bytes(236, 77, 89, 200); }
  static engine::Color PastelBlue() { return Bytes(128, 162, 255, 200); }
  static engine::Color PastelSkyblue() { return Bytes(180, 224, 255, 200); }
  static engine::Color PastelGreen() { return Bytes(119, 190, 119, 200); }
  static engine::Color PastelYellow() { return Bytes(253, 253, 150, 200); }
  static engine::Color PastelOrange() { return Bytes(255, 179, 71, 200); }
  static engine::Color PastelMagenta() { return Bytes(244, 154, 194, 200); }
  static engine::Color PastelPurple() { return Bytes(150, 70, 150, 200); }
  static engine::Color TransparentGrey() { return Bytes(120, 120, 120, 120); }
  static engine::Color EditorSelection() { return Bytes(62, 125, 231, 255); }
  static engine::Color DefaultBackground() { return engine::Color(1, 1, 1, 1); }

 private:
  static constexpr engine::Color Bytes(int r, int g, int b, int a) {
    return engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                         static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f);
  }
};

}  // namespace TavuEngine
