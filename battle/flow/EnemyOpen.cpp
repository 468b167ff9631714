/*
 * Runs the waves of a battle: it reads the wave table, spawns each group from a pool, scales and
 * routes the units, and decides when the level is won. InitMe starts InitRoutine, which waits for
 * GameManager; AwakeReSet then resets the counters, fills the pool and starts OpenEnemy. OpenEnemy
 * walks the waves and starts a CreatEnemyPrefab coroutine for each group, which calls SpawnOne for
 * its units. The coroutines and Update meet in shared state: _enemyLife, makeOverList,
 * _enemyGoOutOrder and the wave counters. XunHuan mode has no countdown and no VictoryCheck win,
 * and finishes through XunHuanLevelEnd.
 */
#include "battle/flow/EnemyOpen.h"

#include <algorithm>
#include <string>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/EnemyOpenEBase.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/TYModeManager.h"
#include "battle/flow/GetWaypoint.h"
#include "battle/flow/GetWaypointManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/MapCube.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/Dashboard.h"
#include "battle/hud/SeasonBox.h"
#include "battle/hud/UI_BossItemShow.h"
#include "battle/hud/UI_EnemyNewPannel.h"
#include "battle/hud/UI_WaveTips.h"
#include "battle/hud/UI_XunHuanShowOver.h"
#include "content/BundleManager.h"
#include "data/ListText.h"
#include "data/MyDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "levels/LevelData.h"
#include "platform/pool/SpawnPool.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

EnemyOpen* EnemyOpen::me = nullptr;
// Static, so it outlives a single spawner. It is raised here when a unit joins this side, and the
// wave loop, the group delays and VictoryCheck read it to learn whether the field is empty.
int EnemyOpen::_enemyLife = 0;

namespace {
// Hands over a function that puts the statics of this class back to their starting values.
const bool kRegistered = engine::ProcessState::Register([] {
  EnemyOpen::me = nullptr;
  EnemyOpen::_enemyLife = 0;
});

constexpr const char* kBattlePool = "battlePool";
constexpr int kPoolPreload = 5;
constexpr int kFullScreenEnemies = 30;
constexpr int kIdleDisplayGroupCap = 3;
constexpr int kCountdownFrom = 5;
constexpr int kCountdownSound = 3;
constexpr int kFightSound = 34;
constexpr int kSeasonLevelFromXunHuan = 55000;
constexpr float kIdleHpShare = 0.5f;
constexpr int kRoleChatDraws = 3;

SaveManager* Save() { return SaveManager::me; }

LevelMode Mode() { return Save() ? Save()->levelMode : LevelMode::Normal; }

float Number(const std::string& text) { return SaveManager::ParseFloat(text); }

}  // namespace

// ---- engine callbacks ----

void EnemyOpen::Awake() {
  (void)kRegistered;
  me = this;
}

void EnemyOpen::Start() {
  // In XunHuan mode nothing starts here; the run begins when InitMe is called from elsewhere.
  if (Mode() != LevelMode::XunHuan) InitMe();
}

void EnemyOpen::OnDestroy() {
  // Another spawner may have taken over the pointer in its own Awake; the test keeps that one in
  // place.
  if (me == this) me = nullptr;
}

void EnemyOpen::Update() {
  // Before AwakeReSet has loaded the waves the counters mean nothing, so neither victory nor time
  // is checked.
  if (!b_init) return;
  VictoryCheck();
  // OpenEnemy zeroes both timers at the start of each wave, so _nowtimer counts the seconds of the
  // current wave.
  _timr += engine::Time::deltaTime();
  if (_timr >= 1) {
    _timr = 0;
    ++_nowtimer;
  }
}

// ---- level runs ----

void EnemyOpen::InitMe() {
  // A second call while the first still waits for GameManager replaces it, so two InitRoutines
  // never go on to start a run each.
  if (co_init.running()) StopAllCoroutines();
  co_init = StartCoroutine(InitRoutine());
}

engine::Routine EnemyOpen::InitRoutine() {
  while (!GameManager::b_init) co_await engine::NextFrame{};
  _enemyLife = 0;
  gameManager = GameManager::gameManager;
  uiManager = UIManager::uiManager;
  waveDataTable = Save() && Save()->getWave ? Save()->getWave->Table : nullptr;
  b_chongTuFirstOver = false;
  b_battleDoingToNextNewLevel = false;
  // Both mode flags have to be set before AwakeReSet, which picks music, buttons and wave data by
  // them.
  b_isXunHuanMode = Mode() == LevelMode::XunHuan;
  b_isSeasonMode = Mode() == LevelMode::Season;
  AwakeReSet();
  co_init = {};
}

void EnemyOpen::AwakeReSet() {
  // Without a wave table nothing is reset or started, and b_init is not set here.
  if (!Save() || !Save()->getWave || !Save()->getWave->Table) {
    engine::Debug::LogError("SaveManager.me.getWave==null，这个关卡可能没有模组");
    return;
  }
  waveDataTable = Save()->getWave->Table;
  waveDatas = *waveDataTable->Rows;
  _waveOver = 0;
  _waveNow = 0;
  _waveMax = static_cast<int>(waveDatas.size());
  if (b_isXunHuanMode) _xh_nowLine = LevelData::XunHuanDataLine();
  // Each run can win again: a later battle of this scene reuses the spawner.
  b_vicCheckOver = false;

  _startPosition = 0;
  Dashboard::ClearData();
  InitHideAdvanceButton();
  InitSetBattleAudio();
  ResetWaveText();
  ResetWaveImage();
  // Has to come before OpenEnemy starts: SpawnOne takes its templates from emeyLine_emeyCach and
  // drops an enemy line that is not in it.
  SetAllPrefabPool();

  // Stopping comes before starting; the other way round the new wave loop would be stopped as
  // well.
  StopRoutines();
  StartCoroutine(OpenEnemy());

  if (b_isXunHuanMode && b_battleDoingToNextNewLevel) {
    SaveManager& s = *Save();
    // A level already in dic_levelOpen is being replayed and is stored as "0"; only a level not
    // yet there is remembered by its id.
    s._lastGetLevelID = s.dic_levelOpen.contains(s._getLevelID) ? "0" : s._getLevelID;
    s.b_lastLevelIsFail = false;
  }
  b_init = true;
}

// Also cancels the pending attempt's delayed calls: a level switch or re-fight
// set up meanwhile must not be overtaken by a stale attempt.
void EnemyOpen::StopIEnumerator() {
  StopRoutines();
  CancelInvoke("GoNextLevel");
  CancelInvoke("ShowNextWaveAction");
  replayNow_ = false;
}

// ---- the wave loop ----

engine::Routine EnemyOpen::OpenEnemy() {
  co_await engine::WaitForSeconds(2);
  if (b_isXunHuanMode && !XunHuanGatesLetRunOn()) co_return;
  ShowAirPort(waveDatas);

  for (int w = _startPosition; w < static_cast<int>(waveDatas.size()); ++w) {
    // A copy, as are the groups below: the coroutine is suspended many times during a wave, and a
    // reference would dangle if AwakeReSet refilled waveDatas meanwhile.
    const WaveDataClass row = waveDatas[static_cast<std::size_t>(w)];
    _timr = 0;
    _nowtimer = 0;
    ResetWaveText();
    if (b_isSeasonMode) ShowWaveTip();
    makeOverList.clear();
    if (w == static_cast<int>(waveDatas.size()) - 1 && BundleManager::me) BundleManager::me->BreakAB();

    if (!row.waveChildData || !row.waveChildData->Table) {
      engine::Debug::LogError(std::string("方案模组丢失，请检查wave表格,_getLevelID:") + Save()->_getLevelID);
      CountWaveSkipped();
      continue;
    }
    const std::vector<WaveChildDataClass> groups = *row.waveChildData->Table->Rows;
    if (groups.empty()) {
      engine::Debug::LogError("方案模组中没有内容，停止");
      CountWaveSkipped();
      continue;
    }

    // The start effect and route marks belong to a real attempt at a new level; the idle display
    // goes on without them.
    if (GameManager::B_BattleDoingToNextNewLevel()) {
      ShowWaveEffectStart();
      co_await engine::WaitForSeconds(2);
      ShowRouteMark(groups);
    }
    EnemyTip(row._newEnemyID);
    while (SaveManager::gamePause) co_await engine::NextFrame{};
    if (b_isSeasonMode) co_await engine::WaitForSeconds(3);

    // Only the first wave of a run waits for the duel opponent and counts down. The count takes 5
    // steps of 2 seconds plus 2 for the fight text, 12 seconds in all.
    if (w == _startPosition) {
      while (B_ChonTuRolePlaceOver()) co_await engine::NextFrame{};
      b_chongTuFirstOver = true;
      if (B_NeedCountTime()) {
        for (int n = kCountdownFrom; n >= 1; --n) {
          ShowCountTime(std::to_string(n));
          if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kCountdownSound);
          co_await engine::WaitForSeconds(2);
        }
        ShowCountTime(LG::St("L_zhandou"));
        if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kFightSound);
        co_await engine::WaitForSeconds(2);
        SeasonBox::Season_WaveOverSet(_waveOver);
      }
    }
    if (b_isXunHuanMode) ShowAirPortRope(w);

    WaveAdd();
    // Read after WaveAdd, so that the flag describes the wave now starting and not the one before.
    b_maxMave = _waveNow >= _waveMax;
    // Groups leave in order, and this holds the number of the group whose turn is next; each wave
    // starts again at group 0.
    _enemyGoOutOrder = 0;
    int order = 0;
    for (const WaveChildDataClass& group : groups) {
      while (EnemyIsFullOneScreen()) co_await engine::NextFrame{};
      // The groups run side by side, each in its own coroutine, and order tells a group its place
      // in the wave.
      StartCoroutine(CreatEnemyPrefab(group, order));
      ++order;
      co_await engine::WaitForSeconds(1);
    }

    // The wave rate is the longest wait in whole seconds: 20.9 gives at most 20 ticks, and a value
    // below 1 gives no wait. The loop ends early once the groups are out and the field is clear
    // enough.
    const int ticks = static_cast<int>(row._waveRate);
    for (int t = 0; t < ticks; ++t) {
      while (SaveManager::gamePause) co_await engine::NextFrame{};
      if (!EnmeyMakeOver()) {
        co_await engine::WaitForSeconds(1);
        continue;
      }
      // XunHuan mode moves on with one enemy still alive, or at once when b_enemyDeadIsQuickly is
      // set. The flag is cleared here so that it speeds up one wave only.
      if (b_isXunHuanMode && (_enemyLife <= 1 || b_enemyDeadIsQuickly)) {
        b_enemyDeadIsQuickly = false;
        break;
      }
      // The other modes need an empty field before they leave early, but the next wave still comes
      // when the ticks run out.
      if (_enemyLife > 0) {
        co_await engine::WaitForSeconds(1);
        continue;
      }
      CallRoleChat(RoleChatTrigger::WaveOver);
      break;
    }
    if (b_maxMave) co_await engine::WaitForSeconds(2);
    ++_waveOver;

    // Season waves never overlap: even after the ticks run out, the next wave waits for the last
    // enemy and for the boss item panel to close.
    if (b_isSeasonMode) {
      while (_enemyLife > 0) co_await engine::NextFrame{};
      co_await engine::WaitForSeconds(2);
      while (UI_BossItemShow::b_iAmOpen) co_await engine::NextFrame{};
    }
  }
  if (b_isXunHuanMode) co_await XunHuanLevelEnd();
}

// A wave whose spawn-group table is missing or empty spawns nothing but still
// counts, so the run can reach its last wave and be won.
void EnemyOpen::CountWaveSkipped() {
  WaveAdd();
  b_maxMave = _waveNow >= _waveMax;
  ++_waveOver;
}

// The group is taken by value because this coroutine lives on after the loop in OpenEnemy has
// moved to another group or wave.
engine::Routine EnemyOpen::CreatEnemyPrefab(WaveChildDataClass waveChildData, int _order) {
  const auto lines = UIManager::StringToIntList(waveChildData._enemyLines);
  if (!lines || lines->empty()) {
    engine::Debug::LogError("关卡方案模组中enemy填写错误");
    co_return;
  }
  // Drawn once for the group, so the units of one group are all of the same enemy line.
  const int line = GetEnmeyLine(*lines);
  int units = waveChildData._count;
  if (B_onceBoxEnemyUseOver(line)) co_return;
  // The idle display shows only normal enemies, no bosses, and at most 3 to a group: a count of 10
  // becomes 3.
  if (!GameManager::B_BattleDoingToNextNewLevel()) {
    const EnemyDataClass row = (*Save()->dataEnemyM)[line];
    if (row.isBoss || row.type != EnemyType::Normal) co_return;
    units = std::min(units, kIdleDisplayGroupCap);
  }
  const std::array<float, 4> att =
      ModeSetAttUp(WaveChildData_Level(waveChildData), WaveChildData_HP(waveChildData),
                   WaveChildData_Defen(waveChildData), waveChildData._damageUp);

  // Marks the group as still at work. The entry goes in before the first wait, so the wave loop
  // can see it during the delay too.
  makeOverList.push_back(line);
  bool broke = false;
  const int delay = static_cast<int>(waveChildData._delayTime);
  int empty = 0;
  for (int i = 0; i < delay; ++i) {
    while (SaveManager::gamePause) co_await engine::NextFrame{};
    // Cuts the delay short when the field is empty and it is this group's turn. For example, once
    // group 0 is out the counter is 1, so group 1 may go at once; it then sets the counter to 2
    // for group 2.
    if (_order >= 1 && _enemyLife <= 0 && _order == _enemyGoOutOrder) {
      _enemyGoOutOrder = _order + 1;
      broke = true;
      break;
    }
    co_await engine::WaitForSeconds(1);
    // Counts the seconds in a row without an enemy; -1 means the field has been empty too long,
    // and the rest of the delay is dropped.
    empty = ZeroTime(empty);
    if (empty == -1) break;
  }
  // The early exit has already moved the counter on, so adding again there would skip a group's
  // turn.
  if (!broke) ++_enemyGoOutOrder;

  for (int i = 0; i < units; ++i) {
    // Once the battle has stopped, the units not yet out are dropped.
    if (!GameManager::b_startBattle) break;
    while (SaveManager::gamePause) co_await engine::NextFrame{};
    while (EnemyIsFullOneScreen()) co_await engine::NextFrame{};
    // The gap lies between units only, so the first one appears as soon as the delay ends: 4 units
    // with a gap of 2 take 6 seconds.
    if (i > 0) co_await engine::WaitForSeconds(waveChildData._gapTime);
    // Only the first unit of the first group carries the life-time check flag.
    SpawnOne(waveChildData, line, att, i == 0 && _order == 0);
  }
  // Removes a single entry, because two groups of the same line each put one in and the other may
  // still be spawning.
  if (auto it = std::find(makeOverList.begin(), makeOverList.end(), line); it != makeOverList.end())
    makeOverList.erase(it);
}

void EnemyOpen::SpawnOne(const WaveChildDataClass& group, int line, const std::array<float, 4>& att,
                         bool checkLife) {
  platform::SpawnPool* pool = platform::PoolManager::Get(kBattlePool);
  auto cached = emeyLine_emeyCach.find(line);
  engine::Transform* enemy = nullptr;
  // A missing pool or template leaves enemy null, and B_EnemyLineError then ends the call. Past
  // that test pool is therefore not null, and Despawn can be called on it directly.
  if (pool && cached != emeyLine_emeyCach.end() && cached->second) enemy = pool->Spawn(cached->second);
  if (B_EnemyLineError(line, enemy)) return;
  auto* ai = enemy->gameObject()->GetComponent<EnemyAI>();
  if (!ai) {
    engine::Debug::LogError("【enemyOpen】" + std::to_string(line) + "enemy has no EnemyAI");
    pool->Despawn(enemy);
    return;
  }
  ai->b_needCheckLifeTime = checkLife;
  // The wave's values are written before ResetMe, so that they are already in place when the unit
  // is set up.
  ai->_level = static_cast<int>(att[0]);
  ai->_hpUp_frmWave = att[1];
  ai->_defenUp_frmWave = att[2];
  ai->_damageUp_frmWave = att[3];
  ai->ResetMe(line);
  if (!GetWayPointSet(enemy->gameObject(), group._routeID, group._climboutRouteID, false)) {
    // No route on this map: the unit goes back unseen and counts nothing.
    pool->Despawn(enemy);
    return;
  }
  // Counted only now that the unit has a route. A unit counted and then sent back would keep
  // _enemyLife above zero and hold up the victory.
  ++_enemyLife;
  AddInAllEnemysList(ai);
  ai->b_iAmHide = false;
}

// The list must not be empty, which CreatEnemyPrefab checks before calling. With three entries the
// draw picks index 0 or 1, and with two it gives the first.
int EnemyOpen::GetEnmeyLine(const std::vector<int>& enmeyList) {
  if (enmeyList.size() == 1) return enmeyList[0];
  // The last entry of a list of two or more is never drawn.
  return enmeyList[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(enmeyList.size()) - 1))];
}

// Returns the new count of empty seconds, 0 as soon as an enemy lives, or -1 when the limit is
// passed. With a limit of 3 the results run 1, 2, 3, then -1 on the fourth empty second.
int EnemyOpen::ZeroTime(int _zeroTime) {
  if (_enemyLife > 0) return 0;
  if (_zeroTime < _enemyZeroMaxTime) return _zeroTime + 1;
  engine::Debug::Log("怪物不足，强制BREAK");
  return -1;
}

// True means the unit cannot be used. A line without a template fails silently, while a template
// for which no unit was spawned is logged.
bool EnemyOpen::B_EnemyLineError(int _enemyLine, engine::Transform* enemy) {
  auto it = emeyLine_emeyCach.find(_enemyLine);
  if (it == emeyLine_emeyCach.end() || !it->second) return true;
  if (!enemy) {
    engine::Debug::Log("【enemyOpen】" + std::to_string(_enemyLine) + "enemy == NULL");
    return true;
  }
  return false;
}

// Spawned units come from a pool and can return while still listed, so the list is searched first
// to keep each unit in it once.
void EnemyOpen::AddInAllEnemysList(EnemyAI* enemyAI) {
  if (!GameManager::gameManager || !enemyAI) return;
  auto& list = GameManager::gameManager->allEnemys;
  for (const auto& e : list)
    if (e == enemyAI) return;
  list.push_back(enemyAI);
}

// ---- templates and the pool ----

void EnemyOpen::SetAllPrefabPool() {
  for (const WaveDataClass& row : waveDatas) {
    if (!row.waveChildData || !row.waveChildData->Table) continue;
    for (const WaveChildDataClass& group : *row.waveChildData->Table->Rows) SetPrefabPool(group._enemyLines);
  }
}

void EnemyOpen::SetPrefabPool(const std::string& enemyLines) {
  const auto lines = UIManager::StringToIntList(enemyLines);
  if (!lines) return;
  for (int line : *lines) {
    // The cache is kept between runs of this spawner, so a line is loaded only the first time it
    // appears.
    if (emeyLine_emeyCach.contains(line)) continue;
    auto prefab = GetEnemyPrefab(line);
    // A line without a prefab is not cached, so a later run tries to load it again.
    if (!prefab) continue;
    emeyLine_emeyCach[line] = prefab;
    // Several lines can share one prefab, and the pool may know it already, so the pool itself is
    // asked before a new one is made.
    if (platform::SpawnPool* pool = platform::PoolManager::Get(kBattlePool); pool && !pool->HasPrefabPool(prefab)) {
      platform::PrefabPoolOptions options;
      options.prefab = prefab;
      options.preloadAmount = kPoolPreload;
      pool->CreatePrefabPool(options);
    }
  }
}

engine::Asset<engine::Template> EnemyOpen::GetEnemyPrefab(int _enmLine) {
  if (!Save() || !Save()->dataEnemyM || !Save()->dataEnemyM->Table) return {};
  return UIManager::GetMonsterPrefab((*Save()->dataEnemyM)[_enmLine].prefab);
}

// ---- predicates ----

void EnemyOpen::VictoryCheck() {
  // Update calls this each frame; b_vicCheckOver lets the win through once per run, until
  // AwakeReSet clears it.
  if (WaveIsMax() && _enemyLife <= 0 && !b_vicCheckOver && !b_isXunHuanMode) Victory();
}

void EnemyOpen::Victory() {
  // Set before VictorySet, so that a check made during that call cannot win a second time.
  b_vicCheckOver = true;
  if (GameManager::gameManager) GameManager::gameManager->VictorySet();
}

bool EnemyOpen::WaveIsToHar() const {
  // True from half of the waves on: 3 of 6 gives 0.5 and passes, 2 of 5 gives 0.4 and does not.
  // The test for zero avoids the division when no waves are loaded.
  return _waveMax != 0 && static_cast<float>(_waveOver) / static_cast<float>(_waveMax) >= 0.5f;
}

// Only XunHuan mode limits the crowd, at 30 living enemies; in the other modes spawning never
// waits for room.
bool EnemyOpen::EnemyIsFullOneScreen() const { return b_isXunHuanMode && _enemyLife >= kFullScreenEnemies; }

bool EnemyOpen::B_NeedCountTime() const { return !b_isXunHuanMode; }

// A duel waits for its opponent's heroes (a scene without an opponent has none to wait for).
bool EnemyOpen::B_ChonTuRolePlaceOver() const {
  // True means the duel still has to wait, so OpenEnemy loops for as long as this holds.
  return IsChongTu() && TYModeManager::me && !GameManager::b_chongTuStartBattle;
}

bool EnemyOpen::B_XunHuanShowOverDoing() const {
  return gameManager && gameManager->uI_XunHuanShowOver &&
         gameManager->uI_XunHuanShowOver->gameObject()->activeSelf();
}

// Keeps a one-time box enemy from appearing again once its level is in dic_levelOpen.
bool EnemyOpen::B_onceBoxEnemyUseOver(int _enemyLine) const {
  if (!b_isXunHuanMode || !Save() || !Save()->dataEnemyM) return false;
  return (*Save()->dataEnemyM)[_enemyLine].type == EnemyType::BoxEnemyOnce &&
         Save()->dic_levelOpen.contains(Save()->_getLevelID);
}

// Without save data the level counts as a first visit.
bool EnemyOpen::B_FirstLevel(const std::string& levelID) {
  return !Save() || !Save()->dic_levelOpen.contains(levelID);
}

bool EnemyOpen::IsChongTu() { return Mode() == LevelMode::ChongTu; }

bool EnemyOpen::IsChallenge() { return Mode() == LevelMode::Challenge; }

// ---- HUD ----

void EnemyOpen::ResetWaveText() {
  if (gameManager && gameManager->uI_WaveTip) gameManager->uI_WaveTip->SetWaveText(_waveNow);
}

void EnemyOpen::ResetWaveImage() {
  if (!gameManager || !gameManager->im_wave || !Save()) return;
  // A difficulty without a named sprite leaves the present picture in place.
  if (auto sprite = UIManager::GetLevelDifficultBG(Save()->_difficult); !sprite.name.empty())
    gameManager->im_wave->sprite = sprite;
}

void EnemyOpen::InitHideAdvanceButton() {
  if (!b_isXunHuanMode && gameManager) gameManager->HideAdvanceButton();
}

void EnemyOpen::InitSetBattleAudio() {
  // Leaves the music as it is in XunHuan mode.
  if (b_isXunHuanMode) return;
  if (IdleModeManager::me) IdleModeManager::me->BattleAudio_OFF(false);
  if (!AudioControl::me) return;
  if (b_isSeasonMode)
    AudioControl::me->GoSeasonMusic();
  else
    AudioControl::me->GoBattleMusic();
}

void EnemyOpen::ShowWaveEffectStart() {
  if (!gameManager) return;
  if (gameManager->ef_waveEffect_start) {
    gameManager->ef_waveEffect_start->SetActive(true);
    // The start effect is moved to the point where monsters appear; without a waypoint manager or
    // such a point it shows where it last stood.
    if (GetWaypointManager::me)
      if (engine::Transform* first = GetWaypointManager::me->GetMonsterCreatPoint())
        gameManager->ef_waveEffect_start->transform()->SetPosition(first->position());
  }
  if (gameManager->ef_waveEffect_end) gameManager->ef_waveEffect_end->SetActive(false);
}

void EnemyOpen::ShowWaveEffectEnd() {
  if (!gameManager) return;
  if (gameManager->ef_waveEffect_start) gameManager->ef_waveEffect_start->SetActive(false);
  if (gameManager->ef_waveEffect_end) gameManager->ef_waveEffect_end->SetActive(true);
}

void EnemyOpen::EnemyTip(int _newEnemyID) {
  // An id of 0 or less means the wave brings no new enemy to announce.
  if (_newEnemyID <= 0 || !GameManager::B_BattleDoingToNextNewLevel() || !gameManager || !gameManager->NewEnemyTip)
    return;
  if (!gameManager->NewEnemyTip->activeSelf()) gameManager->NewEnemyTip->SetActive(true);
  if (auto* panel = gameManager->NewEnemyTip->GetComponent<UI_EnemyNewPannel>()) panel->ShowNewEnemyTip(_newEnemyID);
}

void EnemyOpen::ShowCountTime(const std::string& count) {
  if (b_isXunHuanMode || !gameManager || !gameManager->uI_XunHuanShowOver) return;
  gameManager->uI_XunHuanShowOver->gameObject()->SetActive(true);
  gameManager->uI_XunHuanShowOver->ShowCountTime(count);
}

void EnemyOpen::ShowWaveTip() {
  if (!gameManager || !gameManager->uI_XunHuanShowOver) return;
  // In season mode OpenEnemy calls this before WaveAdd, so ahead of the first wave the number is
  // still 0 and there is nothing to show.
  if (b_isSeasonMode && _waveNow <= 0) return;
  gameManager->uI_XunHuanShowOver->gameObject()->SetActive(true);
  if (b_isSeasonMode)
    gameManager->uI_XunHuanShowOver->ShowNextWave(_waveNow, false);
  else if (b_isXunHuanMode)
    gameManager->uI_XunHuanShowOver->ShowNextWave(B_IsNewXunHuanLevel() ? _xh_nowLine : _xh_nowLine + 1, true);
}

// Up to three draws for a placed, living hero of the field; the last draw speaks.
void EnemyOpen::CallRoleChat(RoleChatTrigger chatTrigger) {
  if (!gameManager || gameManager->mapCubeList.empty()) return;
  const auto& cells = gameManager->mapCubeList;
  TankAI* hero = nullptr;
  for (int draw = 0; draw < kRoleChatDraws; ++draw) {
    // Cells are drawn with repeats, so the same empty cell can use up more than one of the three
    // draws.
    const MapCube* cell = cells[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cells.size())))].get();
    hero = cell ? cell->tankAI.get() : nullptr;
    if (hero && !hero->b_iAmHideTank && !hero->iAmSumon && !hero->DeadHp()) break;
  }
  if (hero) hero->CallRoleChat(chatTrigger);
}

// ---- scaling by mode and wave ----

int EnemyOpen::WaveChildData_Level(const WaveChildDataClass& waveChildData) {
  // Without save data, level, hp and defence are all taken for difficulty 1.
  return EnemyLevelFor(waveChildData, Save() ? Save()->_difficult : 1);
}

float EnemyOpen::WaveChildData_HP(const WaveChildDataClass& waveChildData) {
  return HpUpFor(waveChildData, Save() ? Save()->_difficult : 1);
}

float EnemyOpen::WaveChildData_Defen(const WaveChildDataClass& waveChildData) {
  return DefenUpFor(waveChildData, Save() ? Save()->_difficult : 1);
}

// Returns level, hp, defence and damage in that order, the order SpawnOne reads them in. Season
// and the general case add bonuses from the constants table, ChongTu replaces the level only, and
// Challenge keeps the wave's values.
std::array<float, 4> EnemyOpen::ModeSetAttUp(int _level, float _hpUp_frmWave, float _defenUp_frmWave,
                                              float _damageUp_frmWave) const {
  std::array<float, 4> out{static_cast<float>(_level), _hpUp_frmWave, _defenUp_frmWave, _damageUp_frmWave};
  const SaveManager* s = Save();
  if (!s || !s->dataMyM || !s->dataMyM->Table) return out;
  const MyDataClassTable& my = *s->dataMyM->Table;
  if (b_isSeasonMode) {
    int row = 0;
    int layers = 1;
    const auto parts = ListText::Split(s->_getLevelID, '|');
    const int number = parts.size() >= 2 ? SaveManager::ParseInt(parts[1]) : 0;
    // The number after the bar in the level id chooses the source: "2|55003" takes its row from
    // the XunHuan ticket, "2|7" from the season layer.
    if (number >= kSeasonLevelFromXunHuan) {
      const auto table = LevelData::GetXunHuanDataObject();
      const int ticket = table && table->Table ? (*table)[s->_xunhuanSelectBattleLine]._ticketNeed : 0;
      // The constant is the lowest row allowed, so a small or missing ticket value falls back to
      // it.
      row = std::max(ticket, static_cast<int>(ConstantRow::SeasonXunHuanLevel));
    } else {
      const SeasonLayerBand band = SeasonBandForLayer(s->_seasonNextLayer);
      row = band.row;
      layers = band.multiplier;
    }
    const MyDataClass r = my[row];
    // The multiplier makes the bonus grow with the layer: a count of 0.2 with a multiplier of 3
    // adds 0.6 to hp.
    out[1] += r._count * static_cast<float>(layers);
    out[2] += Number(r.rankItem1) * static_cast<float>(layers);
    out[3] += Number(r.rankItem2) * static_cast<float>(layers);
    return out;
  }
  if (Mode() == LevelMode::ChongTu) {
    // A base of 10 with team level 4 gives enemies of level 18.
    out[0] = static_cast<float>(ConstantInt(my, ConstantRow::ChongTuEnemyLevelBase) + 2 * s->_teamLevel);
    return out;
  }
  if (Mode() == LevelMode::Challenge) return out;
  if (const auto rows = ModeBonusRows(s->_xunhuanTypeMinus, s->_difficult)) {
    out[1] += my[(*rows)[0]]._count;
    out[2] += my[(*rows)[1]]._count;
    out[3] += my[(*rows)[2]]._count;
  }
  // Halved after the bonus is added, so the bonus shrinks too: 1.0 plus 0.4 becomes 0.7 in the
  // idle display.
  if (!GameManager::B_BattleDoingToNextNewLevel()) out[1] *= kIdleHpShare;
  return out;
}

// ---- routes ----

bool EnemyOpen::GetWayPointSet(engine::GameObject* enemy, int _routeID, int _climboutRouteID, bool toEbase) {
  auto* ai = enemy ? enemy->GetComponent<EnemyAI>() : nullptr;
  if (!ai) return false;
  if (toEbase) engine::Debug::LogWarning("enemy-base routes are not on this map; using the player's routes");
  GetWaypointManager* routes = GetWaypointManager::me;
  const int picked = routes ? routes->PickRoute(_routeID) : -1;
  if (picked < 0) {
    engine::Debug::LogError("no enemy route on this map for route " + std::to_string(_routeID));
    return false;
  }
  const std::vector<engine::Transform*>& route = routes->routeList[static_cast<std::size_t>(picked)]->waypoint;
  if (route.empty()) {
    engine::Debug::LogError("enemy route " + std::to_string(picked) + " has no waypoints");
    return false;
  }
  // Stores the route actually picked, which can differ from the one asked for, as with kAnyRoute.
  SaveEnmeyRouteToDic(enemy, picked);
  ai->waypoints = route;
  waypoints = route;
  // Values below 1 mean the unit walks in from the first waypoint; from 1 on it climbs out at the
  // waypoint of that index.
  if (_climboutRouteID < 1) {
    enemy->transform()->SetPosition(route[0]->position());
  } else {
    int index = _climboutRouteID;
    const int last = static_cast<int>(route.size()) - 1;
    // Keeps the index inside the route: with 5 waypoints, a climb-out at 9 is moved to index 4.
    if (index > last) {
      engine::Debug::LogWarning("climb-out waypoint " + std::to_string(index) + " past the route's last, using " +
                                std::to_string(last));
      index = last;
    }
    enemy->transform()->SetPosition(route[static_cast<std::size_t>(index)]->position());
    ai->_index = index;
    ai->ClimboutGO();
  }
  ai->iAmEbase = toEbase;
  return true;
}

// For a unit that goes on along a known route from a given place. The caller must pass an index
// that fits the route, as it is not checked, and the route table of GameManager is left unchanged.
void EnemyOpen::GetWayPointSet(engine::GameObject* enemy, const std::vector<engine::Transform*>& route, int _index,
                               const engine::Vector3& position) {
  auto* ai = enemy ? enemy->GetComponent<EnemyAI>() : nullptr;
  if (!ai) return;
  ai->waypoints = route;
  ai->_index = _index;
  enemy->transform()->SetPosition(position);
}

void EnemyOpen::SaveEnmeyRouteToDic(engine::GameObject* enemy, int _routeID) {
  // Keyed by instance id, so a pooled object that is used again overwrites its old route.
  if (enemy) GameManager::dic_enmInsID_routeID[enemy->GetInstanceID()] = _routeID;
}

void EnemyOpen::ShowRouteMark(const std::vector<WaveChildDataClass>& waveChilds) {
  choiceRouteList.clear();
  for (const WaveChildDataClass& group : waveChilds) {
    // Marks each route once per wave: groups on routes 1, 1 and 3 mark 1 and 3.
    if (std::find(choiceRouteList.begin(), choiceRouteList.end(), group._routeID) != choiceRouteList.end()) continue;
    if (gameManager) gameManager->MarkSmear(group._routeID);
    choiceRouteList.push_back(group._routeID);
  }
}

void EnemyOpen::ShowAirPort(const std::vector<WaveDataClass>& wavedatas) {
  if (!b_battleDoingToNextNewLevel || !gameManager) return;
  for (std::size_t w = 0; w < wavedatas.size(); ++w) {
    const auto& row = wavedatas[w];
    // A wave without groups is passed over but still uses up its number, so w stays equal to the
    // wave index OpenEnemy later gives to ShowAirPortRope.
    if (!row.waveChildData || !row.waveChildData->Table) continue;
    for (const WaveChildDataClass& group : *row.waveChildData->Table->Rows)
      if (group._climboutRouteID >= 1)
        gameManager->AirPortGo(group._routeID, group._climboutRouteID, static_cast<int>(w));
  }
}

void EnemyOpen::ShowAirPortRope(int _wave) {
  if (gameManager) gameManager->ShowAirPortRope(_wave);
}

void EnemyOpen::ClearAirPort() {
  if (gameManager) gameManager->ClearAirPort();
}

// Adds the unit to the count of the side it joins. The count of the side it leaves is not touched
// here, so lowering that is up to the caller.
void EnemyOpen::SendToSideRandomRoute(EnemyAI* unit, bool toEBase) {
  if (toEBase) {
    if (EnemyOpenEBase::me) EnemyOpenEBase::me->GetWayPointSet(unit->gameObject(), kAnyRoute, true);
    EnemyOpenEBase::_enemyLife += 1;
  } else {
    if (me) me->GetWayPointSet(unit->gameObject(), kAnyRoute, 0, false);
    _enemyLife += 1;
  }
  unit->iAmEbase = toEBase;
}
