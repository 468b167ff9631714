#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/flow/testing/SeasonGuidePlayer.h"
#include "engine/core/Ref.h"
#include "state/LevelMode.h"

class EnemyAI;

namespace battle_testing {

// FNV-1a (64-bit) over raw bytes, the battle state hash's digest.
class Fnv1a {
 public:
  void Add(const void* data, std::size_t size);
  template <class T>
  void Value(const T& v) {
    Add(&v, sizeof(v));
  }
  std::uint64_t digest() const { return h_; }

 private:
  std::uint64_t h_ = 14695981039346656037ull;
};

// Plays one battle headless on the engine's manual clock: makes a level current,
// seeds the engine's random source, loads the level's battle scene and steps
// fixed frames, logging what happens and hashing the battle state.
class HeadlessBattle {
 public:
  explicit HeadlessBattle(float frameSeconds = 1.0f / 60.0f);
  // Stops listening to the heroes' log lines.
  ~HeadlessBattle();
  HeadlessBattle(const HeadlessBattle&) = delete;
  HeadlessBattle& operator=(const HeadlessBattle&) = delete;

  // Creates the bundle manager and the player state and loads the game tables
  // from the content folders Application points at; false when they do not load.
  static bool BootTables(int maxFrames = 600);

  // Makes the level current (identifier "difficulty|line" of the mode's table),
  // restarts the engine's clock, seeds the random source, starts listening to
  // the heroes' log lines and starts loading its battle scene; false (with a
  // reason in error()) when the level or its scene is unknown.
  bool Start(const std::string& levelID, LevelMode mode, std::uint32_t seed);
  // Starts listening to the heroes' log lines without starting a battle: for a
  // battle the game itself entered, followed by Poll() after each frame.
  void Listen();
  // Steps frames until the wave spawner has started its run; false when it does not.
  bool WaitForRunStart(int maxFrames = 600);

  // One engine frame of the fixed delta, then the frame's events.
  void StepFrame();
  // Records what the frame just stepped changed (for callers that step the engine themselves).
  void Poll();
  // Steps until the battle has a result or the cap is reached; the result (0 none).
  int RunToResult(int maxFrames);

  // The battle state hash: frame count and clock since the start, wave counters, alive count,
  // result, both bases, every enemy of the battle's list, kills and bullets,
  // every hero's attack timer, down state and dodge pity, every placed hero
  // (line, position, hp) in cell order, and the random state.
  static std::uint64_t StateHash();

  // What happened, in order, each line "f=<frame> t=<scaled time> <event>": run
  // start, waves, groups, spawns, arrivals, kills ("killed line=<enemy line>"),
  // supply, result, the heroes' taunts ("hero <line> draws enemy <line>"),
  // chases and returns as they log them, and each shot at a new target
  // ("hero <line> shoots enemy <line>", "enemy <line> shoots hero <line>").
  const std::vector<std::string>& events() const { return events_; }
  // True for an event line of a hero's taunt, chase or return, or of a shot.
  static bool IsHeroAction(const std::string& event);
  std::string EventText() const;
  const std::string& error() const { return error_; }
  int wavesBegun() const { return wavesBegun_; }
  int arrivals() const { return arrivals_; }
  int spawns() const { return spawns_; }
  int snatches() const { return snatches_; }
  // Enemies killed by hits, heroes gone down and heroes revived since the start.
  int kills() const { return static_cast<int>(kills_); }
  int downs() const { return downs_; }
  int revives() const { return revives_; }
  int result() const;
  // "victory", "defeat" or "none".
  std::string ResultText() const;
  // Frame and scaled time of the run start and of the first spawn (-1 before).
  int runStartFrame() const { return runStartFrame_; }
  double runStartTime() const { return runStartTime_; }
  double firstSpawnTime() const { return firstSpawnTime_; }
  float frameSeconds() const { return frameSeconds_; }

 private:
  SeasonGuidePlayer seasonGuide_;
  void Note(const std::string& text);
  void NoteKill(const EnemyAI& e);
  void NoteShots();

  float frameSeconds_;
  std::string error_;
  std::vector<std::string> events_;
  // What the last poll saw.
  bool sawRun_ = false;
  int waveNow_ = 0, waveOver_ = 0, groups_ = 0, supply_ = -1, result_ = 0;
  struct Tracked {
    engine::Ref<EnemyAI> unit;
    const EnemyAI* seen;
  };
  std::vector<Tracked> tracked_;
  std::map<const EnemyAI*, bool> alive_;
  std::map<const EnemyAI*, int> snatched_;
  // Box counts by item line when last noted.
  std::map<int, int> boxes_;
  int wavesBegun_ = 0, arrivals_ = 0, spawns_ = 0, snatches_ = 0;
  std::int64_t kills_ = 0;
  int downs_ = 0, revives_ = 0;
  // Down state by hero key.
  std::map<int, bool> down_;
  // Bullets already seen, and the last target each shooter was noted shooting at.
  std::map<std::uint64_t, bool> bullets_;
  std::map<std::uint64_t, std::uint64_t> lastTarget_;
  int runStartFrame_ = -1;
  double runStartTime_ = -1, firstSpawnTime_ = -1;
};

}  // namespace battle_testing
