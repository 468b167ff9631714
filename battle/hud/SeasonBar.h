#pragma once

// One Season equipment bar on a hero: its camp and star.
class SeasonBar {
 public:
  int _campID = 0;
  int _star = 0;
  // The bar's value in ore: its price plus the values merged into it.
  int _buyMeUse = 0;
};
