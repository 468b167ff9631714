/*
 * Shows the six transfer points of the selected hero, pays for activating one through a server
 * call, and moves an active hero between branch A and branch B. The active point is a string such
 * as "At2", kept per hero key in SaveManager's dic_ChKey_tansfer, and the drawing methods read it
 * from there. Activation runs CheckToUp, ToServerAwake, Server_Tansfer_CheckIE, Server_Tansfer and
 * UpOverSet, and the local record changes only after the server answers true. A branch switch
 * works the other way round: GoToOther changes the record at once and queues the target in
 * pendingSwitches, which Server_TansferRest later sends one hero at a time.
 */
#include "heroes/UI_Tansfer.h"

#include "backend/PlayFabManager.h"
#include "battle/flow/GameManager.h"
#include "data/ListText.h"
#include "data/TankDataClass.h"
#include "data/TansferNeedDataClass.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "heroes/UI_TeamEdit.h"
#include "platform/backend/BackendClient.h"
#include "state/ItemManager.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIEffectManager.h"
#include "ui/UIManager.h"
#include "ui/UI_GetWay.h"
#include "ui/UI_GoldExpPannel.h"
#include "ui/UI_PopCom.h"
#include "ui/UI_PopComNeedItem.h"

namespace {

using Json = platform::backend::Json;

constexpr int kDiamond = 20;
constexpr int kResendLimit = 3;
// GetNeedItem pads its list to at least this length, so CheckToUp can read entries 0 to 2 without
// a size check.
constexpr int kNeedSlots = 5;
constexpr int kActivateEffect = 0;
constexpr int kAnswerEffect = 5;
constexpr int kActivateSound = 22;
constexpr int kAnswerSound = 11;
// The order is relied on by index: 0 to 2 belong to atPoints, 3 to 5 to btPoints, and GetNeedItem
// lists its cost columns in the same order.
const char* const kPointIds[6] = {"At1", "At2", "At3", "Bt1", "Bt2", "Bt3"};

void Sound(int n) {
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(n);
}

void Prompt(const char* term, int style) {
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St(term), style);
}

// The hero key doubles as the row number in the table. The row is copied into the caller's
// variable, so the returned pointer lives only as long as that variable; a missing table or a key
// out of range gives null.
const TankDataClass* HeroRow(int chKey, TankDataClass& out) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTankM || chKey < 0 || chKey >= s->dataTankM->Count()) return nullptr;
  out = (*s->dataTankM)[chKey];
  return &out;
}

bool PointExists(int chKey, const std::string& id) {
  TankDataClass row;
  if (!HeroRow(chKey, row)) return false;
  const std::string* column = TransferPointText(row, id);
  return column && !ListText::IsNone(*column);
}

// A need entry: an item id and a count joined by "|".
std::optional<ItemCount> NeedEntry(const std::string& entry) {
  // "58|10" becomes item 58, count 10; "58" or "58|10|1" does not have exactly two parts and gives
  // nothing.
  const auto parts = ListText::Split(entry, '|');
  if (parts.size() != 2) return std::nullopt;
  const auto item = ListText::ParseInt(parts[0]);
  const auto count = ListText::ParseInt(parts[1]);
  if (!item || !count) return std::nullopt;
  return ItemCount{*item, *count};
}

// An item without an entry, or a missing save, counts as zero owned.
int Owned(int item) {
  const int* n = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(item) : nullptr;
  return n ? *n : 0;
}

}  // namespace

void UI_Tansfer::Start() {
  BuildJobRows();
  engine::Ref<UI_Tansfer> self(this);
  // Both buttons share one handler because GoToOther works out the direction from the hero's
  // current id.
  for (engine::Button* b : {btn_resetToAT.get(), btn_resetToBT.get()})
    if (b) b->onClick.AddListener([self] {
      if (self) self->TranferRestToOther();
    });
  if (mask_Lock) mask_Lock->onClick.AddListener([] { Prompt("L_jingqingqd", 0); });
}

// Fills the job-to-row map once. CheckToUp calls it again, so a table that was not loaded yet at
// Start is still picked up; a filled map returns at once.
void UI_Tansfer::BuildJobRows() {
  SaveManager* s = SaveManager::me;
  if (!dic_idJob_needItemDataLine.empty() || !s || !s->dataTanferNeedM) return;
  for (int i = 0; i < s->dataTanferNeedM->Count(); ++i)
    for (int job : ListText::IntList((*s->dataTanferNeedM)[i].jobsID)) dic_idJob_needItemDataLine.TryAdd(job, i);
}

// Returns the first plain integer in a "|" list, passing over none-entries and those with "=":
// "a=1|12|15" gives 12. Zero means no line was found, and ResetMe relies on that to detect a
// locked hero.
int UI_Tansfer::GetTansferDataLine(const std::string& column) {
  for (const std::string& entry : ListText::Split(column, '|'))
    if (!ListText::IsNone(entry) && entry.find('=') == std::string::npos)
      if (auto line = ListText::ParseInt(entry)) return *line;
  return 0;
}

int UI_Tansfer::_GetTankTransferDataLine(const std::string& tansferID, int chKey) {
  TankDataClass hero;
  if (tansferID.empty() || !HeroRow(chKey, hero)) return 0;
  const char number = tansferID.size() > 2 ? tansferID[2] : '3';
  // Rebuilds a point id from the first letter and the third character, with 3 as the fallback:
  // "At2" stays "At2", while "B" or "Bt7" becomes "Bt3".
  const std::string point = tansferID.substr(0, 1) + "t" + (number == '1' || number == '2' ? number : '3');
  const std::string* column = TransferPointText(hero, point);
  return column ? GetTansferDataLine(*column) : 0;
}

// Changes only the label's colour, opaque when the hero has an active point and translucent grey
// when not; the button itself is not disabled here.
void UI_Tansfer::ShowHideResetBtn() {
  if (!btn_reset) return;
  auto* text = btn_reset->gameObject()->GetComponentInChildren<engine::TextBase>(true);
  if (!text) return;
  const bool has = SaveManager::me && SaveManager::me->dic_ChKey_tansfer.Find(selectChKey);
  text->color = has ? engine::Color32(115, 160, 200, 255) : engine::Color32(120, 120, 120, 120);
}

void UI_Tansfer::ResetMe() {
  if (UI_TeamEdit::me) selectChKey = UI_TeamEdit::me->selectChKey;
  _selectTankLine = selectChKey;
  TankDataClass row;
  if (!HeroRow(selectChKey, row)) return;
  int lines[6];
  for (int i = 0; i < 6; ++i) {
    const std::string* column = TransferPointText(row, kPointIds[i]);
    lines[i] = column ? GetTansferDataLine(*column) : 0;
  }
  // The first A point decides for the whole hero: without a line there, the lock mask is shown and
  // the points below keep what they last displayed.
  const bool locked = lines[0] == 0;
  if (mask_Lock) mask_Lock->gameObject()->SetActive(locked);
  if (locked) return;
  for (int i = 0; i < 6; ++i) {
    UI_TansferPoint* p = (i < 3 ? atPoints[i] : btPoints[i - 3]).get();
    if (!p) continue;
    p->selectChKey = selectChKey;
    p->SetMe(lines[i], kPointIds[i]);
  }
  // Runs after every point has its new hero and line, so the lighting is laid over the current
  // content.
  ResetAllLight();
  ResetToOtherButton();
  if (b_tansferChangeServerDoing && !maskRoutine_) StartCoroutine(ShowChangeMask());
}

// Covers the panel while a branch switch is on its way to the server. An already visible mask or a
// set maskRoutine_ keeps a second copy from running.
engine::Routine UI_Tansfer::ShowChangeMask() {
  if (!mask_changeTansferDoing || mask_changeTansferDoing->activeSelf()) co_return;
  maskRoutine_ = true;
  mask_changeTansferDoing->SetActive(true);
  while (b_tansferChangeServerDoing) co_await engine::NextFrame{};
  // RestOverSet clears the flag and starts the next queued send within one call, so this loop does
  // not see the gap and the mask stays up between queued heroes.
  if (mask_changeTansferDoing) mask_changeTansferDoing->SetActive(false);
  maskRoutine_ = false;
}

void UI_Tansfer::ResetAllLight() {
  for (auto& p : atPoints)
    if (p) p->SetMeGray();
  for (auto& p : btPoints)
    if (p) p->SetMeGray();
  const std::string* id = SaveManager::me ? SaveManager::me->dic_ChKey_tansfer.Find(selectChKey) : nullptr;
  // Only ids shaped like "At2" or "Bt2" light anything; otherwise all points stay grey.
  if (!id || id->size() != 3 || (*id)[1] != 't') return;
  if ((*id)[0] != 'A' && (*id)[0] != 'B') return;
  auto& points = (*id)[0] == 'A' ? atPoints : btPoints;
  const int number = (*id)[2] - '0';
  // Lights every point up to the active one, so "Bt2" lights btPoints[0] and btPoints[1]. The
  // bound of 3 keeps a larger digit inside the array.
  for (int i = 0; i < 3 && i < number; ++i)
    if (points[i]) points[i]->SetMeLight();
}

void UI_Tansfer::ResetToOtherButton() {
  const std::string* id = SaveManager::me ? SaveManager::me->dic_ChKey_tansfer.Find(selectChKey) : nullptr;
  UIManager* ui = UIManager::uiManager;
  for (engine::Button* b : {btn_resetToAT.get(), btn_resetToBT.get()}) {
    if (!b) continue;
    b->SetInteractable(id != nullptr);
    // Scale is restored first because a previously shown hero may have left one button at zero.
    // Without an active point the method stops after this loop, with both buttons visible but grey
    // and disabled.
    b->transform()->localScale = engine::Vector3(1, 1, 1);
    if (ui) ui->SetImageGray(b->gameObject()->GetComponent<engine::Image>(), id == nullptr);
  }
  if (!id) return;
  // Zero scale hides the button for the branch the hero is already on, leaving just the one that
  // leads to the other branch.
  const bool onA = id->find('A') != std::string::npos;
  if (btn_resetToBT) btn_resetToBT->transform()->localScale = onA ? engine::Vector3(1, 1, 1) : engine::Vector3(0, 0, 0);
  if (btn_resetToAT) btn_resetToAT->transform()->localScale = onA ? engine::Vector3(0, 0, 0) : engine::Vector3(1, 1, 1);
}

// Returns the cost entries of the selected point, or an empty list when the point, hero, job row
// or column is missing. A column "58|10=20|5" gives "58|10", "20|5" and three empty strings.
std::vector<std::string> UI_Tansfer::GetNeedItem() const {
  std::vector<std::string> out;
  SaveManager* s = SaveManager::me;
  TankDataClass row;
  if (!selectPoint || !s || !s->dataTanferNeedM || !HeroRow(selectChKey, row)) return out;
  const int* line = dic_idJob_needItemDataLine.Find(row._idJob);
  if (!line) {
    engine::Debug::LogError("转职消耗表没有职业 " + std::to_string(row._idJob));
    return out;
  }
  // Held as a local copy because the column pointers below point into it until the method returns.
  const TansferNeedDataClass need = (*s->dataTanferNeedM)[*line];
  const std::string* columns[6] = {&need.At1_need, &need.At2_need, &need.At3_need,
                                   &need.Bt1_need, &need.Bt2_need, &need.Bt3_need};
  const std::string* column = nullptr;
  for (int i = 0; i < 6; ++i)
    if (selectPoint->myType == kPointIds[i]) column = columns[i];
  if (!column) return out;
  for (const std::string& entry : ListText::Split(*column, '=')) {
    if (entry.empty()) continue;
    // Entries that do not parse are logged and left out, so the popup and the later checks work
    // with readable ones.
    if (!NeedEntry(entry)) {
      engine::Debug::LogError("转职消耗填写错误，跳过: " + entry);
      continue;
    }
    out.push_back(entry);
  }
  while (out.size() < kNeedSlots) out.emplace_back();
  return out;
}

// The first need with an item id from 58 to 61 sets the price, and later ones are not added. The
// fraction is cut off: a count of 3 at a rate of 2.5 would cost 7. With no such item the result is
// kNoDiamondPrice.
int UI_Tansfer::NeedDiamond(const std::vector<std::string>& needItems) {
  for (const std::string& entry : needItems) {
    const auto need = entry.empty() ? std::nullopt : NeedEntry(entry);
    if (need && need->item >= 58 && need->item <= 61)
      return static_cast<int>(static_cast<float>(need->count) * _oneTansferItemDiamond);
  }
  return kNoDiamondPrice;
}

void UI_Tansfer::CheckToUp(const std::string& des, UI_TansferPoint* point) {
  BuildJobRows();
  // Must be set before GetNeedItem, which picks the cost column from the selected point's myType.
  selectPoint = point;
  needItems = GetNeedItem();
  if (needItems.empty()) return;
  _needDiamond = NeedDiamond(needItems);
  UI_PopComNeedItem* pop = UI_PopComNeedItem::me;
  if (!pop) return;
  pop->CallNeedItemCom(needItems[0], needItems[1], needItems[2], des, LG::St("L_jihuo"), "");
  engine::Ref<UI_Tansfer> self(this);
  // The popup is reused, so handlers from an earlier opening must go first; otherwise one click
  // would also run those and start several activations.
  pop->buttonOK.onClick.RemoveAllListeners();
  pop->buttonOK.onClick.AddListener([self] {
    if (self) self->ToServerAwake(false);
  });
  pop->tx_diamondNeed.Set(std::to_string(_needDiamond));
  pop->buttonDiamondOK.onClick.RemoveAllListeners();
  pop->buttonDiamondOK.onClick.AddListener([self] {
    if (self) self->ToServerAwake(true);
  });
}

// Checks the price against the local counts before anything is sent. Paying with diamonds tests
// one total; paying with items tests each entry and stops at the first shortage. The effect, the
// sound and the closing of the popup come at once, ahead of the server's answer.
void UI_Tansfer::ToServerAwake(bool b_useDiamond) {
  if (!selectPoint || !SaveManager::me) return;
  if (b_useDiamond) {
    if (Owned(kDiamond) < _needDiamond) {
      if (UI_GetWay::me) UI_GetWay::me->CallSetMe(kDiamond);
      Prompt("L_tip_no20", 2);
      return;
    }
  } else {
    for (const std::string& entry : needItems) {
      const auto need = entry.empty() ? std::nullopt : NeedEntry(entry);
      if (need && Owned(need->item) < need->count) {
        Prompt("L_needitemno", 0);
        return;
      }
    }
  }
  if (UIEffectManager::me) UIEffectManager::me->CallUIEffectFrmChild(kActivateEffect, selectPoint->transform(), 99);
  Sound(kActivateSound);
  if (UI_PopComNeedItem::me) UI_PopComNeedItem::me->BtnCloseSet();
  StartCoroutine(Server_Tansfer_CheckIE(b_useDiamond));
}

// Starts the coin upload and holds the activation back until it has finished, so the two requests
// do not overlap. The extra second is spent only if there was something to wait for.
engine::Routine UI_Tansfer::Server_Tansfer_CheckIE(bool b_useDiamond) {
  if (SaveManager::me) SaveManager::me->ClearAndUpload_ReadyToServerCoins();
  bool waited = false;
  while (SaveManager::b_upCoinDoing) {
    openWait = true;
    waited = true;
    co_await engine::NextFrame{};
  }
  if (waited) co_await engine::WaitForSeconds(1);
  openWait = false;
  Server_Tansfer(b_useDiamond);
}

void UI_Tansfer::Server_Tansfer(bool b_useDiamond) {
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf || !selectPoint) return;
  // One activation, one request id: a resend after a lost answer is answered, not spent again.
  tansferRequestId_ = platform::backend::BackendClient::NewRequestId();
  // Snapshot of what is being bought. The player may select another hero or point before the
  // answer comes, and UpOverSet must book the purchase to this one.
  sentTansfer_ = SentTansfer{selectChKey, selectPoint->myType, needItems, _needDiamond};
  engine::Ref<UI_Tansfer> self(this);
  // The last callback replays the activation effect on the point this call was sent for, even if
  // selectPoint has changed since.
  engine::Ref<UI_TansferPoint> point(selectPoint);
  pf->CallWithLimit(
      "Tansfer", {{"rc_chKey", selectChKey}, {"rc_tansferID", selectPoint->myType}, {"rc_useDiamond", b_useDiamond}},
      kResendLimit,
      [self, b_useDiamond](const PlayFabManager::CloudResult& r) {
        if (self) self->UpOverSet(r, b_useDiamond);
      },
      tansferRequestId_,
      [point] {
        if (point && UIEffectManager::me) UIEffectManager::me->CallUIEffectFrmChild(kActivateEffect, point->transform(), 99);
        Sound(kActivateSound);
      });
}

void UI_Tansfer::UpOverSet(const std::optional<Json>& result, bool b_useDiamond) {
  if (PlayFabManager::me) PlayFabManager::me->_networkReconnectCount = 0;
  if (UIEffectManager* fx = UIEffectManager::me) {
    fx->DestroyAllUIEffect();
    if (selectPoint) fx->CallUIEffectFrmChild(kAnswerEffect, selectPoint->transform()->position(), 2);
  }
  Sound(kAnswerSound);
  tansferRequestId_.clear();
  // The hero and point the call was sent for, else (no call in flight) the selection.
  std::optional<SentTansfer> sent = std::move(sentTansfer_);
  // Moving from an optional leaves it engaged, so it needs an explicit reset or the next call
  // would take it for a request in flight.
  sentTansfer_.reset();
  if (!sent && selectPoint) sent = SentTansfer{selectChKey, selectPoint->myType, needItems, _needDiamond};
  SaveManager* s = SaveManager::me;
  // Only a JSON true counts as activated. No answer, false or another type leaves the active point
  // and the item counts untouched.
  if (!result || !result->is_boolean() || !result->get<bool>() || !s || !sent) {
    engine::Debug::LogError("Tansfer: not activated: " + (result ? result->dump() : std::string("no answer")));
    return;
  }
  s->dic_ChKey_tansfer[sent->chKey] = sent->type;
  // Books the price locally in the currency that was chosen, using the amounts stored at sending
  // and not the current selection.
  if (b_useDiamond) {
    s->SetItemToLocal(kDiamond, sent->needDiamond, false, false);
  } else {
    for (const std::string& entry : sent->needItems)
      if (const auto need = entry.empty() ? std::nullopt : NeedEntry(entry))
        s->SetItemToLocal(need->item, need->count, false, false);
  }
  // Comes after the record and item counts are updated, because the redraw reads them.
  ResetShow();
  if (GameManager::gameManager) GameManager::gameManager->TankAttReset(sent->chKey, true);
}

void UI_Tansfer::ResetShow() {
  ResetMe();
  ShowHideResetBtn();
  // ResetMe returns early for a locked hero or a missing row, before it reaches the switch
  // buttons, so they are refreshed here as well.
  ResetToOtherButton();
  if (UI_TeamEdit::me) UI_TeamEdit::me->ResetAtt(selectChKey);
  if (ItemManager::me && ItemManager::me->goldExpCom) ItemManager::me->goldExpCom->Show_Gold_Diamond(true);
}

// Only checks and asks for confirmation; nothing changes until the popup's callback runs
// GoToOther. A hero without an active point, or a battle moving on to its next level, ends in a
// prompt.
void UI_Tansfer::TranferRestToOther() {
  if (!SaveManager::me || !SaveManager::me->dic_ChKey_tansfer.Find(selectChKey)) {
    Prompt("L_tip_needjihuo", 0);
    return;
  }
  if (GameManager::B_BattleDoingToNextNewLevel()) {
    Prompt("L_tip_wufacaozuo", 0);
    return;
  }
  if (!UI_PopCom::me) return;
  engine::Ref<UI_Tansfer> self(this);
  UI_PopCom::me->CallPopComAction(LG::St("L_tansf_qiehuan"), LG::St("L_queding"), std::nullopt,
                                  [self] {
                                    if (self) self->GoToOther();
                                  },
                                  std::nullopt, false);
}

void UI_Tansfer::GoToOther() {
  if (UI_PopCom::me) UI_PopCom::me->BtnCloseSet();
  SaveManager* s = SaveManager::me;
  const std::string* id = s ? s->dic_ChKey_tansfer.Find(selectChKey) : nullptr;
  if (!id) {
    Prompt("L_tip_needjihuo", 0);
    return;
  }
  // Works on a copy because the stored id must stay unchanged until the target is known to exist.
  // The letter is swapped and the number kept: "At2" becomes "Bt2".
  std::string target = *id;
  const bool toB = target.find('A') != std::string::npos;
  for (char& c : target)
    if (c == (toB ? 'A' : 'B')) c = toB ? 'B' : 'A';
  // The other branch may not have this point for this hero.
  if (!PointExists(selectChKey, target)) {
    Prompt("L_tip_wufacaozuo", 0);
    return;
  }
  s->dic_ChKey_tansfer[selectChKey] = target;
  // Keyed by hero, so a later switch overwrites an unsent one: going from "At2" to "Bt2" and back
  // leaves a single entry, "At2".
  pendingSwitches[selectChKey] = target;
  ResetShow();
  if (GameManager::gameManager) GameManager::gameManager->TankAttReset(selectChKey, true);
  Sound(kAnswerSound);
  b_tansferChange = true;
}

// Sends the first queued switch and returns at once while another is in flight. RestOverSet calls
// it again after each success, which empties the queue one request at a time.
void UI_Tansfer::Server_TansferRest() {
  if (b_tansferChangeServerDoing) return;
  PlayFabManager* pf = PlayFabManager::me;
  if (pendingSwitches.empty()) b_tansferChange = false;
  if (!pf || pendingSwitches.empty()) return;
  const auto& [chKey, target] = *pendingSwitches.begin();
  b_tansferChangeServerDoing = true;
  engine::Ref<UI_Tansfer> self(this);
  // Copies for the callback, since the map entry may be overwritten or removed before the answer
  // arrives.
  const int sentKey = chKey;
  const std::string sentTarget = target;
  pf->CallWithLimit("TansferToOther", {{"rc_chKey", sentKey}, {"rc_target", sentTarget}}, kResendLimit,
                    [self, sentKey, sentTarget](const PlayFabManager::CloudResult& r) {
                      if (!self) return;
                      if (r && r->is_boolean() && r->get<bool>()) {
                        const std::string* now = self->pendingSwitches.Find(sentKey);
                        // Removed only if the target is still the one sent. If "Bt2" was sent and
                        // the player has since gone back to "At2", the entry stays and is sent
                        // next.
                        if (now && *now == sentTarget) self->pendingSwitches.Remove(sentKey);
                      }
                      self->RestOverSet(r);
                    });
}

void UI_Tansfer::RestOverSet(const std::optional<Json>& result) {
  // Cleared before anything else, because Server_TansferRest refuses to send while it is set.
  b_tansferChangeServerDoing = false;
  if (!result || !result->is_boolean() || !result->get<bool>()) {
    // Kept pending: sent again at the next close of the left pane.
    engine::Debug::LogError("TansferToOther: not switched: " + (result ? result->dump() : std::string("no answer")));
    return;
  }
  // b_tansferChange drops only when nothing is left to send; after a failure it stays set along
  // with the queued entry.
  if (pendingSwitches.empty()) {
    b_tansferChange = false;
    return;
  }
  Server_TansferRest();
}
