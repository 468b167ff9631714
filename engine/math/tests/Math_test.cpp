/*
 * Checks the math types through worked values and round trips, with tables of cases where several
 * inputs share one check. Floating-point results are compared with a tolerance, either through
 * EXPECT_NEAR or through the tolerant equality of the types themselves. The random test depends on
 * shared generator state and therefore seeds it first.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

// The results are computed while the table is built, so the loop merely compares them; the label
// identifies a failing row.
TEST(Mathf, ScalarHelpersFollowEngineSemantics) {
  struct Case {
    const char* what;
    float got, want;
  } cases[] = {
      {"pingpong rising", Mathf::PingPong(0.5f, 2), 0.5f},
      {"pingpong falling", Mathf::PingPong(3.0f, 2), 1.0f},
      {"pingpong second cycle", Mathf::PingPong(5.0f, 2), 1.0f},
      {"pingpong negative", Mathf::PingPong(-0.5f, 2), 0.5f},
      {"repeat", Mathf::Repeat(7.5f, 3), 1.5f},
      {"repeat negative", Mathf::Repeat(-1.0f, 3), 2.0f},
      {"lerp clamps", Mathf::Lerp(0, 10, 1.5f), 10},
      {"lerp unclamped", Mathf::LerpUnclamped(0, 10, 1.5f), 15},
      {"inverse lerp", Mathf::InverseLerp(10, 20, 12.5f), 0.25f},
      {"move towards stops at target", Mathf::MoveTowards(1, 2, 5), 2},
      {"move towards step", Mathf::MoveTowards(1, -2, 0.5f), 0.5f},
      {"round half to even down", Mathf::Round(2.5f), 2},
      {"round half to even up", Mathf::Round(3.5f), 4},
      {"sign of zero", Mathf::Sign(0), 1},
      {"delta angle wraps", Mathf::DeltaAngle(350, 10), 20},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f) << c.what;
  Vector3 v = Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3);
  // Uses the tolerant Vector3 equality, so tiny rounding differences pass.
  EXPECT_EQ(v, Vector3(3, 0, 0));
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90, 1e-4f);
}

TEST(Quaternion, LookRotationPointsForwardAxis) {
  // The straight up and down entries are parallel to the default up hint and exercise the fallback
  // axis; several others are not unit length.
  const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0}, {-3, 0.5f, 2}};
  for (const Vector3& d : dirs) {
    Quaternion q = Quaternion::LookRotation(d);
    Vector3 f = q * Vector3::forward();
    EXPECT_LT(Vector3::Distance(f, d.normalized()), 1e-4f) << d.x << "," << d.y << "," << d.z;
    // Skipped for vertical directions, where the up axis lies flat and the sign of its y is just
    // rounding.
    if (std::fabs(d.normalized().y) < 0.99f) EXPECT_GE((q * Vector3::up()).y, 0) << "up stays up";
  }
}

TEST(Quaternion, EulerRoundTripAndSlerp) {
  // A pitch of 300 is the same as -60, so it also covers wrapping negative angles back. None of
  // these pitches reaches the gimbal lock branch.
  const Vector3 angles[] = {{10, 20, 30}, {0, 270, 0}, {300, 45, 5}, {0, 0, 180}};
  for (const Vector3& e : angles) {
    Quaternion q = Quaternion::Euler(e);
    // Compares rotations rather than angle triples, since different angles or a negated quaternion
    // can describe the same turn.
    EXPECT_TRUE(Quaternion::Euler(q.eulerAngles()) == q) << e.x << "," << e.y << "," << e.z;
  }
  Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
  // Halfway through a 90 degree turn must be 45 degrees from the start.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30, 1e-3f);
  Quaternion ft = Quaternion::FromToRotation({1, 0, 0}, {0, 0, 1});
  EXPECT_LT(Vector3::Distance(ft * Vector3(1, 0, 0), {0, 0, 1}), 1e-5f);
}

TEST(Color, HtmlStringsParseAndPrint) {
  // Covers three, six and eight hex digits, a colour name, and rejection of a wrong length, a
  // non-hex digit and empty text.
  struct Case {
    const char* text;
    bool ok;
    Color want;
  } cases[] = {
      {"#FF0000", true, Color::red()},
      {"#00ff0080", true, Color(0, 1, 0, 128 / 255.0f)},
      {"#FFF", true, Color::white()},
      {"white", true, Color::white()},
      {"#12345", false, {}},
      {"#GG0000", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    Color out;
    EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, out), c.ok) << c.text;
    // The output is compared just for accepted text, so its value after a failed parse is left
    // open.
    if (c.ok) EXPECT_EQ(out, c.want) << c.text;
  }
  // 0.5 * 255 is 127.5 and is expected to round up to 128, which is 80 in hex.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
  EXPECT_EQ(Color32(Color(1, 0, 0, 0.5f)), Color32(255, 0, 0, 128));
}

TEST(Geometry, RectBoundsAndMatrices) {
  Rect r(0, 0, 10, 5);
  EXPECT_TRUE(r.Contains({0, 0}));
  // x = 10 is the excluded maximum edge, although y is inside.
  EXPECT_FALSE(r.Contains({10, 2}));
  EXPECT_TRUE(r.Overlaps(Rect(9, 4, 3, 3)));
  // The second argument is the full size: the box spans -1 to 1, so a ray from x = -5 enters after
  // 4 units.
  Bounds b({0, 0, 0}, {2, 2, 2});
  float d = 0;
  EXPECT_TRUE(b.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0}), d));
  EXPECT_NEAR(d, 4, 1e-5f);
  EXPECT_FALSE(b.IntersectRay(Ray({-5, 3, 0}, {1, 0, 0}), d));
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
  Vector3 p(4, -1, 0.5f);
  // Undoing the transform must give the point back, which tests TRS, the inverse and MultiplyPoint
  // together.
  EXPECT_LT(Vector3::Distance(m.inverse().MultiplyPoint(m.MultiplyPoint(p)), p), 1e-4f);
}

TEST(RandomShapes, PointsStayInsideAndRepeatWithSeed) {
  // A fixed seed makes the run repeatable.
  Random::InitState(42);
  std::vector<Vector3> first;
  for (int i = 0; i < 200; ++i) {
    Vector3 p = Random::insideUnitSphere();
    EXPECT_LE(p.sqrMagnitude(), 1.0f);
    first.push_back(p);
    EXPECT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
    // Looser than exact because dividing by the length leaves rounding error.
    EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-4f);
  }
  // Reseeding restarts the sequence, so the next sphere sample must match the first one taken
  // above, before the other draws advanced the generator.
  Random::InitState(42);
  EXPECT_EQ(Random::insideUnitSphere(), first[0]);
}

}  // namespace
}  // namespace engine
