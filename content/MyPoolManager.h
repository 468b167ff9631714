#pragma once
#include <deque>
#include <map>
#include <optional>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Game::Common {

// A small pool of scene objects made from templates, keyed by template, with
// one pending delayed return. Nothing in the game uses it (units go through
// the pool "battlePool"); it stands alone.
class MyPoolManager : public engine::Component {
 public:
  // Idle objects per tag (the template's id).
  std::optional<std::map<int, std::deque<engine::Ref<engine::GameObject>>>> dicQueue;
  // The tag of every object handed out.
  std::optional<std::map<const engine::GameObject*, int>> dic_ObjCallTag;
  // The last object handed out, or the last one given to ReturnPool.
  engine::Ref<engine::GameObject> rego;
  float destroyTime = 0;
  float timer = 0;
  bool waiTime = false;

  // Makes both maps; must come before any other operation.
  void CreatPool();
  engine::GameObject* InstantiatePool(const engine::Asset<engine::Template>& prefab, float x, float y, float z);
  engine::GameObject* GetFromPool(int tag);
  // delay > 0: returned later (only one return can be pending); 0: now.
  void ReturnPool(engine::GameObject* obj, float delay);
  void GoRetrunPool(engine::GameObject* obj);
  void MarkAdd(engine::GameObject* obj, int tag);
  void MarkRemove(engine::GameObject* obj);

  // The id of a template, stable for the process.
  static int InstanceId(const engine::Asset<engine::Template>& prefab);

 protected:
  void Update() override;
};

}  // namespace Game::Common
