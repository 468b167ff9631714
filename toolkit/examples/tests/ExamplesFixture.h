/*
 * Gives the example tests one fixture whose static helpers read the test log back: texts at
 * information or error level, and a line count that does not filter by level.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tests/EngineFixture.h"

namespace TavuEngine::Examples::testing {

class ExamplesTest : public engine::testing::EngineTest {
 protected:
  static std::vector<std::string> Infos() { return Log().Texts(engine::LogLevel::Info); }
  static std::vector<std::string> Errors() { return Log().Texts(engine::LogLevel::Error); }
  static std::size_t LineCount() { return Log().Lines().size(); }
};

}  // namespace TavuEngine::Examples::testing
