/*
 * Checks that numbered items in a format string are replaced by the arguments at those positions,
 * and that bad items raise a FormatException.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Exceptions.h"
#include "toolkit/codegen/CompositeFormat.h"

namespace TavuEngine {
namespace {

TEST(CompositeFormatTest, TakesArgumentsInOrder) {
  EXPECT_EQ(CompositeFormat::Format("{1}-{0}-{1}", {7, "a"}), "a-7-a");
  EXPECT_EQ(CompositeFormat::Format("{0}|{1}|{2}", {-2, std::optional<std::string>(), 0.5f}), "-2||0.5");
  // Doubled braces give single ones: {{, {0} and }} yield {, x and }.
  EXPECT_EQ(CompositeFormat::Format("{{{0}}}", {"x"}), "{x}");
}

TEST(CompositeFormatTest, RefusesMissingArgumentsAndMalformedItems) {
  for (const char* format : {"{1}", "{0", "{}", "{a}", "}", "{0:x}"})
    EXPECT_THROW(CompositeFormat::Format(format, {"only"}), engine::FormatException) << format;
}

}  // namespace
}  // namespace TavuEngine
