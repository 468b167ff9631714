#pragma once
#include <string>

// The game's term lookup over the localisation package.
class LG {
 public:
  // The translation of term in the current language, or term itself.
  static std::string St(const std::string& term);
};
