/*
 * Manages a renderer's material slots with copying on first access. shared_ holds each slot's
 * material and own_ tells whether that slot is already the renderer's own, so the two must keep
 * the same length.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"

namespace engine {

// Changes slot 0 only; clearing its flag makes the next material() copy again.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (shared_.empty()) {
    shared_.push_back(std::move(m));
    own_.push_back(false);
  } else {
    shared_[0] = std::move(m);
    own_[0] = false;
  }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
  shared_ = std::move(ms);
  own_.assign(shared_.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
  if (shared_.empty()) return nullptr;
  if (!own_[0] && shared_[0]) {
    auto copy = std::make_shared<Material>(*shared_[0]);
    copy->name = shared_[0]->name + " (Instance)";
    shared_[0] = copy;
    own_[0] = true;
  }
  return shared_[0];
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  for (std::size_t i = 0; i < shared_.size(); ++i) {
    if (own_[i] || !shared_[i]) continue;
    auto copy = std::make_shared<Material>(*shared_[i]);
    copy->name = shared_[i]->name + " (Instance)";
    shared_[i] = copy;
    own_[i] = true;
  }
  return shared_;
}

// Marks the given material as own without copying it, so material() hands back this very object
// and other holders see edits to it.
void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  SetSharedMaterial(std::move(m));
  if (!own_.empty()) own_[0] = true;
}

Bounds Renderer::bounds() const {
  Transform* t = transform();
  return Bounds(t ? t->position() : Vector3(), t ? t->lossyScale() : Vector3::one());
}

}  // namespace engine
