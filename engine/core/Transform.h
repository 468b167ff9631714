#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Place of an object in the hierarchy and in space. Every GameObject has one.
class Transform : public Component {
 public:
  Transform();

  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::one();

  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world placement (the engine's default).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;

  // Descendant by "a/b/c" path of child names (inactive ones included).
  Transform* Find(std::string_view path) const;

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 lossyScale() const;
  Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { localRotation = Quaternion::Euler(e); }
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void Translate(const Vector3& delta) { localPosition += delta; }

  // Directions and offsets between local and world space.
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return rotation().Inverse() * world; }
  Vector3 TransformVector(const Vector3& local) const;
  Vector3 InverseTransformVector(const Vector3& world) const;
  void SetPositionAndRotation(const Vector3& pos, const Quaternion& rot) {
    SetPosition(pos);
    SetRotation(rot);
  }
  void SetLocalPositionAndRotation(const Vector3& pos, const Quaternion& rot) {
    localPosition = pos;
    localRotation = rot;
  }
  // Turns the forward axis toward a world point (or another transform), up toward worldUp.
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());
  void SetForward(const Vector3& dir) { SetRotation(Quaternion::LookRotation(dir)); }
  // Euler degrees about local axes (relativeToWorld: about world axes).
  void Rotate(const Vector3& eulers, bool relativeToWorld = false);
  void Rotate(const Vector3& axis, float degrees, bool relativeToWorld = false);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void DetachChildren();

 protected:
  // Hooks for transforms that keep derived layout (rect transforms).
  virtual void OnHierarchyChanged() {}
  virtual void OnChildrenChanged() {}

 private:
  friend class GameObject;
  friend class Engine;
  void DetachChild(Transform* child);

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
