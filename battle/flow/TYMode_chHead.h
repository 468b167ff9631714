#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Camera;
class Canvas;
class GameObject;
class Slider;
class Text;
}  // namespace engine

// The ChongTu HUD: enemy-base health, attack-wave progress and the switch of
// cameras and canvases between the player's base and the enemy base.
class TYMode_chHead : public engine::Component {
 public:
  engine::Ref<engine::Text> hp, progress, gold, ore, nowPop;
  engine::Ref<engine::Slider> slider_progress;
  engine::Ref<engine::Canvas> enCanvas;
  engine::Ref<engine::GameObject> btn_goHome;
  engine::Ref<engine::Animator> hitAni;
  engine::Ref<engine::Camera> enCamera, myCamera;
  std::vector<engine::Ref<engine::Canvas>> myCanvas;
  bool cameraInEnemyBase = false;

  void GoToEnemyBase();
  void GoToMyBase();
  void MeHitAni();
  // "_hp/_allhp" in the shortest float texts.
  void ShowHp(float _hp, float _allhp);
  // Attack wave number (finished + 1) over the wave count, and the slider.
  void ShowProgress(int _waveOver, int _waveMax);

 protected:
  void Start() override;

 private:
  // The cameras and canvases, looked up once the scene stands.
  void FindViews();
  void ShowView(bool enemyBase);
};
