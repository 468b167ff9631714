#pragma once
#include <string>

// The XunHuan random-box panel: boxes won from enemies and the slider claim.
class UI_EnemyRandomBox {
 public:
  // Whether the panel is open; the ad merchant waits while it is.
  inline static bool b_iAmOpen = false;
  static constexpr int kBoxA = 55, kBoxS = 56, kBoxSS = 57;
  // Adds one box of grade "A", "S" or "SS" to the item counts and the pending
  // item report; an unknown grade adds nothing.
  static void Ac_AddBox(const std::string& grade, bool fromEnemy, bool tip);
  // The item line of a grade text, 0 for none.
  static int BoxLine(const std::string& grade);
};
