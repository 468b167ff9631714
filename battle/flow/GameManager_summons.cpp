// Units put on the field beside the waves: summoned heroes, robots, mines,
// monsters bought for ore and the delayed blow on a group of enemies.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/enemies/EnemyAI.h"
#include "battle/enemies/Mine.h"
#include "battle/enemies/RobotAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/heroes/TankAI.h"
#include "content/BundleManager.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "platform/pool/SpawnPool.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kPoolName = "battlePool";

struct RobotKind {
  const char* prefab;
  float upRange;
  int type;
  int preload;
};
constexpr RobotKind kWalker{"rozh_skeleton", 0.8f, RobotAI::kWalker, 1};
constexpr RobotKind kRocket{"ROZH_Robot_Z", 1.0f, RobotAI::kRocket, 1};
constexpr RobotKind kSkillMissile{"ROZH_Robot_UserSkill", 0.0f, RobotAI::kSkillMissile, 5};
constexpr float kWalkerSpeed = 4.5f;
constexpr float kMissileSpeed = 50;
constexpr int kRocketBonusHero = 10;

constexpr const char* kMineBundle = "battle_mine";
constexpr float kMineBundleDelay = 0.5f;
constexpr int kMineSound = 40;
const engine::Vector3 kMineLift{0, 1, 0};

constexpr float kBoughtCutDamage = 0.75f;

// The new-player guide runs until its last level is opened.
bool InNewGameGuideTime() {
  const SaveManager* s = SaveManager::me;
  return s && !s->dic_levelOpen.contains("1|40011");
}

// A reset robot of the kind from the pool, at pos; null when its template does not load.
RobotAI* TakeRobot(const RobotKind& kind, const engine::Vector3& pos) {
  // The path uses the lower-case name while the second argument keeps its capitals: "ROZH_Robot_Z"
  // is asked for as "role/rozh_robot_z".
  const std::string name = engine::text::Lower(kind.prefab);
  engine::GameObject* go =
      UIManager::GetPoolSumonPrefab("role/" + name, kind.prefab, pos, BattleSceneBuilder::kLayerTank, kind.preload);
  RobotAI* robot = go ? go->GetComponent<RobotAI>() : nullptr;
  if (!robot) {
    engine::Debug::LogError(std::string("robot template ") + kind.prefab + " has no robot");
    return nullptr;
  }
  // Runs before the callers write speed, type and mine values, so theirs stand over whatever the
  // reset leaves.
  robot->AwakeResetMy();
  return robot;
}

// The walker and the rocket: made by a hero, on its side, its blast credited to it.
RobotAI* HeroRobot(const RobotKind& kind, float damage, TankAI* tankAI, float speed) {
  if (!tankAI) return nullptr;
  RobotAI* robot = TakeRobot(kind, tankAI->transform()->position());
  if (!robot) return nullptr;
  GameManager::Play_ObjAudio(robot->gameObject());
  robot->_speed = speed;
  robot->frmTank = tankAI;
  robot->iAmEbase = tankAI->myMapCube && tankAI->myMapCube->iAmEbase;
  robot->_myTypeID = kind.type;
  // OtherResetMy runs once speed, hero, side and type are set; the mine's values are written after
  // it. A robot without a mine is still returned.
  robot->OtherResetMy();
  if (Mine* mine = robot->myMine.get()) {
    mine->_damage = damage;
    mine->_upRange = kind.upRange;
    mine->tankAI = tankAI;
    mine->_debuffEnemyUpDmg = tankAI->_talentBuff_ruodianBaoPo;
  }
  return robot;
}

}  // namespace

// ---- summoned heroes ----

void GameManager::CreatSunmonTank(int _tankLine, TankAI* frmTank, MapCube* targetMapCube, int _roleLevel,
                                  int _weaLevel, float _life, bool iAmSkillSum, float _upDamage) {
  StartCoroutine(CreatSummon(_tankLine, frmTank, targetMapCube, _roleLevel, _weaLevel, _life, iAmSkillSum, _upDamage));
}

// Takes references and not raw pointers because the routine sleeps for _life seconds, during which
// the hero, the cell or the summoner may be destroyed.
engine::Routine GameManager::CreatSummon(int _tankLine, engine::Ref<TankAI> frmTank, engine::Ref<MapCube> targetMapCube,
                                         int _roleLevel, int _weaLevel, float _life, bool iAmSkillSum,
                                         float _upDamage) {
  engine::Ref<engine::GameObject> role =
      CreatOneTank(_tankLine, targetMapCube.get(), _roleLevel, _weaLevel, _upDamage);
  if (!role) co_return;
  if (iAmSkillSum) {
    // Drops entries of destroyed objects while adding, so the list does not grow with dead
    // references. The find after it keeps one entry per object.
    std::erase_if(list_userSkillSum, [](const engine::Ref<engine::GameObject>& g) { return !g; });
    if (std::find(list_userSkillSum.begin(), list_userSkillSum.end(), role) == list_userSkillSum.end())
      list_userSkillSum.push_back(role);
  }
  engine::Ref<TankAI> hero = role->GetComponent<TankAI>();
  if (hero) {
    hero->iAmSumon = true;
    hero->iAmSumonFrmTank = frmTank;
    hero->_sumonLife = _life;
  }
  summonRole = role;
  // Remembers the clear count before the wait: taken at 4 and found at 5 afterwards, it shows that
  // the field was cleared and the routine must leave the cells alone.
  const int round = _battleClearRound;
  co_await engine::WaitForSeconds(_life);
  // A battle cleared meanwhile took the summon off the field; its cell may
  // hold a hero of the new battle now.
  if (round != _battleClearRound) co_return;
  // Done before the hero is checked, so the entry goes even when the hero or its cell is missing.
  if (role) std::erase(list_userSkillSum, role);
  if (!hero || !hero->myMapCube) co_return;
  MapCube* cell = hero->myMapCube.get();
  // The cell may have been given to another hero meanwhile; removing without this test would take
  // that one off the field.
  if (cell->tankAI.get() != hero.get()) co_return;
  cell->RemoveTank(false);
}

// ---- robots ----

RobotAI* GameManager::CreatSkeleton(float _damage, float _up, TankAI* tankAI) {
  // _up is a plain factor here, so 100 and 1.5 give 150; CreatRobotUserSkill adds 1 to it, so
  // there 100 and 0.5 give 150.
  return HeroRobot(kWalker, _damage * _up, tankAI, kWalkerSpeed);
}

RobotAI* GameManager::CreatRobotRocket(float _damage, float _up, TankAI* tankAI) {
  // Tested here although HeroRobot tests it too, because tankAI is read for the speed argument
  // before that call. A speed buff of 0 gives speed 1.
  if (!tankAI) return nullptr;
  return HeroRobot(kRocket, _damage * _up + static_cast<float>(HuoJianGetAddedDamage()), tankAI,
                   tankAI->buff_Bullet_SpeedUp + 1);
}

// The bonus comes from the first listed hero whose chKey is 10, and the cast drops the fraction:
// damage 250 with a share of 0.25 is 62.5 and gives 62.
int GameManager::HuoJianGetAddedDamage() {
  if (!b_allHuojianDanmuUp) return 0;
  for (TankAI* hero : list_CreatOverTanks)
    if (hero && hero->chKey == kRocketBonusHero)
      return static_cast<int>(hero->GetAllDamage() * hero->buff_allHuojianDmgUp_Per);
  return 0;
}

RobotAI* GameManager::CreatRobotUserSkill(float _damage, float _up, const engine::Vector3& creatPos,
                                          const engine::Vector3& endPos) {
  RobotAI* robot = TakeRobot(kSkillMissile, creatPos);
  if (!robot) return nullptr;
  robot->_speed = kMissileSpeed;
  robot->SetTargetPos(endPos);
  robot->_myTypeID = kSkillMissile.type;
  if (Mine* mine = robot->myMine.get()) {
    mine->_damage = (_up + 1) * _damage;
    mine->_upRange = kSkillMissile.upRange;
    mine->b_isUserSkill = true;
    if (!InNewGameGuideTime()) mine->b_audioOff = true;
  }
  return robot;
}

// ---- mines ----

engine::GameObject* GameManager::SetMine(const std::string& modelPath, TankAI* tankAI) {
  if (!tankAI || tankAI->groundBoxList.empty()) return nullptr;
  const auto& cells = tankAI->groundBoxList;
  // Relies on the integer Range leaving out its upper bound, as the cell count is no valid index.
  // The empty list was turned away above.
  engine::BoxCollider* cell = cells[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cells.size())))].get();
  if (!cell) return nullptr;
  engine::Asset<engine::Template> tmpl;
  if (BundleManager::me)
    tmpl = BundleManager::me->LoadPrefabAB(kMineBundle, engine::text::Lower(modelPath), kMineBundleDelay);
  if (!tmpl) return nullptr;
  const engine::Vector3 at = cell->transform()->position();
  engine::GameObject* mine = engine::Templates::Instantiate(tmpl, at, engine::Quaternion::identity());
  if (!mine) return nullptr;
  mine->transform()->SetPosition(at + kMineLift);
  if (gameManager) gameManager->AddMineToDic(mine);
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kMineSound);
  // Turns the model to the cell's own position; the scatter below does not change where it looks.
  if (tankAI->model) LookAtTarget(tankAI->model->transform(), cell->transform(), true);
  // Scatters the mine along x: a value of 0.8 shifts it by -0.4 and 0.3 by 0.6, so the shift lies
  // between -0.5 and 1.
  const float v = engine::Random::value();
  mine->transform()->SetPosition(mine->transform()->position() +
                                 engine::Vector3(v > 0.5f ? -0.5f * v : 2 * v, 0, 0));
  // A second draw scatters along z, independent of x: 0.8 gives -1.44 and 0.3 gives 0.54.
  const float w = engine::Random::value();
  mine->transform()->SetPosition(mine->transform()->position() + engine::Vector3(0, 0, w > 0.5f ? -1.8f * w : 1.8f * w));
  return mine;
}

void GameManager::AddMineToDic(engine::GameObject* mine) {
  if (!mine) return;
  const engine::Ref<engine::GameObject> ref(mine);
  if (std::find(list_creatMine.begin(), list_creatMine.end(), ref) == list_creatMine.end()) list_creatMine.push_back(ref);
}

void GameManager::MinusMineToDic(engine::GameObject* mine) {
  if (mine) std::erase(list_creatMine, engine::Ref<engine::GameObject>(mine));
}

// ---- bought monsters ----

void GameManager::CreatMonterToBase(int _enemyLine, bool toEBase, int _nameMark, int _level) {
  const SaveManager* s = SaveManager::me;
  if (!s || !s->dataEnemyM || !s->dataEnemyM->Table) return;
  const engine::Asset<engine::Template> tmpl = UIManager::GetMonsterPrefab((*s->dataEnemyM)[_enemyLine].prefab);
  if (!tmpl) return;
  platform::SpawnPool* pool = platform::PoolManager::Get(kPoolName);
  engine::Transform* t = pool ? pool->Spawn(tmpl) : nullptr;
  EnemyAI* enemy = t ? t->gameObject()->GetComponent<EnemyAI>() : nullptr;
  if (!enemy) {
    // Neither a unit nor a count: the side's alive total stays true.
    engine::Debug::LogError("bought monster " + std::to_string(_enemyLine) + ": \"battlePool\" gave no enemy");
    // Hands the spawned object back, or the pool would count it as in use with nothing on the
    // field to return it.
    if (t && pool) pool->Despawn(t);
    return;
  }
  enemy->_dataLine = _enemyLine;
  enemy->_nameMark = _nameMark;
  enemy->_cutDamage = kBoughtCutDamage;
  enemy->_level = _level;
  EnemyOpen::SendToSideRandomRoute(enemy, toEBase);
  enemy->ResetMe(_enemyLine);
  // Written last, so it stands whatever ResetMe leaves; with it true, GetInBattleLongDisEnemy
  // would pass the monster over in its search.
  enemy->b_iAmHide = false;
}

// ---- the delayed blow ----

void GameManager::HitInputEnemy(TargetList enemyBoxs, float _damage, ZhuDamage zhuDamage, float _delay, int chKey,
                                const std::string& effectPath) {
  StartCoroutine(HitInputEnemyIE(std::move(enemyBoxs), _damage, zhuDamage, _delay, chKey, effectPath));
}

// Owns its copies of the list and the path, since the caller's may be gone by the time the wait
// ends. Targets are fixed at the call: an enemy that comes near during the delay is not hit.
engine::Routine GameManager::HitInputEnemyIE(TargetList enemyBoxs, float _damage, ZhuDamage zhuDamage, float _delay,
                                             int chKey, std::string effectPath) {
  co_await engine::WaitForSeconds(_delay);
  for (const auto& box : enemyBoxs) {
    // An enemy that left the field in the delay may be destroyed or just switched off, as pooled
    // units are; both are skipped, as are dead ones.
    if (!box || !box->gameObject()->activeInHierarchy()) continue;
    EnemyAI* enemy = box->gameObject()->GetComponent<EnemyAI>();
    if (!enemy || enemy->b_iAmDead) continue;
    enemy->SetCutHuJia_SetDamage(_damage, zhuDamage, chKey, false);
    if (!effectPath.empty()) enemy->CreatEffect(effectPath, 1, enemy->transform(), false);
  }
}
