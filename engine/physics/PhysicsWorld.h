#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {

// Process-wide registry of colliders and the trigger pairs between them.
class PhysicsWorld {
 public:
  static PhysicsWorld& Get();

  void Add(Collider* c);
  void Remove(Collider* c);
  // A collider joins on enable and leaves on disable; leaving ends its pairs with exits.
  void SetLive(Collider* c, bool live);
  // Live colliders in creation order.
  const std::vector<Collider*>& live() const { return live_; }

  void Step();
  int pairCount() const { return static_cast<int>(pairs_.size()); }
  // Steps taken and the wall seconds they took, callbacks included (for benchmarks:
  // the cost of the physics step alone, apart from the rest of the frame).
  std::uint64_t stepsTaken() const { return stepsTaken_; }
  double stepSeconds() const { return stepSeconds_; }
  void Reset();

  bool ignoreLayers[32][32] = {};

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Pair {
    Ref<Collider> a, b;
  };
  using Keyed = std::pair<Key, Pair>;
  void EndPairsOf(Collider* c);
  bool Paired(const Key& key) const;
  // Checks this step's candidates, updates the pair set and sends the callbacks.
  void NarrowPhaseAndEvents();
  // Up to this many trigger-collider checks a step, candidates are found without the grid.
  static constexpr std::size_t kDirectPairChecks = 2048;

  // The broad phase, narrow phase and events of one step.
  void StepOnce();

  std::uint64_t stepsTaken_ = 0;
  double stepSeconds_ = 0;
  std::vector<Collider*> live_;
  std::vector<Keyed> pairs_;  // in key order
  std::uint64_t endedPairs_ = 0;  // grows whenever pairs end outside the step
  // Scratch for the broad and narrow phase, kept to avoid reallocating every step.
  std::vector<WorldShape> shapes_;
  std::vector<std::uint64_t> candidates_;
  using Found = std::pair<Key, std::pair<Collider*, Collider*>>;
  std::vector<Found> now_;  // this step's overlapping pairs
};

}  // namespace engine
