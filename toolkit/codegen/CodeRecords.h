#pragma once
#include <cstdint>
#include <string>

namespace TavuEngine::IO {

// The kind word of a type declaration.
enum class EDeclaringType : std::int32_t { Struct = 0, Class = 1, Enum = 2 };

// The engine folder an output folder is given relative to.
enum class EDirectoryOptions : std::int32_t {
  Absolute = 0,
  DataPath = 1,
  PersistentDataPath = 2,
  StreamingAssetsPath = 3,
  TemporaryCachePath = 4
};

// One argument of an attribute; an empty name makes it positional. The value
// is written unchanged, quotes included.
struct AttributeParameter {
  std::string ParameterName;
  std::string ParameterValue;
};

struct MethodParameter {
  std::string ParameterType;
  std::string ParameterName;
};

}  // namespace TavuEngine::IO
