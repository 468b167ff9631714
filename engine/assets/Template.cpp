/*
 * Maps builder names to functions in one process-wide registry and uses them to turn a template
 * into an object tree. Both Instantiate forms end in Build, which looks up the builder, runs it
 * inside an AwakeBatch and renames the root. The process reset callback separates the builders
 * registered before its first run, which stay, from later ones, which it erases.
 */
#include "engine/assets/Template.h"

#include <map>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {

struct Registry {
  std::map<std::string, TemplateBuilder> builders;
  std::set<std::string> permanent;
  bool started = false;  // the first process reset marks the end of static registration
};

Registry& R() {
  static Registry r;
  return r;
}

const bool kRegistered = ProcessState::Register([] {
  auto& r = R();
  if (!r.started) {
    r.started = true;
    for (const auto& [name, fn] : r.builders) r.permanent.insert(name);
    return;
  }
  for (auto it = r.builders.begin(); it != r.builders.end();)
    it = r.permanent.count(it->first) ? std::next(it) : r.builders.erase(it);
});

GameObject* Build(const Asset<Template>& tmpl, Transform* parent) {
  if (!tmpl) {
    Debug::LogError("Instantiate: the template is null or was unloaded");
    return nullptr;
  }
  auto it = R().builders.find(tmpl->builder);
  if (it == R().builders.end()) {
    Debug::LogError("Instantiate: no builder '" + tmpl->builder + "' for template " + tmpl->name);
    return nullptr;
  }
  GameObject* root = nullptr;
  {
    AwakeBatch batch;
    detail::Guarded(nullptr, "template builder", [&] { root = it->second(*tmpl, parent); });
    // Renamed while the batch is still open, so the tree wakes under its final name.
    if (root) root->SetName(tmpl->name + "(Clone)");
  }
  return root;
}

}  // namespace

bool Templates::Register(const std::string& builder, TemplateBuilder fn) {
  auto& r = R();
  // A second registration under the same name replaces the function. The permanent set holds names
  // only, so a reset does not bring an earlier function back.
  r.builders[builder] = std::move(fn);
  if (!r.started) r.permanent.insert(builder);
  return true;
}

bool Templates::Has(const std::string& builder) { return R().builders.count(builder) > 0; }

Asset<Template> Templates::Make(std::string name, std::string builder, nlohmann::ordered_json data) {
  return Asset<Template>::Make(Template{std::move(name), std::move(builder), std::move(data)});
}

GameObject* Templates::Instantiate(const Asset<Template>& tmpl, Transform* parent) { return Build(tmpl, parent); }

GameObject* Templates::Instantiate(const Asset<Template>& tmpl, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
  // For a null template Build logs the error and returns null.
  if (!tmpl) return Build(tmpl, parent);
  // Place the root before its tree wakes, so Awake and OnEnable see the position.
  GameObject* root = nullptr;
  {
    // Build opens a batch of its own. This outer one is still open when that one ends, which holds
    // back waking until the root is placed.
    AwakeBatch batch;
    root = Build(tmpl, parent);
    if (root) {
      root->transform()->SetPosition(position);
      root->transform()->SetRotation(rotation);
    }
  }
  return root;
}

}  // namespace engine
