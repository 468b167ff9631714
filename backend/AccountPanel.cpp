#include "backend/AccountPanel.h"

#include "backend/AccountForms.h"
#include "backend/LoginCheck.h"
#include "backend/UI_LinkAccount.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/UIManager.h"

namespace {

// Where a closed lobby panel waits, off screen.
const engine::Vector2 kClosedAt{8000, 0};

engine::Button* Button(const std::string& name, engine::Transform* parent) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
  static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({300, 100});
  go->AddComponent<engine::Image>();
  return go->AddComponent<engine::Button>();
}

}  // namespace

engine::GameObject* BuildAccountPanel(engine::Transform* canvas) {
  auto* panel = engine::GameObject::Create<engine::RectTransform>("UI_Account", canvas);
  static_cast<engine::RectTransform*>(panel->transform())->SetAnchoredPosition(kClosedAt);
  auto* login = panel->AddComponent<LoginCheck>();
  BuildAccountForms(login, panel->transform());
  engine::Ref<LoginCheck> self(login);
  Button("btn_bind", panel->transform())->onClick.AddListener([self] {
    if (self && self->registerPannel) self->registerPannel->SetActive(true);
  });
  Button("btn_signOut", panel->transform())->onClick.AddListener([self] {
    if (self) self->Btn_ClearAllData();
  });
  Button("btn_fixClient", panel->transform())->onClick.AddListener([self] {
    if (self) self->Btn_FixClient();
  });
  engine::Ref<engine::GameObject> target(panel);
  Button("btn_close", panel->transform())->onClick.AddListener([target] {
    if (target && UIManager::uiManager) UIManager::uiManager->SetClosePannel(target.get());
  });

  auto* links = engine::GameObject::Create<engine::RectTransform>("UI_LinkAccount", panel->transform());
  auto* link = links->AddComponent<UI_LinkAccount>();
  for (auto [member, name] : {std::pair{&UI_LinkAccount::btn_linkFacebook, "btn_linkFacebook"},
                              std::pair{&UI_LinkAccount::btn_linkGoogle, "btn_linkGoogle"},
                              std::pair{&UI_LinkAccount::btn_linkEmail, "btn_linkEmail"}}) {
    engine::Button* b = Button(name, links->transform());
    engine::GameObject::Create<engine::RectTransform>("im_light", b->transform())->SetActive(false);
    link->*member = b;
  }
  engine::Ref<UI_LinkAccount> linkRef(link);
  link->btn_linkGoogle->onClick.AddListener([linkRef] {
    if (linkRef) linkRef->LinckGoogle();
  });
  link->btn_linkEmail->onClick.AddListener([self] {
    if (self && self->registerPannel) self->registerPannel->SetActive(true);
  });
  return panel;
}
