/*
 * Runs the attacking side of a ChongTu battle from the saved wave table. Start copies the rows and
 * launches one routine that takes the waves in order, starting a parallel spawn routine per group
 * and polling once a second for the wave's end. Groups take units from the pool using the
 * templates cached by EnemyOpen, so that spawner must exist first. The alive count, the list of
 * groups still spawning and the finished-wave count link the routines to the per-frame end test,
 * which reports a failure once the waves are spent and no attacker is left.
 */
#include "battle/flow/EnemyOpenEBase.h"

#include <algorithm>
#include <string>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GetWaypointManager.h"
#include "battle/flow/GetWaypointManager_EBase.h"
#include "battle/flow/TYModeManager.h"
#include "battle/flow/TYMode_chHead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "platform/pool/SpawnPool.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

EnemyOpenEBase* EnemyOpenEBase::me = nullptr;
int EnemyOpenEBase::_enemyLife = 0;

namespace {
// Statics outlive any one component, so their reset is registered with the process state as well
// as done in Awake.
const bool kRegistered = engine::ProcessState::Register([] {
  EnemyOpenEBase::me = nullptr;
  EnemyOpenEBase::_enemyLife = 0;
});

constexpr const char* kPoolName = "battlePool";
constexpr int kAttackerLevelRow = 22;
constexpr int kOreWaveLate = 8, kOreLate = 600, kOreWaveEarly = 6, kOreEarly = 300;

int MyCount(int row) {
  const SaveManager* s = SaveManager::me;
  // Without save data the count is 0, so an attacker's level falls back to the other part of its
  // sum.
  if (!s || !s->dataMyM || !s->dataMyM->Table) return 0;
  return static_cast<int>((*s->dataMyM)[row]._count);
}

int OccupiedEnemyCells() {
  const GameManager* gm = GameManager::gameManager;
  if (!gm) return 0;
  return static_cast<int>(std::count_if(gm->mapCubeList_E.begin(), gm->mapCubeList_E.end(),
                                        [](const auto& c) { return static_cast<bool>(c); }));
}
}  // namespace

void EnemyOpenEBase::Awake() {
  (void)kRegistered;
  me = this;
  _enemyLife = 0;
}

void EnemyOpenEBase::OnDestroy() {
  // Clears the pointer only if it is still this instance, so a newer spawner that has taken over
  // stays registered.
  if (me == this) me = nullptr;
}

void EnemyOpenEBase::Start() {
  Hud();
  _waveOver = 0;
  const SaveManager* s = SaveManager::me;
  waveDataTable = s ? s->getWave : nullptr;
  waveDatas.clear();
  if (waveDataTable && waveDataTable->Table && waveDataTable->Table->Rows) waveDatas = *waveDataTable->Table->Rows;
  _waveMax = static_cast<int>(waveDatas.size());
  StartCoroutine(AttackRoutine());
}

void EnemyOpenEBase::Update() { EBaseVictory(); }

TYMode_chHead* EnemyOpenEBase::Hud() {
  // The lookup is repeated on each call until the panel exists, then the cached component is used;
  // callers must handle null.
  if (!tYMode_ChHeadCom && TYModeManager::me && TYModeManager::me->ty_chHeadPannel)
    tYMode_ChHeadCom = TYModeManager::me->ty_chHeadPannel->GetComponent<TYMode_chHead>();
  return tYMode_ChHeadCom.get();
}

engine::Routine EnemyOpenEBase::AttackRoutine() {
  for (std::size_t w = 0; w < waveDatas.size(); ++w) {
    const WaveDataClass row = waveDatas[w];
    makeOverList.clear();
    if (TYMode_chHead* hud = Hud()) hud->ShowProgress(_waveOver, _waveMax);
    const bool noTable = !row.waveChildData || !row.waveChildData->Table || !row.waveChildData->Table->Rows;
    if (noTable || row.waveChildData->Table->Rows->empty()) {
      // A broken row counts as a finished wave: the battle can still end.
      engine::Debug::LogError(noTable ? "方案模组丢失，请检查wave表格" : "方案模组中没有内容，停止");
      co_await CloseWave();
      continue;
    }
    // The groups are copied into the routine, so they stay valid across the waits below.
    const std::vector<WaveChildDataClass> groups = *row.waveChildData->Table->Rows;
    if (_waveOver == 0) co_await engine::WaitForSeconds(kFirstWaveWait);
    // Reads EnemyOpen::me afresh at each check, so the wave holds while that spawner is absent or
    // its flag is unset.
    co_await engine::WaitUntil([] { return EnemyOpen::me && EnemyOpen::me->b_chongTuFirstOver; });
    for (const WaveChildDataClass& group : groups) StartCoroutine(CreatEnemyGroup(group));
    const int limit = static_cast<int>(row._waveRate);
    const int early = static_cast<int>(row._waveRate * kEarlyShare);
    for (int tick = 0;; ++tick) {
      // The test comes before the wait, so a wave closes one second after its end is found. With a
      // limit of 15, early is 10: the thinned-out test counts from tick 10, and tick 15 ends the
      // wave whatever is alive.
      const bool ends = WaveEnds(tick, limit, early);
      co_await engine::WaitForSeconds(1);
      if (ends) break;
    }
    co_await CloseWave();
  }
}

engine::Routine EnemyOpenEBase::CloseWave() {
  // Waiting before the increment keeps WaveIsMax false, which holds back EBaseVictory for these
  // seconds.
  if (_waveOver + 1 == _waveMax) co_await engine::WaitForSeconds(kLastWaveWait);
  _waveOver += 1;
  if (ChontTuZhanUpGetOre(_waveOver)) co_await engine::WaitForSeconds(kOreBonusWait);
}

bool EnemyOpenEBase::WaveEnds(int tick, int limit, int early) const {
  if (tick >= limit) return true;
  // Both conditions matter: the field may be empty while a group is still in its delay or between
  // units.
  if (_enemyLife <= 0 && makeOverList.empty()) return true;
  if (tick < early) return false;
  const int cells = OccupiedEnemyCells();
  // More occupied cells allow more survivors: 5 alive need at least 3 cells, 8 alive need at least
  // 6.
  return (_enemyLife <= 5 && cells > 2) || (_enemyLife <= 10 && cells > 5);
}

// The group is taken by value because this routine can outlast the wave that started it, for
// example when the time limit closes that wave.
engine::Routine EnemyOpenEBase::CreatEnemyGroup(WaveChildDataClass group) {
  const std::vector<int> lines = UIManager::StringToIntList(group._enemyLines).value_or(std::vector<int>{});
  if (lines.empty()) {
    engine::Debug::LogError("关卡方案模组中enemy填写错误");
    co_return;
  }
  // The last line of several is never drawn.
  const int line = lines.size() == 1
                       ? lines[0]
                       : lines[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(lines.size()) - 1))];
  // Listed before the delay, so WaveEnds does not take a waiting group for a finished one.
  makeOverList.push_back(line);
  co_await engine::WaitForSeconds(group._delayTime);
  for (int i = 0; i < group._count; ++i) {
    while (SaveManager::gamePause) co_await engine::NextFrame{};
    // A failed spawn uses up its turn without a gap or a retry: a count of 5 with one failure
    // gives 4 units.
    if (!SpawnAttacker(line, group._routeID)) continue;
    co_await engine::WaitForSeconds(group._gapTime);
  }
  // The next wave clears the list, so the entry may already be gone.
  if (auto it = std::find(makeOverList.begin(), makeOverList.end(), line); it != makeOverList.end())
    makeOverList.erase(it);
}

bool EnemyOpenEBase::SpawnAttacker(int line, int routeID) {
  const EnemyOpen* spawner = EnemyOpen::me;
  if (!spawner) return false;
  const auto cached = spawner->emeyLine_emeyCach.find(line);
  if (cached == spawner->emeyLine_emeyCach.end() || !cached->second) return false;
  platform::SpawnPool* pool = platform::PoolManager::Get(kPoolName);
  engine::Transform* t = pool ? pool->Spawn(cached->second) : nullptr;
  EnemyAI* ai = t ? t->gameObject()->GetComponent<EnemyAI>() : nullptr;
  if (!ai) {
    engine::Debug::LogError("attack wave line " + std::to_string(line) + ": \"battlePool\" gave no enemy");
    if (t && pool) pool->Despawn(t);
    return false;
  }
  const SaveManager* s = SaveManager::me;
  // A team level of 30 and a count of 4 give level 34.
  ai->_level = (s ? s->_teamLevel : 0) + MyCount(kAttackerLevelRow);
  ai->iAmEbase = true;
  ai->_dataLine = line;
  ai->ResetMe(line);
  // A unit without a route goes back to the pool before it is counted, so it cannot hold the wave
  // open.
  if (!GetWayPointSet(ai->gameObject(), routeID, true)) {
    pool->Despawn(t);
    return false;
  }
  _enemyLife += 1;
  ai->b_iAmHide = false;
  return true;
}

bool EnemyOpenEBase::GetWayPointSet(engine::GameObject* enemy, int _routeID, bool toEbase) {
  auto* ai = enemy ? enemy->GetComponent<EnemyAI>() : nullptr;
  if (!ai) return false;
  std::vector<engine::Transform*> route;
  if (toEbase) {
    if (GetWaypointManager_EBase::me) route = GetWaypointManager_EBase::me->GetOne(_routeID);
  } else if (GetWaypointManager::me) {
    route = GetWaypointManager::me->GetOne(_routeID);
  }
  // Returning here leaves the unit's position and route untouched, and guarantees that route[0]
  // exists below.
  if (route.empty()) {
    engine::Debug::LogError("enemy-base spawner: no route " + std::to_string(_routeID) +
                            (toEbase ? " toward the enemy base" : " toward the home base"));
    return false;
  }
  ai->waypoints = route;
  ai->_index = 0;
  waypoints = route;
  enemy->transform()->SetPosition(route[0]->position());
  ai->iAmEbase = toEbase;
  return true;
}

bool EnemyOpenEBase::ChontTuZhanUpGetOre(int _waveOver) {
  const SaveManager* s = SaveManager::me;
  if (!s || s->levelMode != LevelMode::ChongTu) return false;
  // The caller passes the count after its increment, so the bonus falls right after the sixth and
  // eighth waves close.
  if (_waveOver != kOreWaveLate && _waveOver != kOreWaveEarly) return false;
  if (TYModeManager::me) {
    if (_waveOver == kOreWaveLate)
      TYModeManager::me->AllUserGetORE(kOreWaveLate, kOreLate);
    else
      TYModeManager::me->AllUserGetORE(kOreWaveEarly, kOreEarly);
  }
  // True even without a mode manager, so CloseWave still makes its bonus pause.
  return true;
}

void EnemyOpenEBase::EBaseVictory() {
  if (!WaveIsMax() || _enemyLife > 0 || itsVicNoCheck) return;
  // Set before the call, so Failure is requested once although Update runs this test every frame.
  itsVicNoCheck = true;
  if (GameManager::gameManager) GameManager::gameManager->Failure();
}
