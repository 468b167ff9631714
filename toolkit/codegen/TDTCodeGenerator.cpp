/*
 * Turns a data schema into source text in one of two profiles. The constructor derives the names,
 * OnGenerateCode fills RootNamespace with imports and type declarations, and WriteModel renders
 * the model so filled. The Cpp profile checks the schema first, builds one struct and writes it as
 * a row macro; the Reference profile builds a struct, a table class and an asset class and leaves
 * the writing to the base class. Writing the row form empties the queues it reads, so a filled
 * model serves one render.
 */
#include "toolkit/codegen/TDTCodeGenerator.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <set>
#include <string_view>
#include <vector>

#include "engine/core/Exceptions.h"
#include "toolkit/codegen/CodeLayout.h"
#include "toolkit/codegen/CompositeFormat.h"
#include "toolkit/codegen/MemberField.h"
#include "toolkit/codegen/MemberMethod.h"
#include "toolkit/codegen/MemberProperty.h"

namespace TavuEngine {

using IO::AttributeDeclaration;
using IO::AttributeParameter;
using IO::CodeLayout;
using IO::EDeclaringType;
using IO::MemberField;
using IO::MemberMethod;
using IO::MemberProperty;
using IO::TypeDeclaration;

namespace {

// The schema type words our row form takes, with their field type, default
// and the header that declares the type ("" for none, "<string>" for the standard one).
struct RowKind {
  std::string_view word;
  std::string_view type;
  // Source text pasted in as a macro argument. The commas in engine::Color(0, 0, 0, 0) stand
  // inside parentheses, so the preprocessor still takes it as one argument.
  std::string_view value;
  std::string_view include;
};
// Words and types are both unique here, which lets a lookup run in either direction. A new row
// must keep that, and it also needs the array size raised and its word added to the message in
// CheckRowForm, which lists the words by hand.
constexpr std::array<RowKind, 8> kRowKinds{{
    {"int", "int", "0", ""},
    {"float", "float", "0.0f", ""},
    {"bool", "bool", "false", ""},
    {"string", "std::string", "\"\"", "<string>"},
    {"Color", "engine::Color", "engine::Color(0, 0, 0, 0)", "engine/math/Color.h"},
    {"Vector2", "engine::Vector2", "engine::Vector2(0, 0)", "engine/math/Vector2.h"},
    {"Vector3", "engine::Vector3", "engine::Vector3(0, 0, 0)", "engine/math/Vector3.h"},
    {"Vector4", "engine::Vector4", "engine::Vector4(0, 0, 0, 0)", "engine/math/Vector4.h"},
}};

// Matches the whole word with its case: "int" is found, "Int" gives null. CheckRowForm turns null
// into a refusal; the callers after it dereference the result untested. The pointer leads into
// static storage and does not expire.
const RowKind* KindOfWord(std::string_view word) {
  for (const RowKind& k : kRowKinds)
    if (k.word == word) return &k;
  return nullptr;
}
// The way back from a field type to its row, needed when writing, because the model by then holds
// "std::string" and no longer the schema word "string".
const RowKind* KindOfType(std::string_view type) {
  for (const RowKind& k : kRowKinds)
    if (k.type == type) return &k;
  return nullptr;
}

// The language's reserved words and alternative tokens (contextual words such as
// final and override are valid member names).
constexpr std::string_view kKeywords[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
    "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
    "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
    "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
    "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
    "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
    "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "union",
    "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq"};

// Names the row form declares itself inside every row.
constexpr std::array<std::string_view, 3> kRowFormNames{"kRowName", "kFieldCount", "VisitFields"};

// Spelled out as ASCII ranges, so the result does not depend on the locale. "_a1" passes; "1a",
// "a-b" and an empty text fail. The empty test has to come before text[0] is read.
bool IsIdentifier(std::string_view text) {
  if (text.empty()) return false;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!letter(text[0])) return false;
  return std::all_of(text.begin(), text.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

bool IsKeyword(std::string_view text) {
  return std::find(std::begin(kKeywords), std::end(kKeywords), text) != std::end(kKeywords);
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The entry number counts from zero, as in "schema Item: entry 0: field name 'int' is a keyword".
// It never returns, so the code after a check may rely on what was checked.
[[noreturn]] void Refuse(const std::string& schema, std::size_t entry, const std::string& what) {
  throw engine::ArgumentException("schema " + schema + ": entry " + std::to_string(entry) + ": " + what);
}

// Hands back an owned type that is not yet in the model, so that the caller can complete it before
// moving it into RootNamespace.
std::unique_ptr<TypeDeclaration> NewType(EDeclaringType kind, std::string modifiers, std::string name) {
  auto type = std::make_unique<TypeDeclaration>();
  type->DeclaringType(kind);
  type->TypeAttribute(std::move(modifiers));
  type->Name(std::move(name));
  return type;
}

}  // namespace

TDTCodeGenerator::TDTCodeGenerator(std::shared_ptr<const DataSchema> schema, TDTGeneratorSettings settings)
    : _dataSchema(std::move(schema)), _settings(std::move(settings)) {
  // Has to precede the next line, which reads the schema's name; the other methods use the pointer
  // without testing it again.
  if (!_dataSchema) throw engine::NullReferenceException();
  _schemaStructureName = _dataSchema->name;
  // A schema named Item gives ItemTable and ItemObject, and the file is Item.h for Cpp or
  // ItemObject.cs for Reference with the default extension.
  _tableClassName = CompositeFormat::Format("{0}Table", {_schemaStructureName});
  _tableObjectClassName = CompositeFormat::Format("{0}Object", {_schemaStructureName});
  FileName = _settings.Profile == TDTProfile::Cpp ? _schemaStructureName + ".h"
                                                  : _tableObjectClassName + _settings.FileExtension;
}

void TDTCodeGenerator::OnGenerateCode() {
  // Tested up front for both profiles, though the row form does not read the additional
  // namespaces. Lists that are present but empty pass.
  if (!_dataSchema->Contents || !_dataSchema->AdditionalNamespaces) throw engine::NullReferenceException();
  if (_settings.Profile == TDTProfile::Cpp) {
    // Must run before the two steps below: they dereference the result of KindOfWord, and this
    // check is what rules out null. A refused schema also leaves the model untouched.
    CheckRowForm();
    ImportNamespaces();
    GenerateStructure();
    return;
  }
  // The types are queued so that each follows the one it names: the table class uses the
  // structure, and the asset class uses both.
  ImportNamespaces();
  GenerateStructure();
  GenerateTableClass();
  GenerateObjectClass();
}

void TDTCodeGenerator::WriteModel() {
  if (_settings.Profile == TDTProfile::Cpp)
    WriteRowForm();
  else
    CodeGenerator::WriteModel();
}

void TDTCodeGenerator::ImportNamespaces() {
  auto& names = RootNamespace.ImportingNamespace();
  if (_settings.Profile == TDTProfile::Cpp) {
    // Our row form includes headers instead: the standard text first, the
    // table base, then each engine type in order of first use.
    std::vector<std::string> engineHeaders;
    // A flag and not an immediate push, because a string field may come after an engine type,
    // while WriteRowForm looks for "<string>" at the front of the queue. Fields of type Vector3,
    // string and Vector3 give "<string>", "data/DataTable.h" and "engine/math/Vector3.h".
    bool text = false;
    for (const SchemaContent& entry : *_dataSchema->Contents) {
      const RowKind* kind = KindOfWord(entry.DataType);
      if (kind->include == "<string>") text = true;
      else if (!kind->include.empty() &&
               std::find(engineHeaders.begin(), engineHeaders.end(), kind->include) == engineHeaders.end())
        engineHeaders.emplace_back(kind->include);
    }
    if (text) names.push_back("<string>");
    names.push_back("data/DataTable.h");
    for (std::string& h : engineHeaders) names.push_back(std::move(h));
    return;
  }
  names.push_back(_settings.StandardNamespace);
  names.push_back(_settings.EngineNamespace);
  names.push_back("TavuEngine");
  const auto& extra = *_dataSchema->AdditionalNamespaces;
  for (int i = 0; i < extra.Length(); ++i) {
    const Collections::NullableText name = extra.Item(i);
    // Null and empty names are passed over, since either would leave a using line without a name.
    if (name && !name->empty()) names.push_back(*name);
  }
}

void TDTCodeGenerator::GenerateStructure() {
  auto type = NewType(EDeclaringType::Struct, "public", _schemaStructureName);
  // WriteRowForm reads just the members of the type, so these comment lines and the attribute do
  // not appear in the row form.
  type->CommentLines().push_back("Schema structure.");
  type->CommentLines().push_back("Each field name is set.");
  // OfTypeName cuts the suffix off, so the default "SerializableAttribute" becomes "Serializable".
  // A setting too short for that raises ArgumentOutOfRange.
  type->Attributes().push_back(AttributeDeclaration::OfTypeName(_settings.SerializableAttributeType));
  const bool rowForm = _settings.Profile == TDTProfile::Cpp;
  for (const SchemaContent& entry : *_dataSchema->Contents) {
    // The row form stores the translated type, such as "std::string" for "string". The reference
    // profile copies the schema's word as it stands, without looking it up.
    const std::string memberType = rowForm ? std::string(KindOfWord(entry.DataType)->type) : entry.DataType;
    type->Members().push_back(std::make_unique<MemberField>("public", memberType, entry.FieldName));
  }
  RootNamespace.TypeDeclarations().push_back(std::move(type));
}

// Gives the row type a named, non-generic table class. For Item the head is "public partial class
// ItemTable : DataTable<Item>", and the class gets no members of its own.
void TDTCodeGenerator::GenerateTableClass() {
  auto type = NewType(EDeclaringType::Class, "public partial", _tableClassName);
  type->BaseType(CompositeFormat::Format("DataTable<{0}>", {_schemaStructureName}));
  type->CommentLines().push_back("Declare this class as a field of your own component to make a table field.");
  type->Attributes().push_back(AttributeDeclaration::OfTypeName(_settings.SerializableAttributeType));
  RootNamespace.TypeDeclarations().push_back(std::move(type));
}

// Builds the asset class around a public Table field; the other members added here all go through
// that field, so its name must match the statements below.
void TDTCodeGenerator::GenerateObjectClass() {
  auto type = NewType(EDeclaringType::Class, "public partial", _tableObjectClassName);
  type->BaseType("DataTableObject");
  type->CommentLines().push_back("This class wraps the table in a scriptable asset so that the table becomes an asset.");
  type->CommentLines().push_back("Declaring a field of this class allows you to access table asset.");
  AttributeDeclaration menu(_settings.AssetMenuAttribute);
  // Values are written as given, so string arguments carry their own quotes. For Item this yields
  // fileName = "New ItemTable", menuName = "Tavu DataTable/Item Table" and order = 210.
  menu.AttributeParameters().push_back(
      {"fileName", CompositeFormat::Format("\"New {0}Table\"", {_schemaStructureName})});
  menu.AttributeParameters().push_back(
      {"menuName", CompositeFormat::Format("\"Tavu DataTable/{0} Table\"", {_schemaStructureName})});
  menu.AttributeParameters().push_back({"order", _assetMenuOrder});
  type->Attributes().push_back(std::move(menu));

  auto table = std::make_unique<MemberField>("public", _tableClassName, "Table");
  AttributeDeclaration mark("Table");
  // An empty parameter name makes the argument positional: [Table(typeof(Item))].
  mark.AttributeParameters().push_back({"", CompositeFormat::Format("typeof({0})", {_schemaStructureName})});
  table->Attributes().push_back(std::move(mark));
  type->Members().push_back(std::move(table));

  auto count = std::make_unique<MemberProperty>();
  count->TypeAttribute("public");
  count->MemberType("int");
  count->Name("Count");
  count->GetStatement = "return Table.Count;";
  type->Members().push_back(std::move(count));

  // Fits a conversion operator into the method pattern of modifiers, type and name: "operator"
  // takes the place of the return type and the target class that of the name. The result is
  // "public static implicit operator ItemTable(ItemObject table)".
  auto conversion = std::make_unique<MemberMethod>();
  conversion->TypeAttribute("public static implicit");
  conversion->MemberType("operator");
  conversion->Name(_tableClassName);
  conversion->MethodParameters().push_back({_tableObjectClassName, "table"});
  conversion->MethodStatement = "return table.Table;";
  type->Members().push_back(std::move(conversion));

  auto indexer = std::make_unique<MemberProperty>();
  indexer->TypeAttribute("public");
  indexer->MemberType(_schemaStructureName);
  // The indexer goes through as a property whose name holds the parameter list, giving "public
  // Item this[int index]".
  indexer->Name("this[int index]");
  indexer->GetStatement = "return Table[index];";
  indexer->SetStatement = "Table[index] = value;";
  type->Members().push_back(std::move(indexer));

  RootNamespace.TypeDeclarations().push_back(std::move(type));
}

// Refuses a schema that cannot become a row record. Entries are taken in order and the first
// failed test throws, so one error is reported at a time.
void TDTCodeGenerator::CheckRowForm() const {
  const std::string& schema = _schemaStructureName;
  // The name becomes both the record's name and the start of the macro name, as in Item_FIELDS, so
  // it has to be valid in both places.
  if (!IsIdentifier(schema) || IsKeyword(schema))
    throw engine::ArgumentException("schema " + Quoted(schema) + ": the name is no identifier for a row record");
  std::set<std::string> seen;
  const auto& contents = *_dataSchema->Contents;
  for (std::size_t i = 0; i < contents.size(); ++i) {
    const SchemaContent& entry = contents[i];
    if (!KindOfWord(entry.DataType))
      Refuse(schema, i, "type " + Quoted(entry.DataType) +
                            " is no row field type (int, float, bool, string, Color, Vector2, Vector3, Vector4)");
    if (!IsIdentifier(entry.FieldName)) Refuse(schema, i, "field name " + Quoted(entry.FieldName) + " is no identifier");
    if (IsKeyword(entry.FieldName)) Refuse(schema, i, "field name " + Quoted(entry.FieldName) + " is a keyword");
    // The record already declares these names itself, and a field of the same name would declare
    // one twice.
    if (std::find(kRowFormNames.begin(), kRowFormNames.end(), entry.FieldName) != kRowFormNames.end())
      Refuse(schema, i, "field name " + Quoted(entry.FieldName) + " is taken by the row form");
    // Within the record this name already stands for the type itself.
    if (entry.FieldName == schema) Refuse(schema, i, "field name " + Quoted(entry.FieldName) + " is the row's own name");
    // insert reports false in second when the name is already in the set. Case counts: "Hp" and
    // "hp" are two names.
    if (!seen.insert(entry.FieldName).second)
      Refuse(schema, i, "field name " + Quoted(entry.FieldName) + " is repeated");
  }
}

// Writes the header: includes, the field list macro, the row macro and a count check. It takes
// includes, types and members off their queues as it goes.
void TDTCodeGenerator::WriteRowForm() {
  WriteComment(RootNamespace);
  CodeLayout::AppendLine("#pragma once");
  auto& includes = RootNamespace.ImportingNamespace();
  // Looking at the front entry is enough, because ImportNamespaces puts the standard header there
  // if it is needed at all. The entries that remain are written in quotes.
  if (!includes.empty() && includes.front() == "<string>") {
    CodeLayout::AppendLine("#include <string>");
    CodeLayout::AppendLine();
    includes.pop_front();
  }
  while (!includes.empty()) {
    CodeLayout::AppendLineFormat("#include \"{0}\"", {includes.front()});
    includes.pop_front();
  }
  CodeLayout::AppendLine();

  const std::string fields = _schemaStructureName + "_FIELDS";
  // Collected before any are written, because the ending of the #define line and of each field
  // line depends on whether another line follows.
  std::vector<std::string> lines;
  auto& types = RootNamespace.TypeDeclarations();
  while (!types.empty()) {
    auto& members = types.front()->Members();
    while (!members.empty()) {
      const IO::MemberDeclaration& m = *members.front();
      // KindOfType finds a row here, since GenerateStructure took the type from the same table.
      // The line must be complete before pop_front, which destroys the member that m refers to.
      lines.push_back(CompositeFormat::Format("  X({0}, {1}, {2})",
                                              {m.MemberType(), m.Name(), KindOfType(m.MemberType())->value}));
      members.pop_front();
    }
    types.pop_front();
  }
  // Fields int Hp and string Tag of Item give "#define Item_FIELDS(X) \", "  X(int, Hp, 0) \" and
  // "  X(std::string, Tag, "")". The last line has no backslash, and neither has the #define of an
  // empty schema; otherwise the VARO_ROW line would become part of the macro.
  CodeLayout::AppendLineFormat(lines.empty() ? "#define {0}(X)" : "#define {0}(X) \\", {fields});
  for (std::size_t i = 0; i < lines.size(); ++i) CodeLayout::AppendLine(lines[i] + (i + 1 < lines.size() ? " \\" : ""));
  CodeLayout::AppendLineFormat("VARO_ROW({0}, {1})", {_schemaStructureName, fields});
  // Makes the generated header check itself: it fails to compile if the record's field count
  // differs from the number of lines written, 2 in the example above.
  CodeLayout::AppendLineFormat("static_assert({0}::kFieldCount == {1});", {_schemaStructureName, static_cast<int>(lines.size())});
}

}  // namespace TavuEngine
