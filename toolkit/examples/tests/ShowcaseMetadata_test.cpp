/*
 * Pins the metadata that the showcase components and asset types register: field order, names,
 * classes, attributes with their arguments, headings and menu entries. Registered walks a type's
 * fields and Describe flattens each into one line, so a test compares whole lists of strings and a
 * change in order, spelling or argument shows up as a differing line. The list, queue and stack
 * showcases share an expectation generated by SequenceTable; the others are spelled out.
 */
#include <sstream>
#include <string>
#include <vector>

#include "toolkit/codegen/DataSchema.h"
#include "toolkit/codegen/DataTypeContext.h"
#include "toolkit/editor/TypeColorPreset.h"
#include "toolkit/examples/ArrayShowcase.h"
#include "toolkit/examples/DecorativeAttributeShowcase.h"
#include "toolkit/examples/DictionaryShowcase.h"
#include "toolkit/examples/HowToMakeYourOwnCustomTypeList.h"
#include "toolkit/examples/HowToMakeYourOwnCustomTypeTable.h"
#include "toolkit/examples/ListShowcase.h"
#include "toolkit/examples/QueueShowcase.h"
#include "toolkit/examples/StackShowcase.h"
#include "toolkit/examples/YourDataTableReferenceMono.h"
#include "toolkit/examples/tests/ExamplesFixture.h"

namespace TavuEngine::Examples::testing {
namespace {

using Lines = std::vector<std::string>;

// Spelled out because a stream prints a bool as 1 or 0 by default.
std::string Flag(bool b) { return b ? "true" : "false"; }
// The comma goes in front of a name once out holds text, so Example0 and Example1 give
// "Example0,Example1" and an empty list gives an empty string.
std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ",") + n;
  return out;
}

// One field as "Name : Class [Attribute arguments] ^heading".
std::string Describe(const FieldMetadata& f) {
  // Attributes are looked up by type, one after another and not as alternatives. A field with
  // several would show them in the order of these checks, whatever order it registered them in. A
  // lookup that finds nothing gives null and adds no text, so a plain field such as DataTableFile
  // comes out as its name and class alone.
  std::ostringstream s;
  s << f.Name << " : " << f.Type->Name;
  if (auto* a = f.Attribute<ArrayAttribute>()) s << " [Array " << a->ElementType->Name << "]";
  if (auto* a = f.Attribute<CustomListAttribute>()) s << " [CustomList " << a->ElementType->Name << "]";
  if (auto* a = f.Attribute<CustomDictionaryAttribute>())
    s << " [CustomDictionary " << a->KeyType->Name << " " << a->ValueType->Name << "]";
  if (auto* a = f.Attribute<EnumArrayAttribute>()) s << " [EnumArray " << Join(a->EnumNames) << "]";
  if (auto* a = f.Attribute<BoolAsFlagAttribute>()) s << " [BoolAsFlag " << Join(a->EnumNames) << "]";
  if (auto* a = f.Attribute<EnumButtonAttribute>()) s << " [EnumButton " << Flag(a->Indent()) << "]";
  if (auto* a = f.Attribute<IndentAttribute>()) s << " [Indent " << Flag(a->Indent()) << "]";
  // The quotes keep an empty label visible: an increment of 0.5 without a label reads [Increment
  // 0.5 false ''].
  if (auto* a = f.Attribute<CustomLabelAttribute>()) s << " [CustomLabel '" << a->Label() << "' " << Flag(a->Indent()) << "]";
  if (auto* a = f.Attribute<IncrementAttribute>())
    s << " [Increment " << a->Increment() << " " << Flag(a->Indent()) << " '" << a->Label() << "']";
  if (auto* a = f.Attribute<NonNegativeValueAttribute>())
    s << " [NonNegativeValue " << a->Increment() << " " << Flag(a->Indent()) << " '" << a->Label() << "']";
  if (auto* a = f.Attribute<NoLabelAttribute>()) s << " [NoLabel " << Flag(a->Indent()) << "]";
  if (auto* a = f.Attribute<NotEditableAttribute>())
    s << " [NotEditable " << Flag(a->Indent()) << " '" << a->Label() << "']";
  if (auto* a = f.Attribute<TableAttribute>())
    s << " [Table " << a->RowType->Name << " " << Flag(a->EnableExportAndImport) << "]";
  // Headings come last, and one field can carry several; the first dictionary field has five.
  for (const auto& h : f.Headers) s << " ^" << h;
  return s.str();
}

// Keeps the order in which the metadata lists the fields, since that order is part of what the
// tests compare.
template <class T>
Lines Registered() {
  Lines out;
  for (const FieldMetadata& f : MetadataOf<T>().Fields) out.push_back(Describe(f));
  return out;
}

using ShowcaseMetadataTest = ExamplesTest;

// Names are compared letter for letter, odd spellings included: the field is Vecctor3ArrayExample
// although its class is Vector3Array. The stored form uses the field names as JSON keys, so
// renaming a field changes more than this list. A heading belongs to the first field of its group,
// and the fields after it show none.
TEST_F(ShowcaseMetadataTest, ArrayShowcase) {
  EXPECT_EQ(Registered<ArrayShowcase>(), (Lines{
      "BoolArrayExample : BoolArray [Array Boolean] ^Native Value Types",
      "IntArrayExample : IntArray [Array Int32]",
      "FloatArrayExample : FloatArray [Array Single]",
      "StringArrayExample : StringArray [Array String]",
      "EnumArrayExample : ExampleEnumArray [Array EExampleEnum]",
      "Vector2ArrayExample : Vector2Array [Array Vector2] ^Engine Value Types",
      "Vecctor3ArrayExample : Vector3Array [Array Vector3]",
      "Vector4ArrayExample : Vector4Array [Array Vector4]",
      "QuaternionArrayExample : QuaternionArray [Array Quaternion]",
      "ColorArrayExample : ColorArray [Array Color]",
      "SceneObjectArrayExample : SceneObjectArray [Array GameObject] ^Engine Object Types",
      "TransformArrayExample : TransformArray [Array Transform]",
      "Rigidbody2DArrayExample : Rigidbody2DArray [Array Rigidbody2D]",
      "RigidbodyArrayExample : RigidbodyArray [Array Rigidbody]",
      "SpriteArrayExample : SpriteArray [Array Sprite]",
      "TextureArrayExample : TextureArray [Array Texture2D]",
      "MaterialArrayExample : MaterialArray [Array Material]"}));
  // The item pairs the label with the name of the method it runs; both texts must match.
  EXPECT_EQ(MetadataOf<ArrayShowcase>().ContextMenu, (std::vector<ContextMenuItem>{{"Show me the int array!", "ShowIntArray"}}));
}

// Lists, queues and stacks: the array showcase's words without the quaternion.
Lines SequenceTable(const std::string& kind) {
  // The parts of one expected line. field and cls are kept apart because they can differ, as in
  // Vecctor3 against Vector3 or Enum against ExampleEnum, and element differs again where the
  // element type has another name, as in Texture against Texture2D. heading is null for a field
  // without one.
  struct Word {
    const char* field;
    const char* cls;
    const char* element;
    const char* heading;
  };
  const std::vector<Word> words = {
      {"Bool", "Bool", "Boolean", "Native Value Types"}, {"Int", "Int", "Int32", nullptr},
      {"Float", "Float", "Single", nullptr},             {"String", "String", "String", nullptr},
      {"Enum", "ExampleEnum", "EExampleEnum", nullptr},  {"Vector2", "Vector2", "Vector2", "Engine Value Types"},
      {"Vecctor3", "Vector3", "Vector3", nullptr},       {"Vector4", "Vector4", "Vector4", nullptr},
      {"Color", "Color", "Color", nullptr},              {"SceneObject", "SceneObject", "GameObject", "Engine Object Types"},
      {"Transform", "Transform", "Transform", nullptr},  {"Rigidbody2D", "Rigidbody2D", "Rigidbody2D", nullptr},
      {"Rigidbody", "Rigidbody", "Rigidbody", nullptr},  {"Sprite", "Sprite", "Sprite", nullptr},
      {"Texture", "Texture", "Texture2D", nullptr},      {"Material", "Material", "Material", nullptr}};
  Lines out;
  // With kind "Queue", the Float row gives "FloatQueueExample : FloatQueue [CustomList Single]",
  // and the Bool row also ends in " ^Native Value Types". The null test must come before heading
  // is used, and the std::string around " ^" is needed because two character pointers cannot be
  // added.
  for (const Word& w : words)
    out.push_back(std::string(w.field) + kind + "Example : " + w.cls + kind + " [CustomList " + w.element + "]" +
                  (w.heading ? std::string(" ^") + w.heading : ""));
  return out;
}

// The three showcases differ only in the kind word, so a field added, moved or renamed in just one
// of them fails its comparison.
TEST_F(ShowcaseMetadataTest, ListQueueAndStackShowcases) {
  EXPECT_EQ(Registered<ListShowcase>(), SequenceTable("List"));
  EXPECT_EQ(Registered<QueueShowcase>(), SequenceTable("Queue"));
  EXPECT_EQ(Registered<StackShowcase>(), SequenceTable("Stack"));
}

// StringEnumDictionary is nested in the showcase, so its registered name joins the outer and inner
// class with a plus sign.
TEST_F(ShowcaseMetadataTest, DictionaryShowcase) {
  // The first six literals have no comma between them and join into one string: a single field
  // with five headings. A comma added there would split it into several expected fields.
  EXPECT_EQ(Registered<DictionaryShowcase>(), (Lines{
      "IntBoolDictionaryExample : IntBoolDictionary [CustomDictionary Int32 Boolean]"
      " ^!!! Please be careful! Key must be unique !!!"
      " ^This is just designed for tracking data inside of dictionary."
      " ^Because actually seeing what data inside of data structure is very useful"
      " ^to know what is hiteffcting on in the game scripts."
      " ^Native Value Types",
      "IntIntDictionaryExample : IntIntDictionary [CustomDictionary Int32 Int32]",
      "IntFloatDictionaryExample : IntFloatDictionary [CustomDictionary Int32 Single]",
      "IntStringDictionaryExample : IntStringDictionary [CustomDictionary Int32 String]",
      "FloatBoolDictionaryExample : FloatBoolDictionary [CustomDictionary Single Boolean]",
      "FloatIntDictionaryExample : FloatIntDictionary [CustomDictionary Single Int32]",
      "FloatFloatDictionaryExample : FloatFloatDictionary [CustomDictionary Single Single]",
      "FloatStringDictionaryExample : FloatStringDictionary [CustomDictionary Single String]",
      "StringBoolDictionaryExample : StringBoolDictionary [CustomDictionary String Boolean]",
      "StringIntDictionaryExample : StringIntDictionary [CustomDictionary String Int32]",
      "StringFloatDictionaryExample : StringFloatDictionary [CustomDictionary String Single]",
      "StringStringDictionaryExample : StringStringDictionary [CustomDictionary String String]",
      "StringEnumDictionaryExample : DictionaryShowcase+StringEnumDictionary [CustomDictionary String EExampleEnum]",
      "IntVector2DictionaryExample : IntVector2Dictionary [CustomDictionary Int32 Vector2] ^Vectors",
      "FloatVector2DictionaryExample : FloatVector2Dictionary [CustomDictionary Single Vector2]",
      "StringVector2DictionaryExample : StringVector2Dictionary [CustomDictionary String Vector2]",
      "Vector2IntDictionaryExample : Vector2IntDictionary [CustomDictionary Vector2 Int32]",
      "Vector2FloatDictionaryExample : Vector2FloatDictionary [CustomDictionary Vector2 Single]",
      "Vector2StringDictionaryExample : Vector2StringDictionary [CustomDictionary Vector2 String]",
      "Vector2BoolDictionaryExample : Vector2BoolDictionary [CustomDictionary Vector2 Boolean]"}));
}

// EnumArray and BoolAsFlag list the names of an enum's values, not an element type, though the
// fields are ordinary string and bool arrays. In the Increment and NonNegativeValue lines the
// order is step, indent flag, label.
TEST_F(ShowcaseMetadataTest, DecorativeAttributeShowcase) {
  EXPECT_EQ(Registered<DecorativeAttributeShowcase>(), (Lines{
      "ImFixedSizeArrayToEnum : StringArray [EnumArray Example0,Example1,Example2] ^Enum related",
      "ImEnumFlagButBoolArray : BoolArray [BoolAsFlag Example0,Example1,Example2]",
      "ImEnumButton : EExampleEnum [EnumButton false]",
      "ImIndentedYeah : Int32 [Indent true] ^Decorative",
      "MyNameIsNotTheSame : Int32 [CustomLabel 'My Name is different' false]",
      "ImCanBeIncreased : Single [Increment 0.5 false '']",
      "ImCannotBeNegativeValue : Single [NonNegativeValue 0.5 false '']",
      "IHaveNoLabel : Single [NoLabel false]",
      "ImNotEditable : Boolean [NotEditable false '']"}));
}

// ExampleContent is the element of a custom list in one showcase and the row type of a table in
// the other, so its name appears under both attributes. The true after a row type is
// EnableExportAndImport. The reader component's field is a plain asset reference and has no
// attribute.
TEST_F(ShowcaseMetadataTest, CustomTypeListTableAndReader) {
  EXPECT_EQ(Registered<HowToMakeYourOwnCustomTypeList>(), (Lines{
      "CustomClassList : ExampleClassList [CustomList ExampleClass]",
      "CustomEnumList : ExampleEnumList [CustomList EExampleEnum]",
      "CustomStructList : ExampleStructList [CustomList ExampleContent] ^This doesn't work. Use table class instead."}));
  EXPECT_EQ(Registered<HowToMakeYourOwnCustomTypeTable>(),
            (Lines{"TableExample : ExampleTable [Table ExampleContent true] ^Table Example"}));
  EXPECT_EQ(Registered<MyQuestDataObject>(), (Lines{"Table : MyQuestDataTable [Table MyQuestData true]"}));
  EXPECT_EQ(Registered<YourDataTableReferenceMono>(), (Lines{"DataTableFile : MyQuestDataObject"}));
  EXPECT_EQ(MetadataOf<YourDataTableReferenceMono>().ContextMenu,
            (std::vector<ContextMenuItem>{{"Show Requester!", "ShowTable"}}));
}

// Whole entries are compared, so a change to either text or to the number fails the test.
TEST_F(ShowcaseMetadataTest, AssetMenuEntries) {
  EXPECT_EQ(MetadataOf<DataSchema>().AssetMenu, (AssetMenuEntry{"New DataSchema", "Tavu DataTable/Data Schema", 121}));
  EXPECT_EQ(MetadataOf<DataTypeContext>().AssetMenu,
            (AssetMenuEntry{"New DataTypeContext", "Tavu DataTable/Data Type Context", 120}));
  EXPECT_EQ(MetadataOf<MyQuestDataObject>().AssetMenu,
            (AssetMenuEntry{"New MyQuestDataTable", "Tavu DataTable/MyQuestData Table", 210}));
  EXPECT_EQ(MetadataOf<TypeColorPreset>().AssetMenu,
            (AssetMenuEntry{"New TypeColorPreset", "Tavu DataTable/Type Color Preset", 110}));
  // TypeIndex and Contents are plain arrays, named with [] and without an attribute, while
  // AdditionalNamespaces uses the StringArray class and brings its Array attribute along.
  EXPECT_EQ(Registered<DataSchema>(), (Lines{"DataTypeContextFile : DataTypeContext", "TypeIndex : Int32[]",
                                             "Contents : SchemaContent[]", "AdditionalNamespaces : StringArray [Array String]"}));
}

}  // namespace
}  // namespace TavuEngine::Examples::testing
