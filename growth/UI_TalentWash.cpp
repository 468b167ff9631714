/*
 * Carries one slot change from the chosen book cell to the stored hero. Opening the panel shows
 * the book bag, a tap there fills readyWashTalent, and Ready_Wash copies all the request needs
 * into a shared Request before the panel closes. SendRoutine holds that request back until earlier
 * saves are through, sends it, and resends the same object after a network error. A readable
 * answer ends in Cloud_TalentWash_OverSet, which updates the slot maps first and then the icons,
 * book counts and hero values that depend on them. The burst counter is static, so it is shared by
 * all instances of the panel.
 */
#include "growth/UI_TalentWash.h"

#include <optional>

#include "backend/PlayFabManager.h"
#include "battle/flow/GameManager.h"
#include "data/TalentDataClass.h"
#include "data/TankDataClass.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/tween/TweenAnimation.h"
#include "growth/UI_DeportationAni.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentBookBag.h"
#include "growth/UI_TalentBookItem.h"
#include "growth/UI_TalentPoint.h"
#include "heroes/UI_RoleSet.h"
#include "heroes/UI_TankAttShow.h"
#include "heroes/UI_TeamEdit.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend/BackendClient.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIEffectManager.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace {
constexpr int kEmptiedSound = 27;
constexpr int kFilledEffect = 2;
constexpr int kResendLimit = 3;

// The result points into one buffer per thread that the next call overwrites, so use or copy it
// before asking for another row. Null means the table is absent or the line is out of range; -1,
// the mark of an empty slot, ends here too.
const TalentDataClass* TalentRow(int line) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTalent || line < 0 || line >= s->dataTalent->Count()) return nullptr;
  static thread_local TalentDataClass row;
  row = (*s->dataTalent)[line];
  return &row;
}

// Gives a term, not display text: the caller passes it through LG::St. Empty when the hero has no
// row.
std::string HeroNameTerm(int chKey) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTankM || chKey < 0 || chKey >= s->dataTankM->Count()) return {};
  return (*s->dataTankM)[chKey].name;
}

// Prefers the bag held by the talent screen and falls back to the bag's own static pointer, so the
// result can still be null.
UI_TalentBookBag* Bag() {
  if (!UI_Talent::me || !UI_Talent::me->talentBookBagPannel) return UI_TalentBookBag::me;
  auto* bag = UI_Talent::me->talentBookBagPannel->GetComponent<UI_TalentBookBag>();
  return bag ? bag : UI_TalentBookBag::me;
}

// Ignores a negative key, which lets callers pass a heldBy of -1 without checking it.
void RecomputeHero(int chKey) {
  if (chKey >= 0 && GameManager::gameManager) GameManager::gameManager->TankAttReset(chKey, false);
}
}  // namespace

void UI_TalentWash::CallWashPannel() {
  // Besides routing taps to this panel, the flag stops the burst timer in Update for as long as
  // the panel is open.
  b_Opening = true;
  UI_TalentBookBag* bag = Bag();
  if (bag) {
    bag->OpenMeAndActiveAllBooks();
    bag->status = "inWash";
  }
  UIManager* hub = UIManager::uiManager;
  const bool fromBattle = UI_RoleSet::me && UI_RoleSet::me->b_frmBattle;
  // From battle the panel gets its own backdrop, otherwise the hub's blur. BtnReadyTalentBackBag
  // reads the backdrop's active state to know which of the two to undo.
  if (obj_bigBG) obj_bigBG->SetActive(fromBattle);
  if (hub) {
    if (fromBattle) hub->SetOpenPannel_LastSibling(gameObject());
    else hub->SetOpenPannel_LastSibling_ShowBlur(gameObject());
  }
  // Every opening starts without a choice: the timer, chosen book and description are cleared, and
  // the button stays grey until SelectOneTalentBook enables it.
  _heapTime = 0;
  readyWashTalent = {};
  if (tx_nullTip) tx_nullTip->gameObject()->SetActive(true);
  if (tx_des) tx_des->SetText("");
  if (btn_goWash) {
    if (hub) hub->SetImageGray(btn_goWash->gameObject()->GetComponent<engine::Image>(), true);
    btn_goWash->SetInteractable(false);
  }
  if (bag) bag->ShowTuiJianPageBtn();
  if (hub) hub->CloseDescription();
  // During the new-player guide the pointer goes to the first book, 0.3 seconds after opening
  // rather than in this call.
  if (SaveManager::me && SaveManager::me->B_inNewGameGuideTime())
    Invoke("IFOnlyOneSelectThis", [this] { IFOnlyOneSelectThis(); }, 0.3f);
}

void UI_TalentWash::IFOnlyOneSelectThis() {
  UI_TalentBookBag* bag = Bag();
  if (!bag || !bag->grid) return;
  // The argument true includes inactive cells, so the first book found may be one that is not
  // showing.
  auto books = bag->grid->GetComponentsInChildren<UI_TalentBookItem>(true);
  if (!books.empty()) books.front()->DoPointer();
}

void UI_TalentWash::SelectOneTalentBook(UI_TalentBookItem* book, const std::string& des) {
  readyWashTalent = engine::Ref<UI_TalentBookItem>(book);
  if (tx_nullTip) tx_nullTip->gameObject()->SetActive(false);
  if (tx_des) tx_des->SetText(des);
  if (btn_goWash) {
    if (UIManager::uiManager) UIManager::uiManager->SetImageGray(btn_goWash->gameObject()->GetComponent<engine::Image>(), false);
    btn_goWash->SetInteractable(true);
    if (auto* tween = btn_goWash->gameObject()->GetComponent<platform::TweenAnimation>()) tween->DORestart();
  }
  if (book) SelectLightIn(book->transform());
  if (tx_des)
    if (auto* a = tx_des->gameObject()->GetComponent<engine::Animator>()) a->SetTrigger("Awake");
}

void UI_TalentWash::SelectLightIn(engine::Transform* parent) {
  if (!ts_selectLight || !parent) return;
  // The light becomes a child of the chosen cell and so moves with it. With false the local values
  // are kept rather than the world ones, and the position and scale are then reset to centre it at
  // normal size.
  ts_selectLight->SetParent(parent, false);
  ts_selectLight->SetAsLastSibling();
  ts_selectLight->localPosition = engine::Vector3::zero();
  ts_selectLight->localScale = engine::Vector3::one();
  if (auto* tween = ts_selectLight->gameObject()->GetComponent<platform::TweenAnimation>()) tween->DORestart();
}

// Takes the light back under this panel and parks it 4000 units to the side, so it no longer hangs
// on a book cell.
void UI_TalentWash::SelectLightOut() {
  if (!ts_selectLight) return;
  ts_selectLight->SetParent(transform(), false);
  ts_selectLight->localPosition = engine::Vector3{vec4000.x, vec4000.y, 0};
}

void UI_TalentWash::BtnGoWash() {
  if (!readyWashTalent) {
    engine::Debug::Log("readyWashTalent == null");
    return;
  }
  // A book worn by a hero, even the one being edited, needs a confirmation first; heldBy then
  // travels with the request so that the answer can clear the old slot.
  const int heldBy = UI_Talent::_TalentIsEquipChkey(readyWashTalent->_talentLine);
  if (heldBy < 0 || !UI_PopCom::me) {
    Ready_Wash(std::nullopt, -1);
    return;
  }
  engine::Ref<UI_TalentWash> self(this);
  const std::string des = UIManager::ReplaceF1(LG::St("L_thome_yibeizbf1"), LG::St(HeroNameTerm(heldBy)));
  UI_PopCom::me->CallPopComAction(des, LG::St("L_queding"), std::nullopt, [self, heldBy] {
    // The question can outlive the panel, so the callback holds a Ref and tests it before use.
    if (self) self->Ready_Wash(std::nullopt, heldBy);
  }, std::nullopt, false);
}

void UI_TalentWash::BtnReadyTalentBackBag() {
  SelectLightOut();
  b_Opening = false;
  readyWashTalent = {};
  UIManager* hub = UIManager::uiManager;
  if (hub && bagPoint && bagPoint->transform()->childCount() > 0)
    hub->SetChildClosePannel(bagPoint->transform()->GetChild(0)->gameObject());
  if (obj_bigBG && obj_bigBG->activeSelf()) obj_bigBG->SetActive(false);
  else if (hub) hub->ClearBlur();
}

void UI_TalentWash::BtnDown() {
  // The name is replaced only when the slot's line has a row; otherwise the last value of
  // selectTalentName stays in the question.
  if (UI_Talent::me && UI_Talent::me->selectTalent)
    if (const TalentDataClass* row = TalentRow(UI_Talent::me->selectTalent->_talentLine)) selectTalentName = row->name;
  if (UI_PopCom::me) {
    engine::Ref<UI_TalentWash> self(this);
    const std::string des = UIManager::ReplaceF1(LG::St("L_thome_huafeigold"), LG::St(selectTalentName));
    UI_PopCom::me->CallPopComAction(des, LG::St("L_queding"), std::nullopt, [self] {
      if (!self) return;
      if (self->washAction) self->washAction();
      else self->Ready_Wash(StatusKey_Down, -1);
    }, std::nullopt, false);
  }
  // Runs as soon as the question is put up, without waiting for OK. A later take-out request waits
  // in SendRoutine while b_upCoinDoing is set.
  if (SaveManager::me) SaveManager::me->ClearAndUpload_ReadyToServerCoins();
}

void UI_TalentWash::Ready_Wash(const std::optional<std::string>& type, int heldBy) {
  // An empty optional never equals a string, so nullopt gives false here and only "down" gives
  // true.
  b_isRemove = type == StatusKey_Down;
  UI_TalentPoint* slot = UI_Talent::me ? UI_Talent::me->selectTalent.get() : nullptr;
  if (!slot) {
    engine::Debug::LogWarning("没有选中的天赋槽");
    return;
  }
  // From here on the request depends on these copies, not on the selection, which may change or be
  // cleared before the answer arrives.
  auto r = std::make_shared<Request>();
  r->chKey = UI_TeamEdit::me ? UI_TeamEdit::me->selectChKey : slot->chKey;
  r->slotLine = slot->_talentLine;
  r->slotID = slot->_thisSlotID;
  r->slot = engine::Ref<UI_TalentPoint>(slot);
  r->heldBy = heldBy;
  r->remove = b_isRemove;
  r->requestId = platform::backend::BackendClient::NewRequestId();
  if (readyWashTalent) {
    r->book = std::to_string(readyWashTalent->_talentLine);
    // A take-out with a book still chosen is contradictory, so it ends here with a log line and
    // nothing is sent.
    if (b_isRemove) {
      engine::Debug::Log("准备镶嵌但执行的操作是摘除");
      return;
    }
    ShowEffect();
  } else {
    // With no book chosen, the book sent is "-1". The global wait flag set here is cleared when an
    // answer arrives or the resends are given up.
    UIManager::openWait = true;
    r->book = "-1";
  }
  Cloud_TalentWash(r);
  if (UI_Talent::me) UI_Talent::me->CloseWashPannel();
}

void UI_TalentWash::ShowEffect() {
  if (!UI_DeportationAni::me || !readyWashTalent) return;
  const engine::Sprite icon = readyWashTalent->icon ? readyWashTalent->icon->sprite : engine::Sprite{};
  UI_DeportationAni::me->ShowMeWash({icon}, {UIManager::GetTalentQualityBG(readyWashTalent->qualityID)});
}

void UI_TalentWash::Cloud_TalentWash(std::shared_ptr<Request> r) {
  inFlight_ += 1;
  StartCoroutine(SendRoutine(std::move(r)));
}

void UI_TalentWash::ReSave_TalentWash(std::shared_ptr<Request> r) {
  // Cloud_TalentWash counts the request again, so this decrement keeps a resent request at one in
  // inFlight_. The same Request, with the same requestId, is sent again.
  inFlight_ -= 1;
  Cloud_TalentWash(std::move(r));
}

engine::Routine UI_TalentWash::SendRoutine(std::shared_ptr<Request> r) {
  if (r->remove)
    while (SaveManager::b_upCoinDoing) co_await engine::NextFrame{};
  // The server judges the third slot on the stored hero level: unsaved levels go first.
  if (PlayFabManager::me && PlayFabManager::me->ch_LevelIsEditChge) {
    PlayFabManager::me->Reset_InBattleTankAtt(true);
    PlayFabManager::me->SaveToServer_ChLevel();
  }
  while (PlayFabManager::Flushing(PlayFabManager::ChangeQueue::ChLevel)) co_await engine::NextFrame{};
  // The first four requests raise the count from 0 to 4 and go at once; the fifth waits three
  // seconds and sets it back to 0. Resends pass through here as well and count like new requests.
  if (_heapBuyCount >= _heapBuyMax) {
    co_await engine::WaitForSeconds(3.0f);
    _heapBuyCount = 0;
  } else {
    _heapBuyCount += 1;
  }
  if (!PlayFabManager::me) {
    inFlight_ -= 1;
    co_return;
  }
  const platform::backend::Json args = {{"rc_chKey", r->chKey},
                                        {"rc_deletTalentKey", r->slotLine},
                                        {"rc_washTalentKey1", r->book},
                                        {"rc_slotID", r->slotID}};
  engine::Ref<UI_TalentWash> self(this);
  PlayFabManager::ExecuteCloudScript(
      "TalentWash", args,
      [self, r](const PlayFabManager::CloudResult& answer) {
        // The reconnect state and the wait flag are global, so they are reset before the test for
        // a destroyed panel.
        if (PlayFabManager::me) PlayFabManager::me->ReconnectReBack();
        UIManager::openWait = false;
        if (!self) return;
        self->inFlight_ -= 1;
        const auto text = platform::backend::read::AnswerText(answer);
        const auto key = text ? platform::backend::read::Int32(platform::backend::Json(*text)) : std::nullopt;
        // Without a readable number nothing local changes; only the animation is taken down.
        if (!key) {
          if (UI_DeportationAni::me) UI_DeportationAni::me->HideMe();
          engine::Debug::Log("核心重置失败！,数据不准确");
          return;
        }
        self->Cloud_TalentWash_OverSet(*key, *r);
      },
      [self, r](const PlayFabManager::BackendError&) {
        PlayFabManager* m = PlayFabManager::me;
        if (!self || !m) return;
        // Strictly greater: at a count of 3 the request is still resent, and from 4 on it is
        // dropped and the network error shown.
        if (m->_networkReconnectCount > kResendLimit) {
          self->inFlight_ -= 1;
          UIManager::openWait = false;
          if (UI_DeportationAni::me) UI_DeportationAni::me->HideMe();
          m->NetWorkErroPop();
          return;
        }
        engine::Debug::Log("error,再次置换");
        m->ReconnectAdd();
        self->ReSave_TalentWash(r);
      },
      r->requestId);
}

void UI_TalentWash::Cloud_TalentWash_OverSet(int key, const Request& r) {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  UI_TalentPoint* slot = r.slot.get();
  auto& mine = s->dic_ChKey_TalentIDs[r.chKey];
  // slotLine is the book the slot held when the request was prepared, -1 for none. The slot is
  // emptied first and filled again below if the answer names a book.
  if (r.slotLine != -1) mine[r.slotID] = -1;
  if (key == -1) {
    // The Ref is null once the slot's object is gone. The maps are still updated then; only the
    // drawing is skipped.
    if (slot) {
      slot->_talentLine = -1;
      slot->SetMeToEmpty();
    }
    if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kEmptiedSound);
  } else {
    SelectLightOut();
    mine[r.slotID] = key;
    if (r.heldBy >= 0) {
      if (auto* held = s->dic_ChKey_TalentIDs.Find(r.heldBy)) {
        for (auto& [slotID, line] : *held) {
          if (line != key || (r.heldBy == r.chKey && slotID == r.slotID)) continue;
          line = -1;
          break;
        }
      }
    }
    // The same hero may wear it in another slot too.
    for (auto& [slotID, line] : mine)
      if (line == key && slotID != r.slotID) line = -1;
    UI_Talent::TalentBookAddMinus(key, true);
    const TalentDataClass* row = TalentRow(key);
    if (slot && row) {
      slot->_talentLine = key;
      const int* level = s->dic_TalentLine_Level.Find(key);
      // A book without a stored level is shown at level 1.
      slot->_talentLevel = level ? *level : 1;
      if (auto* icon = slot->gameObject()->GetComponent<engine::Image>()) icon->sprite = engine::Sprite{row->icon.name};
      slot->_qualityID = static_cast<int>(row->quality);
      if (slot->im_qualityBG) slot->im_qualityBG->sprite = UIManager::GetTalentQualityBG(slot->_qualityID);
      slot->ResetMy(r.chKey);
      if (UIEffectManager::me) UIEffectManager::me->CallUIEffectFrmChild(kFilledEffect, slot->transform(), 2.0f);
    }
  }
  if (UI_DeportationAni::me) UI_DeportationAni::me->HideMe();
  if (UI_TeamEdit::me) UI_TeamEdit::me->ResetAtt(r.chKey);
  // Counterpart of the call for the new book: true goes with the line put in, false with the line
  // taken out, and an empty slot has none to hand back.
  if (r.slotLine != -1) UI_Talent::TalentBookAddMinus(r.slotLine, false);
  readyWashTalent = {};
  if (UI_Talent::me) UI_Talent::me->CheckYellowPoint();
  // Must come after the map changes. The previous wearer is recomputed too, unless it is the same
  // hero, which would repeat the work.
  RecomputeHero(r.chKey);
  if (r.heldBy != r.chKey) RecomputeHero(r.heldBy);
  if (GameManager::gameManager && GameManager::gameManager->upgradeTankPanel)
    if (auto* att = GameManager::gameManager->upgradeTankPanel->GetComponentInChildren<UI_TankAttShow>(true)) att->ShowTalentHead();
}

void UI_TalentWash::Update() {
  // Counts only while the panel is closed and requests are on record. After more than 4 seconds
  // the burst is forgotten, so the next four requests go without a wait.
  if (_heapBuyCount <= 0 || b_Opening) return;
  _heapTime += engine::Time::deltaTime();
  if (_heapTime > _heapMaxTime) {
    _heapBuyCount = 0;
    _heapTime = 0;
  }
}
