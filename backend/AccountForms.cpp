#include "backend/AccountForms.h"

#include "backend/LoginCheck.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

engine::GameObject* Node(const std::string& name, engine::Transform* parent, bool active = true) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
  static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({600, 400});
  go->SetActive(active);
  return go;
}

template <class T>
T* Widget(const std::string& name, engine::Transform* parent) {
  auto* go = Node(name, parent);
  if constexpr (std::is_base_of_v<engine::Selectable, T>) go->AddComponent<engine::Image>();
  return go->AddComponent<T>();
}

template <class Fn>
void OnClick(engine::Button* button, LoginCheck* login, Fn action) {
  engine::Ref<LoginCheck> self(login);
  button->onClick.AddListener([self, action] {
    if (self) action(*self);
  });
}

}  // namespace

void BuildAccountForms(LoginCheck* login, engine::Transform* parent) {
  auto* reg = Node("registerPannel", parent, false);
  login->registerPannel = reg;
  login->email_regId = Widget<engine::InputField>("email_regId", reg->transform());
  login->email_regPassword = Widget<engine::InputField>("email_regPassword", reg->transform());
  login->email_regPassword->contentType = engine::InputField::ContentType::Password;
  OnClick(Widget<engine::Button>("btn_register", reg->transform()), login, [](LoginCheck& l) { l.Btn_Register(); });
  OnClick(Widget<engine::Button>("btn_blindEmail", reg->transform()), login, [](LoginCheck& l) { l.Btn_BlindEmail(); });
  login->btn_sendRecovery = Widget<engine::Button>("btn_sendRecovery", parent);
  login->btn_sendRecovery->gameObject()->SetActive(false);
  OnClick(login->btn_sendRecovery.get(), login, [](LoginCheck& l) { l.SendRecoveryEmail(); });

  auto* id = Node("idCardCheckP", parent, false);
  login->idCardCheckP = id;
  login->InputName = Widget<engine::InputField>("InputName", id->transform());
  login->inputID = Widget<engine::InputField>("inputID", id->transform());
  login->btn_goIdCardCheck = Widget<engine::Button>("btn_goIdCardCheck", id->transform());

  auto* minor = Node("less18AgePannel", parent, false);
  login->less18AgePannel = minor;
  Widget<engine::Button>("Btn_ok", minor->transform());
}
