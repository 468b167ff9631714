#include <gtest/gtest.h>

#include "engine/tests/EngineFixture.h"
#include "platform/backend_local/LoginThrottle.h"

namespace platform::local {
namespace {

class LoginThrottleTest : public engine::testing::EngineTest {};

TEST_F(LoginThrottleTest, WindowsDoubleAfterTheFreeTriesUpToTheLongest) {
  LoginThrottle t(3, 10);
  std::int64_t now = 1000;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(t.Refused("a", now));
    t.RecordFailure("a", now);
  }
  EXPECT_FALSE(t.Refused("a", now));
  // Each failure past the free ones shuts the key out for 1, 2, 4, 8, then at most 10 s.
  for (std::int64_t window : {1, 2, 4, 8, 10, 10}) {
    t.RecordFailure("a", now);
    EXPECT_TRUE(t.Refused("a", now + window - 1)) << window;
    EXPECT_FALSE(t.Refused("a", now + window)) << window;
    now += window;
  }
  EXPECT_FALSE(t.Refused("b", now));  // keys are apart
  t.RecordSuccess("a");
  t.RecordFailure("a", now);
  EXPECT_FALSE(t.Refused("a", now));
  // A day without failures starts the key afresh.
  for (int i = 0; i < 3; ++i) t.RecordFailure("c", now);
  t.RecordFailure("c", now + 24 * 3600);
  EXPECT_FALSE(t.Refused("c", now + 24 * 3600));
}

TEST_F(LoginThrottleTest, ExactlyTheFreeFailuresLeaveTheKeyOpenAndTheNextShutsIt) {
  for (int free : {1, 3, 5}) {
    LoginThrottle t(free, 60);
    for (int i = 0; i < free; ++i) t.RecordFailure("k", 100);
    EXPECT_FALSE(t.Refused("k", 100)) << free;
    EXPECT_TRUE(t.Reserve("k", 100)) << free;
    t.RecordFailure("k", 100);
    EXPECT_TRUE(t.Refused("k", 100)) << free;
    EXPECT_FALSE(t.Reserve("k", 100)) << free;
  }
}

TEST_F(LoginThrottleTest, TriesInFlightCountAsFailuresForTheNextReservation) {
  LoginThrottle t(5, 60);
  // Six parallel tries: the free ones and the one that would open the window.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(t.Reserve("k", 100)) << i;
  EXPECT_FALSE(t.Reserve("k", 100));
  EXPECT_TRUE(t.Refused("k", 100));
  // A try that ends without a verdict frees its place.
  t.Release("k");
  EXPECT_TRUE(t.Reserve("k", 100));
  for (int i = 0; i < 6; ++i) t.RecordFailure("k", 100);
  EXPECT_FALSE(t.Reserve("k", 100));
  // After the window one try at a time.
  EXPECT_TRUE(t.Reserve("k", 101));
  EXPECT_FALSE(t.Reserve("k", 101));
  t.RecordSuccess("k");
  EXPECT_TRUE(t.Reserve("k", 101));
  EXPECT_FALSE(t.Refused("other", 101));
}

}  // namespace
}  // namespace platform::local
