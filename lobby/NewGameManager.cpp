#include "lobby/NewGameManager.h"

#include <string>

#include "battle/flow/GameManager.h"
#include "battle/flow/MapCubeParent.h"
#include "battle/heroes/TankStatus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void NewGameManager::ShowGuideHandAction(int heroRow, engine::Transform* target) {
  GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  engine::Transform* head = nullptr;
  if (auto it = GameManager::dic_creatHead.find(heroRow); it != GameManager::dic_creatHead.end() && it->second)
    head = it->second->transform();
  if (!target && MapCubeParent::me && MapCubeParent::me->tableMapCubeParent &&
      MapCubeParent::me->tableMapCubeParent->childCount() > 0)
    target = MapCubeParent::me->tableMapCubeParent->GetChild(0);
  if (!head || !target) {
    engine::Debug::Log("guide hand: no head of hero " + std::to_string(heroRow) + " or no target");
    return;
  }
  gm->ShowGuideHandAction(head->position(), target->position());
}
