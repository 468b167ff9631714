#pragma once

// One Season equipment bar on a hero: its camp and star.
class SeasonBar {
 public:
  int _campID = 0;
  int _star = 0;
};
