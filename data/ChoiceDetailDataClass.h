/*
 * Defines a row type from a single field list giving type, name and default; the assertion at the
 * end stops the build when the list no longer has 12 fields, so both change together.
 */
#pragma once
#include <string>

#include "data/DataTable.h"
#include "data/RowEnums.h"

// Choice detail row; no table of it is loaded.
#define ChoiceDetailDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tip, "") \
  X(int, _idJob, 0) \
  X(std::string, inJobLine, "") \
  X(std::string, inMettleLine, "") \
  X(::ChoiceType, type, ::ChoiceType::ch) \
  X(::ShapeOpen, shapeOpen, ::ShapeOpen::Ba_Jin) \
  X(int, _wuTankLine, 0) \
  X(int, _BaTankLine, 0) \
  X(int, _JinTankLine, 0) \
  X(int, _MinTankLine, 0) \
  X(TavuEngine::ImageRef, Sprite, {})
VARO_ROW(ChoiceDetailDataClass, ChoiceDetailDataClass_FIELDS)
static_assert(ChoiceDetailDataClass::kFieldCount == 12);
