#include "backend/LoginScene.h"

#include "backend/AccountForms.h"
#include "backend/ChangePlayfabSetting.h"
#include "backend/LoginLoadBarAction.h"
#include "backend/IDCardVerification.h"
#include "backend/LoginCheck.h"
#include "backend/UI_TiaoKuan.h"
#include "backend/UI_PlayfabFacebookLogin.h"
#include "backend/UI_PlayfabGoogleLogin.h"
#include "backend/MyGmaeServerPath.h"
#include "backend/PlayFabManager.h"
#include "backend/UI_StartPost.h"
#include "content/BundleManager.h"
#include "content/FileUpdateMgrMulHeader.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "lobby/UI_Loading.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace {

engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size = {1920, 1080}) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
  static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta(size);
  return go;
}

template <class T>
T* Widget(const std::string& name, engine::Transform* parent, engine::Vector2 size = {300, 100}) {
  auto* go = Node(name, parent, size);
  if constexpr (std::is_base_of_v<engine::Selectable, T>) go->AddComponent<engine::Image>();
  return go->AddComponent<T>();
}

engine::Canvas* MakeCanvas(const std::string& name, int order, engine::Transform* parent) {
  auto* c = Node(name, parent)->AddComponent<engine::Canvas>();
  c->sortingOrder = order;
  return c;
}

UIManager* BuildHub() {
  auto* go = engine::GameObject::Create("UIManager");
  auto* hub = go->AddComponent<UIManager>();
  hub->staticCanvas = MakeCanvas("StaticCanvas", 0, go->transform());
  hub->trendCanvas = MakeCanvas("TrendCanvas", 10, go->transform());
  hub->falseCanvas = MakeCanvas("FalseCanvas", -10, go->transform());
  hub->falseCanvas->SetEnabled(false);
  hub->promptPanel = engine::Templates::Make("Prompt", UIManager::kPromptBuilder);
  hub->waitPannle = Node("waitPannle", hub->trendCanvas->transform());
  hub->waitPannle->SetActive(false);
  auto* pop = Node("PopCom", hub->trendCanvas->transform())->AddComponent<UI_PopCom>();
  pop->BuildDefaultWidgets();
  return hub;
}

template <class Fn>
void OnClick(engine::Button* button, LoginCheck* login, Fn action) {
  engine::Ref<LoginCheck> self(login);
  button->onClick.AddListener([self, action] {
    if (self) action(*self);
  });
}

// The loading bar's caption: its looping animation shows the next one each second.
void BuildLoadBarCaptions(engine::GameObject* bar) {
  auto* captions = bar->AddComponent<LoginLoadBarAction>();
  captions->tx_des = Widget<engine::Text>("tx_des", bar->transform());
  auto* animator = bar->AddComponent<engine::Animator>();
  engine::RuntimeAnimatorController c;
  c.name = "loadBar";
  c.data = nlohmann::json::parse(R"({"defaultState": "Run", "parameters": [],
    "clips": [{"name": "run", "length": 1, "loop": true, "events": [{"function": "ShowNext", "time": 0}]}],
    "states": [{"name": "Run", "clip": "run"}], "transitions": []})");
  animator->SetController(c);
  engine::Ref<LoginLoadBarAction> ref(captions);
  animator->onAnimationEvent.AddPersistentListener([ref](const engine::AnimationEvent& e) {
    if (ref && e.functionName == "ShowNext") ref->ShowNext();
  });
}

// The debug server switch: a title id override or the alternative mirror for the next start.
void BuildServerSwitch(engine::Transform* canvas) {
  auto* go = Node("ChangePlayfabSetting", canvas, {400, 100});
  auto* sw = go->AddComponent<ChangePlayfabSetting>();
  sw->inputField = Widget<engine::InputField>("inputField", go->transform());
  sw->btn_ok = Widget<engine::Button>("btn_ok", go->transform());
}

void BuildLogin(const LoginSceneSettings& s, engine::Transform* canvas) {
  auto* login = engine::GameObject::Create("LoginCheck")->AddComponent<LoginCheck>();
  login->serverID = s.serverID;
  login->b_limitRegister = s.b_limitRegister;
  login->b_notCanRegister = s.b_notCanRegister;
  login->b_closeUpDate = s.b_closeUpDate;
  login->b_needIDCard = s.b_needIDCard;
  login->b_closeCodePatch = s.b_closeCodePatch;
  login->patchFileName = s.patchFileName;
  auto* web = login->gameObject()->AddComponent<IDCardVerification>();
  web->urlGet = s.identityUrl;
  web->signId = s.identityId;
  web->signKey = s.identityKey;
  login->gameObject()->AddComponent<UI_PlayfabGoogleLogin>();
  login->gameObject()->AddComponent<UI_PlayfabFacebookLogin>();
  login->bundleManagerCach = [] {
    auto* go = engine::GameObject::Create("BundleManager");
    engine::GameObject::DontDestroyOnLoad(go);
    go->AddComponent<BundleManager>();
  };

  auto* root = Node("loginPannel", canvas);
  login->loginPannel = root;
  auto* emailPanel = Node("loginWithEmailPannle", root->transform());
  login->loginWithEmailPannle = emailPanel;
  auto* form = Node("Login", emailPanel->transform());
  login->email_id = Widget<engine::InputField>("email_id", form->transform());
  login->email_password = Widget<engine::InputField>("email_password", form->transform());
  login->email_password->contentType = engine::InputField::ContentType::Password;
  login->btn_login = Widget<engine::Button>("btn_login", form->transform());
  OnClick(login->btn_login.get(), login, [](LoginCheck& l) { l.Btn_Login(); });
  login->btn_reback = Widget<engine::Button>("btn_reback", form->transform());
  login->btn_reback->gameObject()->SetActive(false);
  login->loginAndRegis = Node("loginAndRegis", root->transform());
  login->btnBox = Node("btnBox", root->transform());
  login->btn_anonymous = Widget<engine::Button>("btn_anonymous", login->btnBox->transform());
  login->btn_bigAnonymous = Widget<engine::Button>("btn_bigAnonymous", login->btnBox->transform());
  for (engine::Button* b : {login->btn_anonymous.get(), login->btn_bigAnonymous.get()})
    OnClick(b, login, [](LoginCheck& l) { l.Btn_AnonyMousLogin(); });
  login->btn_clear = Widget<engine::Button>("btn_clear", login->btnBox->transform());
  login->btn_clear->gameObject()->SetActive(false);

  auto* start = Node("canEmptyLoginPannel", canvas);
  start->SetActive(false);
  login->canEmptyLoginPannel = start;
  login->btn_canEmptyLogin = Widget<engine::Button>("btn_canEmptyLogin", start->transform());

  login->loadNetWorkPannel = Node("loadNetWorkPannel", canvas);
  login->loadNetWorkPannel->SetActive(false);
  login->checkBarSlider = Widget<engine::Slider>("checkBarSlider", canvas);
  BuildLoadBarCaptions(login->checkBarSlider->gameObject());
  login->checkBarSlider->gameObject()->SetActive(false);

  // The terms: accepting closes the panel.
  auto* terms = Node("mp_tiaokuan", canvas);
  terms->SetActive(false);
  login->mp_tiaokuan = terms;
  auto* agree = Widget<engine::Button>("btn_agree", terms->transform());
  engine::Ref<engine::GameObject> termsRef(terms);
  agree->onClick.AddListener([termsRef] {
    if (termsRef) termsRef->SetActive(false);
  });
  auto* pages = terms->AddComponent<UI_TiaoKuan>();
  pages->termsUrl = s.termsUrl;
  pages->privacyUrl = s.privacyUrl;
  engine::Ref<UI_TiaoKuan> pagesRef(pages);
  Widget<engine::Button>("btn_tiaokuan", terms->transform())->onClick.AddListener([pagesRef] {
    if (pagesRef) pagesRef->GoTiaoKuan();
  });
  Widget<engine::Button>("btn_yinsi", terms->transform())->onClick.AddListener([pagesRef] {
    if (pagesRef) pagesRef->GoYinSi();
  });

  BuildAccountForms(login, canvas);
  BuildServerSwitch(canvas);
  login->tx_clientVersion = Widget<engine::Text>("tx_clientVersion", canvas);
  login->tx_serverVersion = Widget<engine::Text>("tx_serverVersion", canvas);
}

void BuildGate(const LoginSceneSettings& s, engine::Transform* canvas) {
  auto* gate = engine::GameObject::Create("UI_StartPost")->AddComponent<UI_StartPost>();
  gate->testerEmails = s.testerEmails;
  auto* panel = Node("postPannel", canvas);
  panel->SetActive(false);
  gate->postPannel = panel;
  gate->tx_postContent = Widget<engine::Text>("tx_postContent", panel->transform(), {900, 300});
  gate->btn_postOK = Widget<engine::Button>("btn_postOK", panel->transform());
  auto* loading = Node("UI_Loading", canvas);
  loading->SetActive(false);
  gate->ui_loading = loading->AddComponent<UI_Loading>();
}

}  // namespace

void BuildLoginScene(const LoginSceneSettings& settings) {
  engine::AwakeBatch batch;
  engine::Transform* canvas = BuildHub()->staticCanvas->transform();
  engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
  engine::GameObject::Create("MyGmaeServerPath")->AddComponent<MyGmaeServerPath>();
  BuildLogin(settings, canvas);
  BuildGate(settings, canvas);
  // The start-up language choice (the update screen's prompts wait for it).
  engine::GameObject::Create("LG")->AddComponent<LG>();
  // The start-up update (it raises the listing flag at once when switched off).
  engine::GameObject::Create("FileUpdateMgr")->AddComponent<FileUpdateMgrMulHeader>();
}
