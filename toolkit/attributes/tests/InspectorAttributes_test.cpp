#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/tests/EngineFixture.h"
#include "toolkit/attributes/BoolAsFlagAttribute.h"
#include "toolkit/attributes/CustomDictionaryAttribute.h"
#include "toolkit/attributes/CustomLabelAttribute.h"
#include "toolkit/attributes/EnumArrayAttribute.h"
#include "toolkit/attributes/EnumButtonAttribute.h"
#include "toolkit/attributes/IncrementAttribute.h"
#include "toolkit/attributes/IndentAttribute.h"
#include "toolkit/attributes/NamespacedEnum.h"
#include "toolkit/attributes/NoLabelAttribute.h"
#include "toolkit/attributes/NonNegativeValueAttribute.h"
#include "toolkit/attributes/NotEditableAttribute.h"
#include "toolkit/collections/ElementKinds.h"

#define DESCENDING_VALUES(X) X(A, 2) X(B, 1) X(C, 0)
VARO_ENUM_IN(TavuEngine::testing, EDescending, DESCENDING_VALUES)
TAVU_TYPE_NAME(TavuEngine::testing::EDescending, "TavuEngine.testing", "EDescending")

// -1 is 0xFFFFFFFF as unsigned, so it sorts last.
#define SIGNED_VALUES(E) E(X, -1) E(Y, 0)
VARO_ENUM_IN(TavuEngine::testing, ESigned, SIGNED_VALUES)
TAVU_TYPE_NAME(TavuEngine::testing::ESigned, "TavuEngine.testing", "ESigned")

#define SHARED_VALUES(X) X(Late, 1) X(First, 0) X(AlsoLate, 1)
VARO_ENUM_IN(TavuEngine::testing, EShared, SHARED_VALUES)
TAVU_TYPE_NAME(TavuEngine::testing::EShared, "TavuEngine.testing", "EShared")

namespace TavuEngine::testing {
namespace {

using Names = std::vector<std::string>;
using InspectorAttributesTest = engine::testing::EngineTest;

TEST_F(InspectorAttributesTest, DecorationsTakeTheirDefaults) {
  EXPECT_TRUE(IndentAttribute().Indent());
  EXPECT_FALSE(NoLabelAttribute().Indent());
  EXPECT_FALSE(EnumButtonAttribute().Indent());

  const IncrementAttribute increment;
  const NonNegativeValueAttribute nonNegative;
  for (const IncrementAttribute* a : {&increment, static_cast<const IncrementAttribute*>(&nonNegative)}) {
    EXPECT_EQ(a->Increment(), 0.5f);
    EXPECT_FALSE(a->Indent());
    EXPECT_EQ(a->Label(), "");
  }
  const NotEditableAttribute notEditable;
  EXPECT_FALSE(notEditable.Indent());
  EXPECT_EQ(notEditable.Label(), "");
  const CustomLabelAttribute label("My Name is different");
  EXPECT_FALSE(label.Indent());
  EXPECT_EQ(label.Label(), "My Name is different");
}

TEST_F(InspectorAttributesTest, ArgumentsLandInTheirOrder) {
  const IncrementAttribute increment(2.0f, true, "step");
  EXPECT_EQ(increment.Increment(), 2.0f);
  EXPECT_TRUE(increment.Indent());
  EXPECT_EQ(increment.Label(), "step");
  const NotEditableAttribute notEditable(true, "fixed");
  EXPECT_TRUE(notEditable.Indent());
  EXPECT_EQ(notEditable.Label(), "fixed");
  const CustomLabelAttribute label("shown", true);
  EXPECT_TRUE(label.Indent());

  const CustomDictionaryAttribute dictionary(&typeOf<std::int32_t>(), &typeOf<float>());
  EXPECT_EQ(dictionary.KeyType, &typeOf<std::int32_t>());
  EXPECT_EQ(dictionary.ValueType, &typeOf<float>());
}

TEST_F(InspectorAttributesTest, EnumNamesFollowTheUnsignedValues) {
  EXPECT_EQ(EnumArrayAttribute(&typeOf<EDescending>()).EnumNames, (Names{"C", "B", "A"}));
  EXPECT_EQ(BoolAsFlagAttribute(&typeOf<EDescending>()).EnumNames, (Names{"C", "B", "A"}));
  EXPECT_EQ(EnumArrayAttribute(&typeOf<ESigned>()).EnumNames, (Names{"Y", "X"}));
  EXPECT_EQ(EnumArrayAttribute(&typeOf<EShared>()).EnumNames, (Names{"First", "Late", "AlsoLate"}));
}

TEST_F(InspectorAttributesTest, EnumNamesRefuseAbsentAndNonEnumTypes) {
  EXPECT_THROW(EnumArrayAttribute(nullptr), engine::ArgumentNullException);
  EXPECT_THROW(BoolAsFlagAttribute(nullptr), engine::ArgumentNullException);
  EXPECT_THROW(EnumArrayAttribute(&typeOf<std::int32_t>()), engine::ArgumentException);
  EXPECT_THROW(BoolAsFlagAttribute(&typeOf<Collections::Bool>()), engine::ArgumentException);
}

}  // namespace
}  // namespace TavuEngine::testing
