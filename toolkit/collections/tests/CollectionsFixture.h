/*
 * Gives the collection tests their common ground: the engine's fixture under a local name, a
 * fixture with a filled dictionary, and a NaN constant.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tests/EngineFixture.h"
#include "toolkit/collections/Catalogue.h"

namespace TavuEngine::Collections::testing {

using CollectionsTest = engine::testing::EngineTest;

// A dictionary holding a→1, b→2.
class TwoPairTest : public CollectionsTest {
 protected:
  void SetUp() override {
    CollectionsTest::SetUp();
    // Tests rely on this order: "a" is at position 0.
    d.Add(std::string("a"), 1);
    d.Add(std::string("b"), 2);
  }
  StringIntDictionary d;
};

inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace TavuEngine::Collections::testing
