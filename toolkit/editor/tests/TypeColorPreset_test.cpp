/*
 * Pins the editor palette to fixed figures and checks that resetting a TypeColorPreset yields
 * exactly the seven default entries. The second test builds its expectation from the palette
 * itself, so a changed colour shows up in the first test and a changed name, order or pairing in
 * the second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ProcessState.h"
#include "toolkit/editor/TavuColorPreset.h"
#include "toolkit/editor/TypeColorPreset.h"

namespace TavuEngine {
namespace {

using engine::Color;

class TypeColorPresetTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ProcessState::ResetAll(); }
};

TEST_F(TypeColorPresetTest, PaletteChannelsAreBytesOver255) {
  struct Case {
    const char* name;
    Color got;
    // Expected channels are rounded to four places: an alpha of 200 / 255 = 0.78431 is written
    // 0.7843.
    float r, g, b, a;  // four places
  } cases[] = {
      {"PastelRed", TavuColorPreset::PastelRed(), 1.0000f, 0.4118f, 0.3804f, 0.7843f},
      {"PastelScarlet", TavuColorPreset::PastelScarlet(), 0.9255f, 0.3020f, 0.3490f, 0.7843f},
      {"PastelBlue", TavuColorPreset::PastelBlue(), 0.5020f, 0.6353f, 1.0000f, 0.7843f},
      {"PastelSkyblue", TavuColorPreset::PastelSkyblue(), 0.7059f, 0.8784f, 1.0000f, 0.7843f},
      {"PastelGreen", TavuColorPreset::PastelGreen(), 0.4667f, 0.7451f, 0.4667f, 0.7843f},
      {"PastelYellow", TavuColorPreset::PastelYellow(), 0.9922f, 0.9922f, 0.5882f, 0.7843f},
      {"PastelOrange", TavuColorPreset::PastelOrange(), 1.0000f, 0.7020f, 0.2784f, 0.7843f},
      {"PastelMagenta", TavuColorPreset::PastelMagenta(), 0.9569f, 0.6039f, 0.7608f, 0.7843f},
      {"PastelPurple", TavuColorPreset::PastelPurple(), 0.5882f, 0.2745f, 0.5882f, 0.7843f},
      {"TransparentGrey", TavuColorPreset::TransparentGrey(), 0.4706f, 0.4706f, 0.4706f, 0.4706f},
      {"EditorSelection", TavuColorPreset::EditorSelection(), 0.2431f, 0.4902f, 0.9059f, 1.0000f},
      {"DefaultBackground", TavuColorPreset::DefaultBackground(), 1, 1, 1, 1},
  };
  // The tolerance is half a unit in the fourth place, which is the most that rounding the expected
  // figure can take away. A channel one byte off differs by about 0.0039 and fails.
  for (const auto& c : cases) {
    // Adds the colour's name to a failure message, since the four checks read alike for every row.
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.got.r, c.r, 0.00005f);
    EXPECT_NEAR(c.got.g, c.g, 0.00005f);
    EXPECT_NEAR(c.got.b, c.b, 0.00005f);
    EXPECT_NEAR(c.got.a, c.a, 0.00005f);
  }
  // The near checks above would also accept a constant typed in as 0.2745; this one needs the
  // float result of the division, about 0.274510.
  EXPECT_EQ(TavuColorPreset::PastelPurple().g, 70.0f / 255.0f);  // exactly the quotient, not the rounded figure
}

TEST_F(TypeColorPresetTest, ResetRefillsTheSevenDefaultsInOrder) {
  TypeColorPreset preset;
  // A leftover entry that Reset has to drop.
  preset.TypeColorList.emplace_back("Old", Color(0, 0, 0, 1));
  preset.Reset();
  // The second call shows that Reset replaces the list: if it appended, there would be fourteen
  // entries.
  preset.Reset();
  const std::vector<TypeColorSetting> want = {
      {"Struct", TavuColorPreset::PastelRed()},      {"Class", TavuColorPreset::PastelYellow()},
      {"Enum", TavuColorPreset::PastelOrange()},     {"Boolean", TavuColorPreset::PastelPurple()},
      {"Int32", TavuColorPreset::PastelBlue()},      {"Single", TavuColorPreset::PastelGreen()},
      {"String", TavuColorPreset::PastelMagenta()},
  };
  EXPECT_EQ(preset.TypeColorList, want);
}

}  // namespace
}  // namespace TavuEngine
