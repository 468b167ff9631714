#include "app/client/RunnerIdle.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <utility>

#include "backend/PlayFabManager.h"
#include "battle/flow/BattleGoldBagManager.h"
#include "battle/flow/BattleGoldOne.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/SupplyHome.h"
#include "battle/hud/UI_Victory.h"
#include "battle/hud/UI_XunHuanShowOver.h"
#include "content/BundleManager.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "state/TeamDataManager.h"

namespace app {

namespace {

namespace read = platform::backend::read;
using Json = platform::backend::Json;

constexpr const char* kMainScene = "Lobby";
constexpr const char* kSaveScript = "SaveLevelXunHuan";
constexpr const char* kGoldBagScript = "UpLoadCoins_BattleGoldBag";
// Frames the main scene may take to load, and to show its battle controller once loaded.
constexpr int kSceneFrames = 1200;
constexpr int kControllerFrames = 60;
// Scaled seconds the next-wave button stays up over a field without enemies before the tap.
constexpr double kEmptyFieldWait = 3.0;
// Scaled seconds the failure panel and the rewards banner stay up before the tap.
constexpr double kFailureWait = 1.0;
constexpr double kBannerWait = 1.0;
constexpr int kDiamonds = 20;
// Unscaled seconds without an attempt or a pass starting or ending, after which the loop stands still.
constexpr double kStandStill = 900.0;

// The road that listens for the main scene's switch.
RunnerIdle* g_live = nullptr;
bool g_listening = false;

// When the road started, on the wall and on the simulated clock: the totals
// say how much faster than real time the loop ran.
struct RoadClock {
  std::chrono::steady_clock::time_point wall;
  double simulated = 0;
};
RoadClock g_roadStart;

void PrintSpeed() {
  const double simulated = engine::Time::clock().unscaledSinceStart - g_roadStart.simulated;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_roadStart.wall).count();
  std::printf("idle: %.1f s simulated in %.2f s wall, %.0f x real time\n", simulated, wall,
              wall > 0 ? simulated / wall : 0.0);
}

// A reason the road cannot play: an error when the run asked for attempts,
// else a plain line after the others (stderr would come before them).
void CannotPlay(bool asked, const char* why) {
  if (asked)
    std::fprintf(stderr, "varo: idle: %s\n", why);
  else
    std::printf("idle: %s\n", why);
}

// An attempt's seed: the run's, the level's and the attempt's number mixed (FNV-1a).
int AttemptSeed(int seed, const std::string& level, int attempt) {
  std::uint32_t h = 2166136261u;
  auto add = [&h](std::uint32_t byte) { h = (h ^ byte) * 16777619u; };
  for (int shift = 0; shift < 32; shift += 8) add((static_cast<std::uint32_t>(seed) >> shift) & 0xff);
  for (const char c : level) add(static_cast<unsigned char>(c));
  for (int shift = 0; shift < 32; shift += 8) add((static_cast<std::uint32_t>(attempt) >> shift) & 0xff);
  return static_cast<int>(h);
}

bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

// The item records of an answer list, as "id xcount, ...".
std::string ItemsText(const Json& records) {
  std::string out;
  for (const Json& r : records)
    if (const auto record = PlayFabManager::ItemRecord(r))
      out += (out.empty() ? "" : ", ") + std::to_string(record->first) + " x" + std::to_string(record->second);
  return out;
}

// A cloud-script result as JSON: the text's content decoded, any other value as it is.
Json Decoded(const Json& result) {
  if (!result.is_string()) return result;
  Json j = Json::parse(result.get<std::string>(), nullptr, false);
  return j.is_discarded() ? Json() : j;
}

}  // namespace

RunnerIdle::RunnerIdle(const RunnerOptions& options, CloudCallLog* calls) : options_(options), calls_(calls) {}

RunnerIdle::~RunnerIdle() {
  if (g_live == this) g_live = nullptr;
}

bool RunnerIdle::Tappable(engine::GameObject* go) {
  if (!Shown(go)) return false;
  auto* button = go->GetComponent<engine::Button>();
  return button && button->interactable();
}

bool RunnerIdle::Tap(engine::GameObject* go) {
  if (!Tappable(go)) return false;
  go->GetComponent<engine::Button>()->onClick.Invoke();
  return true;
}

std::shared_ptr<RunnerIdle::ServerItems> RunnerIdle::AskServerItems() {
  auto items = std::make_shared<ServerItems>();
  PlayFabManager::ExecuteCloudScript(
      "GetUserItems", Json{{"itemType", "all"}},
      [items](const PlayFabManager::CloudResult& answer) {
        items->answered = true;
        Json list;
        try {
          list = read::Array(answer);
        } catch (const platform::backend::MalformedAnswer&) {
          items->failed = true;
          return;
        }
        if (list.empty() || !list[0].is_array()) {
          items->failed = true;
          return;
        }
        for (const Json& r : list[0])
          if (const auto record = PlayFabManager::ItemRecord(r)) items->counts[record->first] = record->second;
        items->list = std::move(list);
      },
      [items](const PlayFabManager::BackendError&) {
        items->answered = true;
        items->failed = true;
      });
  return items;
}

void RunnerIdle::Frame() {
  if (!requested()) return;
  // The road's own clocks: an attempt restarts the engine's.
  scaled_ += engine::Time::deltaTime();
  unscaled_ += engine::Time::unscaledDeltaTime();
  switch (phase_) {
    case Phase::Start: StartRoad(); break;
    case Phase::LoadingScene: WaitForScene(); break;
    case Phase::Playing: Play(); break;
    case Phase::Closing: Close(); break;
    case Phase::Over: break;
  }
}

void RunnerIdle::StartRoad() {
  if (!BundleManager::me) {
    CannotPlay(attemptsAsked(), "no bundle manager to load the main scene");
    failed_ = attemptsAsked();
    phase_ = Phase::Over;
    return;
  }
  itemsBefore_ = AskServerItems();
  g_roadStart = {std::chrono::steady_clock::now(), engine::Time::clock().unscaledSinceStart};
  // The main scene is the lobby with the battle field beside it: the scene list
  // builds the field, the runner adds the lobby half when the switch is done.
  BattleSceneBuilder::RegisterScenes();
  g_live = this;
  if (!g_listening) {
    g_listening = true;
    engine::SceneManager::AddSceneLoadedListener([](const engine::Scene& scene) {
      if (g_live && scene.name == kMainScene) g_live->CompleteMainScene();
    });
  }
  // The line-ups stay as their own load left them: the battle controller places them.
  if (TeamDataManager::me) engine::GameObject::DontDestroyOnLoad(TeamDataManager::me->gameObject());
  // The loop plays from the seed whatever the start-up took.
  engine::Engine::Get().RestartClock();
  engine::Random::InitState(options_.seed);
  // Back from a battle the lobby's return has loaded the main scene with its field already.
  const bool fieldUp = engine::SceneManager::GetActiveScene().name == kMainScene && EnemyOpen::me &&
                       GameManager::gameManager;
  if (!fieldUp) BundleManager::me->GoLobby();
  phase_ = Phase::LoadingScene;
  waitFrames_ = 0;
}

void RunnerIdle::CompleteMainScene() {
  if (!EnemyOpen::me) return;
  if (!GameManager::gameManager) engine::Templates::Instantiate(engine::Templates::Make("BattleUI", "ui.battleui"));
}

void RunnerIdle::WaitForScene() {
  ++waitFrames_;
  const bool fieldUp = engine::SceneManager::GetActiveScene().name == kMainScene && EnemyOpen::me &&
                       GameManager::gameManager;
  if (!fieldUp) {
    if (waitFrames_ > kSceneFrames) {
      CannotPlay(attemptsAsked(), "the main scene did not load");
      failed_ = attemptsAsked();
      phase_ = Phase::Over;
    }
    return;
  }
  if (!IdleModeManager::me) {
    if (waitFrames_ > kSceneFrames + kControllerFrames) {
      CannotPlay(attemptsAsked(), "the main scene has no battle controller, the idle loop cannot play");
      failed_ = attemptsAsked();
      phase_ = Phase::Over;
    } else {
      waitFrames_ = std::max(waitFrames_, kSceneFrames);
    }
    return;
  }
  std::printf("main scene loaded: battle field and lobby\n");
  phase_ = Phase::Playing;
  lastProgress_ = unscaled_;
}

void RunnerIdle::Play() {
  // The loop first: a save sent this frame may already be answered.
  ObserveLoop();
  ReadAnswers();
  PrintIdleLineUp();
  DriveLoop();
  if (attemptsAsked() && attempts_ >= options_.idleAttempts && !inAttempt_) BeginClosing();
  // A loop that neither starts nor ends anything for this long stands still.
  if (attemptsAsked() && unscaled_ - lastProgress_ > kStandStill) {
    const SaveManager* s = SaveManager::me;
    std::printf("idle: the loop stands still at %s\n", s ? s->_getLevelID.c_str() : "?");
    failed_ = true;
    BeginClosing();
  }
}

void RunnerIdle::BeginClosing() {
  if (phase_ == Phase::Playing) {
    phase_ = Phase::Closing;
    waitFrames_ = 0;
    return;
  }
  if (phase_ != Phase::Closing) phase_ = Phase::Over;
}

void RunnerIdle::Close() {
  ReadAnswers();
  ++waitFrames_;
  const bool savesOpen = !awaitingSave_.empty() || (calls_ && calls_->Unanswered(kSaveScript) > 0);
  if (savesOpen && waitFrames_ < kCloseFrames) return;
  for (const Attempt& a : awaitingSave_) {
    auto err = saveErrors_.find(a.level);
    std::printf("idle attempt %d: %s wave %d/%d, won, save failed: %s\n", a.number, a.level.c_str(), a.waveNow,
                a.waveMax, err == saveErrors_.end() ? "no answer" : err->second.c_str());
    saveFailed_ = true;
  }
  awaitingSave_.clear();
  if (!itemsAfter_) {
    itemsAfter_ = AskServerItems();
    waitFrames_ = 0;
  }
  if (!itemsAfter_->answered && waitFrames_ < kCloseFrames) return;
  PrintTotals();
  PrintSpeed();
  phase_ = Phase::Over;
}

void RunnerIdle::ReadAnswers() {
  if (!calls_) return;
  for (const CloudCallLog::Answer& a : calls_->TakeAnswers()) {
    if (a.functionName == kGoldBagScript && a.ok) {
      const Json* coin = read::Member(a.parameter, "rc_coin");
      std::printf("idle gold bags cleared: %s gold sent, %d granted\n",
                  coin ? read::Text(*coin).value_or("?").c_str() : "?", read::Int32(a.result).value_or(0));
      continue;
    }
    if (a.functionName != kSaveScript) continue;
    const Json* levelJ = read::Member(a.parameter, "rc_saveLevel");
    const std::string level = levelJ ? read::Text(*levelJ).value_or("") : "";
    if (!a.ok) {
      // The client sends it again; the error stands until an answer ends it.
      saveErrors_[level] = a.error;
      continue;
    }
    saveErrors_.erase(level);
    const Json items = Decoded(a.result);
    const bool refused = !items.is_array() || items.empty();
    auto it = std::find_if(awaitingSave_.begin(), awaitingSave_.end(),
                           [&level](const Attempt& w) { return w.level == level; });
    if (it == awaitingSave_.end()) {
      if (refused) {
        std::printf("idle: save of %s refused\n", level.c_str());
        saveFailed_ = true;
      }
      continue;
    }
    if (refused) {
      std::printf("idle attempt %d: %s wave %d/%d, won, save refused\n", it->number, level.c_str(), it->waveNow,
                  it->waveMax);
      saveFailed_ = true;
    } else {
      std::printf("idle attempt %d: %s wave %d/%d, won: %s\n", it->number, level.c_str(), it->waveNow, it->waveMax,
                  ItemsText(items).c_str());
      for (const Json& r : items)
        if (const auto record = PlayFabManager::ItemRecord(r)) wonItems_[record->first] += record->second;
    }
    awaitingSave_.erase(it);
  }
}

void RunnerIdle::ObserveGoldBags() {
  const GameManager* gm = GameManager::gameManager;
  const BattleGoldBagManager* bags = gm ? gm->GetComponent<BattleGoldBagManager>() : nullptr;
  if (!bags) return;
  int count = 0, gold = 0;
  if (bags->creatList)
    for (const auto& b : *bags->creatList)
      if (b) {
        ++count;
        gold += b->_haveGold;
      }
  if (count > lastGoldBags_) std::printf("idle gold bag dropped: %d on the field, %d gold\n", count, gold);
  lastGoldBags_ = count;
}

void RunnerIdle::ObserveLoop() {
  ObserveGoldBags();
  EnemyOpen* spawner = EnemyOpen::me;
  SaveManager* s = SaveManager::me;
  if (!spawner || !s) return;
  const bool attempt = spawner->b_battleDoingToNextNewLevel;
  const int result = GameManager::_victoryID;

  // A run starts again: its waves count from 0. A run that never was an
  // attempt and ran all its waves was a pass of the idle display.
  if (spawner->_waveOver < lastWaveOver_ || spawner->_waveNow < lastWaveNow_) {
    if (!runWasAttempt_ && lastWaveMax_ > 0 && lastWaveOver_ >= lastWaveMax_) {
      ++passes_;
      ++passesSinceButton_;
      const SupplyHome* supply = SupplyHome::me;
      std::printf("idle pass %d: %s waves %d/%d, supply %d/%d\n", passes_, runLevel_.c_str(), lastWaveOver_,
                  lastWaveMax_, supply ? supply->_hp : 0, supply ? supply->_allhp : 0);
      lastProgress_ = unscaled_;
    }
    runWasAttempt_ = attempt;
  }
  if (attempt) runWasAttempt_ = true;

  if (attempt && !wasAttempt_ && !inAttempt_) {
    // The game began it (a paid re-fight, the first level): from here on.
    if (!attemptSeeded_) SeedAttempt();
    attemptSeeded_ = false;
    inAttempt_ = true;
    current_ = Attempt{attempts_ + 1, s->_getLevelID, 0, 0};
    levelsOpenAtStart_ = s->dic_levelOpen.size();
    lastProgress_ = unscaled_;
  }
  if (result != lastResult_) {
    if (result == 2) EndAttemptLost();
    if (result == 1) {
      // The last line of the table: the victory, then the next variant's line 0.
      const std::string from = current_.level;
      if (inAttempt_) EndAttemptWon();
      ++tableEnds_;
      std::printf("idle table end: %s -> %s\n", from.c_str(), s->_getLevelID.c_str());
    }
  } else if (!attempt && wasAttempt_ && inAttempt_) {
    EndAttemptWon();
  }
  if (inAttempt_ && result == 0) {
    current_.level = s->_getLevelID;
    current_.waveNow = spawner->_waveNow;
    current_.waveMax = spawner->_waveMax;
  }
  // A table's end switches the level before the next run starts: the pass
  // that ended belongs to the level it ran.
  if (result == 0) runLevel_ = s->_getLevelID;
  wasAttempt_ = attempt;
  lastResult_ = result;
  lastWaveOver_ = spawner->_waveOver;
  lastWaveNow_ = spawner->_waveNow;
  lastWaveMax_ = spawner->_waveMax;
}

// Each attempt counts frames and time from its start and draws from its own seed.
void RunnerIdle::SeedAttempt() {
  const SaveManager* s = SaveManager::me;
  engine::Engine::Get().RestartClock();
  engine::Random::InitState(AttemptSeed(options_.seed, s ? s->_getLevelID : "", attempts_ + 1));
}

void RunnerIdle::EndAttemptWon() {
  inAttempt_ = false;
  lastProgress_ = unscaled_;
  ++attempts_;
  loadMeter_.AttemptEnded(attempts_, options_.idleAttempts);
  const SaveManager* s = SaveManager::me;
  // A repeat clear of a cleared line adds no level: it is won all the same.
  if (s && s->dic_levelOpen.size() <= levelsOpenAtStart_ && !s->dic_levelOpen.ContainsKey(current_.level)) {
    // Ended without a clear: the line had nothing to play and the loop went back.
    ++stranded_;
    std::printf("idle attempt %d: %s ended without a clear, back to %s\n", current_.number, current_.level.c_str(),
                s->_getLevelID.c_str());
    return;
  }
  ++won_;
  // The line is printed with the items once the save is answered.
  awaitingSave_.push_back(current_);
}

void RunnerIdle::EndAttemptLost() {
  SaveManager* s = SaveManager::me;
  if (!inAttempt_) current_ = Attempt{attempts_ + 1, s ? s->_getLevelID : "", 0, 0};
  inAttempt_ = false;
  lastProgress_ = unscaled_;
  ++attempts_;
  loadMeter_.AttemptEnded(attempts_, options_.idleAttempts);
  ++lost_;
  const int price = IdleModeManager::me ? IdleModeManager::me->_rebattleNeedDiamond : 0;
  std::printf("idle attempt %d: %s wave %d/%d, lost, re-fight price %d\n", current_.number, current_.level.c_str(),
              current_.waveNow, current_.waveMax, price);
  lostLevel_ = current_.level;
}

void RunnerIdle::PrintIdleLineUp() {
  if (lineUpPrinted_ || !TeamDataManager::me || !TeamDataManager::b_serverGetTeamDataOver) return;
  lineUpPrinted_ = true;
  std::string line;
  for (const auto& [key, cell] : TeamDataManager::me->dic_chKey_mapCubeID_My)
    line += (line.empty() ? "" : ", ") + std::to_string(key) + " on " + std::to_string(cell);
  std::printf("idle line-up: %s\n", line.empty() ? "empty" : line.c_str());
}

void RunnerIdle::DriveLoop() {
  GameManager* gm = GameManager::gameManager;
  EnemyOpen* spawner = EnemyOpen::me;
  if (!gm || !spawner) return;
  const double now = scaled_;

  // The next-wave button: tapped after one pass of the idle display, or soon
  // when the field stays empty (no idle display runs).
  const bool button = Shown(gm->btn_goNextXHBattle.get());
  if (button && !buttonShown_) {
    buttonShownAt_ = now;
    passesSinceButton_ = 0;
  }
  buttonShown_ = button;
  if (button && !inAttempt_) {
    const bool emptyField = spawner->_waveNow == 0 && now - buttonShownAt_ >= kEmptyFieldWait;
    if ((passesSinceButton_ > 0 || emptyField) && Tappable(gm->btn_goNextXHBattle.get())) {
      SeedAttempt();
      attemptSeeded_ = Tap(gm->btn_goNextXHBattle.get());
    }
  }

  // The rewards banner: "next" a moment after it shows (a new player's first
  // banners go on by themselves before that).
  UI_XunHuanShowOver* banner = gm->uI_XunHuanShowOver.get();
  engine::GameObject* next = banner && banner->btn_next ? banner->btn_next->gameObject() : nullptr;
  const bool rewards = Shown(next);
  if (rewards && !rewardsShown_) rewardsShownAt_ = now;
  rewardsShown_ = rewards;
  if (rewards && now - rewardsShownAt_ >= kBannerWait) Tap(next);

  // The victory panel at a table's end: its return, a moment after it shows,
  // starts the next table's first line.
  const bool victory = Shown(gm->victoryPanel.get());
  if (victory && !victoryShown_) victoryShownAt_ = now;
  victoryShown_ = victory;
  if (victory && now - victoryShownAt_ >= kBannerWait)
    if (auto* panel = gm->victoryPanel->GetComponent<UI_Victory>()) panel->BtnReturn();

  // The failure panel: a re-fight the first time a level is lost, then the line
  // lowered; once per showing, since a paid re-fight waits for the server.
  const bool failure = Shown(gm->failurePannel.get());
  if (failure && !failureShown_) {
    failureShownAt_ = now;
    failureTapped_ = false;
  }
  failureShown_ = failure;
  IdleModeManager* idle = IdleModeManager::me;
  if (!failure || failureTapped_ || !idle || now - failureShownAt_ < kFailureWait) return;
  const SaveManager* s = SaveManager::me;
  const int* diamonds = s ? s->dic_HaveItems.Find(kDiamonds) : nullptr;
  const bool affordable = (diamonds ? *diamonds : 0) >= idle->_rebattleNeedDiamond;
  if (lostLevel_ != refoughtLevel_ && affordable && Tap(idle->btn_rebattleUseDiamond.get())) {
    failureTapped_ = true;
    refoughtLevel_ = lostLevel_;
    ++refights_;
    std::printf("idle: re-fight %s for %d diamonds\n", lostLevel_.c_str(), idle->_rebattleNeedDiamond);
    return;
  }
  engine::Transform* lower = gm->failurePannel->transform()->Find("btn_failureToMinusLevel");
  if (lower && Tap(lower->gameObject())) {
    failureTapped_ = true;
    ++lowered_;
    std::printf("idle: line lowered from %s\n", lostLevel_.c_str());
  }
}

void RunnerIdle::PrintTotals() {
  std::printf("idle: %d attempts, %d won, %d lost, %d re-fights, %d lowered, %d idle passes, %d table ends%s\n",
              attempts_, won_, lost_, refights_, lowered_, passes_, tableEnds_,
              stranded_ > 0 ? (", " + std::to_string(stranded_) + " without a clear").c_str() : "");
  if (!itemsBefore_ || !itemsAfter_ || !itemsBefore_->answered || !itemsAfter_->answered || itemsBefore_->failed ||
      itemsAfter_->failed) {
    std::printf("idle gains (GetUserItems): no answer\n");
    return;
  }
  std::set<int> ids;
  for (const auto& [id, n] : itemsBefore_->counts) ids.insert(id);
  for (const auto& [id, n] : itemsAfter_->counts) ids.insert(id);
  auto count = [](const std::map<int, int>& m, int id) {
    auto it = m.find(id);
    return it == m.end() ? 0 : it->second;
  };
  std::string gains, differ;
  for (int id : ids) {
    const int before = count(itemsBefore_->counts, id), after = count(itemsAfter_->counts, id);
    if (after != before)
      gains += (gains.empty() ? "" : ", ") + std::to_string(id) + (after > before ? " +" : " ") +
               std::to_string(after - before);
  }
  std::printf("idle gains (GetUserItems): %s\n", gains.empty() ? "none" : gains.c_str());
  // The client's counts against the server's: they differ only when the
  // client applied something the server did not grant, or missed a grant.
  if (const SaveManager* s = SaveManager::me) {
    std::set<int> all = ids;
    for (const auto& [id, n] : s->dic_HaveItems) all.insert(id);
    for (int id : all) {
      const int* mine = s->dic_HaveItems.Find(id);
      const int client = mine ? *mine : 0, server = count(itemsAfter_->counts, id);
      if (client != server)
        differ += (differ.empty() ? "" : ", ") + std::to_string(id) + " client " + std::to_string(client) +
                  " server " + std::to_string(server);
    }
  }
  countsMatch_ = differ.empty() && SaveManager::me;
  if (differ.empty())
    std::printf("idle items: the client's counts match the server's\n");
  else
    std::printf("idle items differ: %s\n", differ.c_str());
}

bool RunnerIdle::Finish() {
  if (!requested()) return true;
  if (attemptsAsked() && attempts_ < options_.idleAttempts) {
    std::fprintf(stderr, "varo: idle: %d of %d attempts played\n", attempts_, options_.idleAttempts);
    return false;
  }
  if (saveFailed_) {
    std::fprintf(stderr, "varo: idle: a save failed\n");
    return false;
  }
  return !failed_;
}

}  // namespace app
