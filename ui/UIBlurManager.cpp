/*
 * Caches one material and makes a new one only when none exists yet or the shader has changed.
 */
#include "ui/UIBlurManager.h"

engine::Material* UIBlurManager::Material() {
  if (!shader || !shader->isSupported) return nullptr;
  if (material && material->shader == shader) return material.get();
  material = std::make_shared<engine::Material>(shader);
  material->hideFlags = engine::HideFlags::DontSave;
  return material.get();
}
