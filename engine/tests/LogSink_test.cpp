/*
 * Registers three receivers, one of which removes itself and one of which logs in turn, and checks
 * the exact order in which they hear each line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tests/EngineFixture.h"

namespace engine {
namespace {

using LogSinkTest = testing::EngineTest;

TEST_F(LogSinkTest, ReceiversHearEveryLineInOrderUntilRemoved) {
  std::vector<std::string> heard;
  int second = 0;
  const int a = LogSink::Get().AddReceiver([&](const LogLine& l) { heard.push_back("a " + l.text); });
  // second is captured by reference, so by the time a line arrives it holds the id returned here.
  second = LogSink::Get().AddReceiver([&](const LogLine& l) {
    heard.push_back("b " + l.text);
    if (l.text == "two") LogSink::Get().RemoveReceiver(second);  // removed within its own line
  });
  const int c = LogSink::Get().AddReceiver([&](const LogLine& l) {
    // A receiver that logs itself: the inner line reaches everyone first.
    if (l.text == "one") Debug::LogWarning("inner");
    // Reached only after the nested warning has gone round all receivers, so c records inner
    // before one.
    heard.push_back("c " + l.text);
  });
  Debug::Log("one");
  Debug::Log("two");
  Debug::LogError("three");
  LogSink::Get().RemoveReceiver(a);
  Debug::Log("four");
  EXPECT_EQ(heard, (std::vector<std::string>{"a one", "b one", "a inner", "b inner", "c inner", "c one", "a two",
                                             "b two", "c two", "a three", "c three", "c four"}));
  EXPECT_EQ(LogSink::Get().receiverCount(), 1u);
  LogSink::Get().RemoveReceiver(c);
  // The sink keeps lines by level itself, whether or not a receiver is left.
  EXPECT_EQ(LogSink::Get().Texts(LogLevel::Warning), std::vector<std::string>{"inner"});
}

}  // namespace
}  // namespace engine
