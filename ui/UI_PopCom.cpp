/*
 * Fills, opens and closes one shared message pop-up in several forms. The text forms make sure the
 * widgets exist, set the open flags, bring the panel up and then write texts and captions. The
 * list form goes through CallGetOpenSet, CallGetObjectShowMore and CallGetCloseSet in that order.
 * BtnCloseSet is the common way out: it resets both flags, turns the background button back on and
 * starts emptying the icon grid.
 */
#include "ui/UI_PopCom.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIManager.h"
#include "ui/UI_PopShowItem.h"
#include "engine/core/ProcessState.h"

namespace {
engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
  auto* rt = static_cast<engine::RectTransform*>(go->transform());
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return go;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                           engine::Vector2 size, bool withCaption) {
  auto* go = Node(name, parent, pos, size);
  auto* img = go->AddComponent<engine::Image>();
  auto* b = go->AddComponent<engine::Button>();
  b->targetGraphic = img;
  if (withCaption) {
    auto* cap = Node("Text", go->transform(), {0, 0}, size);
    // The caption is as large as the button, so it is kept out of raycasts and presses go to the
    // button's own image.
    cap->AddComponent<engine::Text>()->raycastTarget = false;
  }
  return b;
}

engine::TextBase* MakeText(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                           engine::Vector2 size) {
  auto* t = Node(name, parent, pos, size)->AddComponent<engine::Text>();
  t->raycastTarget = false;
  return t;
}

void Show(const engine::Ref<engine::Button>& b, bool v) {
  if (b) b->gameObject()->SetActive(v);
}
}  // namespace

namespace {
const bool kRegisteredMe = engine::ProcessState::Register([] { UI_PopCom::me = nullptr; });
}  // namespace

void UI_PopCom::Awake() { me = this; }

void UI_PopCom::OnDestroy() {
  // An instance that has already been replaced by a later Awake must not clear the newer one's
  // pointer.
  if (me == this) me = nullptr;
}

void UI_PopCom::BuildDefaultWidgets() {
  engine::Transform* root = transform();
  auto* bg = MakeButton("btn_BG", root, {0, 0}, {4000, 4000}, false);
  // Made before the box, so it lies behind it as an earlier sibling; black at half opacity dims
  // what is underneath.
  bg->GetComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.5f);
  btn_BG = bg;
  auto* box = Node("Box", root, {0, 0}, {900, 600});
  box->AddComponent<engine::Image>();
  tx_title.Bind(MakeText("tx_title", box->transform(), {0, 250}, {800, 60}));
  tx_desTop.Bind(MakeText("tx_desTop", box->transform(), {0, 170}, {800, 60}));
  tx_des.Bind(MakeText("tx_des", box->transform(), {0, 60}, {800, 200}));
  tx_mark.Bind(MakeText("tx_mark", box->transform(), {0, -120}, {800, 50}));
  auto* grid = Node("destroysGrid", box->transform(), {0, 40}, {800, 160});
  grid->AddComponent<engine::HorizontalLayoutGroup>();
  grid->SetActive(false);
  destroysGrid = grid->transform();
  buttonOK.Bind(MakeButton("buttonOK", box->transform(), {-180, -230}, {260, 90}, true), this);
  buttonOther.Bind(MakeButton("buttonOther", box->transform(), {180, -230}, {260, 90}, true), this);
  btn_close = MakeButton("btn_close", box->transform(), {420, 270}, {80, 80}, false);
  btn_closeSmall = MakeButton("btn_closeSmall", box->transform(), {380, 230}, {60, 60}, false);
  WireOwnButtons();
}

void UI_PopCom::WireOwnButtons() {
  // Building the layout and every later text opening can lead here; a second pass would add a
  // second close listener to each button.
  if (ownWired_) return;
  ownWired_ = true;
  engine::Ref<UI_PopCom> self(this);
  auto close = [self] {
    if (self) self->BtnCloseSet();
  };
  for (auto* b : {btn_close.get(), btn_closeSmall.get(), btn_BG.get()})
    if (b) b->onClick.AddPersistentListener(close);
}

// A pop-up that the scene gave no widgets lays itself out the first time it opens.
void UI_PopCom::EnsureWidgets() {
  // The default layout is built only when both the OK button and the main text are missing; having
  // either one counts as a scene layout.
  if (!buttonOK && !tx_des.bound()) BuildDefaultWidgets();
  else WireOwnButtons();
}

void UI_PopCom::Open() {
  if (UIManager::uiManager) {
    UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  } else {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    transform()->SetAsLastSibling();
  }
}

void UI_PopCom::Close() {
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
}

void UI_PopCom::OpenCommon(const std::string& des, const std::string& btnName,
                           const std::optional<std::string>& title, bool withOther) {
  EnsureWidgets();
  b_isOpen = true;
  b_isForce = false;
  Show(btn_close, false);
  Show(btn_closeSmall, true);
  buttonOther.SetActive(withOther);
  Open();
  tx_des.Set(des);
  tx_desTop.Set("");
  tx_title.Set(title ? *title : LG::St("L_thishi"));
  buttonOK.caption.Set(btnName);
  buttonOK.SetActive(true);
}

void UI_PopCom::CallPopCom(const std::string& des, const std::string& btnName,
                           const std::optional<std::string>& title) {
  OpenCommon(des, btnName, title, false);
}

void UI_PopCom::CallPopComAction(const std::string& des, const std::string& btnName,
                                 const std::optional<std::string>& title, std::function<void()> action,
                                 const std::optional<std::string>& overMark, bool b_markToRed) {
  // Runs first because it shows the OK button, which a mark then hides again.
  CallPopCom(des, btnName, title);
  tx_mark.Set(overMark.value_or(""));
  tx_mark.SetColor(b_markToRed ? UIManager::color_red : UIManager::color_green);
  if (overMark) {
    // The action is not available: the mark says why and OK is gone.
    buttonOK.SetActive(false);
    return;
  }
  // Actions from an earlier opening have to go, or one press would run them along with the new
  // one.
  buttonOK.onClick.RemoveAllListeners();
  if (action) buttonOK.onClick.AddListener(std::move(action));
  engine::Ref<UI_PopCom> self(this);
  // Added even when there is no action, so OK still closes the pop-up.
  buttonOK.onClick.AddListener([self] {
    if (self) self->BtnCloseSet();
  });
}

void UI_PopCom::CallPopComTwoButton(const std::string& des, const std::string& btnNameA, const std::string& btnNameB,
                                    const std::optional<std::string>& title) {
  OpenCommon(des, btnNameA, title, true);
  buttonOther.caption.Set(btnNameB);
}

void UI_PopCom::CallForcePopCom(const std::string& des, const std::string& btnName, const std::string& title) {
  EnsureWidgets();
  // Without a close button the call gives up before any flag or text changes.
  if (!btn_close) return;
  b_isOpen = true;
  b_isForce = true;
  Show(btn_close, false);
  Show(btn_closeSmall, false);
  buttonOther.SetActive(false);
  buttonOK.SetActive(true);
  // With its button off, the background cannot close the forced form; BtnCloseSet enables it
  // again.
  if (btn_BG) btn_BG->SetEnabled(false);
  Open();
  tx_des.Set(des);
  tx_desTop.Set("");
  tx_title.Set(title.empty() ? LG::St("L_thishi") : title);
  buttonOK.SetActive(false);
  buttonOK.SetActive(true);
  buttonOK.caption.Set(btnName);
}

void UI_PopCom::CallGetObjectShow(const std::vector<engine::GameObject*>& icons, const std::string& des,
                                  const std::string& btnName, const std::string& title, bool) {
  EnsureWidgets();
  // OK is shrunk to nothing while the icons are being placed. CallGetObjectShowMore restores its
  // size, so that step is needed even when there are no icons.
  if (buttonOK) buttonOK.gameObject()->transform()->localScale = engine::Vector3(0, 0, 0);
  CallGetOpenSet();
  CallGetObjectShowMore(icons);
  CallGetCloseSet(des, btnName, title);
}

void UI_PopCom::CallItemShow(std::vector<std::string>& itemList, const std::string& des, const std::string& btnName,
                             const std::string& title, bool) {
  std::vector<engine::GameObject*> icons;
  UI_PopShowItem* maker = UI_PopShowItem::me;
  for (const std::string& entry : itemList) {
    if (entry.empty() || !maker) continue;
    engine::GameObject* icon = nullptr;
    // An entry with a "g" anywhere goes to the maker whole and without a count. Others must split
    // into at least two parts: "5" and "300" are passed on as a pair, while a lone "5" gives no
    // icon.
    if (entry.find('g') != std::string::npos) {
      icon = maker->SetIconSprite(entry, std::nullopt);
    } else {
      const auto parts = UIManager::StringToStringList(entry);
      if (parts && parts->size() >= 2) icon = maker->SetIconSprite((*parts)[0], (*parts)[1]);
    }
    if (icon) icons.push_back(icon);
  }
  CallGetObjectShow(icons, des, btnName, title);
  itemList.clear();
}

void UI_PopCom::CallGetOpenSet() {
  b_isOpen = true;
  Show(btn_close, false);
  Show(btn_closeSmall, false);
  buttonOther.SetActive(false);
  Open();
  if (destroysGrid) destroysGrid->gameObject()->SetActive(true);
}

void UI_PopCom::CallGetObjectShowMore(const std::vector<engine::GameObject*>& icons) {
  for (engine::GameObject* icon : icons) {
    if (!icon || !destroysGrid) continue;
    // The grid becomes the icon's parent here, which is how the clearing after a close can find
    // it.
    icon->transform()->SetParent(destroysGrid.get(), false);
    icon->transform()->localScale = engine::Vector3::one();
  }
  if (buttonOK) buttonOK.gameObject()->transform()->localScale = engine::Vector3::one();
}

void UI_PopCom::CallGetCloseSet(const std::string& des, const std::string& btnName, const std::string& title) {
  tx_title.Set(title);
  tx_des.Set("");
  // The list form puts its text in the upper line. In the default layout, with centred pivots, the
  // grid covers heights -40 to 120 and would overlap tx_des (-40 to 160), while tx_desTop starts
  // at 140.
  tx_desTop.Set(des);
  buttonOK.caption.Set(btnName);
  buttonOK.SetActive(false);
  buttonOK.SetActive(true);
  // Whatever the last caller put on OK is dropped, so the list form starts out with closing as its
  // action.
  buttonOK.onClick.RemoveAllListeners();
  engine::Ref<UI_PopCom> self(this);
  buttonOK.onClick.AddListener([self] {
    if (self) self->BtnCloseSet();
  });
}

void UI_PopCom::BtnCloseSet() {
  b_isOpen = false;
  b_isForce = false;
  if (btn_BG) btn_BG->SetEnabled(true);
  Close();
  StartCoroutine(ClearDesGrid());
  // The opening forms hide this button, so it is put back here once the pop-up is done.
  if (btn_close && !btn_close->gameObject()->activeSelf()) btn_close->gameObject()->SetActive(true);
}

engine::Routine UI_PopCom::ClearDesGrid() { return ClearGridOnePerFrame(destroysGrid); }
