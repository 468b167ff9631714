#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// One repair of the battle scene's look once the battle manager stands: scene
// shaders swapped for the built-in materials' mobile-safe ones, and the battle
// interface's fonts given the mobile font shader.
class FIxDravik : public engine::Component {
 public:
  std::vector<engine::Ref<engine::RichText>> tm_Mobiles, tm_Normals;
  bool b_restOver = false;
  // Settings of the scene object.
  std::string groundShaderName = "Varo/Ground";
  std::string groundMaterial = "Materials/Mt_GroundMobile";
  std::string fontMaterial = "Materials/Mt_FontMobile";

  static constexpr const char* kSceneRoot = "3_Scence";
  static constexpr const char* kBattleUi = "BattleUI(Clone)";

  // The material resource for a shader of that name; none to leave it (first rule wins).
  std::optional<std::string> PickMaterial(const std::string& shaderName) const;
  void Repair();
  void ResetSceneFont();

 protected:
  void Update() override;
};
