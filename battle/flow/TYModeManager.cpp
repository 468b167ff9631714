/*
 * Plays the opponent in the enemy-base mode: it puts up a line-up of heroes, buys monsters against
 * the player with ore and keeps its own gold, population and store level. StartRoutine waits for
 * the player's monster store, then picks the line-up source, marks the cells and fetches the
 * monster list. Update then runs two timers, one placing heroes one per tick and one trying to buy
 * monsters. Once the line-up is complete or can't grow, MarkLineUpStanding sets the GameManager
 * flag that lets the battle start.
 */
#include "battle/flow/TYModeManager.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "battle/enemies/Mine.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/hud/SeasonBox.h"
#include "battle/hud/UI_MonsterStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "state/SaveManager.h"
#include "state/TeamDataManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

TYModeManager* TYModeManager::me = nullptr;

namespace {

// MyData rows the opponent reads.
constexpr int kStartGoldRow = 0, kStartPopRow = 1, kGoldPerBaseLevelRow = 2, kBaseUpgradeGoldRow = 3,
              kEasyLevelDropRow = 23, kHardLevelRiseRow = 24, kShopMonsterLevelRow = 25, kNormalLevelRiseRow = 26;

// How one style of opponent buys: the wave it waits out, the tries in one buying turn, the shift
// of the monster roll, and the ore limit and chance for raising its store level.
struct BuyStyle {
  int afterWave;
  int purchases;
  int rollShift;
  int storeUpOreLimit;
  float storeUpChance;
};
constexpr BuyStyle kStyles[] = {{2, 10, 0, 84, 0.2f}, {6, 15, -30, 199, 0.32f}, {8, 20, 30, 124, 0.1f}};
const BuyStyle& Style(int style) { return kStyles[std::clamp(style, 0, 2)]; }

constexpr float kBuyPerStep = 0.2f, kBuyPerAfterTurn = 0.45f;
constexpr int kRandomLineUp = 9;
constexpr int kMineMax = 12;
constexpr float kMineChance = 0.2f;
constexpr int kPopPerBaseLevel = 4;
constexpr int kMaxGroundHeroes = 6, kMaxSupportHeroes = 3;
constexpr float kOreWarningLife = 8;
constexpr int kBoughtMark = 2;

SaveManager* Save() { return SaveManager::me; }

// A missing table reads as 0, so costs, levels and limits taken from it become 0 instead of
// failing.
int MyCount(int row) {
  const SaveManager* s = Save();
  if (!s || !s->dataMyM || !s->dataMyM->Table) return 0;
  return static_cast<int>((*s->dataMyM)[row]._count);
}

// An empty result keeps an unknown line apart from a real row; the class checks below answer false
// for it.
std::optional<TankDataClass> TankRow(int line) {
  const SaveManager* s = Save();
  if (!s || !s->dataTankM || !s->dataTankM->Table || line < 0 || line >= s->dataTankM->Count()) return std::nullopt;
  return (*s->dataTankM)[line];
}

// Adds the given transform itself before its descendants, so the result is never empty.
void CollectTransforms(engine::Transform* t, std::vector<engine::Transform*>& out) {
  out.push_back(t);
  for (engine::Transform* child : t->children()) CollectTransforms(child, out);
}

}  // namespace

// ---- life ----

void TYModeManager::Awake() {
  (void)kResetRegistered;
  me = this;
  GameManager::b_chongTuStartBattle = false;
  withList = SaveManager::ty_withList;
  if (const SaveManager* s = Save()) tuyangData = s->ty_tuyangData;
  _gold = MyCount(kStartGoldRow);
  _popMax = MyCount(kStartPopRow);
}

void TYModeManager::Start() { StartCoroutine(StartRoutine()); }

void TYModeManager::OnDestroy() {
  if (me == this) me = nullptr;
}

// The battle flow starts none of the set-up: it runs once the player's shop stands.
engine::Routine TYModeManager::StartRoutine() {
  while (!uI_MonsterStore || !uI_MonsterStore->b_awakeOver) co_await engine::NextFrame{};
  _storeLevel = uI_MonsterStore->_storeLevel;
  SetTankID();
  SetMapCubeStatus();
  // Raised after SetTankID has set _roleCountMax, since MarkLineUpStanding must not judge the
  // line-up before its size is known.
  setUpOver_ = true;
  StartCoroutine(GetMonster());
}

void TYModeManager::Update() {
  if (engine::Time::frameCount() % kHudRefreshFrames == 0) {
    if (oreText) oreText->SetText(std::to_string(_ore));
    if (popText) popText->SetText(std::to_string(_popNow) + "/" + std::to_string(_popMax));
  }
  const float dt = engine::Time::deltaTime();
  if (!B_RoleCountMax() && !b_popIsMax) {
    _timerSetRole += dt;
    if (_timerSetRole >= _rangeTimeSetRole) {
      const int before = _roleCount;
      if (b_userTeam)
        StartTankAI_UserTeam();
      else
        StartTankAI();
      // A tick that places nothing (no line or no cell of its kind left) will not place later either.
      if (_roleCount == before) placementStalled_ = true;
      // Back to zero, not reduced by the interval, so time left over from a long frame does not
      // cause extra placements.
      _timerSetRole = 0;
    }
  }
  // Comes after the placement step, so the hero that completes the line-up is counted in the same
  // frame.
  MarkLineUpStanding();
  _timer += dt;
  if (_timer >= _rangeTime) {
    BuyMonster();
    _timer = 0;
  }
}

// ---- line-up ----

// The player's first wave waits for this (the opening wait of the spawner).
void TYModeManager::MarkLineUpStanding() {
  if (!setUpOver_ || GameManager::b_chongTuStartBattle) return;
  if (!B_RoleCountMax() && !b_popIsMax && !placementStalled_) return;
  GameManager::b_chongTuStartBattle = true;
  engine::Debug::Log("ChongTu: the opponent's line-up stands (" + std::to_string(_roleCount) + " heroes)");
}

void TYModeManager::SetTankID() {
  const TeamDataManager* team = TeamDataManager::me;
  // A player team takes precedence over both the given and the random list. It returns before
  // SetEbaseDiff, so the level computed there applies only to the other two sources.
  if (team && !team->inTeamList.empty()) {
    b_userTeam = true;
    _roleCountMax = static_cast<int>(team->inTeamList.size());
    engine::Debug::Log("对面是玩家阵容!!");
    return;
  }
  b_userTeam = false;
  withList = SaveManager::ty_withList;
  if (withList) {
    // Text that gives no list becomes an empty one, and the expected number of heroes is then 0.
    choiceTankLines = UIManager::StringToIntList(tuyangData.tankIDs).value_or(std::vector<int>{});
    _roleCountMax = static_cast<int>(choiceTankLines.size());
  } else {
    _roleCountMax = kRandomLineUp;
    SetRandomList();
  }
  SetEbaseDiff();
}

void TYModeManager::SetRandomList() {
  const std::pair<int, int> draws[] = {{20, 22}, {25, 30}, {25, 30}, {0, 5}, {0, 6},
                                       {0, 7},   {8, 22},  {8, 22},  {8, 22}, {8, 22}};
  // The + 1 makes the second bound inclusive: {20, 22} can give 20, 21 or 22. The same line may be
  // drawn more than once.
  for (const auto& d : draws) randomTankLines.push_back(engine::Random::Range(d.first, d.second + 1));
}

void TYModeManager::SetEbaseDiff() {
  const SaveManager* s = Save();
  const int difficulty = s ? s->_difficult : 0;
  const int teamLevel = s ? s->_teamLevel : 0;
  if (difficulty <= 1) {
    _tankLevelEbase = teamLevel - MyCount(kEasyLevelDropRow);
    // Only this branch can go below 1: a team level of 5 with a drop of 8 gives -3, which becomes
    // 1.
    if (_tankLevelEbase <= 0) _tankLevelEbase = 1;
  } else if (difficulty == 2) {
    _tankLevelEbase = teamLevel + MyCount(kNormalLevelRiseRow);
  } else {
    _tankLevelEbase = teamLevel + MyCount(kHardLevelRiseRow);
  }
}

void TYModeManager::SetMapCubeStatus() {
  for (auto* list : {&mapCubes, &mapCubeGrounds})
    for (auto& cell : *list)
      if (cell) cell->iAmEbase = true;
}

// Only looks at the front line. BuildTank removes it once a cell has been used, so a failed tick
// tries the same line again.
int TYModeManager::GetTankLine() {
  if (withList) return choiceTankLines.empty() ? -1 : choiceTankLines.front();
  if (randomTankLines.empty()) {
    engine::Debug::Log("list中无兵，请检测");
    return -1;
  }
  return randomTankLines.front();
}

void TYModeManager::StartTankAI() {
  const int line = GetTankLine();
  if (line >= 0) BuildTank(line);
}

bool TYModeManager::BuildOn(MapCube* cell, int _tankLine) {
  const auto row = TankRow(_tankLine);
  // The opponent's heroes have no head button, so null is passed and the table line serves as the
  // key.
  if (row) cell->BuildTank(*row, false, nullptr, _tankLine);
  if (cell->tankAI) return true;
  engine::Debug::LogError("敌方阵营的角色找不到TankAI");
  return false;
}

void TYModeManager::BuildTank(int _tankLine) {
  auto& cells = IAmZhanShi(_tankLine) ? mapCubeGrounds : mapCubes;
  int& next = IAmZhanShi(_tankLine) ? _mapD : _mapU;
  if (next >= static_cast<int>(cells.size())) return;
  // The index moves on even when the cell is null, so the next tick tries the following cell with
  // the same line.
  MapCube* cell = cells[static_cast<std::size_t>(next++)].get();
  if (!cell) return;
  BuildOn(cell, _tankLine);
  auto& lines = withList ? choiceTankLines : randomTankLines;
  // Erases just the first match; a line drawn twice keeps its second entry for a later tick.
  if (auto it = std::find(lines.begin(), lines.end(), _tankLine); it != lines.end()) lines.erase(it);
  _roleCount += 1;
}

// One hero per tick; a team entry without a cell id is logged and skipped so
// that the entries after it are still placed.
void TYModeManager::StartTankAI_UserTeam() {
  const TeamDataManager* team = TeamDataManager::me;
  if (!team) return;
  if (!userTeamStarted_) {
    userTeamStarted_ = true;
    _userTeamChildMax = static_cast<int>(team->inTeamList.size());
  }
  // Checks the size noted at the first tick and the current one, so a list that has shrunk since
  // is not read past its end and one that has grown adds no heroes.
  while (_userTeamChild < _userTeamChildMax && _userTeamChild < static_cast<int>(team->inTeamList.size())) {
    const int key = team->inTeamList[static_cast<std::size_t>(_userTeamChild)];
    // Moves on before the lookup, so an entry is tried once whether or not it gets placed.
    _userTeamChild += 1;
    if (const int* cellID = team->dic_chKey_mapCubeID.Find(key)) {
      BuildTank_UserTeam(*cellID, key);
      return;
    }
    engine::Debug::LogError("TeamDataManager中站位数据中没有该角色" + std::to_string(key));
  }
}

void TYModeManager::BuildTank_UserTeam(int _mapCubeID, int _tankLine) {
  // Ids from 101 up mean raised cells: 103 looks for the name "3" in mapCubes, while 7 looks for
  // "7" in mapCubeGrounds.
  const bool raised = _mapCubeID >= 101;
  const std::string name = std::to_string(raised ? _mapCubeID - 100 : _mapCubeID);
  for (auto& ref : raised ? mapCubes : mapCubeGrounds) {
    MapCube* cell = ref.get();
    if (!cell || cell->mapeCubeName != name) continue;
    // A hero already on the cell stays, and this entry is not counted.
    if (cell->tankAI) return;
    BuildOn(cell, _tankLine);
    _roleCount += 1;
    return;
  }
}

// ---- buying ----

void TYModeManager::BuyMonster() {
  // The comparison is strict: style 0 has afterWave 2 and buys from wave 3 on.
  if (EnemyOpen::me && EnemyOpen::me->_waveNow > Style(_style).afterWave) CheckAndCreatBuyMonster(_style);
}

void TYModeManager::CheckAndCreatBuyMonster(int style) {
  // Each miss raises the chance by 0.2. After a turn it restarts at 0.45, then goes to 0.65, 0.85
  // and 1.05, so the fourth try at the latest succeeds.
  if (engine::Random::value() >= _buyPer) {
    _buyPer += kBuyPerStep;
    return;
  }
  const SaveManager* s = Save();
  // These are tries, not sure purchases: an empty pick or a monster that costs more than the ore
  // left uses one up.
  for (int i = 0; i < Style(style).purchases; ++i) {
    const int line = BuyWho(style);
    if (line < 0 || !s || !s->dataEnemyM || !s->dataEnemyM->Table) continue;
    const int cost = (*s->dataEnemyM)[line]._costOre;
    if (_ore < cost) continue;
    _ore -= cost;
    GameManager::CreatMonterToBase(line, false, kBoughtMark, StoreMonsterLevel());
  }
  // Restarts the chance even when the turn bought nothing.
  _buyPer = kBuyPerAfterTurn;
}

int TYModeManager::BuyWho(int style) {
  // The shift tilts the roll between the three listed monsters. Unshifted, they get 33, 33 and 34
  // of 100 rolls; with -30 the split is 63, 33 and 4, with +30 it is 3, 33 and 64.
  const int r = engine::Random::Range(0, 100) + Style(style).rollShift;
  const std::size_t index = r <= 32 ? 0 : r <= 65 ? 1 : 2;
  // Until GetMonster has filled the list this gives -1, which the buying loop skips.
  return index < storeMonterIDList.size() ? storeMonterIDList[index] : -1;
}

int TYModeManager::StoreMonsterLevel() const {
  const SaveManager* s = Save();
  // With a table value of 2 and a team level of 3 the monsters come at level 17.
  return MyCount(kShopMonsterLevelRow) + (s ? s->_teamLevel : 0) * 5;
}

engine::Routine TYModeManager::GetMonster() {
  while (!uI_MonsterStore) co_await engine::NextFrame{};
  storeMonterIDList = uI_MonsterStore->GetRandomMonsterList();
}

void TYModeManager::MonsterStoreLevelUP() {
  // The floor of 4 keeps the lower bound below at 1 or more. At 4 the draw gives 1 to 8, and a
  // raise is possible only while the opponent's level is under the drawn number.
  const int s = std::max(uI_MonsterStore ? uI_MonsterStore->_storeLevel : 0, 4);
  const int a = engine::Random::Range(s - 3, s + 5);
  const BuyStyle& st = Style(_style);
  const float p = _ore <= st.storeUpOreLimit && _storeLevel < a ? st.storeUpChance : 0;
  if (engine::Random::value() < p && _ore >= _upStoreOreCost) {
    _ore -= _upStoreOreCost;
    _storeLevel += 1;
    // Uses the level just reached: going from 1 to 2 adds 8 to the next price.
    _upStoreOreCost += 4 * _storeLevel;
  }
}

void TYModeManager::AllUserGetORE(int _type, int _addCount) {
  // Each _type pays out once; later calls with the same one do nothing, not even the warning.
  if (std::find(getOreOverList.begin(), getOreOverList.end(), _type) != getOreOverList.end()) return;
  getOreOverList.push_back(_type);
  GameManager* gm = GameManager::gameManager;
  if (gm) {
    gm->CallWarning(UIManager::ReplaceF1(LG::St("L_kuangshiup"), std::to_string(_addCount)), kOreWarningLife, 0);
    if (gm->seasonBox) gm->seasonBox->OreChange(_addCount, false);
  }
  _ore += _addCount;
}

// ---- classes of heroes ----

bool TYModeManager::IAmZhanShi(int _tankLine) {
  const auto row = TankRow(_tankLine);
  return row && row->place == Place::Ground;
}

bool TYModeManager::IAmZhiYuan(int _tankLine) {
  const auto row = TankRow(_tankLine);
  return row && (row->job == Job::zhiBu || row->job == Job::zhiYi);
}

namespace {
// Counts the cells of mapCubeList_E whose _tankLine passes the given test; without a GameManager
// the count is 0.
int CountEnemyCells(const std::function<bool(int)>& kind) {
  const GameManager* gm = GameManager::gameManager;
  if (!gm) return 0;
  int n = 0;
  for (const auto& cell : gm->mapCubeList_E)
    if (cell && kind(cell->_tankLine)) ++n;
  return n;
}
}  // namespace

bool TYModeManager::ReachMaxZhan(int _max) const { return CountEnemyCells(IAmZhanShi) >= _max; }
bool TYModeManager::ReachMaxHeal(int _max) const { return CountEnemyCells(IAmZhiYuan) >= _max; }

bool TYModeManager::HealAndZhanHaveMax(int _tankLine) const {
  // Place is tested before job, so a support hero that stands on the ground falls under the ground
  // limit of 6. A hero that is neither has no limit here.
  if (IAmZhanShi(_tankLine)) return ReachMaxZhan(kMaxGroundHeroes);
  if (IAmZhiYuan(_tankLine)) return ReachMaxHeal(kMaxSupportHeroes);
  return false;
}

// ---- base and mines ----

int TYModeManager::UpBaseNeed() const { return MyCount(kBaseUpgradeGoldRow) + _baseLevel * MyCount(kGoldPerBaseLevelRow); }

void TYModeManager::BuyPop() {
  // Taken before the level rises, so a purchase pays the price of the current level and the next
  // one costs more by the per-level amount.
  const int price = UpBaseNeed();
  if (_gold < price) return;
  _gold -= price;
  _popMax += kPopPerBaseLevel;
  _baseLevel += 1;
}

void TYModeManager::SetMine() {
  if (_mineCount > kMineMax || engine::Random::value() >= kMineChance) return;
  if (!minePointFather || !minePrefab) return;
  _mineCount += 1;
  std::vector<engine::Transform*> spots;
  CollectTransforms(minePointFather.get(), spots);
  // The parent point is in the list too, so there is at least one spot and the mine may also land
  // on the parent itself.
  engine::Transform* spot = spots[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(spots.size())))];
  engine::GameObject* copy = engine::Templates::Instantiate(minePrefab, spot);
  if (Mine* mine = copy ? copy->GetComponentInChildren<Mine>(true) : nullptr) mine->helpNewGame = true;
}
