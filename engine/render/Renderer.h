/*
 * Declares the renderer with its material slots, the kinds of renderer that add their own data,
 * and lights and detail groups as plain settings. Reading through the shared accessors leaves the
 * slots alone, while material() and materials() replace shared entries with copies.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {

// Draws its object with materials. Shared materials may be used by many renderers;
// reading material() gives this renderer its own copy first (the engine's rule).
class Renderer : public Component {
 public:
  Renderer() { receivesFrameCallbacks_ = false; }

  // Slot 0 without a copy: edits made through it show on every renderer using that material.
  std::shared_ptr<Material> sharedMaterial() const { return shared_.empty() ? nullptr : shared_[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // Refers to the live list, so a later material() call changes the entries seen through it.
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return shared_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms);

  // Own instances, made on first access ("<name> (Instance)").
  std::shared_ptr<Material> material();
  // The returned list is a copy: editing a material in it affects this renderer, replacing an
  // entry doesn't.
  std::vector<std::shared_ptr<Material>> materials();
  void SetMaterial(std::shared_ptr<Material> m);
  // Looks at slot 0 only; further slots may differ.
  bool hasOwnMaterial() const { return !own_.empty() && own_[0]; }

  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  // Tells only whether the component is on; no camera's view is tested.
  bool isVisible() const { return isActiveAndEnabled(); }
  Bounds bounds() const;

 private:
  std::vector<std::shared_ptr<Material>> shared_;
  // Runs parallel to shared_: true at an index means that material isn't copied again.
  std::vector<bool> own_;
};

class MeshRenderer : public Renderer {};

class SkinnedMeshRenderer : public Renderer {
 public:
  std::string sharedMesh;
};

class SpriteRenderer : public Renderer {
 public:
  Sprite sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
};

enum class LightType { Spot, Directional, Point, Area };

class Light : public Component {
 public:
  Light() { receivesFrameCallbacks_ = false; }
  LightType type = LightType::Directional;
  float intensity = 1;
  float range = 10;
  Color color = Color::white();
};

enum class LODFadeMode { None, CrossFade, SpeedTree };

class LODGroup : public Component {
 public:
  LODGroup() { receivesFrameCallbacks_ = false; }
  LODFadeMode fadeMode = LODFadeMode::None;
  bool animateCrossFading = false;
  int lodCount = 1;
  float size = 1;
};

}  // namespace engine
