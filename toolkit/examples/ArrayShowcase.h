/*
 * Holds one field for each array wrapper class and registers them with the inspector in three
 * groups: native values, engine values and engine objects. The fields are plain shared pointers
 * that start out null; the Metadata specialization below gives each its name, element type and, at
 * the start of a group, its heading. A new array therefore needs both a member and a line in
 * Describe. The one action, ShowIntArray, is reached through the context menu entry registered
 * last.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "toolkit/examples/ShowcaseFields.h"

namespace TavuEngine::Examples {

// Each kind of stored array with its element type, for the inspector.
class ArrayShowcase : public engine::Component {
 public:
  std::shared_ptr<Collections::BoolArray> BoolArrayExample;
  // The one array that ShowIntArray reads, element by element through Length and Item.
  std::shared_ptr<Collections::IntArray> IntArrayExample;
  std::shared_ptr<Collections::FloatArray> FloatArrayExample;
  std::shared_ptr<Collections::StringArray> StringArrayExample;
  // Its wrapper class is declared among the examples, because its element is the examples' own
  // enumeration.
  std::shared_ptr<ExampleEnumArray> EnumArrayExample;
  std::shared_ptr<Collections::Vector2Array> Vector2ArrayExample;
  std::shared_ptr<Collections::Vector3Array> Vecctor3ArrayExample;
  std::shared_ptr<Collections::Vector4Array> Vector4ArrayExample;
  std::shared_ptr<Collections::QuaternionArray> QuaternionArrayExample;
  std::shared_ptr<Collections::ColorArray> ColorArrayExample;
  std::shared_ptr<Collections::SceneObjectArray> SceneObjectArrayExample;
  std::shared_ptr<Collections::TransformArray> TransformArrayExample;
  std::shared_ptr<Collections::Rigidbody2DArray> Rigidbody2DArrayExample;
  std::shared_ptr<Collections::RigidbodyArray> RigidbodyArrayExample;
  std::shared_ptr<Collections::SpriteArray> SpriteArrayExample;
  std::shared_ptr<Collections::TextureArray> TextureArrayExample;
  std::shared_ptr<Collections::MaterialArray> MaterialArrayExample;

  // Logs each element of IntArrayExample; the context menu's "Show me the int array!".
  void ShowIntArray();
};

}  // namespace TavuEngine::Examples

// Stands outside the namespace and so spells the type out in full; the two strings give the
// namespace and the class name separately.
TAVU_TYPE_NAME(TavuEngine::Examples::ArrayShowcase, "TavuEngine.Examples", "ArrayShowcase")

template <>
struct TavuEngine::Metadata<TavuEngine::Examples::ArrayShowcase> {
  using Self = Examples::ArrayShowcase;
  // Registers the fields in the order of their declaration. The name strings are written by hand,
  // so renaming a member means changing its string as well.
  static void Describe(MetadataBuilder<Self>& b) {
    using namespace Examples;
    // ArrayField works out the wrapper class from the member pointer and passes on its value_type,
    // so the element type is not repeated here and follows the member's declaration. Header is
    // chained to the first field of a group alone.
    ArrayField(b, "BoolArrayExample", &Self::BoolArrayExample).Header(kNativeValueTypes);
    ArrayField(b, "IntArrayExample", &Self::IntArrayExample);
    ArrayField(b, "FloatArrayExample", &Self::FloatArrayExample);
    ArrayField(b, "StringArrayExample", &Self::StringArrayExample);
    ArrayField(b, "EnumArrayExample", &Self::EnumArrayExample);
    ArrayField(b, "Vector2ArrayExample", &Self::Vector2ArrayExample).Header(kEngineValueTypes);
    ArrayField(b, "Vecctor3ArrayExample", &Self::Vecctor3ArrayExample);
    ArrayField(b, "Vector4ArrayExample", &Self::Vector4ArrayExample);
    ArrayField(b, "QuaternionArrayExample", &Self::QuaternionArrayExample);
    ArrayField(b, "ColorArrayExample", &Self::ColorArrayExample);
    ArrayField(b, "SceneObjectArrayExample", &Self::SceneObjectArrayExample).Header(kEngineObjectTypes);
    ArrayField(b, "TransformArrayExample", &Self::TransformArrayExample);
    ArrayField(b, "Rigidbody2DArrayExample", &Self::Rigidbody2DArrayExample);
    ArrayField(b, "RigidbodyArrayExample", &Self::RigidbodyArrayExample);
    ArrayField(b, "SpriteArrayExample", &Self::SpriteArrayExample);
    ArrayField(b, "TextureArrayExample", &Self::TextureArrayExample);
    ArrayField(b, "MaterialArrayExample", &Self::MaterialArrayExample);
    // Ties the menu text to the method, which is given both by name and by pointer.
    b.ContextMenu("Show me the int array!", "ShowIntArray", &Self::ShowIntArray);
  }
};
