#pragma once
#include <string>
#include <vector>

#include "state/SaveManager.h"

// Small helpers the runner's lobby actions share.
namespace app::runner {

// The loaded player's count of an item; 0 before the player state exists.
inline int Held(int item) {
  const int* n = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(item) : nullptr;
  return n ? *n : 0;
}

// An action without arguments: true when none came, else the error naming the first.
inline bool NoArgs(const char* action, const std::vector<std::string>& args, std::string& error) {
  if (args.empty()) return true;
  error = std::string(action) + " takes no arguments, not \"" + args[0] + "\"";
  return false;
}

template <const char* Action>
bool NoArgsOf(const std::vector<std::string>& args, std::string& error) {
  return NoArgs(Action, args, error);
}

}  // namespace app::runner
