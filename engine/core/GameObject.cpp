/*
 * Creates objects, attaches their components and carries activation changes down the tree. An
 * object is handed to the engine first and gets its transform, active state and parent afterwards.
 * Attach wakes a component at once on an active object; otherwise RefreshActiveInHierarchy does so
 * when the object becomes active. Callbacks can destroy what is being worked on, so life tokens
 * are checked before objects are touched again.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectLeaving.h"

namespace engine {

namespace detail {

namespace {
// A function-local static is built on first use, so listeners can register during static
// initialization in any order.
std::vector<LeaveListener>& LeaveListeners() {
  static std::vector<LeaveListener> listeners;
  return listeners;
}
}  // namespace

void AddLeaveListener(LeaveListener listener) { LeaveListeners().push_back(listener); }

void NotifyLeaving(GameObject* go) {
  for (LeaveListener listener : LeaveListeners()) listener(go);
}

GameObject* NewGameObject(std::string name) {
  auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  // Taken before the move, which leaves go empty.
  GameObject* raw = go.get();
  Engine::Get().Adopt(std::move(go));
  return raw;
}

void FinishCreate(GameObject* go, Transform* parent, bool active) {
  if (!active) go->SetActive(false);
  if (parent) go->transform()->SetParent(parent, false);
}

}  // namespace detail

GameObject::GameObject(std::string name) : name_(std::move(name)) { scene_ = Engine::Get().activeSceneHandle(); }

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  // Drops remembered lookups, null answers included; otherwise a GetComponent that once found
  // nothing would keep missing the new component.
  ComponentsChanged();
  Engine& engine = Engine::Get();
  engine.RegisterComponent(raw);
  if (!activeInHierarchy_) return;
  if (engine.awakeDeferred()) {
    engine.DeferAwake(raw);
    return;
  }
  // Awake may destroy the component or this object at once.
  auto self = lifeToken();
  auto token = raw->lifeToken();
  raw->RunAwake();
  // The tokens come first: short-circuiting keeps raw and this from being read once they are gone.
  if (token->alive && self->alive && raw->enabled_ && !raw->destroying_ && activeInHierarchy_) raw->RunEnable();
}

std::vector<Component*> GameObject::components() const {
  std::vector<Component*> out;
  out.reserve(components_.size());
  for (const auto& c : components_) out.push_back(c.get());
  return out;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  Transform* p = transform_ ? transform_->parent() : nullptr;
  // Active needs both the own flag and an active parent: with activeSelf_ true under an inactive
  // parent the result is false.
  bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  // Set before any callback runs, so a nested SetActive compares against the new state and the
  // checks below can notice a reversal.
  activeInHierarchy_ = now;
  Engine& engine = Engine::Get();
  // A callback may destroy this object, a sibling component or a child at once:
  // everything is reached through its life token.
  auto token = lifeToken();
  if (!now) {
    detail::NotifyLeaving(this);
    // A listener that reactivated the object has already run the whole activation in a nested
    // call, so this older pass must not disable anything.
    if (!token->alive || activeInHierarchy_) return;
  }
  // A copy, because callbacks may add or remove components and so invalidate iterators into
  // components_.
  std::vector<std::pair<Component*, std::shared_ptr<LifeToken>>> list;
  list.reserve(components_.size());
  for (const auto& c : components_) list.emplace_back(c.get(), c->lifeToken());
  // Parents before children, components in the order they were added.
  for (auto& [c, alive] : list) {
    if (!token->alive) return;
    if (!alive->alive || c->destroyCalled_ || c->destroying_) continue;
    if (now) {
      if (!activeInHierarchy_) break;  // a callback deactivated us again
      if (!c->awoken_ && engine.awakeDeferred()) {
        engine.DeferAwake(c);
        continue;
      }
      c->RunAwake();
      if (alive->alive && token->alive && c->enabled_ && activeInHierarchy_) c->RunEnable();
    } else {
      c->RunDisable();
      if (alive->alive) c->StopOwnRoutines();
    }
  }
  if (!token->alive || !transform_) return;
  std::vector<std::pair<Transform*, std::shared_ptr<LifeToken>>> children;
  // Copied for the same reason: a callback may reparent or destroy children during the walk.
  for (Transform* child : transform_->children()) children.emplace_back(child, child->lifeToken());
  for (auto& [child, alive] : children) {
    if (!token->alive) return;
    if (alive->alive) child->gameObject()->RefreshActiveInHierarchy();
  }
}

void GameObject::SetScene(int scene) {
  scene_ = scene;
  for (Transform* child : transform_->children()) child->gameObject()->SetScene(scene);
}

void GameObject::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  Transform* root = go->transform()->root();
  if (root != go->transform()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  go->SetScene(kDontDestroyOnLoadScene);
}

GameObject* GameObject::Find(const std::string& name) {
  auto slash = name.find('/');
  for (GameObject* go : Engine::Get().AllObjects()) {
    if (!go->activeInHierarchy() || go->destroyQueued_) continue;
    if (slash == std::string::npos) {
      // Without a slash, an object at any depth matches by its own name.
      if (go->name_ == name) return go;
    } else if (!go->transform()->parent() && go->name_ == name.substr(0, slash)) {
      // Only the first slash splits: "A/B/C" takes a root named "A" and looks up "B/C" below it.
      // If that fails or is inactive, later roots named "A" are still tried.
      Transform* t = go->transform()->Find(name.substr(slash + 1));
      if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : Engine::Get().AllObjects())
    if (go->activeInHierarchy() && go->tag == tag) out.push_back(go);
  return out;
}

}  // namespace engine
