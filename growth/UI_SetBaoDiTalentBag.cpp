/*
 * Shows the talents as heads sorted into pages by type, and lets the player set or clear the pity
 * target. CallBag opens the panel in choosing or preview mode and on its first call starts the
 * coroutine that builds the heads. Tapping a head runs SelectMe, which shows its text and heroes
 * and arms the select button; pressing that sends the line to the cloud script, and a non-empty
 * answer is stored as the new target. The map dic_talentLine_head links a talent line to its built
 * head.
 */
#include "growth/UI_SetBaoDiTalentBag.h"

#include "data/TalentDataClass.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "growth/UI_RecomendScroll.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentBookItem.h"
#include "growth/UI_TalentGacha.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIEffectManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"

namespace {
constexpr int kChosenSound = 13, kChosenEffect = 3;

// Finds the object to open or close for a page: the grid's grandparent, else its parent, else the
// grid itself.
engine::GameObject* Container(const engine::Ref<engine::Transform>& grid) {
  if (!grid) return nullptr;
  engine::Transform* up = grid->parent();
  engine::Transform* container = up && up->parent() ? up->parent() : up;
  return container ? container->gameObject() : grid->gameObject();
}
}  // namespace

void UI_SetBaoDiTalentBag::CallBag(int type) {
  UIManager* hub = UIManager::uiManager;
  if (hub) {
    hub->SetOpenPannel_LastSibling(gameObject());
    if (im_selectLight) hub->SetChildClosePannel(im_selectLight->gameObject());
  }
  if (tx_des) tx_des->SetText("");
  if (obj_tips) obj_tips->SetActive(true);
  for (auto& g : grids)
    if (g) g->gameObject()->SetActive(true);
  // Going through the page button runs whatever listeners it has; PageSet is called directly only
  // when there is no button for that page.
  auto press = [this](int page) {
    if (page >= 0 && page < static_cast<int>(page_btns.size()) && page_btns[static_cast<std::size_t>(page)])
      page_btns[static_cast<std::size_t>(page)]->onClick.Invoke();
    else PageSet(page);
  };
  if (type < 0) {
    if (tx_title) tx_title->SetText(LG::St("L_baodi_set"));
    press(_selectTalentBoxPage);
    if (btn_select) {
      // Until SelectMe runs, the button is gray and has no listener added here, so a press sends
      // no target.
      if (hub) hub->SetImageGray(btn_select->gameObject()->GetComponent<engine::Image>(), true);
      btn_select->onClick.RemoveAllListeners();
      btn_select->transform()->localScale = engine::Vector3::one();
    }
    if (btn_clear) btn_clear->transform()->localScale = engine::Vector3::one();
  } else {
    if (tx_title) tx_title->SetText(LG::St("L_yuLan"));
    press(type);
    if (btn_select) btn_select->transform()->localScale = engine::Vector3::zero();
    if (btn_clear) btn_clear->transform()->localScale = engine::Vector3::zero();
  }
  // The heads are built once and reused by later calls in either mode.
  if (!setOver) {
    setOver = true;
    building_ = StartCoroutine(CreatHeads());
  }
  // Line 0 is a target like any other.
  if (UI_TalentGacha::_baodiTalentLine >= 0) {
    auto it = dic_talentLine_head.find(UI_TalentGacha::_baodiTalentLine);
    // Only heads already built are in the map, since the coroutine adds them one by one.
    if (it != dic_talentLine_head.end() && it->second)
      if (auto* book = it->second->gameObject()->GetComponent<UI_TalentBookItem>()) SelectMe(book);
  }
}

// Spreads the creation over time: 100 rows take at least about one second, 100 times 0.01 s.
engine::Routine UI_SetBaoDiTalentBag::CreatHeads() {
  SaveManager* s = SaveManager::me;
  const int rows = s && s->dataTalent ? s->dataTalent->Count() : 0;
  for (int i = 0; i < rows; ++i) {
    CreatHead(i);
    co_await engine::WaitForSeconds(0.01f);
  }
}

void UI_SetBaoDiTalentBag::CreatHead(int line) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTalent || !UI_Talent::me) return;
  const TalentDataClass row = (*s->dataTalent)[line];
  engine::GameObject* go = engine::Templates::Instantiate(UI_Talent::me->talentHead, transform());
  if (!go) return;
  auto* book = go->GetComponent<UI_TalentBookItem>();
  if (!book) return;
  book->_typeID = row._typeID;
  book->_talentLine = line;
  book->status = "inBaoDiBag";
  if (book->icon) book->icon->sprite = engine::Sprite{row.icon.name};
  // Quality is fixed at 4 here, in the frame and in the description, whatever quality the row
  // itself has.
  book->qualityID = 4;
  if (book->im_quality) book->im_quality->sprite = UIManager::GetTalentQualityBG(4);
  if (book->description) book->description->SetTalentDes(line, 1, 4, 1, "", nullptr);
  dic_talentLine_head.try_emplace(line, engine::Ref<engine::Transform>(go->transform()));
  // The chooser routes head taps to its own choice.
  if (book->button) {
    engine::Ref<UI_SetBaoDiTalentBag> self(this);
    engine::Ref<UI_TalentBookItem> head(book);
    book->button->onClick.AddListener([self, head] {
      if (self && head) self->SelectMe(head.get());
    });
  }
  // The type is the page index, 0 to 4; a head with another type stays under the panel itself.
  if (row._typeID >= 0 && row._typeID < static_cast<int>(grids.size()) && grids[static_cast<std::size_t>(row._typeID)])
    go->transform()->SetParent(grids[static_cast<std::size_t>(row._typeID)].get(), false);
}

void UI_SetBaoDiTalentBag::PageSet(int type) {
  UIManager* hub = UIManager::uiManager;
  // Closes the pages before opening one, so an out-of-range type leaves none open.
  for (auto& g : grids)
    if (auto* c = Container(g); c && hub) hub->SetChildClosePannel(c);
  if (type < 0 || type >= static_cast<int>(grids.size())) return;
  if (auto* c = Container(grids[static_cast<std::size_t>(type)]); c && hub) {
    hub->SetChildOpenPannel(c);
    hub->RestGrid(grids[static_cast<std::size_t>(type)]->gameObject());
  }
}

void UI_SetBaoDiTalentBag::SelectMe(UI_TalentBookItem* head) {
  if (!head) return;
  if (tx_des && head->description) tx_des->SetText(head->description->des);
  if (obj_tips) obj_tips->SetActive(false);
  if (ui_RecomendScroll) ui_RecomendScroll->CallRecomendScroll(head->_talentLine);
  if (im_selectLight) {
    im_selectLight->SetParent(head->transform(), false);
    im_selectLight->localScale = engine::Vector3::one();
    im_selectLight->localPosition = engine::Vector3::zero();
    im_selectLight->gameObject()->SetActive(true);
  }
  if (btn_select) {
    if (UIManager::uiManager)
      UIManager::uiManager->SetImageGray(btn_select->gameObject()->GetComponent<engine::Image>(), false);
    // Drops the listener of the head chosen before; otherwise one press would send both lines.
    btn_select->onClick.RemoveAllListeners();
    engine::Ref<UI_SetBaoDiTalentBag> self(this);
    // The line is copied, so the press does not depend on the head still existing.
    const int line = head->_talentLine;
    btn_select->onClick.AddListener([self, line] {
      if (self) self->Cloud_SetBaoDiTalent(line);
    });
  }
}

// Also switches the grids off; CallBag switches them on again.
void UI_SetBaoDiTalentBag::BtnCloseSet() {
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
  for (auto& g : grids)
    if (g) g->gameObject()->SetActive(false);
}

void UI_SetBaoDiTalentBag::Cloud_SetBaoDiTalent(int line) {
  // Both callbacks clear this flag; a new way out of the request must do so too, or the wait stays
  // on.
  UIManager::openWait = true;
  engine::Ref<UI_SetBaoDiTalentBag> self(this);
  PlayFabManager::ExecuteCloudScript(
      "SetBaoDiTalent", {{"rc_talentLine", std::to_string(line)}},
      [self, line](const PlayFabManager::CloudResult& answer) {
        UIManager::openWait = false;
        if (self) self->Cloud_SetBaoDiTalent_OverSet(answer, line);
      },
      [](const PlayFabManager::BackendError&) { UIManager::openWait = false; });
}

void UI_SetBaoDiTalentBag::Cloud_SetBaoDiTalent_OverSet(const PlayFabManager::CloudResult& answer, int line) {
  BtnCloseSet();
  // An empty answer still closes the panel but changes no target.
  if (!answer || answer->is_null()) return;
  // The server took the target: it is stored even before the day data named the key.
  if (SaveManager::me) SaveManager::me->dic_saveTime_data["TXTalentBox_BaoDiGetQ4"] = std::to_string(line);
  if (UI_TalentGacha::me) {
    UI_TalentGacha::me->ResetBaoDiShow();
    if (UIEffectManager::me && UI_TalentGacha::me->im_baodiGetItem)
      UIEffectManager::me->CallUIEffectFrmChild(kChosenEffect, UI_TalentGacha::me->im_baodiGetItem->transform()->position(), 3.0f);
  } else {
    // With no gacha screen to refresh, the static target is set directly; clearing passes -1.
    UI_TalentGacha::_baodiTalentLine = line;
  }
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kChosenSound);
}
