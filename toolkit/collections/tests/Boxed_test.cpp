/*
 * Pins the rules by which Boxed turns a stored value back into a static type. Boxed::Of puts the
 * value in, and As returns it, yields null or throws, depending on the stored kind and the
 * requested one. Object references also convert to a base class, and they read as null once the
 * object is destroyed.
 */
#include "toolkit/collections/tests/CollectionsFixture.h"

namespace TavuEngine::Collections::testing {
enum class EBoxedKind : std::int32_t { Zero = 0, Five = 5 };
}
TAVU_TYPE_NAME(TavuEngine::Collections::testing::EBoxedKind, "TavuEngine.Tests", "EBoxedKind")

namespace TavuEngine::Collections::testing {
namespace {

TEST_F(CollectionsTest, BoxedConversionRule) {
  // Empty: a null reference, but no value of a value kind.
  EXPECT_EQ(Boxed().As<NullableText>(), std::nullopt);
  EXPECT_EQ(Boxed().As<engine::Ref<engine::GameObject>>(), nullptr);
  EXPECT_THROW(Boxed().As<std::int32_t>(), engine::NullReferenceException);
  EXPECT_THROW(Boxed().As<engine::Vector2>(), engine::NullReferenceException);
  // Boxing a null text or a null reference leaves the box empty, so it is the same case as Boxed()
  // above.
  EXPECT_TRUE(Boxed::Of(NullableText()).empty());
  EXPECT_TRUE(Boxed::Of(engine::Ref<engine::Transform>()).empty());

  // Another type: a cast error, also between float and int.
  EXPECT_THROW(Boxed::Of(1.0f).As<std::int32_t>(), engine::InvalidCastException);
  EXPECT_THROW(Boxed::Of(1).As<float>(), engine::InvalidCastException);
  EXPECT_THROW(Boxed::Of(1).As<NullableText>(), engine::InvalidCastException);
  EXPECT_THROW(Boxed::Of(true).As<std::int32_t>(), engine::InvalidCastException);

  // Int and int-based enumerations take each other's integer; the enumeration keeps its type.
  EXPECT_EQ(Boxed::Of(5).As<EBoxedKind>(), EBoxedKind::Five);
  EXPECT_EQ(Boxed::Of(EBoxedKind::Five).As<std::int32_t>(), 5);
  EXPECT_EQ(Boxed::Of(EBoxedKind::Five).type(), &typeOf<EBoxedKind>());
  EXPECT_NE(&typeOf<EBoxedKind>(), &typeOf<std::int32_t>());
  EXPECT_TRUE(typeOf<EBoxedKind>().IsEnum);
  EXPECT_EQ(Boxed::Of(true).type()->Name, "Boolean");
}

TEST_F(CollectionsTest, BoxedObjectsConvertByWhatTheyAre) {
  auto* go = engine::GameObject::Create("body");
  auto* body = go->AddComponent<engine::Rigidbody>();
  const Boxed boxed = Boxed::Of(engine::Ref<engine::Rigidbody>(body));
  EXPECT_EQ(boxed.As<engine::Ref<engine::Component>>().get(), body);
  EXPECT_THROW(boxed.As<engine::Ref<engine::Transform>>(), engine::InvalidCastException);
  // Two boxes made separately from one object have the same identity, so identity follows the
  // object and not the box.
  EXPECT_EQ(boxed.identity(), Boxed::Of(engine::Ref<engine::Rigidbody>(body)).identity());

  // The box was filled while the object lived. Afterwards a conversion gives null instead of a
  // cast error, for the exact class and for its base.
  engine::GameObject::DestroyImmediate(go);
  EXPECT_EQ(boxed.identity(), nullptr);
  EXPECT_EQ(boxed.As<engine::Ref<engine::Rigidbody>>(), nullptr);
  EXPECT_EQ(boxed.As<engine::Ref<engine::Component>>(), nullptr);
}

}  // namespace
}  // namespace TavuEngine::Collections::testing
