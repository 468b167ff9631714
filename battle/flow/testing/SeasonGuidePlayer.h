#pragma once

class SeasonBox;
class TankAI;

namespace battle_testing {

// Follows the Season shop's first-time guide as its player does, one move a
// frame: buys while it asks for bars, merges the first matching pair, then drags
// the first bar onto a hero. Nothing while no guide runs.
class SeasonGuidePlayer {
 public:
  enum class Move { None, Bought, Merged, Equipped };

  Move Frame();
  // The guide ran and is over.
  bool Done() const;

 private:
  static SeasonBox* Box();
  static TankAI* Hero();
  Move EquipOne();
  bool fingerDown_ = false;
};

}  // namespace battle_testing
