/*
 * Declares the enumeration, with values 0 to 2, that the example collections and fields use as
 * element type.
 */
#pragma once
#include "toolkit/attributes/NamespacedEnum.h"
#include "toolkit/collections/TypeDescriptor.h"

#define EExampleEnum_VALUES(X) X(Example0, 0) X(Example1, 1) X(Example2, 2)
VARO_ENUM_IN(TavuEngine::Examples, EExampleEnum, EExampleEnum_VALUES)

TAVU_TYPE_NAME(TavuEngine::Examples::EExampleEnum, "TavuEngine.Examples", "EExampleEnum")
