/*
 * Runs the summon screen: three pool pages turned by swipe or button, their prices and buttons,
 * the featured heroes and the level progress. Every page turn ends in MovePageAction, which starts
 * the slide and a coroutine that hides the buttons, waits, and then shows those of the new page. A
 * purchase passes B_NeedHave, which books the cost locally, before NormalModeGaChaRole draws in
 * the cloud. _selectNeedItem and _selectNeedCount hold the latest price and are written both by
 * the page 0 button and by a purchase.
 */
#include "store/NormalModeGaChaChoice.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "lobby/LobbyGuidePoint.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/tween/Tween.h"
#include "state/ItemManager.h"
#include "state/SaveManager.h"
#include "store/NormalModeGaChaRole.h"
#include "store/NormalModeGaChaShowCard.h"
#include "store/UI_Store.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_GetWay.h"
#include "ui/UI_GoldExpPannel.h"
#include "ui/UI_PopRoleDes.h"

namespace {

namespace read = platform::backend::read;

// Null without an item manager or without a bar, so callers test the result.
UI_GoldExpPannel* Bar() { return ItemManager::me ? ItemManager::me->goldExpCom.get() : nullptr; }

template <class T>
void Show(const engine::Ref<T>& c, bool on) {
  if (!c) return;
  // A GameObject is switched directly, a component through the object it sits on; the untaken
  // branch would not compile for the other type.
  if constexpr (std::is_same_v<T, engine::GameObject>) c->SetActive(on);
  else c->gameObject()->SetActive(on);
}

// Scale 0 hides an element while its object stays active.
void ScaleTo(const engine::Ref<engine::Transform>& t, float s) {
  if (t) t->localScale = engine::Vector3{s, s, s};
}

// Prices in pool 0: ten draws or one.
constexpr int kTenCost = 100, kOneCost = 10;

}  // namespace

// A missing holder or an item without an entry counts as 0.
int NormalModeGaChaChoice::Held(int item) {
  SaveManager* s = SaveManager::me;
  return s && s->dic_HaveItems.ContainsKey(item) ? s->dic_HaveItems[item] : 0;
}

// Points at which a level begins. Each start is the sum of the widths before it (20, 20 + 50 = 70,
// 70 + 100 = 170, 170 + 300 = 470), so this table and the one in BandWidth must change together.
// Levels outside 1 to 5 use the nearest end.
int NormalModeGaChaChoice::BandStart(int level) {
  static constexpr int kStart[] = {0, 20, 70, 170, 470};
  return kStart[std::clamp(level, 1, 5) - 1];
}

int NormalModeGaChaChoice::BandWidth(int level) {
  static constexpr int kWidth[] = {20, 50, 100, 300, 300};
  return kWidth[std::clamp(level, 1, 5) - 1];
}

void NormalModeGaChaChoice::Start() {
  SetUpPoolRoleCard();
  fingerBeginX = fingerBeginY = fingerCurrentX = fingerCurrentY = fingerSegmentX = fingerSegmentY = 0;
  fingerTouchState = FINGER_STATE_NULL;
  MovePageAction(0);
  _selectPos = 0;
}

void NormalModeGaChaChoice::BtnOpenSet() {
  b_iAmOpen = true;
  // Distance a finger must travel to count as a swipe: 5% of the screen width, or 2% in landscape.
  // At 1920 pixels wide in landscape that is 96 * 0.4 = 38.4 pixels.
  fingerActionSensitivity = static_cast<float>(engine::Screen::width()) * 0.05f;
  if (!UIManager::B_ScreenIsPortrait()) fingerActionSensitivity *= 0.4f;
  if (UIManager* ui = UIManager::uiManager) {
    ui->SetOpenPannel_LastSibling_ShowBlur(gameObject());
    if (movePannel) ui->SetChildOpenPannel(movePannel.get());
  }
  Show(movePannel, true);
  SetSlider();
  SetBtn0_NeedHave();
  SetFirstOpen();
  ShowPijiuLevelProgress();
  if (UI_GoldExpPannel* b = Bar()) b->Show_Pijiu_Diamond(true);
  if (AudioControl::me) AudioControl::me->MusicMute(true);
}

void NormalModeGaChaChoice::SetFirstOpen() {
  // Ten of the item pay for one draw in pool 0, so the screen opens there; with fewer it stays on
  // the page last selected.
  if (Held(_needItem_0) < 10) BtnMovePageTo(_selectPos);
  else BtnMovePageTo(0);
}

void NormalModeGaChaChoice::BtnMovePageTo(int pos) {
  _selectPos = std::clamp(pos, 0, _maxCount - 1);
  MovePageAction(_selectPos);
}

void NormalModeGaChaChoice::MovePage(bool b_right) {
  // A swipe during a slide is dropped, so pages cannot be skipped while the buttons are hidden.
  if (b_pageChaging) return;
  // Dragging right brings in the page on the left, hence the lower index; at either end the clamp
  // keeps the page.
  _selectPos = std::clamp(_selectPos + (b_right ? -1 : 1), 0, _maxCount - 1);
  MovePageAction(_selectPos);
}

void NormalModeGaChaChoice::MovePageAction(int _position) {
  const float x[] = {_x_pos_0, _x_pos_1, _x_pos_2};
  // p indexes the two three-entry arrays here, so _maxCount must not exceed 3.
  const int p = std::clamp(_position, 0, _maxCount - 1);
  if (pagePannel) platform::DOLocalMoveX(pagePannel.get(), x[p], _pageDuration);
  const engine::Ref<engine::Transform>* cards[] = {&page_card_type0, &page_card_type1, &page_card_type2};
  for (int i = 0; i < _maxCount; ++i)
    if (*cards[i]) platform::DOScale(cards[i]->get(), i == p ? 1.0f : 0.8f, _pageDuration);
  if (UI_GoldExpPannel* b = Bar()) {
    if (p == 1) b->Show_Pijiu51_Diamond(true);
    else b->Show_Pijiu_Diamond(true);
  }
  StartCoroutine(PageChangeIE(p));
  PageBtnLightONOFF(p);
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kPageSound);
}

// Holds b_pageChaging for the length of the slide. The buttons come back only after the wait, so a
// tap cannot buy from a page that is still moving.
engine::Routine NormalModeGaChaChoice::PageChangeIE(int _positon) {
  b_pageChaging = true;
  if (tx_type1_btnName) tx_type1_btnName->SetText(UIManager::ReplaceF1(LG::St("L_zhaohuanf1"), ""));
  ChangeDoingShow();
  co_await engine::WaitForSeconds(_pageDuration);
  ChangeButtonShow(_positon);
  if (NormalModeGaChaRole::me) NormalModeGaChaRole::me->ResetShowPointSlider(_positon);
  b_pageChaging = false;
}

// Hides the buttons and help of all pages. ChangeButtonShow only switches things on, so this has
// to run before it.
void NormalModeGaChaChoice::ChangeDoingShow() {
  for (auto* b : {&btn_buy0, &btn_buy1_one, &btn_buy1_ten, &btn_buy2_one, &btn_buy2_ten}) Show(*b, false);
  for (auto* h : {&obj_help0, &obj_help1, &obj_help2}) Show(*h, false);
  ScaleTo(bar, 0);
}

void NormalModeGaChaChoice::ChangeButtonShow(int _positon) {
  if (_positon == 0) {
    Show(btn_buy0, true);
    // The number held may have changed since the last visit, so the price is worked out again.
    SetBtn0_NeedHave();
    ScaleTo(bar, 0);
    ScaleTo(bar_pjLevel, 1);
    Show(obj_help0, true);
  } else if (_positon == 1) {
    Show(btn_buy1_one, true);
    Show(btn_buy1_ten, true);
    ScaleTo(bar, 1);
    ScaleTo(bar_pjLevel, 0);
    Show(obj_help1, true);
  } else {
    Show(btn_buy2_one, true);
    Show(btn_buy2_ten, true);
    ScaleTo(bar, 1);
    ScaleTo(bar_pjLevel, 0);
    Show(obj_help2, true);
  }
}

void NormalModeGaChaChoice::PageBtnLightONOFF(int _position) {
  UIManager* ui = UIManager::uiManager;
  if (!ui) return;
  // Greys the arrow that has no further page to go to.
  if (im_leftPageBtn) ui->SetImageGray(im_leftPageBtn.get(), _position <= 0);
  if (im_rightPageBtn) ui->SetImageGray(im_rightPageBtn.get(), _position == _maxCount - 1);
}

void NormalModeGaChaChoice::Update() {
  if (!b_iAmOpen) return;
  const engine::Vector3 at = engine::Input::mousePosition();
  // A touch goes from NULL to TOUCH on press, to ADD once it has moved far enough, and back to
  // NULL on release. As ADD ignores further movement, one drag turns at most one page.
  if (engine::Input::GetMouseButtonDown(0) && fingerTouchState == FINGER_STATE_NULL) {
    fingerTouchState = FINGER_STATE_TOUCH;
    fingerBeginX = at.x;
    fingerBeginY = at.y;
  }
  if (fingerTouchState == FINGER_STATE_TOUCH) {
    fingerCurrentX = at.x;
    fingerCurrentY = at.y;
    fingerSegmentX = fingerCurrentX - fingerBeginX;
    fingerSegmentY = fingerCurrentY - fingerBeginY;
    // Squared lengths are compared, which spares the square root.
    if (fingerSegmentX * fingerSegmentX + fingerSegmentY * fingerSegmentY >
        fingerActionSensitivity * fingerActionSensitivity)
      ToAddFingerAction();
  }
  // Checked last, so a swipe that passes the threshold in the frame of the release still counts.
  if (engine::Input::GetMouseButtonUp(0)) fingerTouchState = FINGER_STATE_NULL;
}

void NormalModeGaChaChoice::ToAddFingerAction() {
  fingerTouchState = FINGER_STATE_ADD;
  // A mostly vertical drag turns no page but still uses up the touch, because the state has
  // already changed.
  if (std::fabs(fingerSegmentX) > std::fabs(fingerSegmentY)) MovePage(fingerSegmentX > 0);
}

void NormalModeGaChaChoice::SetBtn0_NeedHave() {
  // The button offers ten draws as soon as they can be paid: 100 held shows "x10" at 100, while 95
  // held shows a single draw at 10.
  const bool ten = Held(_needItem_0) >= kTenCost;
  const int cost = ten ? kTenCost : kOneCost;
  _selectNeedCount = cost;
  _selectNeedItem = _needItem_0;
  if (tx_type1_btnName) tx_type1_btnName->SetText(UIManager::ReplaceF1(LG::St("L_zhaohuanf1"), ten ? "x10" : ""));
  if (tx_needGold) {
    tx_needGold->SetText(std::to_string(cost));
    if (UIManager::uiManager) tx_needGold->color = UIManager::uiManager->ItemEnouthColor(_needItem_0, cost);
  }
  SaveManager* s = SaveManager::me;
  // The row is read only after the table is known to exist and to reach that far.
  if (im_needItem && s && s->dataItemM && _needItem_0 < s->dataItemM->Count())
    im_needItem->sprite.name = (*s->dataItemM)[_needItem_0].icon.name;
}

void NormalModeGaChaChoice::ReShowBtnNeed() {
  // After a purchase from another pool the selection belongs to that pool and is left alone.
  if (_selectNeedItem == _needItem_0) SetBtn0_NeedHave();
}

void NormalModeGaChaChoice::SetSlider() {
  if (slider_progress && slider_progress_Out) slider_progress_Out->SetValue(slider_progress->value());
}

// More than a check: when enough is held, the cost is booked at once, so call it only to buy. When
// too little is held it leads the player to a way of getting the item and returns false.
bool NormalModeGaChaChoice::B_NeedHave(int _selectType) {
  switch (_selectType) {
    case 0:
      _selectNeedItem = _needItem_0;
      // The same rule as in SetBtn0_NeedHave, so the price charged is the one the button shows for
      // the same holdings.
      _selectNeedCount = Held(_needItem_0) >= kTenCost ? kTenCost : kOneCost;
      break;
    case 1: _selectNeedItem = NormalModeGaChaRole::kPool1Item, _selectNeedCount = 1; break;
    case 2: _selectNeedItem = NormalModeGaChaRole::kPool1Item, _selectNeedCount = 10; break;
    case 3: _selectNeedItem = NormalModeGaChaRole::kDiamondItem, _selectNeedCount = 60; break;
    case 4: _selectNeedItem = NormalModeGaChaRole::kDiamondItem, _selectNeedCount = 600; break;
    // An unknown type leaves the selected item and count as they were.
    default: return false;
  }
  const int held = Held(_selectNeedItem);
  if (held >= _selectNeedCount) {
    if (SaveManager::me) SaveManager::me->SetItemToLocal(_selectNeedItem, _selectNeedCount, false, false);
    if (NormalModeGaChaRole::me) NormalModeGaChaRole::me->CheckRedPoint();
    return true;
  }
  if (_selectNeedItem == NormalModeGaChaRole::kPool1Item) {
    // Asks for just the shortfall: with 7 held and 10 needed, the store opens for 3.
    if (UI_Store::me) UI_Store::me->BtnSearchAndOpenStoreHead(kStoreLineOf51, _selectNeedCount - held);
  } else if (_selectNeedItem == NormalModeGaChaRole::kDiamondItem) {
    if (UI_GetWay::me) UI_GetWay::me->CallSetMe(NormalModeGaChaRole::kDiamondItem);
  } else if (UIManager::uiManager) {
    UIManager::uiManager->CallPrompt(LG::St("L_needitemno"), 0);
  }
  return false;
}

void NormalModeGaChaChoice::BuyGacha(int _selectType) {
  if (!B_NeedHave(_selectType)) return;
  if (NormalModeGaChaRole::me) NormalModeGaChaRole::me->Cloud_GachaRole(_selectType, "false");
  if (movePannel) {
    if (UIManager::uiManager) UIManager::uiManager->SetChildClosePannel(movePannel.get());
    // Hidden while the draw runs; CloseAction switches it on again.
    movePannel->SetActive(false);
  }
}

// Shows the featured heroes of the pool that ends soonest. The pool's keys are end times and each
// value is a list of hero keys; without usable data the cards stay as they are.
void NormalModeGaChaChoice::SetUpPoolRoleCard() {
  SaveManager* s = SaveManager::me;
  if (!s || !s->hasSpecialHoliday.is_object() || !s->hasSpecialHoliday.contains("GachaUpPool")) {
    engine::Debug::Log("Unable to find GachaUpPool data.");
    return;
  }
  const auto& pool = s->hasSpecialHoliday["GachaUpPool"];
  if (!pool.is_object() || s->serverNowTime.empty()) {
    engine::Debug::Log("Unable to find GachaUpPool or serverNowTime data.");
    return;
  }
  std::string best;
  int fewest = std::numeric_limits<int>::max();
  for (auto it = pool.begin(); it != pool.end(); ++it) {
    const int left = s->TwoDifferTimeMinutes(s->serverNowTime, it.key());
    // Pools already over have negative minutes and are passed by: of -5, 30 and 200 the one with
    // 30 left wins.
    if (left >= 0 && left < fewest) {
      fewest = left;
      best = it.key();
    }
  }
  if (best.empty()) {
    engine::Debug::Log("No available GachaUpPool data found.");
    return;
  }
  if (tx_upPoolRemainTime) tx_upPoolRemainTime->SetText(s->GetDifferTimeStringNotMinutes(s->serverNowTime, best));
  const auto& keys = pool[best];
  if (!keys.is_array()) return;
  bool first = true;
  for (const auto& k : keys) {
    const auto key = NormalModeGaChaRole::ReadKey(k);
    if (!key || !s->dataTankM || *key >= s->dataTankM->Count()) {
      engine::Debug::LogWarning("GachaUpPool 的英雄无效：" + k.dump());
      // first stays set here, so an invalid entry does not use up place A.
      continue;
    }
    const auto row = (*s->dataTankM)[*key];
    // The click handler outlives the loop, so it captures a plain copy of the key.
    const int chKey = *key;
    // The first valid hero goes to A and any later one to B, where the last one stays.
    auto& image = first ? im_upPoolRole_A : im_upPoolRole_B;
    auto& button = first ? btn_roleDetailA : btn_roleDetailB;
    (first ? NormalModeGaChaRole::upPoolRoleA_LG : NormalModeGaChaRole::upPoolRoleB_LG) = row.name;
    if (image) image->sprite = UIManager::GetRoleCardSprite(row.headCath);
    if (button) {
      // Clears earlier handlers, so that one click opens one description.
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([chKey] {
        if (UI_PopRoleDes::me) UI_PopRoleDes::me->CallPopRoleDes(chKey);
      });
    }
    first = false;
  }
}

void NormalModeGaChaChoice::ShowPijiuLevelProgress() {
  SaveManager* s = SaveManager::me;
  // The third entry is the running draw count; a list too short for it counts as 0.
  const int n = s && s->list_GachaPointDetail.size() >= 3 ? s->list_GachaPointDetail[2] : 0;
  const int level = NormalModeGaChaRole::GachaLevel();
  const int start = BandStart(level), width = BandWidth(level);
  // Progress within the current level: 95 draws at level 3 give 95 - 70 = 25 of 100, a slider
  // value of 0.25.
  if (slider_progress_pjLevel) slider_progress_pjLevel->SetValue(static_cast<float>(n - start) / static_cast<float>(width));
  if (slider_text_pjLevel) slider_text_pjLevel->SetText(std::to_string(n - start) + "/" + std::to_string(width));
  if (tx_pjLevel) tx_pjLevel->SetText(LG::St("L_CT_01") + std::to_string(level));
}

// Moves the local count on by one or ten draws and redraws the bar; with too short a list only the
// redraw happens.
void NormalModeGaChaChoice::AddAndShowPijiuLevelProgress(bool b_oneGacha) {
  if (SaveManager* s = SaveManager::me; s && s->list_GachaPointDetail.size() >= 3)
    s->list_GachaPointDetail[2] += b_oneGacha ? 1 : 10;
  ShowPijiuLevelProgress();
}

bool NormalModeGaChaChoice::b_NewGameTreeRoleNotEnouth() const {
  SaveManager* s = SaveManager::me;
  // The key is looked up before its value is read, so a missing entry gives false.
  return s && s->dic_saveTime_data.ContainsKey(NormalModeGaChaRole::kFreeKey) &&
         read::Int64(PlayFabManager::Json(s->dic_saveTime_data[NormalModeGaChaRole::kFreeKey])) == 1;
}

void NormalModeGaChaChoice::BtnCloseSet(bool b_noActionClose) { StartCoroutine(CloseAction(b_noActionClose)); }

engine::Routine NormalModeGaChaChoice::CloseAction(bool b_noActionClose) {
  if (!b_noActionClose && animator) {
    // Reset before the trigger, as a true left from an earlier close would end the wait at once.
    // The coroutine does not set it again itself: until something else does, the screen stays
    // open.
    b_actionOver = false;
    animator->SetTrigger("Close");
    while (!b_actionOver) co_await engine::NextFrame();
  }
  b_iAmOpen = false;
  if (UIManager* ui = UIManager::uiManager) {
    ui->ClearBlur();
    if (movePannel) ui->SetChildOpenPannel(movePannel.get());
    ui->SetClosePannel(gameObject());
  }
  // A purchase may have switched the panel off; it is restored here for the next opening.
  Show(movePannel, true);
  if (NormalModeGaChaRole::me && NormalModeGaChaRole::me->normalModeGaChaShowCard)
    NormalModeGaChaRole::me->normalModeGaChaShowCard->CallStarUpEffect();
  if (UI_GoldExpPannel* b = Bar()) b->Show_Gold_Diamond(false);
  if (AudioControl::me) AudioControl::me->MusicMute(false);
  // Comes last, so the guide appears when the screen is closed and the music is back.
  if (b_NewGameTreeRoleNotEnouth() && LobbyGuidePoint::Action_ShowGuide)
    LobbyGuidePoint::Action_ShowGuide(kGuideStepAfterFirstDraws);
}
