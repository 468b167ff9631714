/*
 * Puts a ring on a target and holds it until the target button's click. While that wait lasts,
 * listener_ is 0 or more, and waiting() reads just that. PointerSet ends it: a plain target loses
 * the ring and this component, while a forced button also calls button _forciNum + 1 and has its
 * parent object destroyed after a delay.
 */
#include "lobby/UI_ClickTip.h"

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "lobby/LobbyGuidePoint.h"
#include "lobby/LobbyManager.h"
#include "ui/UIManager.h"

void UI_ClickTip::Start() {
  engine::Transform* parent = transform()->parent();
  if (parent && UIManager::GetChild(parent, kSceneMarker)) return;
  if (LobbyManager::me && LobbyManager::me->m_tipsImage) {
    tipsImage = engine::Templates::Instantiate(LobbyManager::me->m_tipsImage, transform());
    if (tipsImage && LobbyGuidePoint::Action_ClickSaveAdd) LobbyGuidePoint::Action_ClickSaveAdd(tipsImage.get());
  }
  btn_check = GetComponent<engine::Button>();
  if (!btn_check) {
    engine::Debug::Log("引导圈圈，找不到button");
    return;
  }
  engine::Ref<UI_ClickTip> self(this);
  listener_ = btn_check->onClick.AddListener([self] {
    if (self) self->PointerSet();
  });
}

void UI_ClickTip::OnDestroy() {
  if (btn_check && listener_ >= 0) btn_check->onClick.RemoveListener(listener_);
}

void UI_ClickTip::PointerSet() {
  if (tipsImage) engine::Object::Destroy(tipsImage.get());
  if (!b_forci) {
    // The listener is still attached here; OnDestroy takes it off.
    engine::Object::Destroy(this);
    return;
  }
  if (btn_check && listener_ >= 0) btn_check->onClick.RemoveListener(listener_);
  // waiting() turns false at once, although the object lives on until its delayed destroy, and
  // OnDestroy will not remove the listener again.
  listener_ = -1;
  if (LobbyGuidePoint::Action_CreatForceBtn)
    LobbyGuidePoint::Action_CreatForceBtn(_forciNum + 1, LobbyGuidePoint::kNextForcedDelay);
  if (UIManager::uiManager) UIManager::uiManager->SetChildClosePannel(gameObject());
  if (engine::Transform* instance = transform()->parent())
    engine::Object::Destroy(instance->gameObject(), LobbyGuidePoint::kForcedRemoveDelay);
}
