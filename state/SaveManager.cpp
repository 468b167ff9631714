#include "state/SaveManager.h"

#include "engine/core/ProcessState.h"

SaveManager* SaveManager::me = nullptr;
std::map<int, std::vector<int>> SaveManager::dic_ChKey_TraitsAddTalentSlotID;
bool SaveManager::saveLevelDataDoing = false;
bool SaveManager::b_upCoinDoing = false;
bool SaveManager::savedTask = false;
bool SaveManager::gamePause = false;
bool SaveManager::audioStop = false;
bool SaveManager::openBtext = false;
bool SaveManager::b_fpsIsLow = false;
bool SaveManager::b_canRefeshChongTu = false;
bool SaveManager::b_autoFlipOFF = false;
bool SaveManager::b_buyHeroNotShowDetail = false;
bool SaveManager::itsNewGame = false;
bool SaveManager::ty_withList = false;
bool SaveManager::b_AutoBattle = false;

namespace {
const bool kRegistered = engine::ProcessState::Register([] {
  SaveManager::me = nullptr;
  SaveManager::dic_ChKey_TraitsAddTalentSlotID.clear();
  SaveManager::saveLevelDataDoing = false;
  SaveManager::b_upCoinDoing = false;
  SaveManager::savedTask = false;
  SaveManager::gamePause = false;
  SaveManager::audioStop = false;
  SaveManager::openBtext = false;
  SaveManager::b_fpsIsLow = false;
  SaveManager::b_canRefeshChongTu = false;
  SaveManager::b_autoFlipOFF = false;
  SaveManager::b_buyHeroNotShowDetail = false;
  SaveManager::itsNewGame = false;
  SaveManager::ty_withList = false;
  SaveManager::b_AutoBattle = false;
});
}  // namespace

void SaveManager::LowerBusyFlags() {
  saveLevelDataDoing = false;
  b_upCoinDoing = false;
  savedTask = false;
}

void SaveManager::Awake() { me = this; }

void SaveManager::OnDestroy() {
  if (me == this) me = nullptr;
}
