#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class Camera;
class RectTransform;
class TextBase;
}  // namespace engine
namespace platform {
class TweenAnimation;
}
class UI_Description;

// The single tooltip panel: opens next to the tapped icon in landscape, or enlarged at a
// fixed anchor in portrait, with the title and body of the source's description, its go
// buttons and the owned count of an item. Boxes open a pop-up that opens them instead.
class UI_DescriptionManager : public engine::Component {
 public:
  inline static UI_DescriptionManager* me = nullptr;

  // ---- copied from the source on each opening ----
  int _line = 0;
  std::string des;
  std::string type;
  bool b_lock = false;
  std::string btnName;
  engine::Ref<UI_Description> selectCom;

  // ---- scene fields ----
  engine::Ref<engine::Transform> pint_flipToPort, pint_flipToPort_talent;
  engine::Ref<engine::GameObject> bigBgClose;

  // ---- found when it starts ----
  engine::Transform* desTs = nullptr;
  engine::Ref<platform::TweenAnimation> dotAni;
  engine::Ref<engine::Camera> canvasCamera;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::GameObject> talentBox, detailGroup, im_btnLight;
  engine::Ref<engine::TextBase> tx_des, tx_title;
  engine::Ref<engine::Button> btn_go, btn_go2;

  // ---- placement offsets ----
  engine::Vector2 v2Fix1{-70, -200}, v2Fix2{-1040, -200}, Y_Fix1{0, 200}, Y_Fix2{0, 50};

  void OpenDescription(UI_Description* desCom, bool force);
  // A device held down: its detail opens, and the press counts as long.
  void OpenDeviceDes(UI_Description* desCom);
  // Closes the panel in place; the hub's own CloseDescription also lowers its open flag.
  virtual void CloseDescription();

  // The title and the body shown for a description (body colours set for the panel).
  struct Texts {
    std::string title, body;
  };
  static Texts SplitDescription(const std::string& description);

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  bool Refused(UI_Description* desCom, bool force) const;
  void FindParts();
  void BoxPop();
  void PlacePanel(UI_Description* desCom);
  void FitOrientation();
  void PlaceAtPointer();
  void SetTexts();
  void SetGoButtons();
  void SetTalentGoButtons(const UI_Description& source);
  void SetTansferGoButton(const UI_Description& source);
  void HideGoButtons();
  void SetItemDetails();

  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
