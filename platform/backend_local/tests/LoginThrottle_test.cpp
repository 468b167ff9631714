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

}  // namespace
}  // namespace platform::local
