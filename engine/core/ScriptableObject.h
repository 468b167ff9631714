#pragma once
#include <string>

namespace engine {

// A named data asset that lives outside any scene (table holders and the like).
class ScriptableObject {
 public:
  virtual ~ScriptableObject() = default;
  std::string name;
};

}  // namespace engine
