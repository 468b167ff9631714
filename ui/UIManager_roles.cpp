// Sprite names of hero quality frames and camp icons.
#include "ui/UIManager.h"

namespace {
engine::Sprite Named(std::string name) {
  engine::Sprite s;
  s.name = std::move(name);
  return s;
}
}  // namespace

// A quality of 3 gives "rolea_q3.png". The number is not range-checked, so a negative or too large
// quality still yields a name.
engine::Sprite UIManager::GetRoleQuality_A_Sprite(int quality) { return Named("rolea_q" + std::to_string(quality) + ".png"); }
engine::Sprite UIManager::GetRoleQualityBGSprite(int quality) { return Named("roleb_q" + std::to_string(quality) + ".png"); }
engine::Sprite UIManager::GetRoleQuality_C_Sprite(int quality) { return Named("rolec_q" + std::to_string(quality) + ".png"); }

engine::Sprite UIManager::GetCampSprite(int camp) {
  switch (camp) {
    case 0: return Named("campa.png");
    case 1: return Named("campb.png");
    case 2: return Named("campc.png");
    // Any camp other than 0, 1 or 2, negatives included, ends here, so the result always carries a
    // name.
    default: return Named("campd.png");
  }
}
