/*
 * Checks physics queries against real colliders: sphere overlaps, raycasts, camera picking,
 * shape-against-shape tests and the world shape of a collider after transform changes. Each test
 * builds a small scene through the fixture, with positions chosen so that the expected answer can
 * be worked out by hand. The scene, layer names and screen size are process-wide state, so the
 * fixture resets that state on both sides of a test. Several tests run a table of cases over one
 * scene and print the mask or a label on failure.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Layers 12 and 13 are named after the reset, so the name lookups see this test's names rather
// than those of an earlier one.
class QueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::ResetAll();
    LayerMask::SetLayerName(12, "Tank");
    LayerMask::SetLayerName(13, "Enemy");
  }
  void TearDown() override { ProcessState::ResetAll(); }

  // The object has no parent, so its local position is also its world position. The order of calls
  // matters: OverlapSphere reports colliders in creation order, and the expected lists depend on
  // it.
  template <class C>
  C* Make(const std::string& name, Vector3 pos, int layer, bool trigger = false) {
    auto* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->localPosition = pos;
    auto* c = go->AddComponent<C>();
    c->isTrigger = trigger;
    return c;
  }
};

// The query sphere has radius 1. The hero box begins at x = 0.5, and the enemy sphere reaches in
// to z = 1.2 - 0.5 = 0.7, so both touch although the enemy's centre lies outside. The UseGlobal
// rows expect triggers to be found, so they rely on that global setting being on after a reset.
TEST_F(QueryTest, OverlapSphereHonoursMaskAndTriggers) {
  Make<BoxCollider>("hero", {1, 0, 0}, 12);
  Make<SphereCollider>("enemy", {0, 0, 1.2f}, 13);
  Make<SphereCollider>("enemyRange", {0, 0, -1}, 13, true);
  Make<CapsuleCollider>("far", {5, 0, 0}, 13);
  // Keeps the result order, so the comparison checks the order as well as the members.
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->name());
    return out;
  };
  struct Case {
    int mask;
    QueryTriggerInteraction q;
    std::vector<std::string> want;
  } cases[] = {
      {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, {"hero", "enemy", "enemyRange"}},
      {LayerMask::GetMask({"Enemy"}), QueryTriggerInteraction::UseGlobal, {"enemy", "enemyRange"}},
      {LayerMask::GetMask({"Enemy"}), QueryTriggerInteraction::Ignore, {"enemy"}},
      {1 << 12, QueryTriggerInteraction::UseGlobal, {"hero"}},
      {0, QueryTriggerInteraction::UseGlobal, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1, c.mask, c.q)), c.want) << c.mask;
  EXPECT_EQ(LayerMask::NameToLayer("Tank"), 12);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
}

TEST_F(QueryTest, RaycastTakesNearestWithinLengthAndMask) {
  auto* cell = Make<BoxCollider>("cell", {0, 0, 10}, 8);
  Make<SphereCollider>("blocker", {0, 0, 5}, 13);
  auto* cap = Make<CapsuleCollider>("cannon", {0, 0, 20}, 9);
  // Lays the capsule across the ray, which then meets its side at 20 - 0.5 = 19.5 with a normal
  // facing back along the ray.
  cap->direction = 0;
  Ray ray({0, 0, 0}, {0, 0, 1});
  struct Case {
    int mask;
    float length;
    const char* want;  // null: no hit
    float distance;
  } cases[] = {
      {Physics::DefaultRaycastLayers, 1000, "blocker", 4.5f},
      {1 << 8, 1000, "cell", 9.5f},
      {1 << 8, 9, nullptr, 0},
      {1 << 9, 1000, "cannon", 19.5f},
      {1 << 2, 1000, nullptr, 0},
  };
  for (const auto& c : cases) {
    RaycastHit hit;
    bool got = Physics::Raycast(ray, hit, c.length, c.mask);
    // Stops the test on a mismatch, so past the next line both the collider and the expected name
    // are non-null.
    ASSERT_EQ(got, c.want != nullptr) << c.mask;
    if (!got) continue;
    EXPECT_EQ(hit.collider->name(), c.want);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_LT(Vector3::Distance(hit.normal, {0, 0, -1}), 1e-3f);
  }
  // With all layers allowed, only the inactive object can account for the cell's absence; the
  // blocker and the cannon remain.
  cell->gameObject()->SetActive(false);
  EXPECT_EQ(Physics::RaycastAll(ray, 1000, Physics::AllLayers).size(), 2u);
}

TEST_F(QueryTest, ScreenPointRayFromCameraFindsTheCellUnderTheFinger) {
  Screen::SetResolution(800, 600);
  LayerMask::SetLayerName(8, "MapCube");
  auto* camGo = GameObject::Create("cam");
  auto* cam = camGo->AddComponent<Camera>();
  camGo->transform()->localPosition = {0, 20, -20};
  camGo->transform()->LookAt(Vector3(0, 0, 0));
  auto* cell = Make<BoxCollider>("cell_3", {4, 0, 2}, 8);
  // The cell's top face is at y = 0.1 and covers x 3 to 5 and z 1 to 3, so the point projected
  // below lies on that face and should come back as the hit point.
  cell->size = {2, 0.2f, 2};
  Make<BoxCollider>("ground", {0, -1, 0}, 0)->size = {100, 1, 100};
  Vector3 screen = cam->WorldToScreenPoint({4.5f, 0.1f, 2.5f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(screen), hit, 1000, LayerMask::GetMask({"MapCube"})));
  EXPECT_EQ(hit.collider->name(), "cell_3");
  EXPECT_LT(Vector3::Distance(hit.point, {4.5f, 0.1f, 2.5f}), 1e-2f);
  // This point is left of the cell with nothing there on its layer. Without the mask the ray
  // carries on down to the ground, whose top is at y = -0.5.
  Vector3 beside = cam->WorldToScreenPoint({-4, 0, 2});
  EXPECT_FALSE(Physics::Raycast(cam->ScreenPointToRay(beside), hit, 1000, LayerMask::GetMask({"MapCube"})));
  EXPECT_TRUE(Physics::Raycast(cam->ScreenPointToRay(beside), hit, 1000));
  EXPECT_EQ(hit.collider->name(), "ground");
}

TEST_F(QueryTest, ShapeOverlapsAcrossKinds) {
  auto sphere = [](Vector3 c, float r) {
    WorldShape s;
    s.kind = WorldShape::Sphere;
    s.center = c;
    s.radius = r;
    return s;
  };
  auto box = [](Vector3 c, Vector3 h, float yaw) {
    WorldShape s;
    s.kind = WorldShape::Box;
    s.center = c;
    s.halfExtents = h;
    s.rotation = Quaternion::Euler(0, yaw, 0);
    return s;
  };
  // The ends a and b are those of the inner segment; the surface extends r beyond them.
  auto capsule = [](Vector3 a, Vector3 b, float r) {
    WorldShape s;
    s.kind = WorldShape::Capsule;
    s.a = a;
    s.b = b;
    s.radius = r;
    return s;
  };
  // Gaps are worked from the sizes. A unit half-extent box turned 45 degrees reaches about 1.414
  // along x, so with the other box's 1 the limit is 2.414: centres 2.3 apart overlap and 2.5 do
  // not. The capsule across the box has both ends far outside, so testing its ends alone would
  // miss it. The crossed capsules are 0.5 apart, under their radius sum of 0.6.
  struct Case {
    const char* what;
    WorldShape a, b;
    bool want;
  } cases[] = {
      {"spheres touch", sphere({0, 0, 0}, 1), sphere({1.9f, 0, 0}, 1), true},
      {"spheres apart", sphere({0, 0, 0}, 1), sphere({2.1f, 0, 0}, 1), false},
      {"sphere near box corner", sphere({1.6f, 1.6f, 0}, 0.5f), box({0, 0, 0}, {1, 1, 1}, 0), false},
      {"sphere on box face", sphere({1.4f, 0, 0}, 0.5f), box({0, 0, 0}, {1, 1, 1}, 0), true},
      {"rotated boxes overlap", box({0, 0, 0}, {1, 1, 1}, 45), box({2.3f, 0, 0}, {1, 1, 1}, 0), true},
      {"rotated boxes apart", box({0, 0, 0}, {1, 1, 1}, 45), box({2.5f, 0, 0}, {1, 1, 1}, 0), false},
      {"capsule across box", capsule({-5, 0, 0}, {5, 0, 0}, 0.2f), box({0, 0, 0}, {1, 1, 1}, 0), true},
      {"capsule above box", capsule({-5, 1.5f, 0}, {5, 1.5f, 0}, 0.4f), box({0, 0, 0}, {1, 1, 1}, 0), false},
      {"crossed capsules", capsule({-1, 0, 0}, {1, 0, 0}, 0.3f), capsule({0, 0.5f, -1}, {0, 0.5f, 1}, 0.3f), true},
  };
  for (const auto& c : cases) EXPECT_EQ(Physics::Overlap(c.a, c.b), c.want) << c.what;
}

// A collider's world shape follows every change up its hierarchy: its own
// numbers, a parent's place, turn or scale, a new parent, none at all.
TEST_F(QueryTest, ShapesFollowEveryChangeUpTheHierarchy) {
  auto* root = GameObject::Create("root");
  auto* mid = GameObject::Create("mid", root->transform());
  auto* other = GameObject::Create("other");
  other->transform()->localPosition = {0, 0, 50};
  auto* box = Make<BoxCollider>("box", {1, 0, 0}, 12);
  box->transform()->SetParent(mid->transform(), false);
  auto* ball = Make<SphereCollider>("ball", {0, 2, 0}, 13);
  ball->transform()->SetParent(mid->transform(), false);
  // The shape as the transforms' own functions give it, to the bit.
  auto same = [](const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  // Compares Shape() with values computed anew from the transform, so a shape left over from
  // before the latest change fails under that step's name.
  auto expectFresh = [&](const char* step) {
    SCOPED_TRACE(step);
    const WorldShape b = box->Shape();
    Transform* t = box->transform();
    EXPECT_TRUE(same(b.center, t->TransformPoint(box->center)));
    EXPECT_TRUE(same(b.halfExtents, Vector3::Scale(box->size, t->lossyScale()) * 0.5f));
    const Quaternion r = t->rotation();
    EXPECT_TRUE(b.rotation.x == r.x && b.rotation.y == r.y && b.rotation.z == r.z && b.rotation.w == r.w);
    const WorldShape s = ball->Shape();
    EXPECT_TRUE(same(s.center, ball->transform()->TransformPoint(ball->center)));
    EXPECT_EQ(s.radius, ball->radius * ball->transform()->lossyScale().y);
  };
  expectFresh("first");
  // Reads again with nothing changed, so a repeated call must give the same answer as the first.
  expectFresh("unchanged");
  // The root is two levels above the colliders, so the change has to reach them through mid.
  root->transform()->localPosition = {3, 0, 0};
  expectFresh("root moved");
  mid->transform()->localRotation = Quaternion::Euler({0, 90, 0});
  expectFresh("mid turned");
  mid->transform()->localScale = {2, 2, 2};
  expectFresh("mid scaled");
  box->size = {1, 2, 3};
  box->center = {0, 1, 0};
  ball->radius = 2;
  expectFresh("own numbers");
  box->transform()->SetParent(other->transform(), false);
  expectFresh("new parent");
  box->transform()->SetParent(nullptr, false);
  expectFresh("no parent");
  // The query must see the moved box too. Its centre is 1 above its position and its half height
  // is 1, so the bottom face passes through the query point. The mask leaves out the ball on layer
  // 13.
  EXPECT_EQ(Physics::OverlapSphere(box->transform()->position(), 0.1f, 1 << 12).size(), 1u);
}

}  // namespace
}  // namespace engine
