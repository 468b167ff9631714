#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

constexpr int kDontDestroyOnLoadScene = -1;

class GameObject;
namespace detail {
GameObject* NewGameObject(std::string name);
void FinishCreate(GameObject* go, Transform* parent, bool active);
// One address per type: the key of a remembered component lookup.
template <class T>
struct ComponentKey {
  static constexpr char id = 0;
};
}  // namespace detail

class GameObject : public Object {
 public:
  // A new active object under parent (or at the root of the active scene).
  // TransformT lets UI objects carry a rect transform.
  template <class TransformT = Transform>
  static GameObject* Create(std::string name, Transform* parent = nullptr, bool active = true);

  ~GameObject() override;

  const std::string& name() const override { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  std::string tag = "Untagged";
  int layer = 0;
  bool CompareTag(const std::string& t) const { return tag == t; }

  Transform* transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  // Adding to an active object runs Awake and OnEnable at once.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  std::vector<Component*> components() const;
  // Visits the components in order without copying the list; f must not add or remove any.
  template <class F>
  void ForEachComponent(F&& f) const {
    for (const auto& c : components_) f(c.get());
  }

  int scene() const { return scene_; }
  static void DontDestroyOnLoad(GameObject* go);
  // First active object with that name, in creation order.
  static GameObject* Find(const std::string& name);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  bool destroyQueued() const { return destroyQueued_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend GameObject* detail::NewGameObject(std::string name);

  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> c);
  void RefreshActiveInHierarchy();
  void SetScene(int scene);
  // The list of components changed: every remembered lookup is stale.
  void ComponentsChanged() const { lookups_.clear(); }

  std::string name_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  // GetComponent answers by type (null ones too) while the list stays as it is:
  // most objects are asked for the same few types every frame.
  struct Lookup {
    const void* key;
    const void* found;
  };
  mutable std::vector<Lookup> lookups_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  bool destroying_ = false;  // its tree is being destroyed now
  int scene_ = 0;
};

// ---- templates ----

template <class TransformT>
GameObject* GameObject::Create(std::string name, Transform* parent, bool active) {
  static_assert(std::is_base_of_v<Transform, TransformT>);
  GameObject* go = detail::NewGameObject(std::move(name));
  auto t = std::make_unique<TransformT>();
  go->transform_ = t.get();
  go->Attach(std::move(t));
  detail::FinishCreate(go, parent, active);
  return go;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  auto token = raw->lifeToken();
  Attach(std::move(c));
  return token->alive ? raw : nullptr;  // its Awake may have destroyed it
}

template <class T>
T* GameObject::GetComponent() const {
  const void* key = &detail::ComponentKey<T>::id;
  for (const Lookup& l : lookups_)
    if (l.key == key) return static_cast<T*>(const_cast<void*>(l.found));
  T* found = nullptr;
  for (const auto& c : components_)
    if ((found = dynamic_cast<T*>(c.get()))) break;
  lookups_.push_back({key, static_cast<const void*>(found)});
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children()) {
    auto sub = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
