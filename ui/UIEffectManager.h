#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// Short particle effects on the interface: copies of indexed templates placed under a
// parent or at a world position, destroyed after their life or kept until
// DestroyAllUIEffect. Times are seconds of game time.
class UIEffectManager : public engine::Component {
 public:
  // With the three-argument parent form this life keeps the copy.
  static constexpr float kRetained = 99;

  inline static UIEffectManager* me = nullptr;
  std::vector<engine::Asset<engine::Template>> uiEffects;
  std::vector<engine::Ref<engine::GameObject>> saveUIEffectList;

  void CallUIEffectFrmChild(int _child, engine::Transform* parent, float _life);
  void CallUIEffectFrmChild(int _child, engine::Transform* parent, const engine::Vector3& fixPos, float _life);
  void CallUIEffectFrmChild(int _child, engine::Transform* parent, const engine::Vector3& fixPos, float _localScale,
                            float _life);
  void CallUIEffectFrmChildDelay(int _child, engine::Transform* parent, const engine::Vector3& fixPos, float _life,
                                 float _delay);
  void CallUIEffectFrmChild(int _child, const engine::Vector3& inPos, float _life);
  void CallUIEffectFrmChild(int _child, const engine::Vector3& inPos);
  void DestroyAllUIEffect();

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  bool B_IsNull(int _child) const;
  engine::GameObject* CreatEF(int _child, engine::Transform* parent);
  engine::GameObject* CreatInCanvas(int _child, const engine::Vector3& inPos);
  engine::Routine DelayCreat(int _child, engine::Ref<engine::Transform> parent, engine::Vector3 fixPos, float _life,
                             float _delay);

  engine::Vector3 pos{0, 0, 500};
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
