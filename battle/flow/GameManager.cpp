#include "battle/flow/GameManager.h"

#include "engine/core/ProcessState.h"

GameManager* GameManager::gameManager = nullptr;
int GameManager::victoryID = 0;
float GameManager::_saveTimeScale = 1;
std::map<std::string, engine::Asset<engine::Template>> GameManager::dic_effectPool;
std::map<std::string, engine::Asset<engine::Template>> GameManager::dic_enemyPool;
std::map<std::string, engine::Asset<engine::Template>> GameManager::dic_sunmonPool;
std::map<std::string, engine::Asset<engine::Template>> GameManager::dic_bulletPool;

namespace {
const bool kRegistered = engine::ProcessState::Register([] {
  GameManager::gameManager = nullptr;
  GameManager::victoryID = 0;
  GameManager::_saveTimeScale = 1;
  GameManager::dic_effectPool.clear();
  GameManager::dic_enemyPool.clear();
  GameManager::dic_sunmonPool.clear();
  GameManager::dic_bulletPool.clear();
});
}  // namespace

void GameManager::Awake() { gameManager = this; }

void GameManager::OnDestroy() {
  if (gameManager == this) gameManager = nullptr;
}
