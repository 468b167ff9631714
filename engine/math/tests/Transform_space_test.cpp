/*
 * Checks world-space turning, reparenting and direction conversion on transforms, mostly against
 * hand-worked vectors. The fixture resets process state before and after each test, so objects
 * left by one test do not reach the next. Results that pass through a rotation are mostly compared
 * by distance, as rounding can shift them slightly.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

class TransformSpace : public ::testing::Test {
 protected:
  void SetUp() override { ProcessState::ResetAll(); }
  void TearDown() override { ProcessState::ResetAll(); }
};

TEST_F(TransformSpace, LookAtTurnsForwardToTarget) {
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetEulerAngles({0, 45, 0});
  auto* go = GameObject::Create("eye", parent->transform());
  // The position comes before LookAt because the direction is taken from it: the expected forward
  // is (0, 5, 9) normalized, whatever the parent's yaw.
  go->transform()->SetPosition({1, 0, 1});
  go->transform()->LookAt(Vector3(1, 5, 10));
  Vector3 want = (Vector3(1, 5, 10) - Vector3(1, 0, 1)).normalized();
  EXPECT_LT(Vector3::Distance(go->transform()->forward(), want), 1e-4f);
  EXPECT_GT(go->transform()->up().y, 0);
}

TEST_F(TransformSpace, ReparentKeepsWorldOrLocalPlacement) {
  auto* a = GameObject::Create("a");
  a->transform()->localPosition = {10, 0, 0};
  a->transform()->localScale = {2, 2, 2};
  a->transform()->SetEulerAngles({0, 90, 0});
  for (bool worldStays : {true, false}) {
    auto* c = GameObject::Create("c");
    c->transform()->localPosition = {1, 2, 3};
    c->transform()->SetParent(a->transform(), worldStays);
    if (worldStays) {
      EXPECT_EQ(c->transform()->position(), Vector3(1, 2, 3));
      EXPECT_EQ(c->transform()->lossyScale(), Vector3(1, 1, 1));
    } else {
      EXPECT_EQ(c->transform()->localPosition, Vector3(1, 2, 3));
      // The local point scales to (2, 4, 6), the 90 degree yaw turns it to (6, 4, -2), and the
      // parent's offset makes it (16, 4, -2).
      EXPECT_EQ(c->transform()->position(), Vector3(10 + 2 * 3, 4, -2));
    }
  }
}

TEST_F(TransformSpace, RotateAndDirections) {
  auto* go = GameObject::Create("r");
  go->transform()->Rotate({0, 90, 0});
  EXPECT_LT(Vector3::Distance(go->transform()->forward(), {1, 0, 0}), 1e-5f);
  EXPECT_LT(Vector3::Distance(go->transform()->InverseTransformDirection({1, 0, 0}), {0, 0, 1}), 1e-5f);
  // Forward is +x by now, so another 90 degrees about y brings it to -z.
  go->transform()->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  EXPECT_LT(Vector3::Distance(go->transform()->forward(), {0, 0, -1}), 1e-5f);
}

}  // namespace
}  // namespace engine
