/*
 * Pins the JSON text that collections are stored as, and the way such text is restored. References
 * to engine objects travel as numeric ids; the fixture's table links id and object in both
 * directions, so the numbers in the expected texts are the ids given out in SetUp or in the test
 * itself. RoundTrip makes a fresh object by class name from the catalogue, restores it and stores
 * it again, and the two texts must be equal. Faulty input is expected to leave a log entry and a
 * default value, not an exception.
 */
#include <string>

#include "toolkit/collections/CollectionCatalogue.h"
#include "toolkit/collections/tests/CollectionsFixture.h"

namespace TavuEngine::Collections::testing {
namespace {

class StoredFormTest : public CollectionsTest {
 protected:
  void SetUp() override {
    CollectionsTest::SetUp();
    hero = engine::GameObject::Create("hero");
    // Id 1 is the game object and id 2 its transform, so a test can offer an id that exists but
    // belongs to another kind of object.
    ids.Add(1, Boxed::Of(engine::Ref<engine::GameObject>(hero)));
    ids.Add(2, Boxed::Of(engine::Ref<engine::Transform>(hero->transform())));
    // A negative id that really is in the table. The unsigned number 18446744073709551614 is 2^64
    // - 2 and would turn into -2 if squeezed into 64 signed bits; a TransformList case below
    // expects that it does not find this transform.
    ids.Add(-2, Boxed::Of(engine::Ref<engine::Transform>(engine::GameObject::Create("sidekick")->transform())));
  }
  // Restores the stored text into a fresh object of the same class and stores it again.
  std::string RoundTrip(const std::string& className, const nlohmann::ordered_json& stored) {
    // Find's result is used unchecked, so className must be in the catalogue. The text is parsed
    // into plain json, which sorts its keys, so the key order of the result comes from Store
    // alone.
    auto fresh = CollectionCatalogue::Find(className)->make();
    fresh->Restore(nlohmann::json::parse(stored.dump()), ids);
    return fresh->Store(ids).dump();
  }
  engine::GameObject* hero = nullptr;
  ReferenceTable ids;
};

TEST_F(StoredFormTest, OneClassPerKindRestoresToTheSameJson) {
  FloatArray floats;
  // JSON has no number for NaN or the infinities, so these three are expected as strings, while
  // 1.5 stays a number.
  floats.Array = std::make_shared<std::vector<float>>(
      std::vector<float>{1.5f, kNaN, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()});
  const auto storedFloats = StoredForm::Store(floats, ids);
  EXPECT_EQ(storedFloats.dump(), R"({"Array":[1.5,"NaN","Infinity","-Infinity"]})");
  EXPECT_EQ(RoundTrip("FloatArray", storedFloats), storedFloats.dump());

  StringList texts;
  texts.Add(std::string("a"));
  texts.Add(std::nullopt);
  const auto storedTexts = StoredForm::Store(texts, ids);
  EXPECT_EQ(storedTexts.dump(), R"({"_innerList":["a",null]})");
  EXPECT_EQ(RoundTrip("StringList", storedTexts), storedTexts.dump());

  SceneObjectQueue objects;
  objects.Enqueue(hero);
  objects.Enqueue(nullptr);
  const auto storedObjects = StoredForm::Store(objects, ids);
  EXPECT_EQ(storedObjects.dump(), R"({"_innerList":[1,null]})");
  EXPECT_EQ(RoundTrip("SceneObjectQueue", storedObjects), storedObjects.dump());

  ColorStack colours;
  // All four components are exact in binary, so the dump shows them without rounding digits.
  colours.Push(engine::Color(1, 0.5f, 0, 0.25f));
  const auto storedColours = StoredForm::Store(colours, ids);
  EXPECT_EQ(storedColours.dump(), R"({"_innerList":[{"r":1.0,"g":0.5,"b":0.0,"a":0.25}]})");
  EXPECT_EQ(RoundTrip("ColorStack", storedColours), storedColours.dump());

  FloatTransformDictionary links;
  links.Add(kNaN, hero->transform());
  links.Add(2, nullptr);
  const auto storedLinks = StoredForm::Store(links, ids);
  // The two 2s differ: 2.0 is the float key, and 2 is the id of the hero's transform.
  EXPECT_EQ(storedLinks.dump(), R"({"_keys":["NaN",2.0],"_values":[2,null]})");
  EXPECT_EQ(RoundTrip("FloatTransformDictionary", storedLinks), storedLinks.dump());

  Vector2StringDictionary places;
  places.Add({1, kNaN}, std::nullopt);
  const auto storedPlaces = StoredForm::Store(places, ids);
  EXPECT_EQ(storedPlaces.dump(), R"({"_keys":[{"x":1.0,"y":"NaN"}],"_values":[null]})");
  EXPECT_EQ(RoundTrip("Vector2StringDictionary", storedPlaces), storedPlaces.dump());
  // Nulls and NaN are valid data: none of the stores and restores above may log an error.
  EXPECT_TRUE(Log().Texts(engine::LogLevel::Error).empty());
}

TEST_F(StoredFormTest, AssetReferencesUseTheIdTableToo) {
  auto icon = engine::Asset<engine::Sprite>::Make(engine::Sprite{"icon", "", 0, 0});
  auto glow = std::make_shared<engine::Material>();
  ids.Add(10, Boxed::Of(icon));
  ids.Add(11, Boxed::Of(glow));

  SpriteArray sprites;
  // Slot 0 is never assigned and has to come out as null, with the icon's id still in second
  // place.
  sprites.SetSize(2);
  sprites.Item(1, icon);
  const auto storedSprites = StoredForm::Store(sprites, ids);
  EXPECT_EQ(storedSprites.dump(), R"({"Array":[null,10]})");
  SpriteArray restored;
  StoredForm::Restore(restored, nlohmann::json::parse(storedSprites.dump()), ids);
  // The text holds no more than the id, so this checks that the id leads back to the same sprite.
  EXPECT_TRUE(KindEqual(restored.Item(1), icon));

  MaterialList materials;
  materials.Add(glow);
  const auto storedMaterials = StoredForm::Store(materials, ids);
  EXPECT_EQ(storedMaterials.dump(), R"({"_innerList":[11]})");
  EXPECT_EQ(RoundTrip("MaterialList", storedMaterials), storedMaterials.dump());
  // An id of another kind of object is refused.
  EXPECT_EQ(RoundTrip("TextureList", storedMaterials), R"({"_innerList":[null]})");
  EXPECT_TRUE(Log().Contains("TextureList field _innerList[0]: expected an object of type Texture2D"));
}

TEST_F(StoredFormTest, DictionaryIsRepairedAroundStoreAndRestore) {
  IntIntDictionary d;
  d.Add(1, 10);
  // Extends the key list alone, leaving three keys beside one value. Store has to even this out,
  // giving keys 2 and 3 the default value 0.
  d.Keys().push_back(2);
  d.Keys().push_back(3);
  EXPECT_EQ(StoredForm::Store(d, ids).dump(), R"({"_keys":[1,2,3],"_values":[10,0,0]})");

  IntIntDictionary restored;
  // The reverse case: one key beside three values. The surplus values 2 and 3 are dropped and key
  // 1 keeps the value 1.
  StoredForm::Restore(restored, nlohmann::json::parse(R"({"_keys":[1],"_values":[1,2,3]})"), ids);
  EXPECT_EQ(restored.Count(), 1);
  EXPECT_EQ(restored.Values(), (std::vector<std::int32_t>{1}));
}

TEST_F(StoredFormTest, BadSavedDataIsLoggedAndDefaulted) {
  struct Case {
    const char* className;
    const char* stored;
    const char* restored;  // stored again after the restore
    const char* logged;
  };
  // A bad element costs only itself and its neighbours keep their values and places; a vector
  // without y becomes the default as a whole, not (1, 0). A field of the wrong shape falls back as
  // a whole. 4294967296 is 2^32, whose low 32 bits are zero, so the restored 0 alone would not
  // tell refusal from wrapping; the log text does.
  const Case cases[] = {
      {"IntList", R"({"_innerList":[1,"x",3]})", R"({"_innerList":[1,0,3]})", "IntList field _innerList[1]"},
      {"IntList", R"({"_innerList":[1, 4294967296]})", R"({"_innerList":[1,0]})", "_innerList[1]"},
      {"IntList", R"({"_innerList":[18446744073709551615]})", R"({"_innerList":[0]})", "_innerList[0]"},
      {"TransformList", R"({"_innerList":[18446744073709551614]})", R"({"_innerList":[null]})", "no object with id"},
      {"SceneObjectList", R"({"_innerList":[99,1]})", R"({"_innerList":[null,1]})", "no object with id 99"},
      {"SceneObjectList", R"({"_innerList":[2]})", R"({"_innerList":[null]})", "SceneObjectList field _innerList[0]"},
      {"Vector2Array", R"({"Array":[{"x":1},{"x":1,"y":2}]})", R"({"Array":[{"x":0.0,"y":0.0},{"x":1.0,"y":2.0}]})",
       "Vector2Array field Array[0]"},
      {"ColorArray", R"({"Array":{"r":1}})", R"({"Array":null})", "ColorArray field Array"},
      {"StringIntDictionary", R"({"_keys":["a",5],"_values":[1,2]})", R"({"_keys":["a",null],"_values":[1,2]})",
       "_keys[1]"},
      {"BoolStack", R"([true])", R"({"_innerList":[]})", "stored BoolStack: expected an object"},
      {"FloatQueue", R"({"_innerList":["nan"]})", R"({"_innerList":[0.0]})", "FloatQueue field _innerList[0]"},
  };
  for (const Case& c : cases) {
    // Some expected log texts are as short as "_innerList[0]", so an entry left by an earlier case
    // could satisfy a later one.
    Log().Clear();
    auto object = CollectionCatalogue::Find(c.className)->make();
    object->Restore(nlohmann::json::parse(c.stored), ids);
    EXPECT_EQ(object->Store(ids).dump(), c.restored) << c.className << " " << c.stored;
    EXPECT_TRUE(Log().Contains(c.logged)) << c.className << " " << c.stored;
  }
}

TEST_F(StoredFormTest, ObjectWithoutAnIdIsStoredAsNull) {
  auto* other = engine::GameObject::Create("other");
  SceneObjectList list;
  list.Add(other);
  // Storing does not hand out a new id: the reference is given up as null, and the log names its
  // place.
  EXPECT_EQ(StoredForm::Store(list, ids).dump(), R"({"_innerList":[null]})");
  EXPECT_TRUE(Log().Contains("SceneObjectList field _innerList[0]: the object has no id"));
}

}  // namespace
}  // namespace TavuEngine::Collections::testing
