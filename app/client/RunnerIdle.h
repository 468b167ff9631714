#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/client/ClientRunner.h"
#include "app/client/CloudCallLog.h"
#include "app/client/IdleLoadMeter.h"
#include "backend/PlayFabManager.h"

namespace engine {
class GameObject;
}

namespace app {

// The runner's default road: once the player state is loaded, loads the main
// scene and plays the idle loop as a watching player would: taps the next-wave
// button when shown (after one pass of the idle display, when one runs), goes
// on from the rewards banner, re-fights a lost level once and then lowers the
// line. Prints a line per attempt, idle pass and table end, then the totals
// and the item gains the server reports.
class RunnerIdle {
 public:
  // Frames the closing waits for the last saves and the item count.
  static constexpr int kCloseFrames = 3600;

  RunnerIdle(const RunnerOptions& options, CloudCallLog* calls);
  ~RunnerIdle();
  RunnerIdle(const RunnerIdle&) = delete;
  RunnerIdle& operator=(const RunnerIdle&) = delete;

  // The idle road runs when no other road (--battle, --hero, --enter) is asked for, and on the main road.
  bool requested() const {
    return options_.mainRoad ||
           (options_.battleLevel.empty() && options_.heroLine < 0 && options_.enterLevel.empty());
  }
  // --idle-attempts was given: the run ends once that many attempts have ended.
  bool attemptsAsked() const { return options_.idleAttempts > 0; }
  bool started() const { return phase_ != Phase::Start; }
  // The road has printed its totals (or could not play).
  bool done() const { return phase_ == Phase::Over; }
  // The road is waiting for its last answers before the totals.
  bool closing() const { return phase_ == Phase::Closing; }
  // Called after each frame once the player state is loaded.
  void Frame();
  // The frames ran out: wait for the last answers, then the totals.
  void BeginClosing();
  // False when a save failed, or when the attempts asked for did not all end.
  bool Finish();

  // The server's item counts, as "GetUserItems" gives them.
  struct ServerItems {
    bool answered = false;
    bool failed = false;
    std::map<int, int> counts;
    // The whole answer: weapons at 1, devices at 7 (records by key).
    PlayFabManager::Json list;
  };
  static std::shared_ptr<ServerItems> AskServerItems();
  // The items the server granted the won attempts, summed by id.
  const std::map<int, long long>& wonItems() const { return wonItems_; }
  // The server's counts when the road ended; null when it did not answer.
  const ServerItems* serverAtEnd() const {
    return itemsAfter_ && itemsAfter_->answered && !itemsAfter_->failed ? itemsAfter_.get() : nullptr;
  }
  // The client's item counts matched the server's at the end.
  bool countsMatch() const { return countsMatch_; }
  int attempts() const { return attempts_; }
  int attemptsWon() const { return won_; }

 private:
  enum class Phase { Start, LoadingScene, Playing, Closing, Over };

  // An attempt: its number, level and waves as last seen.
  struct Attempt {
    int number = 0;
    std::string level;
    int waveNow = 0;
    int waveMax = 0;
  };

  void StartRoad();
  void WaitForScene();
  void Play();
  void Close();
  // The lobby parts and the battle interface, when the battle field's scene switch left them out.
  void CompleteMainScene();
  void ReadAnswers();
  void ObserveLoop();
  void DriveLoop();
  void SeedAttempt();
  void EndAttemptWon();
  void EndAttemptLost();
  void PrintIdleLineUp();
  void ObserveGoldBags();
  void PrintTotals();
  // Taps a button as the player would: only when it is shown and takes taps.
  static bool Tappable(engine::GameObject* go);
  static bool Tap(engine::GameObject* go);

  const RunnerOptions& options_;
  CloudCallLog* calls_;
  Phase phase_ = Phase::Start;
  int waitFrames_ = 0;
  bool failed_ = false;
  bool saveFailed_ = false;
  // Gold bags on the field at the last look.
  int lastGoldBags_ = 0;
  bool lineUpPrinted_ = false;

  // What the last frame saw of the loop.
  bool wasAttempt_ = false;
  int lastResult_ = 0;
  int lastWaveOver_ = 0;
  int lastWaveNow_ = 0;
  int lastWaveMax_ = 0;
  // The run on the field has been an attempt at some point, and its level.
  bool runWasAttempt_ = false;
  std::string runLevel_;
  // Scaled and unscaled seconds the road has run.
  double scaled_ = 0, unscaled_ = 0;
  // Unscaled time of the last attempt or pass that started or ended.
  double lastProgress_ = 0;
  // The runner's tap began the attempt seen next, and seeded it.
  bool attemptSeeded_ = false;
  bool buttonShown_ = false;
  double buttonShownAt_ = 0;
  int passesSinceButton_ = 0;
  bool failureShown_ = false;
  bool failureTapped_ = false;
  double failureShownAt_ = 0;
  bool rewardsShown_ = false;
  double rewardsShownAt_ = 0;
  bool victoryShown_ = false;
  double victoryShownAt_ = 0;

  Attempt current_;
  bool inAttempt_ = false;
  // Cleared levels when the attempt began: a clear adds one.
  std::size_t levelsOpenAtStart_ = 0;
  // Won attempts waiting for their save's answer, by level.
  std::vector<Attempt> awaitingSave_;
  // The last error of a level's save, kept until an answer ends it.
  std::map<std::string, std::string> saveErrors_;
  // The level last lost, and the level last re-fought after a defeat.
  std::string lostLevel_, refoughtLevel_;

  int attempts_ = 0, won_ = 0, lost_ = 0, stranded_ = 0, refights_ = 0, lowered_ = 0, passes_ = 0, tableEnds_ = 0;

  std::map<int, long long> wonItems_;
  bool countsMatch_ = false;
  // Server item counts at the start and the end of the road.
  std::shared_ptr<ServerItems> itemsBefore_, itemsAfter_;
  IdleLoadMeter loadMeter_;
};

}  // namespace app
