/*
 * Compares two records field by field, stopping at the first difference.
 */
#include "toolkit/examples/ExampleContent.h"

#include "toolkit/collections/ElementKinds.h"

namespace TavuEngine::Examples {

bool operator==(const ExampleContent& a, const ExampleContent& b) {
  using Collections::KindEqual;
  // Floats and vectors go through KindEqual; objects are compared by pointer, so two separate
  // objects with equal contents differ.
  return a.IntExample == b.IntExample && KindEqual(a.FloatExample, b.FloatExample) &&
         a.StringExample == b.StringExample && KindEqual(a.Vector2Example, b.Vector2Example) &&
         KindEqual(a.Vector3Example, b.Vector3Example) && KindEqual(a.Vector4Example, b.Vector4Example) &&
         a.EnumExample == b.EnumExample && a.ObjectRefExample.get() == b.ObjectRefExample.get();
}

}  // namespace TavuEngine::Examples
