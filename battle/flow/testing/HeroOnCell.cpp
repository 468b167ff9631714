/*
 * Creates a map cell and puts a hero on it directly, with no taps or build button in between, so
 * the caller gets the linked objects back from one call. The cell has to exist first, because
 * BuildHeroOnCell writes the table row and the new hero into it and points the hero back at it.
 * SaveManager must already hold the hero table, while the bundle manager, the game manager and the
 * head button may be absent.
 */
#include "battle/flow/testing/HeroOnCell.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/heroes/TankAI.h"
#include "battle/heroes/TankStatus.h"
#include "content/BundleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace battle_testing {

MapCube* MakeCell(const std::string& name, const engine::Vector3& position, const std::string& tag, bool enemyBase) {
  auto* go = engine::GameObject::Create(name);
  go->tag = tag;
  go->transform()->SetPosition(position);
  auto* cell = go->AddComponent<MapCube>();
  cell->iAmEbase = enemyBase;
  return cell;
}

TankAI* BuildHeroOnCell(MapCube* cell, int chKey, TankStatus* button) {
  SaveManager* save = SaveManager::me;
  // The line is used as an index into the table, so with 20 rows 0 to 19 pass, while -1 and 20 are
  // logged and give null.
  if (!cell || !save || !save->dataTankM || chKey < 0 || chKey >= save->dataTankM->Count()) {
    engine::Debug::LogError("hero line " + std::to_string(chKey) + " is not in the hero table");
    return nullptr;
  }
  if (BundleManager::me) BundleManager::me->Load_Batlle_Ani_AB();
  const TankDataClass row = (*save->dataTankM)[chKey];
  cell->tankButton = button;
  cell->_tankLine = chKey;
  cell->saveTankData = row;
  auto tmpl = UIManager::GetRolePrefab(row.prefabCath);
  engine::GameObject* go =
      engine::Templates::Instantiate(tmpl, cell->transform()->position(), engine::Quaternion::identity());
  TankAI* hero = go ? go->GetComponent<TankAI>() : nullptr;
  if (!hero) {
    engine::Debug::LogError("hero line " + std::to_string(chKey) + ": no hero template " + row.prefabCath);
    return nullptr;
  }
  cell->tankGO = go;
  cell->tankAI = hero;
  hero->myMapCube = cell;
  hero->receivedTankData = row;
  hero->chKey = chKey;
  hero->myjob = row.job;
  hero->myPlace = row.place;
  hero->myCamp = row.camp;
  if (button) button->tankAI = hero;
  // Called once the row, key, job, place and camp are filled in; the hero's own button link and
  // _myLine are assigned only after it.
  hero->GetSetAtt();
  hero->myHeadBtn = button;
  hero->_myLine = chKey;
  if (!cell->iAmEbase && GameManager::gameManager) GameManager::gameManager->mapCubeList.push_back(cell);
  return hero;
}

}  // namespace battle_testing
