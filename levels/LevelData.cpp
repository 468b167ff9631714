/*
 * Turns a mode and the player's stored selection into the current level. SetDataToSaveManager
 * picks a line, difficulty and identifier, fetches the row through GetLevelData, then writes these
 * with the row's waves and drops into SaveManager, where the other methods read them back. The
 * table getters return null without a SaveManager. b_frmXunHuanSeason has to be set before
 * SetDataToSaveManager runs: it changes how a Season line is chosen and read, and is cleared once
 * the level is stored.
 */
#include "levels/LevelData.h"

#include "data/ListText.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

LevelData* LevelData::me = nullptr;

namespace {
// Puts the class statics back to their start values; settingTeamName and teamSettingConfirm have
// their own registration in LevelData_switch.cpp.
const bool kRegistered = engine::ProcessState::Register([] {
  LevelData::me = nullptr;
  LevelData::TeamSettingIsDoing = false;
  LevelData::list_settingTeam.clear();
});

constexpr const char* kNoModeData = "没有对该模式的数据处理";
constexpr int kChallengeBase = 10000;
constexpr int kSeasonBase = 50000;
constexpr int kSeasonFromXunHuanBase = 55000;

// The number after "|" of a level identifier.
int IdNumber(const std::string& levelID) {
  const auto parts = ListText::Split(levelID, '|');
  return parts.size() >= 2 ? ListText::IntOr0(parts[1]) : 0;
}

// The Season row of a layer, by bands of 20 (the top band draws one of three rows).
int SeasonRowOfLayer(int layer) {
  // Layers 1 to 19 give row 0, 20 to 39 row 1, and 80 to 99 row 4. From 100 on each call draws
  // again, so the same layer can return different rows.
  if (layer == 0) return 29;
  if (layer < 20) return 0;
  if (layer < 100) return layer / 20;
  return engine::Random::Range(5, 8);
}

}  // namespace

void LevelData::Awake() {
  (void)kRegistered;
  me = this;
}

void LevelData::OnDestroy() {
  // An instance that is no longer the current one leaves the pointer to its successor.
  if (me == this) me = nullptr;
}

void LevelData::SetDataToSaveManager(LevelMode mode) {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  const bool fromXunHuan = me && me->b_frmXunHuanSeason;
  int line = 0;
  int difficulty = 1;
  std::string id;
  switch (mode) {
    case LevelMode::BossFight:
      id = "1|30000";
      break;
    case LevelMode::Challenge:
      line = s->_selectChallangeDataLine;
      difficulty = s->_selectChallangeDiff;
      id = std::to_string(difficulty) + "|" + std::to_string(kChallengeBase + line);
      break;
    case LevelMode::XunHuan:
      line = s->_xunhuanSelectBattleLine < 0 ? 0 : s->_xunhuanSelectBattleLine;
      difficulty = s->_xunhuanSelectBattleDiff;
      id = std::to_string(difficulty) + "|" + std::to_string(s->_xunhuanTypeMinus + line);
      s->GetNextXunHuanLayer();
      break;
    case LevelMode::Season:
      if (fromXunHuan) {
        const auto xh = GetXunHuanDataObject();
        // _getLevelID still names the XunHuan level here, since it is overwritten only further
        // down; that level's sceneID becomes the Season row.
        line = xh && xh->Table ? (*xh)[XunHuanDataLine(s->_getLevelID)].sceneID : 0;
        id = GetXHSeasonLevelID();
      } else {
        line = s->_seasonNextLayer;
        id = "1|" + std::to_string(kSeasonBase + s->_seasonNextLayer);
      }
      break;
    default:
      engine::Debug::Log(kNoModeData);
      return;
  }
  // Fetched once and stored, because a high Season layer draws its row at random. It must also
  // precede the reset of b_frmXunHuanSeason, which GetLevelData reads.
  const LevelDataClass row = GetLevelData(line, mode);
  s->_getLevelID = id;
  s->_difficult = difficulty;
  s->_getLevelData = row;
  s->getWave = UIManager::GetLevelWaveData(row.waveData);
  // This call also sets b_levelHavePerItem for the new level.
  s->getLevelItems = GetLevelItems(row);
  s->levelMode = mode;
  // The flag covers one set-up only; an unsupported mode returns earlier and leaves it set.
  if (me) me->b_frmXunHuanSeason = false;
  engine::Debug::Log("SetDataToSaveManager " + id + " line " + std::to_string(line) + " difficulty " +
                     std::to_string(difficulty) + " wave " + row.waveData);
}

LevelDataClass LevelData::GetLevelData(int dataLine, LevelMode mode) {
  const SaveManager* s = SaveManager::me;
  std::shared_ptr<LevelDataClassObject> table;
  int row = dataLine;
  switch (mode) {
    case LevelMode::BossFight: table = GetBossFightDataObject(); break;
    case LevelMode::Challenge: table = GetChallangeDataObject(); break;
    case LevelMode::XunHuan: table = GetXunHuanDataObject(); break;
    case LevelMode::Season:
      table = GetSeasonDataObject();
      // From XunHuan the line is already a row number, so the layer bands are skipped.
      if (!(me && me->b_frmXunHuanSeason)) row = SeasonRowOfLayer(dataLine);
      break;
    default:
      engine::Debug::Log(kNoModeData);
      return LevelDataClass{};
  }
  if (!s || !table || !table->Table) return LevelDataClass{};
  return (*table)[row];
}

std::shared_ptr<LevelDataClassObject> LevelData::GetSeasonDataObject() {
  return SaveManager::me ? SaveManager::me->dataLevelSeasonM : nullptr;
}
std::shared_ptr<LevelDataClassObject> LevelData::GetChallangeDataObject() {
  return SaveManager::me ? SaveManager::me->dataLevelChallengeM : nullptr;
}
std::shared_ptr<LevelDataClassObject> LevelData::GetBossFightDataObject() {
  return SaveManager::me ? SaveManager::me->dataLevelBossFightM : nullptr;
}

std::string LevelData::GetXHSeasonLevelID() {
  const SaveManager* s = SaveManager::me;
  if (!s) return {};
  return std::to_string(s->_xunhuanSelectBattleDiff) + "|" +
         std::to_string(kSeasonFromXunHuanBase + s->GetNowXHMyMaxLayer());
}

int LevelData::_GetModeMapcubePosition() {
  const SaveManager* s = SaveManager::me;
  // Without a SaveManager the mode reads as Normal and ends in the default case, so the Challenge
  // case has s set.
  switch (s ? s->levelMode : LevelMode::Normal) {
    case LevelMode::BossFight: return 30000;
    case LevelMode::Challenge: return s->_getLevelData.sceneID;
    case LevelMode::Season: return 50000;
    case LevelMode::XunHuan: return -1;
    default:
      engine::Debug::Log(kNoModeData);
      return -1;
  }
}

int LevelData::XunHuanDataLine(const std::string& levelID) {
  const SaveManager* s = SaveManager::me;
  if (!s) return 0;
  // The identifier must belong to the current variant: "1|40105" gives 5 with base 40100, but -95
  // with base 40200.
  return IdNumber(levelID.empty() ? s->_getLevelID : levelID) - s->_xunhuanTypeMinus;
}

std::shared_ptr<LevelDataClassObject> LevelData::GetXunHuanDataObject() {
  const SaveManager* s = SaveManager::me;
  if (!s) return nullptr;
  const int d = s->_xunhuanSelectBattleDiff;
  // Difficulties 2 and 3 have tables of their own; every other one plays the normal table.
  auto pick = [d](const auto& normal, const auto& hard, const auto& mare) {
    return d == 2 ? hard : d == 3 ? mare : normal;
  };
  switch (s->_xunhuanTypeMinus) {
    case 40100: return pick(s->dataLevelXunHuanModeAM, s->dataLevelXunHuanModeA_HardM, s->dataLevelXunHuanModeA_MareM);
    case 40200:
      return pick(s->dataLevelXunHuanMode200M, s->dataLevelXunHuanMode200_HardM, s->dataLevelXunHuanMode200_MareM);
    case 40300:
      return pick(s->dataLevelXunHuanMode300M, s->dataLevelXunHuanMode300_HardM, s->dataLevelXunHuanMode300_MareM);
    case 40000: return pick(s->dataLevelXunHuanM, s->dataLevelXunHuan_HardM, s->dataLevelXunHuan_MareM);
    // An unknown variant plays the normal 40000 table whatever the difficulty.
    default: return s->dataLevelXunHuanM;
  }
}

engine::OrderedMap<std::string, int> LevelData::GetLevelItems(const LevelDataClass& levelData) {
  engine::OrderedMap<std::string, int> items;
  bool chance = false;
  for (const std::string* cell : LevelDropCells(levelData)) {
    if (*cell == "0") continue;
    const auto drop = ParseLevelDrop(*cell);
    if (!drop) continue;
    // Drops are keyed by the whole cell text, so identical cells add their counts under one entry;
    // "0" cells and cells that do not parse are left out.
    items[*cell] += drop->count;
    chance |= drop->chanceItem;
  }
  // Written on every call, so a row without chance items clears the flag of the previous level.
  if (SaveManager::me) SaveManager::me->b_levelHavePerItem = chance;
  return items;
}
