// Cost of one physics step of a battle-sized scene: 500 trigger spheres that move every
// step and 50 static volumes, with their enter, stay and exit callbacks.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace {

class Counter : public engine::Component, public engine::TriggerReceiver {
 public:
  long events = 0;
  void OnTriggerEnter(engine::Collider*) override { ++events; }
  void OnTriggerStay(engine::Collider*) override { ++events; }
  void OnTriggerExit(engine::Collider*) override { ++events; }
};

// Walks its unit along a circle around the field so pairs keep forming and ending.
class Walker : public engine::Component {
 public:
  float angle = 0, radius = 10, speed = 1;
  void FixedUpdate() override {
    angle += speed * engine::Time::deltaTime();
    transform()->localPosition = {std::cos(angle) * radius, 0, std::sin(angle) * radius};
  }
};

void BuildField(int movers, int volumes) {
  engine::ProcessState::ResetAll();
  engine::Random::InitState(7);
  for (int i = 0; i < volumes; ++i) {
    auto* go = engine::GameObject::Create("volume");
    go->layer = 8;
    float a = 6.2831853f * i / volumes;
    go->transform()->localPosition = {std::cos(a) * 20, 0, std::sin(a) * 20};
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = {3, 2, 3};
    box->isTrigger = (i % 2) == 0;
    go->AddComponent<Counter>();
  }
  for (int i = 0; i < movers; ++i) {
    auto* go = engine::GameObject::Create("unit");
    go->layer = 13;
    auto* s = go->AddComponent<engine::SphereCollider>();
    s->radius = 0.5f;
    s->isTrigger = true;
    auto* w = go->AddComponent<Walker>();
    w->angle = engine::Random::Range(0.0f, 6.2831853f);
    w->radius = engine::Random::Range(5.0f, 35.0f);
    w->speed = engine::Random::Range(0.2f, 2.0f);
    go->AddComponent<Counter>();
  }
  engine::Engine::Get().Step(engine::Time::fixedDeltaTime());  // starts and first pairs
}

// The whole physics step: FixedUpdate of the walkers plus the trigger update.
void BM_PhysicsStep(benchmark::State& state) {
  BuildField(static_cast<int>(state.range(0)), 50);
  for (auto _ : state) engine::Engine::Get().Step(engine::Time::fixedDeltaTime());
  state.counters["pairs"] = engine::Physics::triggerPairCount();
  engine::ProcessState::ResetAll();
}
BENCHMARK(BM_PhysicsStep)->Arg(500)->Unit(benchmark::kMicrosecond);

// The trigger update alone, objects moved by hand between updates.
void BM_TriggerUpdate(benchmark::State& state) {
  BuildField(500, 50);
  auto units = engine::GameObject::FindGameObjectsWithTag("Untagged");
  float t = 0;
  for (auto _ : state) {
    t += 0.02f;
    for (auto* go : units)
      if (auto* w = go->GetComponent<Walker>())
        go->transform()->localPosition = {std::cos(w->angle + t * w->speed) * w->radius, 0,
                                          std::sin(w->angle + t * w->speed) * w->radius};
    engine::Physics::UpdateTriggers();
  }
  state.counters["pairs"] = engine::Physics::triggerPairCount();
  engine::ProcessState::ResetAll();
}
BENCHMARK(BM_TriggerUpdate)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
  BuildField(500, 50);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::OverlapSphere({10, 0, 0}, 5, 1 << 13));
  engine::ProcessState::ResetAll();
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

}  // namespace
