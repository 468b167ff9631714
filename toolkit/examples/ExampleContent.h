/*
 * Defines the example record from a single field list, in which each entry gives a type, a name
 * and a default value, and declares its comparison and type name.
 */
#pragma once
#include <string>

#include "data/DataTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "toolkit/examples/EExampleEnum.h"

namespace TavuEngine::Examples {

// A user-defined element type for a list and a table.
#define ExampleContent_FIELDS(X)                                   \
  X(int, IntExample, 0)                                            \
  X(float, FloatExample, 0.0f)                                     \
  X(std::string, StringExample, "")                                \
  X(engine::Vector2, Vector2Example, {})                           \
  X(engine::Vector3, Vector3Example, {})                           \
  X(engine::Vector4, Vector4Example, {})                           \
  X(EExampleEnum, EnumExample, EExampleEnum::Example0)             \
  X(engine::Ref<engine::GameObject>, ObjectRefExample, {})
// The macro expands the list into the record. The comparison is written out by hand in the source
// file, so a field added to the list needs a term there too.
VARO_ROW_RECORD(ExampleContent, ExampleContent_FIELDS)

// Field by field, vectors exactly and the object by identity.
bool operator==(const ExampleContent& a, const ExampleContent& b);

}  // namespace TavuEngine::Examples

TAVU_TYPE_NAME(TavuEngine::Examples::ExampleContent, "TavuEngine.Examples", "ExampleContent")
