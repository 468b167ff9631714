/*
 * Tests how a class description is built, cached, refused, and used to store and restore an
 * object. Panel has a good description and TwiceIndented a faulty one; both are specialisations of
 * Metadata, run through MetadataOf when a test asks for the class. The counter panelDescriptions
 * is shared by the whole program and shows how often Panel's description ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/tests/EngineFixture.h"
#include "toolkit/attributes/ArrayAttribute.h"
#include "toolkit/attributes/ClassRecord.h"
#include "toolkit/attributes/IndentAttribute.h"
#include "toolkit/attributes/NoLabelAttribute.h"
#include "toolkit/collections/Catalogue.h"

namespace TavuEngine::testing {

struct Panel {
  std::int32_t Size = 0;
  std::string Title;
  std::shared_ptr<Collections::IntArray> Values;
  int resets = 0;
  void Reset() { ++resets; }
};

// Two attributes of one class on one field.
struct TwiceIndented {
  std::int32_t Size = 0;
};

}  // namespace TavuEngine::testing

TAVU_TYPE_NAME(TavuEngine::testing::Panel, "TavuEngine.testing", "Panel")
TAVU_TYPE_NAME(TavuEngine::testing::TwiceIndented, "TavuEngine.testing", "TwiceIndented")

namespace TavuEngine {

int panelDescriptions = 0;

// Must be declared before the first use of MetadataOf<Panel>, since the primary template has no
// definition to fall back on.
template <>
struct Metadata<testing::Panel> {
  static void Describe(MetadataBuilder<testing::Panel>& b) {
    ++panelDescriptions;
    b.AssetMenu("New Panel", "Tavu DataTable/Panel", 7);
    // Header and With act on the latest Field, so they must follow it in the chain.
    b.Field("Size", &testing::Panel::Size).Header("Layout").With<IndentAttribute>().With<NoLabelAttribute>();
    b.Field("Title", &testing::Panel::Title);
    b.Field("Values", &testing::Panel::Values).With<ArrayAttribute>(&typeOf<std::int32_t>());
    b.ContextMenu("Reset it", "Reset", &testing::Panel::Reset);
  }
};

template <>
struct Metadata<testing::TwiceIndented> {
  static void Describe(MetadataBuilder<testing::TwiceIndented>& b) {
    // The second With finds the first IndentAttribute and throws. The different argument does not
    // matter, since only the class is compared.
    b.Field("Size", &testing::TwiceIndented::Size).With<IndentAttribute>().With<IndentAttribute>(false);
  }
};

namespace testing {
namespace {

using ClassMetadataTest = engine::testing::EngineTest;

TEST_F(ClassMetadataTest, DescribesOnFirstUseOnly) {
  const int before = panelDescriptions;
  const auto& panel = MetadataOf<Panel>();
  MetadataOf<Panel>();
  EXPECT_EQ(panelDescriptions, before + 1);

  ASSERT_EQ(panel.Fields.size(), 3u);
  EXPECT_EQ(panel.Fields[0].Name, "Size");
  // Compared by address, so typeOf must return the same descriptor object for a type on every
  // call.
  EXPECT_EQ(panel.Fields[0].Type, &typeOf<std::int32_t>());
  EXPECT_EQ(panel.Fields[0].Headers, std::vector<std::string>{"Layout"});
  EXPECT_NE(panel.Fields[0].Attribute<IndentAttribute>(), nullptr);
  // Classes are exact: a subclass of IndentAttribute is another class.
  EXPECT_NE(panel.Fields[0].Attribute<NoLabelAttribute>(), nullptr);
  EXPECT_EQ(panel.Fields[1].Type, &typeOf<Collections::NullableText>());
  EXPECT_EQ(panel.Fields[2].Type, &typeOf<Collections::IntArray>());
  EXPECT_EQ(panel.AssetMenu, (AssetMenuEntry{"New Panel", "Tavu DataTable/Panel", 7}));

  Panel p;
  EXPECT_TRUE(panel.RunContextMenu(p, "Reset it"));
  // An unknown text runs nothing, so resets stays at 1.
  EXPECT_FALSE(panel.RunContextMenu(p, "Nothing"));
  EXPECT_EQ(p.resets, 1);
}

TEST_F(ClassMetadataTest, ASecondAttributeOfOneClassIsRefusedAtFirstUse) {
  // The throw leaves MetadataOf's static uninitialised, so the next call runs the description
  // again.
  EXPECT_THROW(MetadataOf<TwiceIndented>(), engine::ArgumentException);
  // Not cached half-built: the next use refuses again.
  EXPECT_THROW(MetadataOf<TwiceIndented>(), engine::ArgumentException);
}

TEST_F(ClassMetadataTest, StoresFieldByFieldAndRestoresWhatReads) {
  Panel p;
  p.Size = 4;
  p.Title = "a";
  const Collections::ReferenceTable ids;
  // Keys come out in the order of the Field calls, and the unset pointer is written as null.
  EXPECT_EQ(MetadataOf<Panel>().Store(p, ids).dump(), R"({"Size":4,"Title":"a","Values":null})");

  Panel restored;
  // Size holds text where a number is expected, so it is logged and ends as 0. Title is missing,
  // which is no error, and Values is made anew with two elements.
  MetadataOf<Panel>().Restore(restored, nlohmann::json::parse(R"({"Size":"x","Values":{"Array":[1,2]}})"), ids);
  EXPECT_EQ(restored.Size, 0);
  ASSERT_TRUE(restored.Values);
  EXPECT_EQ(restored.Values->Length(), 2);
  const auto errors = Log().Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Size"), std::string::npos);
}

}  // namespace
}  // namespace testing
}  // namespace TavuEngine
