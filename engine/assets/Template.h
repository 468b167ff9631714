#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// A template (prefab) is a builder registered in code plus the data the
// builder reads. A bundle stores it as a small JSON asset:
//   {"type": "template", "builder": "<registered name>", "data": {...}}
// and its name is the asset's file name without extension.
struct Template {
  std::string name;
  std::string builder;
  nlohmann::ordered_json data;
};

// Builds one fresh object tree for a template under parent (null: scene root)
// and returns its root.
using TemplateBuilder = std::function<GameObject*(const Template& tmpl, Transform* parent)>;

class Templates {
 public:
  // Builders registered from static initializers stay for the whole process;
  // ones registered later (by a test) are dropped by the process reset.
  static bool Register(const std::string& builder, TemplateBuilder fn);
  static bool Has(const std::string& builder);

  // A template made by code, not read from a bundle.
  static Asset<Template> Make(std::string name, std::string builder, nlohmann::ordered_json data = {});

  // A new tree named "<template name>(Clone)", built whole before any of it
  // wakes. Null, with an error line, for an unloaded template or an unknown
  // builder. The first form keeps the template's local placement under parent;
  // the second places the root at a world position and rotation.
  static GameObject* Instantiate(const Asset<Template>& tmpl, Transform* parent = nullptr);
  static GameObject* Instantiate(const Asset<Template>& tmpl, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);
};

}  // namespace engine
