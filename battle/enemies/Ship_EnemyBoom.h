#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A hostile ship of some battle maps: every 60 scaled seconds it shells a few
// of its target points (more as the waves go on), hurting enemies and heroes.
class Ship_EnemyBoom : public engine::Component {
 public:
  static constexpr float _maxTime = 60;
  static constexpr float kWarnToBlast = 7.5f;
  static constexpr float kMaxShellDelay = 2;
  static constexpr float kBlastRadius = 5;
  static constexpr float kTipLife = 10, kBoomLife = 4.5f;

  std::vector<engine::Transform*> points;
  // Warning marker and blast effect, copied under the ship at a point.
  engine::Asset<engine::Template> ef_tipCach, ef_boomCach;
  std::vector<engine::Transform*> selects;
  float _time = 0;

  // Shells of a salvo by the spawner's wave.
  static int BoomCount();
  void Boom(int count);
  // One blast at a point: enemies lose a tenth of their hp + 300, heroes a share of theirs.
  void Hit(const engine::Transform* point);

 protected:
  void Update() override;

 private:
  // The point is held as a reference: the field can go while the shell falls.
  engine::Routine ShellIE(engine::Ref<engine::Transform> point, float delay);
  void MarkAt(const engine::Asset<engine::Template>& cach, const engine::Transform* point, float life);
};
