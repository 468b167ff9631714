/*
 * Keeps the parent and child links of the hierarchy and derives world placement from local values.
 * Only local position, rotation and scale are stored; world values are computed by walking the
 * parent links at each call, so moving a parent moves its descendants without touching them. World
 * setters work the other way and convert into the current parent's space. A link is held on both
 * sides, in parent_ and in the parent's children_, and reparenting must update both before the
 * layout hooks run.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"

namespace engine {

Transform::Transform() { receivesFrameCallbacks_ = false; }

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw ArgumentOutOfRangeException("Transform child out of bounds");
  return children_[static_cast<std::size_t>(index)];
}

// A transform counts as a child of itself. SetParent relies on this to refuse a transform as its
// own parent, and a null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::DetachChild(Transform* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
}

// Moves this transform to the end of the new parent's children, or makes it a root when newParent
// is null. With worldPositionStays false the local values stay as they are, so the object may
// shift in the world.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) {
    Debug::LogError("Cannot make '" + name() + "' a child of its own descendant '" + newParent->name() + "'");
    return;
  }
  // World values are read while parent_ still names the old parent; after the switch the same
  // calls would answer for the new one.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  Transform* old = parent_;
  if (old) old->DetachChild(this);
  parent_ = newParent;
  Hierarchy::Changed();
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // lossyScale multiplies down the chain, so the local scale is the quotient: world scale 2
    // under a parent of scale 4 gives 0.5. An axis on which the parent has scale 0 gets 0 instead
    // of a division by zero.
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                  ps.z != 0 ? worldScale.z / ps.z : 0};
  }
  if (newParent) gameObject()->SetScene(newParent->gameObject()->scene());
  gameObject()->RefreshActiveInHierarchy();
  // The hooks run only if this transform is still alive after the active state was refreshed.
  if (!alive()) return;
  if (old && old->alive()) old->OnChildrenChanged();
  if (newParent) newParent->OnChildrenChanged();
  OnHierarchyChanged();
}

// A root has no sibling list here and reports 0.
int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  int n = static_cast<int>(sib.size());
  // The upper bound is n - 1 because the list is one shorter after the erase, where n - 1 means
  // the end. Moving A to 1 in [A, B, C] leaves [B, C] first, then gives [B, A, C].
  index = std::clamp(index, 0, n - 1);
  sib.erase(std::find(sib.begin(), sib.end(), this));
  sib.insert(sib.begin() + index, this);
  parent_->OnChildrenChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

// Takes the first child that matches each part and returns null at the first part without a match.
// An empty path returns this transform, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Into each parent's space in turn, up to the root.
  Vector3 p = local;
  // Scale, then rotation, then offset at each level. Unrotated, the point 1 in a parent with scale
  // 2 at x = 10 lands on 12.
  for (const Transform* t = this; t; t = t->parent_)
    p = t->localPosition + t->localRotation * Vector3::Scale(t->localScale, p);
  return p;
}

// Recursion undoes the ancestors from the root down, then this level in reverse order: offset,
// rotation, scale. An axis with scale 0 cannot be undone and yields 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 unrotated = localRotation.Inverse() * (inParent - localPosition);
  auto inv = [](float s) { return s != 0 ? 1.0f / s : 0.0f; };
  return Vector3::Scale({inv(localScale.x), inv(localScale.y), inv(localScale.z)}, unrotated);
}

// The parent does the conversion because a transform's own rotation and scale do not move its
// origin.
Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(const Vector3& world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(const Quaternion& world) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation = parent_ ? parent_->rotation().Inverse() * world : world;
}

// A product per axis that leaves rotation out of account, hence exact only while rotated parents
// are scaled evenly.
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
  // Subtracting the transformed origin cancels the offsets and leaves rotation and scale.
  return TransformPoint(local) - TransformPoint(Vector3::zero());
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
  return InverseTransformPoint(world) - InverseTransformPoint(Vector3::zero());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 dir = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

void Transform::Rotate(const Vector3& eulers, bool relativeToWorld) {
  // Multiplying on the left turns about world axes, on the right about the transform's own.
  Quaternion q = Quaternion::Euler(eulers);
  if (relativeToWorld)
    SetRotation(q * rotation());
  else
    localRotation = localRotation * q;
}

void Transform::Rotate(const Vector3& axis, float degrees, bool relativeToWorld) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  if (relativeToWorld)
    SetRotation(q * rotation());
  else
    localRotation = localRotation * q;
}

// Orbits the position about the point and turns the object by the same angle. Half a turn about
// the up axis through x = 1 takes x = 3 to x = -1.
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::DetachChildren() {
  // Iterates over a copy, since SetParent removes entries from children_; the alive check covers
  // children lost to hooks on the way.
  std::vector<Transform*> kids = children_;
  for (Transform* c : kids)
    if (c->alive()) c->SetParent(nullptr, true);
}

}  // namespace engine
