/*
 * Registers a builder that turns a tip template's data into a new object carrying the page
 * component. The two lists are read separately, so they can end up with different lengths.
 */
#include "ui/UI_InfoImageSet.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// Texts of a list member; anything else is logged and gives no page.
std::vector<std::string> Names(const engine::Template& tmpl, const char* member) {
  std::vector<std::string> out;
  const auto& data = tmpl.data;
  if (!data.is_object() || !data.contains(member)) return out;
  const auto& list = data[member];
  if (!list.is_array()) {
    engine::Debug::LogWarning("picture tip " + tmpl.name + ": \"" + member + "\" is not a list");
    return out;
  }
  // Entries that are not strings are dropped and later ones move up: ["a", 5, "b"] gives "a" and
  // "b".
  for (const auto& v : list)
    if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

engine::GameObject* Build(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = engine::GameObject::Create(tmpl.name, parent);
  auto* set = root->AddComponent<UI_InfoImageSet>();
  set->deses = Names(tmpl, "deses");
  for (const std::string& name : Names(tmpl, "sprites")) set->sprites.push_back(engine::Sprite{name, name, 0, 0});
  return root;
}

}  // namespace

void UI_InfoImageSet::Register() {
  // The check lets Register run more than once without registering the builder again.
  if (!engine::Templates::Has(kBuilder)) engine::Templates::Register(kBuilder, Build);
}
