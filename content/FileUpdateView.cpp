/*
 * Builds the update screen from code, registers that builder as a template, and switches the
 * screen between the size prompt, the progress bar and the message box. intit has to run first,
 * because it connects the OK and store buttons and fills the button list that OnlyButton works
 * through. A size prompt ends with the OK button, which raises b_goDownLoad and swaps the prompt
 * for the bar; the flag is the only signal, and no download starts from here. panel, popTip and
 * barTip are hidden by moving them away, while msgPanel and the buttons are switched on and off.
 */
#include "content/FileUpdateView.h"

#include "backend/LoginCheck.h"
#include "backend/MyGmaeServerPath.h"
#include "engine/assets/Template.h"
#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
  static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta(size);
  return go;
}

template <class T>
T* Widget(const std::string& name, engine::Transform* parent, engine::Vector2 size = {600, 60}) {
  auto* go = Node(name, parent, size);
  // A Selectable gets an Image on the same object before the widget itself is added; other widgets
  // such as texts get none.
  if constexpr (std::is_base_of_v<engine::Selectable, T>) go->AddComponent<engine::Image>();
  return go->AddComponent<T>();
}

const bool kBuilder = engine::Templates::Register(
    FileUpdateView::kBuilder, [](const engine::Template& t, engine::Transform* parent) {
      auto* root = Node(t.name, parent, {1920, 1080});
      root->AddComponent<engine::Canvas>()->sortingOrder = 20;
      auto* view = root->AddComponent<FileUpdateView>();
      auto* panel = Node("panel", root->transform(), {1920, 1080});
      view->panel = panel;
      view->title = Widget<engine::Text>("title", panel->transform());
      auto* bar = Node("barTip", panel->transform(), {1200, 200});
      view->barTip = bar;
      view->load_value = Widget<engine::Slider>("load_value", bar->transform(), {1000, 30});
      view->load_txPer = Widget<engine::Text>("load_txPer", bar->transform());
      view->curFile = Widget<engine::Text>("curFile", bar->transform());
      auto* pop = Node("popTip", panel->transform(), {900, 400});
      view->popTip = pop;
      view->tx_des = Widget<engine::RichText>("tx_des", pop->transform(), {800, 200});
      view->btn_okStartDownLoad = Widget<engine::Button>("btn_okStartDownLoad", pop->transform(), {300, 100});
      // msgPanel hangs from the root, not from panel, so moving panel off the screen does not hide
      // it; it has to be switched off separately.
      auto* msg = Node("msgPanel", root->transform(), {900, 400});
      view->msgPanel = msg;
      view->msgText = Widget<engine::Text>("msgText", msg->transform(), {800, 200});
      view->retryBtn = Widget<engine::Button>("retryBtn", msg->transform(), {300, 100});
      view->retryDownloadFileBtn = Widget<engine::Button>("retryDownloadFileBtn", msg->transform(), {300, 100});
      view->gotoAppStoreBtn = Widget<engine::Button>("gotoAppStoreBtn", msg->transform(), {300, 100});
      // The four buttons start switched off, and each show method turns on the one it needs.
      for (engine::Button* b : {view->btn_okStartDownLoad.get(), view->retryBtn.get(), view->retryDownloadFileBtn.get(),
                                view->gotoAppStoreBtn.get()})
        b->gameObject()->SetActive(false);
      return root;
    });

void SetActive(const engine::Ref<engine::Button>& b, bool v) {
  if (b) b->gameObject()->SetActive(v);
}

void Text(const engine::Ref<engine::TextBase>& t, const std::string& s) {
  if (t) t->SetText(s);
}

}  // namespace

void FileUpdateView::intit() {
  (void)kBuilder;
  b_downLoadOver = false;
  engine::Ref<FileUpdateView> self(this);
  if (btn_okStartDownLoad) {
    // Clearing the listeners first keeps a second intit from making one click run the handler
    // twice. The lambda holds a Ref and tests it, so it does not call through a view that is gone.
    btn_okStartDownLoad->onClick.RemoveAllListeners();
    btn_okStartDownLoad->onClick.AddListener([self] {
      if (self) self->BtnOKGoDownLoad();
    });
  }
  if (gotoAppStoreBtn) {
    gotoAppStoreBtn->onClick.RemoveAllListeners();
    gotoAppStoreBtn->onClick.AddListener([self] {
      if (self) self->BtnGOStoreDown();
    });
  }
  if (msgPanel) msgPanel->SetActive(false);
  HidePannel();
  // The list copies the references as they are now, so a button assigned to the view after this
  // point would not be hidden by OnlyButton.
  btns = {retryBtn, retryDownloadFileBtn, gotoAppStoreBtn, btn_okStartDownLoad};
}

void FileUpdateView::VectorShow(engine::GameObject* go) {
  if (go) go->transform()->localPosition = engine::Vector3(0, 0, 0);
}

void FileUpdateView::VectorHide(engine::GameObject* go) {
  // The object stays active and is only shifted 8000 units sideways, well past the 1920 units of
  // the root's width.
  if (go) go->transform()->localPosition = engine::Vector3(8000, 0, 0);
}

void FileUpdateView::HidePannel() {
  if (LoginCheck::me) LoginCheck::me->StopIdleCheck();
  VectorHide(panel.get());
}

// Switches off the whole list, then sets the given button, so at most one of the four is left on;
// with active false none is.
void FileUpdateView::OnlyButton(const engine::Ref<engine::Button>& button, bool active) {
  for (const auto& b : btns) SetActive(b, false);
  SetActive(button, active);
}

void FileUpdateView::ShowRetry(bool v) {
  // Hiding the retry message also moves the whole panel away, with the progress bar inside it, and
  // stops the login idle check.
  if (v) VectorShow(panel.get());
  else HidePannel();
  OnlyButton(retryBtn, v);
  Text(msgText, LG::St("L_up_wangluocw"));
  if (msgPanel) msgPanel->SetActive(v);
}

void FileUpdateView::ShowReTryDownLoadFile(bool v) {
  OnlyButton(retryDownloadFileBtn, v);
  Text(msgText, LG::St("L_up_wangluocwretry"));
  // Widened once: a box that grew at each showing would soon leave the screen.
  if (!messageWidened_ && msgText) {
    auto* rect = dynamic_cast<engine::RectTransform*>(msgText->transform());
    // With the builder's box of 800 this gives 800 + 500 = 1300.
    if (rect) rect->SetSizeDelta(rect->sizeDelta() + engine::Vector2(kMessageWiden, 0));
    messageWidened_ = true;
  }
  if (msgPanel) msgPanel->SetActive(v);
}

void FileUpdateView::ShowReTryDownLoadFile(bool v, std::function<void()> listener) {
  ShowReTryDownLoadFile(v);
  if (!listener || !retryDownloadFileBtn) return;
  // Only the listener added here earlier is removed, so repeated showings do not pile up handlers
  // and others on the button stay. An index of -1 means none was added yet; an empty listener
  // returns above and keeps the previous one.
  if (fileRetryListener_ >= 0) retryDownloadFileBtn->onClick.RemoveListener(fileRetryListener_);
  fileRetryListener_ = retryDownloadFileBtn->onClick.AddListener(std::move(listener));
}

void FileUpdateView::ShowPannel(const std::string& size) { StartCoroutine(ShowPannelIE(size)); }

// size is taken by value because the routine can be suspended while the language loads, when the
// caller's string may be gone.
engine::Routine FileUpdateView::ShowPannelIE(std::string size) {
  while (!LG::b_setLanguageOver) co_await engine::NextFrame{};
  if (LoginCheck::me) {
    LoginCheck::me->StopIdleCheck();
    LoginCheck::me->ClearLoginPannel(true);
  }
  // popTip is a child of panel, so both must be at the origin for the prompt to be seen.
  VectorShow(panel.get());
  VectorHide(barTip.get());
  VectorShow(popTip.get());
  Text(title, "");
  Text(tx_des, UIManager::ReplaceF1(LG::St("L_xuyaoupdatef1"), "<color=#69FF5D>" + size + "MB</color>"));
  SetActive(btn_okStartDownLoad, true);
}

void FileUpdateView::BtnOKGoDownLoad() {
  if (LoginCheck::me) {
    LoginCheck::me->StopIdleCheck();
    LoginCheck::me->ClearLoginPannel(true);
  }
  VectorHide(popTip.get());
  VectorShow(barTip.get());
  b_goDownLoad = true;
  Text(tx_des, "");
  SetActive(btn_okStartDownLoad, false);
}

void FileUpdateView::ShowGotoAppStore() { StartCoroutine(ShowGotoAppStoreIE()); }

engine::Routine FileUpdateView::ShowGotoAppStoreIE() {
  while (!LG::b_setLanguageOver) co_await engine::NextFrame{};
  VectorShow(panel.get());
  OnlyButton(gotoAppStoreBtn, true);
  Text(msgText, LG::St("L_up_dangqiandabbgx"));
  if (msgPanel) msgPanel->SetActive(true);
}

void FileUpdateView::BtnGOStoreDown() { engine::Application::OpenURL(MyGmaeServerPath::StoreURL()); }

void FileUpdateView::UpdateComplete() {
  if (LoginCheck::me) LoginCheck::me->ClearLoginPannel(false);
  // curFile sits inside barTip, so this text shows only while the bar does; the panel itself is
  // not hidden here.
  Text(curFile, LG::St("L_up_wancheng"));
}
