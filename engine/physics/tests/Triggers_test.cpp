#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

// Keeps a list from enter and exit, as battle code does.
class Tracker : public Component, public TriggerReceiver {
 public:
  std::vector<std::string> log;
  std::vector<Collider*> inside;
  int stays = 0;
  void OnTriggerEnter(Collider* o) override {
    log.push_back("enter:" + o->name());
    inside.push_back(o);
  }
  void OnTriggerStay(Collider*) override { ++stays; }
  void OnTriggerExit(Collider* o) override {
    log.push_back("exit:" + o->name());
    std::erase(inside, o);
  }
};

class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::ResetAll();
    zone_ = GameObject::Create("zone");
    auto* box = zone_->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    tracker_ = zone_->AddComponent<Tracker>();
    unit_ = GameObject::Create("unit");
    unit_->transform()->localPosition = {-5, 0, 0};
    unit_->AddComponent<SphereCollider>()->radius = 0.5f;
    unitTracker_ = unit_->AddComponent<Tracker>();
  }
  void TearDown() override { ProcessState::ResetAll(); }
  static void Step() { Engine::Get().Step(Time::fixedDeltaTime()); }

  GameObject* zone_;
  GameObject* unit_;
  Tracker* tracker_;
  Tracker* unitTracker_;
};

TEST_F(TriggerTest, SphereMovingThroughBoxEntersAndExitsOnce) {
  Time::SetTimeScale(2);  // two physics steps per frame
  for (int i = 0; i < 60; ++i) {
    unit_->transform()->localPosition.x += 0.2f;
    Step();
  }
  EXPECT_EQ(tracker_->log, (std::vector<std::string>{"enter:unit", "exit:unit"}));
  EXPECT_EQ(unitTracker_->log, (std::vector<std::string>{"enter:zone", "exit:zone"}));
  EXPECT_GT(tracker_->stays, 0);
  EXPECT_EQ(Physics::triggerPairCount(), 0);
}

// Enter and exit only: its class has no stays of its own.
class EnterExitOnly : public Component, public TriggerReceiver {
 public:
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider* o) override { log->push_back("only enter:" + o->name()); }
  void OnTriggerExit(Collider* o) override { log->push_back("only exit:" + o->name()); }
};

TEST_F(TriggerTest, AReceiverWithoutStaysChangesNoOtherCallback) {
  // The same walk through the zone with and without a stay-less receiver
  // between two that count stays: theirs and every enter and exit stay as they were.
  struct Run {
    std::vector<std::string> log;
    int zoneStays, unitStays;
  } runs[2];
  for (int with = 0; with < 2; ++with) {
    SetUp();
    if (with) {
      zone_->AddComponent<EnterExitOnly>()->log = &tracker_->log;
      zone_->AddComponent<Tracker>();
    }
    for (int i = 0; i < 60; ++i) {
      unit_->transform()->localPosition.x += 0.2f;
      Step();
    }
    runs[with] = {tracker_->log, tracker_->stays, unitTracker_->stays};
    if (with) {
      EXPECT_EQ(zone_->GetComponents<Tracker>().back()->stays, tracker_->stays);
    }
  }
  EXPECT_EQ(runs[0].log, (std::vector<std::string>{"enter:unit", "exit:unit"}));
  EXPECT_EQ(runs[1].log, (std::vector<std::string>{"enter:unit", "only enter:unit", "exit:unit", "only exit:unit"}));
  EXPECT_GT(runs[0].zoneStays, 0);
  EXPECT_EQ(runs[1].zoneStays, runs[0].zoneStays);
  EXPECT_EQ(runs[1].unitStays, runs[0].unitStays);
}

TEST_F(TriggerTest, LeavingTheFieldEndsThePairAtOnce) {
  struct Case {
    const char* what;
    void (*leave)(GameObject* unit);
    void (*back)(GameObject* unit);
  } cases[] = {
      {"deactivated (pooled)", [](GameObject* u) { u->SetActive(false); }, [](GameObject* u) { u->SetActive(true); }},
      {"collider disabled", [](GameObject* u) { u->GetComponent<Collider>()->SetEnabled(false); },
       [](GameObject* u) { u->GetComponent<Collider>()->SetEnabled(true); }},
      {"destroyed", [](GameObject* u) { Object::Destroy(u); }, nullptr},
  };
  for (const auto& c : cases) {
    SetUp();
    unit_->transform()->localPosition = {0, 0, 0};
    Step();
    ASSERT_EQ(tracker_->inside.size(), 1u) << c.what;
    c.leave(unit_);
    if (!c.back) Step();  // destruction lands at the end of the frame
    EXPECT_TRUE(tracker_->inside.empty()) << c.what;
    ASSERT_FALSE(tracker_->log.empty());
    EXPECT_EQ(tracker_->log.back(), "exit:unit") << c.what;
    if (c.back) {
      // Back from the pool somewhere else: no stale pair, no second exit.
      unit_->transform()->localPosition = {10, 0, 0};
      c.back(unit_);
      Step();
      EXPECT_EQ(tracker_->log, (std::vector<std::string>{"enter:unit", "exit:unit"})) << c.what;
      unit_->transform()->localPosition = {0, 0, 0};
      Step();
      EXPECT_EQ(tracker_->inside.size(), 1u) << c.what;
    }
  }
}

// Colliders far beyond any field, infinitely large or not at any number share
// the grid's edge cells (and are checked against everything when large): the
// steps go on and the pair in the field still meets.
TEST_F(TriggerTest, CollidersBeyondTheGridLandInItsEdgeCells) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (const Vector3 far : {Vector3(5, 1, 3e26f), Vector3(-3e38f, 0, 0), Vector3(nan, 0, 0), Vector3(0, inf, -inf)}) {
    SetUp();
    auto* stray = GameObject::Create("stray");
    stray->transform()->localPosition = far;
    stray->AddComponent<SphereCollider>()->isTrigger = true;
    auto* huge = GameObject::Create("huge");
    huge->transform()->localPosition = {1e30f, 0, 0};
    huge->AddComponent<SphereCollider>()->radius = 3e38f;
    unit_->transform()->localPosition = {0, 0, 0};
    Step();
    Step();
    EXPECT_EQ(std::count(tracker_->log.begin(), tracker_->log.end(), "enter:unit"), 1) << far.x << " " << far.y;
  }
}

TEST_F(TriggerTest, NoPairsBetweenSolidsOrWithoutSteps) {
  zone_->GetComponent<BoxCollider>()->isTrigger = false;
  unit_->transform()->localPosition = {0, 0, 0};
  Step();
  EXPECT_TRUE(tracker_->log.empty()) << "two solid colliders make no trigger pair";
  zone_->GetComponent<BoxCollider>()->isTrigger = true;
  Time::SetTimeScale(0);
  Engine::Get().StepFrames(5);
  EXPECT_TRUE(tracker_->log.empty()) << "a time scale of 0 runs no physics steps";
  Time::SetTimeScale(1);
  Step();
  EXPECT_EQ(tracker_->log.size(), 1u);
}

TEST_F(TriggerTest, ChildColliderReportsToItsRigidbody) {
  unit_->AddComponent<Rigidbody>()->isKinematic = true;
  Object::DestroyImmediate(unit_->GetComponent<SphereCollider>());
  auto* model = GameObject::Create("model", unit_->transform());
  model->AddComponent<CapsuleCollider>();
  unit_->transform()->localPosition = {0, 0, 0};
  Step();
  EXPECT_EQ(unitTracker_->log, (std::vector<std::string>{"enter:zone"}));
  EXPECT_EQ(tracker_->log, (std::vector<std::string>{"enter:model"}));
}

TEST_F(TriggerTest, TheRigidbodyAColliderReportsToFollowsItsParentsAndRemoval) {
  // Two colliders of one rigidbody never pair: the pair comes and goes as the
  // zone moves under the body and back, and stays once the rigidbody is gone.
  auto* body = GameObject::Create("body");
  body->AddComponent<Rigidbody>();
  auto* part = GameObject::Create("part", body->transform());
  part->AddComponent<SphereCollider>()->isTrigger = true;
  Step();
  zone_->transform()->SetParent(body->transform(), false);
  Step();
  zone_->transform()->SetParent(nullptr, false);
  Step();
  Object::DestroyImmediate(body->GetComponent<Rigidbody>());
  zone_->transform()->SetParent(body->transform(), false);
  Step();
  EXPECT_EQ(tracker_->log, (std::vector<std::string>{"enter:part", "exit:part", "enter:part"}));
}

TEST_F(TriggerTest, FewAndManyTriggersPairEveryOverlapOnce) {
  // A few triggers among many colliders (checked one by one) and many of each
  // (the grid): the pair set is every overlap with a trigger in it, once.
  struct Case {
    int triggers, solids;
  } cases[] = {{3, 80}, {60, 60}};
  for (const auto& c : cases) {
    ProcessState::ResetAll();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> at(-10, 10), size(0.2f, 3);
    std::vector<Collider*> all;
    for (int i = 0; i < c.triggers + c.solids; ++i) {
      auto* go = GameObject::Create("c" + std::to_string(i));
      go->transform()->localPosition = {at(random), at(random) * 0.1f, at(random)};
      Collider* col = nullptr;
      if (i % 2) {
        auto* box = go->AddComponent<BoxCollider>();
        box->size = {size(random), size(random), size(random)};
        col = box;
      } else {
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->radius = size(random);
        col = sphere;
      }
      col->isTrigger = i < c.triggers;
      all.push_back(col);
    }
    Step();
    int expected = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
      for (std::size_t j = i + 1; j < all.size(); ++j)
        if ((all[i]->isTrigger || all[j]->isTrigger) && Physics::Overlap(all[i]->Shape(), all[j]->Shape())) ++expected;
    EXPECT_GT(expected, c.triggers) << c.triggers << " triggers";
    EXPECT_EQ(Physics::triggerPairCount(), expected) << c.triggers << " triggers";
  }
}

}  // namespace
}  // namespace engine
