#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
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

// A widget by its path from the object named first: panels move between canvases
// as they open and close.
inline engine::GameObject* Lobby(const std::string& path) {
  const auto slash = path.find('/');
  engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
  return t ? t->gameObject() : nullptr;
}

// A press of a shown, interactable button, as the player makes it.
inline bool Press(engine::GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  auto* button = go->GetComponent<engine::Button>();
  if (!button || !button->interactable()) return false;
  button->onClick.Invoke();
  return true;
}

}  // namespace app::runner
