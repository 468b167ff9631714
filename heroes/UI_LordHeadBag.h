#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// The avatar bag of the lord profile: one cell per lord head; the one chosen
// goes into use at once and waits for the settings page's close to be uploaded.
class UI_LordHeadBag : public engine::Component {
 public:
  inline static UI_LordHeadBag* me = nullptr;
  // The avatars there are cells for.
  static constexpr int kLordHeads = 5;

  engine::Ref<engine::GameObject> grid;
  engine::Asset<engine::Template> headCach;
  engine::Ref<engine::Image> im_useHead, im_useHeadOut;
  bool b_creatOver = false;

  void BtnCallMe();
  void BtnCloseMe();
  void SetUseHead(int id);
  void GetUseHead();

 protected:
  void Awake() override { me = this; }
  void Start() override { GetUseHead(); }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  template <class Fn>
  void EachCell(Fn fn, bool shownOnly);

  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
