#include "toolkit/editor/TypeColorPreset.h"

#include "toolkit/editor/TavuColorPreset.h"

namespace TavuEngine {

void TypeColorPreset::Reset() {
  TypeColorList.clear();
  TypeColorList.emplace_back("Struct", TavuColorPreset::PastelRed());
  TypeColorList.emplace_back("Class", TavuColorPreset::PastelYellow());
  TypeColorList.emplace_back("Enum", TavuColorPreset::PastelOrange());
  TypeColorList.emplace_back("Boolean", TavuColorPreset::PastelPurple());
  TypeColorList.emplace_back("Int32", TavuColorPreset::PastelBlue());
  TypeColorList.emplace_back("Single", TavuColorPreset::PastelGreen());
  TypeColorList.emplace_back("String", TavuColorPreset::PastelMagenta());
}

}  // namespace TavuEngine
