/*
 * Drives a battle by stepping the engine frame by frame, and turns what happens into a text event
 * log and a state hash. The tables must be booted before Start, which fills the player state,
 * seeds the random source and loads the scene; each later frame is one engine step followed by a
 * poll. Most events come from comparing live state with what the previous poll remembered, while
 * hero taunts and chases arrive through a log listener during the step. The hash lets two runs be
 * compared at the same frame.
 */
#include "battle/flow/testing/HeadlessBattle.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "battle/enemies/BulletAI.h"
#include "battle/enemies/EnemyAI.h"
#include "battle/enemies/Mine.h"
#include "battle/enemies/RobotAI.h"
#include "battle/flow/EnemyOpenEBase.h"
#include "battle/flow/Home_EBase.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/heroes/TankAI.h"
#include "battle/flow/GetWaypointManager.h"
#include "battle/flow/Home.h"
#include "battle/flow/SupplyHome.h"
#include "content/BundleManager.h"
#include "data/ListText.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "levels/LevelData.h"
#include "lobby/FirstBattleScene.h"
#include "levels/UI_EnemyRandomBox.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace battle_testing {

// Folds raw bytes in one at a time, XOR before multiply, so both the order of the values and their
// byte layout affect the digest.
void Fnv1a::Add(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    h_ ^= p[i];
    h_ *= 1099511628211ull;
  }
}

namespace {

// Floats are hashed by their bit pattern, so even the smallest difference changes the digest, and
// 0.0 differs from -0.0.
std::uint32_t Bits(float f) {
  std::uint32_t u = 0;
  std::memcpy(&u, &f, sizeof(u));
  return u;
}

// The heroes' own log lines for a taunt, a chase and the walk back.
constexpr const char* kHeroActions[] = {" draws ", " chases ", " returns to its cell"};
// Kept out of the list above because shot events are built from live bullets, not from the heroes'
// log lines.
constexpr const char* kShoots = " shoots ";

bool HasHeroAction(const std::string& text) {
  for (const char* fragment : kHeroActions)
    if (text.find(fragment) != std::string::npos) return true;
  return false;
}

// A hero's log line names objects ("r_vanguard(Clone) draws m_runner_01"): the
// event names their table lines instead, looked up while the objects still exist.
std::string HeroActionByLines(const std::string& text) {
  std::string out = text;
  auto hero = [](const std::string& name) -> std::string {
    for (const TankAI* t : GameManager::list_CreatOverTanks)
      if (t && t->gameObject()->name() == name) return "hero " + std::to_string(t->_myLine);
    // An unknown name is passed through unchanged, so the event still says who acted.
    return name;
  };
  auto enemy = [](const std::string& name) -> std::string {
    if (const GameManager* gm = GameManager::gameManager)
      for (const auto& e : gm->allEnemys)
        if (e && e->gameObject()->name() == name) return "enemy " + std::to_string(e->_dataLine);
    return name;
  };
  for (const char* fragment : kHeroActions) {
    const auto at = text.find(fragment);
    if (at == std::string::npos) continue;
    const std::size_t after = at + std::strlen(fragment);
    out = hero(text.substr(0, at)) + fragment;
    // A line that ends with its fragment, such as a walk back, names no enemy.
    if (after < text.size()) out += enemy(text.substr(after));
    break;
  }
  return out;
}

// Looks on the given transform first and then on each parent. A null start gives null, so callers
// can pass an unset target.
template <class T>
T* ComponentUp(engine::Transform* t) {
  for (; t; t = t->parent())
    if (T* c = t->GetComponent<T>()) return c;
  return nullptr;
}

// Without this overload a double would be narrowed to float before hashing and small differences
// would be lost.
std::uint64_t Bits(double d) {
  std::uint64_t u = 0;
  std::memcpy(&u, &d, sizeof(u));
  return u;
}

// The level tables of the modes the lobby sets up (not the in-battle modes).
std::shared_ptr<LevelDataClassObject> LobbyModeTable(const SaveManager& s, LevelMode mode) {
  switch (mode) {
    case LevelMode::Normal: return s.dataLevelM;
    case LevelMode::PaTa: return s.dataLevelPataM;
    case LevelMode::JinJi: return s.dataLevelJinJiMoWuM;
    case LevelMode::ChongTu: return s.dataLevelChongTuM;
    // Null sends Start down its other branch, where the level data class fills the player state.
    default: return nullptr;
  }
}

}  // namespace

HeadlessBattle::HeadlessBattle(float frameSeconds) : frameSeconds_(frameSeconds) {}

// The listener captures this object, so it must be gone before the object is.
HeadlessBattle::~HeadlessBattle() { engine::LogSink::Get().SetListener(nullptr); }

// Wider than the listener's own test: it also accepts the shot events that the bullet poll writes.
bool HeadlessBattle::IsHeroAction(const std::string& event) {
  return HasHeroAction(event) || event.find(kShoots) != std::string::npos;
}

bool HeadlessBattle::BootTables(int maxFrames) {
  if (!BundleManager::me) {
    auto* go = engine::GameObject::Create("BundleManager");
    // The holder has to outlive the scene change that starts the battle.
    engine::GameObject::DontDestroyOnLoad(go);
    go->AddComponent<BundleManager>();
  }
  BundleManager::b_getInUpdateDirectoryFilesOver = true;
  SaveManager::EnsureHolder();
  // Loading runs at a fixed 1/60 second step, whatever frame length the battle itself uses, and
  // stops as soon as the tables are in.
  for (int i = 0; i < maxFrames && !BundleManager::b_getlocalDataOver; ++i) engine::Engine::Get().Step(1.0f / 60.0f);
  // Running out of frames returns false, and so does a missing enemy table.
  return BundleManager::b_getlocalDataOver && SaveManager::me && SaveManager::me->dataEnemyM;
}

bool HeadlessBattle::Start(const std::string& levelID, LevelMode mode, std::uint32_t seed) {
  SaveManager* s = SaveManager::me;
  if (!s || !BundleManager::me) {
    error_ = "the player state and the tables are not loaded";
    return false;
  }
  BattleSceneBuilder::RegisterScenes();
  if (auto table = LobbyModeTable(*s, mode)) {
    const auto parts = ListText::Split(levelID, '|');
    // The ID is difficulty and table row: "2|14" means difficulty 2, row 14. Without exactly two
    // parts the row becomes -1 and is refused below.
    const int line = parts.size() == 2 ? ListText::IntOr0(parts[1]) : -1;
    if (!table->Table || line < 0 || line >= table->Count()) {
      error_ = "no level " + levelID + " in the mode's level table";
      return false;
    }
    const LevelDataClass row = (*table)[line];
    s->_getLevelID = levelID;
    s->_difficult = ListText::IntOr0(parts[0]);
    s->_getLevelData = row;
    s->getWave = UIManager::GetLevelWaveData(row.waveData);
    s->getLevelItems = LevelData::GetLevelItems(row);
    s->levelMode = mode;
  } else {
    // Also reached when a lobby mode's table is not set. The level ID then serves only the error
    // texts.
    LevelData::SetDataToSaveManager(mode);
  }
  if (!s->getWave) {
    error_ = "level " + levelID + " has no wave table";
    return false;
  }
  const int sceneID = s->_getLevelData.sceneID;
  // The duel has a scene of its own, whatever its level row names.
  const std::string scene = mode == LevelMode::ChongTu ? "ChongTu" : "LvID" + std::to_string(sceneID);
  // An unregistered scene is refused here, before the listener, the clock and the random source
  // are touched.
  if (engine::SceneManager::BuildIndexOf(scene) < 0) {
    error_ = "level " + levelID + " plays in scene " + std::to_string(sceneID) + ", which has no builder";
    return false;
  }
  Listen();
  // As the lobby's way into a battle marks it: the battle's own story box plays.
  s->inBattle = true;
  // The battle counts frames and time from here and draws from its own seed,
  // whatever ran before it.
  engine::Engine::Get().RestartClock();
  // Seeded before the scene is requested, so the draws made while the battle is being set up
  // repeat as well.
  engine::Random::InitState(static_cast<int>(seed));
  BundleManager::me->GoBattle(scene);
  return true;
}

void HeadlessBattle::Listen() {
  // Taunts and chases happen inside physics steps, several to a frame: the
  // log hears each one as it happens, where a poll after the frame would not.
  engine::LogSink::Get().SetListener([this](const engine::LogLine& line) {
    if (line.level == engine::LogLevel::Info && HasHeroAction(line.text)) Note(HeroActionByLines(line.text));
  });
}

// Bullets live a few frames: each new one is seen by a poll, and a shooter's
// shot is noted when its target is not the one it was last noted shooting at.
void HeadlessBattle::NoteShots() {
  // Every known bullet is marked as gone, the loop marks those still present, and the last line
  // drops the rest.
  for (auto& [id, live] : bullets_) live = false;
  for (BulletAI* b : BulletAI::Live()) {
    if (!b) continue;
    auto [it, fresh] = bullets_.try_emplace(b->gameObject()->GetInstanceID(), true);
    it->second = true;
    // A bullet is judged only in the first poll that sees it. One without a shooter or target at
    // that moment is not looked at again.
    if (!fresh) continue;
    std::string text;
    std::uint64_t shooter = 0, target = 0;
    if (b->b_frmEnemy) {
      // Enemy bullets hold references that may point at a child object, so the owner is searched
      // upwards; hero bullets refer to both units directly.
      const EnemyAI* from = ComponentUp<EnemyAI>(b->whoAtk.get());
      const TankAI* at = ComponentUp<TankAI>(b->target.get());
      if (!from || !at) continue;
      shooter = from->gameObject()->GetInstanceID();
      target = at->gameObject()->GetInstanceID();
      text = "enemy " + std::to_string(from->_dataLine) + kShoots + "hero " + std::to_string(at->_myLine);
    } else {
      const TankAI* from = b->tankAI.get();
      const EnemyAI* at = b->enemyAI.get();
      if (!from || !at) continue;
      shooter = from->gameObject()->GetInstanceID();
      target = at->gameObject()->GetInstanceID();
      text = "hero " + std::to_string(from->_myLine) + kShoots + "enemy " + std::to_string(at->_dataLine);
    }
    auto [last, first] = lastTarget_.try_emplace(shooter, target);
    // A shooter firing at A, A, B, A gives three events: the second shot at A is dropped and the
    // return to A is noted again.
    if (!first && last->second == target) continue;
    last->second = target;
    Note(text);
  }
  std::erase_if(bullets_, [](const auto& entry) { return !entry.second; });
}

bool HeadlessBattle::WaitForRunStart(int maxFrames) {
  // The flag is set by the poll inside each frame, so a false return means that the limit ran out
  // first.
  for (int i = 0; i < maxFrames && !sawRun_; ++i) StepFrame();
  return sawRun_;
}

void HeadlessBattle::StepFrame() {
  engine::Engine::Get().Step(frameSeconds_);
  // Polled before the taps and the guide act, so the events describe what the step itself left
  // behind.
  Poll();
  // A player reads the story texts and tips of the first battles as they show,
  // and follows the Season shop's guide when it asks.
  FirstBattleScene::TapThrough();
  seasonGuide_.Frame();
}

int HeadlessBattle::RunToResult(int maxFrames) {
  // A battle that already has a result returns at once without a step; running out of frames
  // returns 0.
  for (int i = 0; i < maxFrames && result() == 0; ++i) StepFrame();
  return result();
}

int HeadlessBattle::result() const { return GameManager::_victoryID; }

std::string HeadlessBattle::ResultText() const {
  switch (result()) {
    case 1: return "victory";
    case 2: return "defeat";
    default: return "none";
  }
}

void HeadlessBattle::Note(const std::string& text) {
  char head[64];
  // Each event is stamped with the battle's frame and time, for example "f=120 t=2.0000 wave begun
  // 1".
  std::snprintf(head, sizeof(head), "f=%d t=%.4f ", engine::Time::frameCount(), engine::Time::clock().time);
  events_.push_back(head + text);
}

// A killed boss, and the box a killed box enemy gave (read from the grade
// counts, which only a box enemy's death raises during a battle).
void HeadlessBattle::NoteKill(const EnemyAI& e) {
  if (e.thisIsBoss) Note("boss killed line=" + std::to_string(e._dataLine));
  if (e.enemyType == EnemyType::Normal || !SaveManager::me) return;
  for (const auto& [line, grade] : {std::pair<int, const char*>{UI_EnemyRandomBox::kBoxSS, "SS"},
                                    {UI_EnemyRandomBox::kBoxS, "S"}, {UI_EnemyRandomBox::kBoxA, "A"}}) {
    const int* have = SaveManager::me->dic_HaveItems.Find(line);
    const int now = have ? *have : 0;
    int& seen = boxes_[line];
    if (now > seen) {
      seen = now;
      Note(std::string("box ") + grade + " line=" + std::to_string(e._dataLine));
      // At most one box is noted per kill, with SS looked at before S and A.
      return;
    }
  }
}

void HeadlessBattle::Poll() {
  EnemyOpen* spawner = EnemyOpen::me;
  // Without a spawner there is no battle to follow, and nothing at all is compared.
  if (!spawner) return;
  if (!sawRun_ && spawner->b_init) {
    sawRun_ = true;
    // Frame and time are kept as the start of the run, since scene loading has already used up
    // some frames.
    runStartFrame_ = engine::Time::frameCount();
    runStartTime_ = engine::Time::clock().time;
    Note("run start waves=" + std::to_string(spawner->_waveMax));
  }
  if (!sawRun_) return;
  // A loop, not a single comparison: if the counter goes from 1 to 3 within one frame, waves 2 and
  // 3 each get their event.
  for (; waveNow_ < spawner->_waveNow; ++waveNow_) {
    ++wavesBegun_;
    Note("wave begun " + std::to_string(waveNow_ + 1));
  }
  for (; waveOver_ < spawner->_waveOver; ++waveOver_) Note("wave over " + std::to_string(waveOver_ + 1));
  const int groups = static_cast<int>(spawner->makeOverList.size());
  // The trigger is the number of running groups; a change of lines at the same count adds no
  // event.
  if (groups != groups_) {
    std::string lines;
    for (int line : spawner->makeOverList) lines += (lines.empty() ? "" : ",") + std::to_string(line);
    Note("groups running=" + std::to_string(groups) + " lines=" + lines);
    groups_ = groups;
  }

  if (GameManager* gm = GameManager::gameManager) {
    // Units leave the battle's list as they die, arrive or are cleared: the
    // poll follows every unit it has seen, in the order it first saw them.
    std::erase_if(tracked_, [this](const Tracked& t) {
      // The reference turns empty once the unit is destroyed, while the raw pointer remains as the
      // key of both maps. It must not be followed, and its entries must go, because a later unit
      // could be created at the same address.
      if (t.unit) return false;
      alive_.erase(t.seen);
      snatched_.erase(t.seen);
      return true;
    });
    for (const auto& ref : gm->allEnemys)
      if (ref && alive_.find(ref.get()) == alive_.end()) {
        tracked_.push_back({ref, ref.get()});
        // Entered as not alive, so the loop below notes its spawn in this same poll if it is
        // already out.
        alive_[ref.get()] = false;
      }
    for (const Tracked& t : tracked_) {
      const EnemyAI* e = t.unit.get();
      if (!e) continue;
      // A hidden unit still counts as alive while b_climoutDoing is set.
      const bool alive = !e->b_iAmHide || e->b_climoutDoing;
      auto it = alive_.find(e);
      const bool was = it != alive_.end() && it->second;
      if (alive && !was) {
        ++spawns_;
        if (firstSpawnTime_ < 0) firstSpawnTime_ = engine::Time::clock().time;
        const int* route = GameManager::dic_enmInsID_routeID.Find(e->gameObject()->GetInstanceID());
        // A unit with no recorded route is noted with route -1.
        Note("spawn line=" + std::to_string(e->_dataLine) + " route=" + std::to_string(route ? *route : -1) +
             " waypoint=" + std::to_string(e->_index));
        // Counting starts from the value at the spawn, so an earlier total is not reported as new
        // snatches.
        snatched_[e] = e->_snatchSupplyHome;
      }
      // The poll that sees the unit go is included, so a snatch made in its last frame is not
      // lost.
      if (alive || was) {
        int& seen = snatched_[e];
        for (; seen < e->_snatchSupplyHome; ++seen) {
          ++snatches_;
          Note("snatch line=" + std::to_string(e->_dataLine));
        }
      }
      if (!alive && was) {
        // An index past the last waypoint means arrival: with 5 waypoints that is index 5. Any
        // other disappearance is a removal.
        const bool arrived = e->_index >= static_cast<int>(e->waypoints.size());
        if (arrived) ++arrivals_;
        Note(std::string(arrived ? "arrival" : "removed") + " line=" + std::to_string(e->_dataLine));
        // A kill therefore writes two lines, "removed" and then "killed", while a unit cleared
        // with health left writes only the first.
        if (!arrived && e->_hp <= 0) {
          Note("killed line=" + std::to_string(e->_dataLine));
          NoteKill(*e);
        }
      }
      alive_[e] = alive;
    }
  }
  // Follows the counter shared by all enemies, not the tracked units, so its numbering is
  // independent of the notes above.
  for (; kills_ < EnemyAI::s_kills; ++kills_) Note("kill " + std::to_string(kills_ + 1));
  NoteShots();
  for (const TankAI* hero : GameManager::list_CreatOverTanks) {
    if (!hero) continue;
    const bool down = hero->B_IAmDead();
    // Remembered by key and not by object; a hero seen for the first time counts as standing.
    auto it = down_.find(hero->chKey);
    const bool was = it != down_.end() && it->second;
    if (down && !was) {
      ++downs_;
      Note("hero down line=" + std::to_string(hero->_myLine));
    } else if (!down && was) {
      ++revives_;
      Note("hero revived line=" + std::to_string(hero->_myLine));
    }
    down_[hero->chKey] = down;
  }
  if (SupplyHome* supply = SupplyHome::me) {
    if (supply->_hp != supply_) {
      // A negative stored value means no reading yet, so the first one only sets the baseline.
      if (supply_ >= 0) Note("supply " + std::to_string(supply_) + " -> " + std::to_string(supply->_hp));
      supply_ = supply->_hp;
    }
  }
  // Compared last, so the result line comes after everything else this poll noted.
  if (result() != result_) {
    result_ = result();
    Note("result " + ResultText());
  }
}

std::string HeadlessBattle::EventText() const {
  std::string out;
  for (const auto& e : events_) out += e + "\n";
  return out;
}

// The digest depends on the order of the values as much as on the values, so adding, removing or
// moving one changes every digest. Compare only digests made by the same sequence.
std::uint64_t HeadlessBattle::StateHash() {
  Fnv1a h;
  const engine::Clock& c = engine::Time::clock();
  h.Value(c.frameCount);
  h.Value(Bits(c.time));
  h.Value(Bits(c.unscaledTime));
  h.Value(Bits(c.fixedTime));
  if (const EnemyOpen* spawner = EnemyOpen::me) {
    h.Value(spawner->_waveNow);
    h.Value(spawner->_waveOver);
    h.Value(spawner->_waveMax);
  }
  h.Value(EnemyOpen::_enemyLife);
  h.Value(GameManager::_victoryID);
  // -1 stands for no supply home, which keeps that case apart from one whose health has reached 0.
  h.Value(SupplyHome::me ? SupplyHome::me->_hp : -1);
  h.Value(Bits(Home::_hp));
  if (const GameManager* gm = GameManager::gameManager) {
    // Units are hashed in list order, so the same units listed in another order give another
    // digest.
    for (const auto& ref : gm->allEnemys) {
      const EnemyAI* e = ref.get();
      if (!e) continue;
      h.Value(e->_dataLine);
      h.Value(e->_index);
      const engine::Vector3 p = e->transform()->position();
      h.Value(Bits(p.x));
      h.Value(Bits(p.y));
      h.Value(Bits(p.z));
      h.Value(Bits(e->_hp));
    }
    h.Value(EnemyAI::s_kills);
    h.Value(BulletAI::s_launched);
    // Every hero of the battle in build order: attack timer, down, dodge pity.
    for (const TankAI* hero : GameManager::list_CreatOverTanks) {
      if (!hero) continue;
      h.Value(Bits(hero->_timer));
      h.Value(hero->B_IAmDead());
      h.Value(hero->_heapDodgeInt);
    }
    // Placed heroes, in cell order.
    for (const auto& ref : gm->mapCubeList) {
      const MapCube* cell = ref.get();
      // Empty cells add nothing; a placed hero adds its cell's line, position and health.
      const TankAI* hero = cell ? cell->tankAI.get() : nullptr;
      if (!hero) continue;
      h.Value(cell->_tankLine);
      const engine::Vector3 p = hero->transform()->position();
      h.Value(Bits(p.x));
      h.Value(Bits(p.y));
      h.Value(Bits(p.z));
      h.Value(Bits(hero->_hp));
    }
  }
  // The enemy-base side, robots, laid mines and the units outside the
  // battle's enemy list (attackers, bought monsters, crossed copies), in
  // creation order.
  if (EnemyOpenEBase::me) {
    h.Value(EnemyOpenEBase::_enemyLife);
    h.Value(EnemyOpenEBase::me->_waveOver);
    h.Value(Bits(Home_EBase::_hp));
  }
  auto position = [&h](const engine::Transform* t) {
    const engine::Vector3 p = t->position();
    h.Value(Bits(p.x));
    h.Value(Bits(p.y));
    h.Value(Bits(p.z));
  };
  for (const engine::GameObject* go : engine::Engine::Get().AllObjects()) {
    // Inactive objects and those queued for destruction are left out, so units on their way out do
    // not affect the digest.
    if (!go->activeInHierarchy() || go->destroyQueued()) continue;
    if (const auto* robot = go->GetComponent<RobotAI>()) {
      h.Value(robot->_myTypeID);
      position(go->transform());
    } else if (const auto* mine = go->GetComponent<Mine>(); mine && !go->transform()->parent()) {
      h.Value(Bits(mine->_damage));
      position(go->transform());
    } else if (const auto* e = go->GetComponent<EnemyAI>(); e && (e->iAmEbase || e->_nameMark != 0)) {
      h.Value(e->_dataLine);
      h.Value(Bits(e->_hp));
      position(go->transform());
    }
  }
  // The generator's state exposes a run that drew a different number of random values, even before
  // the difference shows in any unit.
  for (std::uint32_t word : engine::Random::source().State()) h.Value(word);
  return h.digest();
}

}  // namespace battle_testing
