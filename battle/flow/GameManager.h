#pragma once
#include <map>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"

// The battle controller of a battle scene; `gameManager` while one runs.
class GameManager : public engine::Component {
 public:
  static GameManager* gameManager;
  // 0 while the battle is undecided, 1 after a victory, 2 after a defeat.
  static int victoryID;
  // The battle speed to restore when the interface gives the clock back.
  static float _saveTimeScale;

  // Templates remembered for the whole run by the battle template getters;
  // an entry may hold no template (a missing effect is asked for once).
  static std::map<std::string, engine::Asset<engine::Template>> dic_effectPool;
  static std::map<std::string, engine::Asset<engine::Template>> dic_enemyPool;
  static std::map<std::string, engine::Asset<engine::Template>> dic_sunmonPool;
  static std::map<std::string, engine::Asset<engine::Template>> dic_bulletPool;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
