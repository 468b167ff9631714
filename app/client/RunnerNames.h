#pragma once
#include <string>

namespace app {

// What the runner's event lines call things: heroes, enemies and items by their
// table names through the localisation, in the current language. The object
// names of the developer log stay there.
class RunnerNames {
 public:
  static std::string Hero(int line);
  static std::string Enemy(int line);
  static std::string Item(int id);
  // An event text with each "hero <line>" and "enemy <line>" replaced by the name.
  static std::string Named(const std::string& text);
  // A placement line ("placed 16 on P=1", "could not place 16 on ...") with the hero's name.
  static std::string Placement(const std::string& line);
  // "id xcount" with the item's name after it: "1 x500 Gold".
  static std::string ItemCount(int id, long long count);
  // One of the event lines' English phrases ("shoots", "arrived", ...) in the current language.
  static std::string Say(const std::string& phrase);
};

}  // namespace app
