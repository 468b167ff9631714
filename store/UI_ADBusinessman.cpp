/*
 * Runs a merchant visit that becomes due on a timer, takes its offer from the server, and pays out
 * only after the server confirms. Update counts the wait and sets b_readyOver; CallMe then asks
 * for an offer, and OpenWith pauses the game and shows it. A button click copies the offer and
 * leads to Accept, whose "1" answer triggers Grant. BtnCloseSet is the common exit: it lifts the
 * pause and restarts the wait. SetNextType can choose a line and make the visit due at once.
 */
#include "store/UI_ADBusinessman.h"

#include <cmath>

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "heroes/UI_HandBook.h"
#include "levels/UI_EnemyRandomBox.h"
#include "lobby/LobbyGuidePoint.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "store/ADManager.h"
#include "ui/AudioControl.h"
#include "ui/GoldActionManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
constexpr float kActiveCheckSeconds = 60;
// The table row whose amount comes from the offer's gold instead of from the row itself.
constexpr int kGoldLine = 2;
constexpr int kGold = 1;
// A row with this _maxCount is never refused by SetNextType, however many visits are recorded.
constexpr int kNoLimit = 99;
// Resends after an error before the network pop-up: five from a counter of 0.
constexpr int kResendLimit = 4;

// Drops the fraction instead of rounding: 2.9 becomes 2.
int Whole(float f) { return static_cast<int>(f); }

void Prompt(const std::string& term) {
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St(term), 0);
}
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (t) t->SetText(s);
}
}  // namespace

// Tests only that the unlock level's key is present, not its value. While this is false, Update
// does nothing but repeat the check every kActiveCheckSeconds; once it is true, Update stops
// checking.
void UI_ADBusinessman::CheckActive() {
  b_isActive = SaveManager::me && SaveManager::me->dic_levelOpen.ContainsKey(kUnlockLevel);
}

void UI_ADBusinessman::Update() {
  const float dt = engine::Time::deltaTime();
  if (!b_isActive) {
    _timActiveCheck += dt;
    if (_timActiveCheck >= kActiveCheckSeconds) {
      _timActiveCheck = 0;
      CheckActive();
    }
    return;
  }
  // An open panel counts only its own closing time, so the wait for the next visit cannot advance
  // meanwhile. The slider runs from 1 down to 0, and the panel then closes itself without granting
  // anything.
  if (b_isOpen) {
    _timClose += dt;
    if (timeSlider) timeSlider->SetValue(1 - _timClose / _maxCloseTime);
    if (_timClose > _maxCloseTime) BtnCloseSet();
    return;
  }
  if (b_readyOver) return;
  _time += dt;
  // The threshold grows with the time scale: with _maxTime at 100 and a scale of 2, _time has to
  // pass 200. Changing the scale midway therefore moves the goal for time already counted.
  if (_time > _maxTime * engine::Time::timeScale()) {
    _time = 0;
    b_readyOver = true;
  }
}

// Checked before asking the server and again when the answer arrives, because a battle, guide or
// other panel may have started in between.
bool UI_ADBusinessman::CanOpen() const {
  SaveManager* s = SaveManager::me;
  if (!b_isActive || !b_readyOver || b_isOpen || GameManager::_victoryID > 0) return false;
  if (EnemyOpen::me && EnemyOpen::me->b_battleDoingToNextNewLevel) return false;
  return !UI_EnemyRandomBox::b_iAmOpen && s && s->levelMode == LevelMode::XunHuan && !LobbyGuidePoint::b_guideDoing;
}

// A second ask before the answer gets "0": the server draws one offer a visit.
void UI_ADBusinessman::CallMe() {
  if (!CanOpen() || !PlayFabManager::me) return;
  engine::Ref<UI_ADBusinessman> self(this);
  PlayFabManager::me->CallWithLimit(
      "ADBusinessmanVisit", PlayFabManager::Json{{"rc_specifyLine", std::to_string(_specifyLine)}}, kResendLimit,
      [self](const PlayFabManager::CloudResult& answer) {
        // The answer arrives later, when the panel may already be gone, so the reference is tested
        // before any member is touched.
        if (!self) return;
        const auto offer = ReadOffer(answer);
        // No visit due at the server: wait for the next one.
        if (!offer) {
          self->b_readyOver = false;
          self->_specifyLine = 0;
          return;
        }
        if (self->CanOpen()) self->OpenWith(*offer);
      });
}

// Returns nothing both for "no visit" (an empty answer or "0") and for a malformed one, which is
// also logged. All six members must be integers of at least 0; one bad member rejects the whole
// offer. The upper bound of line is left to ShowLine.
std::optional<UI_ADBusinessman::Offer> UI_ADBusinessman::ReadOffer(const PlayFabManager::CloudResult& answer) {
  namespace rd = platform::backend::read;
  try {
    if (rd::IsEmpty(answer) || rd::AnswerText(answer) == std::optional<std::string>("0")) return std::nullopt;
    const PlayFabManager::Json o = rd::Object(answer);
    auto member = [&](const char* name) {
      const PlayFabManager::Json* v = rd::Member(o, name);
      const auto n = v ? rd::Int32(*v) : std::nullopt;
      if (!n || *n < 0) throw platform::backend::MalformedAnswer(std::string("visit answer: bad ") + name);
      return *n;
    };
    return Offer{member("line"), member("gold"), member("bossItem"), member("bossCount"), member("payItem"), member("payCount")};
  } catch (const platform::backend::MalformedAnswer& e) {
    engine::Debug::LogError(std::string("视频商人的回答无法读取: ") + e.what());
    return std::nullopt;
  }
}

void UI_ADBusinessman::OpenWith(const Offer& offer) {
  SaveManager* s = SaveManager::me;
  if (GameManager::gameManager) GameManager::gameManager->CloseUpgradePannel();
  if (UIManager* ui = UIManager::uiManager) {
    ui->UITimeScale();
    ui->SetChildOpenPannel(gameObject());
  }
  SaveManager::gamePause = true;
  // Must be set before ShowLine, which calls BtnCloseSet for a row that doesn't exist; that clears
  // the flag again and undoes the pause.
  b_isOpen = true;
  _saveCanGetGold = offer.gold;
  _thisBossItem = offer.bossItem;
  _PurchaseBuyCount = offer.bossCount;
  _PurchaseNeedItemLine = offer.payItem;
  _PurchaseItemCount = offer.payCount;
  ShowLine(offer.line);
  // Counts the visit only if ShowLine kept the panel open. SetNextType compares this count with
  // the row's _maxCount.
  if (s && b_isOpen)
    s->dic_ADBuSpecifyID_remain[offer.line] =
        (s->dic_ADBuSpecifyID_remain.ContainsKey(offer.line) ? s->dic_ADBuSpecifyID_remain[offer.line] : 0) + 1;
}

void UI_ADBusinessman::ShowSections(bool purchase) {
  Show(obj_titeleBox_1, !purchase);
  Show(obj_tipBG_ad, !purchase);
  Show(obj_3dBag_ad, !purchase);
  Show(obj_titeleBox_2, purchase);
  Show(obj_tipBG_pu, purchase);
  Show(obj_3dBag_pu, purchase);
  if (btn_saleBossItem) btn_saleBossItem->gameObject()->SetActive(purchase);
  if (btn_lookAD) btn_lookAD->gameObject()->SetActive(!purchase);
  UIManager::RereshMeshShader_PBSOutLine_NoShared(purchase ? obj_3dBag_pu.get() : obj_3dBag_ad.get());
}

void UI_ADBusinessman::ShowLine(int line) {
  if (line < 0 || line >= static_cast<int>(DataADBusiness.size())) {
    engine::Debug::LogWarning("视频商人的行不存在：" + std::to_string(line));
    BtnCloseSet();
    return;
  }
  // The order of the tests below decides the layout: the gold line first, then b_groundLight for a
  // buff, then b_tableLight for a trade, and otherwise a plain item. The trade branch alone
  // switches the sections from the video button to the sale button.
  const SkillDataClass* row = &DataADBusiness[line];
  _nowLine = line;
  Show(obj_itemBox, false);
  Show(obj_buffBox, false);
  Show(obj_PurchaseBox, false);
  ShowSections(false);
  if (line == kGoldLine) {
    Show(obj_itemBox, true);
    if (im_icon) im_icon->sprite.name = row->icon.name;
    SetText(tx_count, "x" + std::to_string(_saveCanGetGold));
  } else if (row->b_groundLight) {
    Show(obj_buffBox, true);
    if (im_buff) im_buff->sprite.name = row->icon.name;
    // A _float4 of 0.5 reads "+50%", while exactly 1 leaves the label blank.
    SetText(tx_buffPer, row->_float4 == 1 ? std::string() : "+" + std::to_string(Whole(row->_float4 * 100)) + "%");
  } else if (row->b_tableLight) {
    Show(obj_PurchaseBox, true);
    if (im_bossItem) im_bossItem->sprite.name = "item_" + std::to_string(_thisBossItem);
    if (im_purchaseItem) im_purchaseItem->sprite.name = "item_" + std::to_string(_PurchaseNeedItemLine);
    SetText(tx_purchaseItemNeedCount, std::to_string(_PurchaseItemCount));
    SetText(tx_purchaseBuyCount, "x" + std::to_string(_PurchaseBuyCount));
    ShowSections(true);
  } else {
    Show(obj_itemBox, true);
    if (im_icon) im_icon->sprite.name = row->icon.name;
    SetText(tx_count, "x" + std::to_string(static_cast<long long>(std::nearbyint(row->_float2))));
  }
  SetText(tx_des, LG::St(row->des));
  engine::Ref<UI_ADBusinessman> self(this);
  if (row->b_tableLight) {
    if (btn_saleBossItem) {
      // The button outlives each visit, so old listeners go first; otherwise the second visit's
      // click would run the handler twice and send two requests.
      btn_saleBossItem->onClick.RemoveAllListeners();
      btn_saleBossItem->onClick.AddListener([self] {
        if (self) self->BtnSaleBossItem();
      });
    }
  } else if (btn_lookAD) {
    btn_lookAD->onClick.RemoveAllListeners();
    btn_lookAD->onClick.AddListener([self] {
      if (self) self->BtnLookAD();
    });
  }
}

UI_ADBusinessman::Offer UI_ADBusinessman::Current() const {
  return Offer{_nowLine, _saveCanGetGold, _thisBossItem, _PurchaseBuyCount, _PurchaseNeedItemLine, _PurchaseItemCount};
}

void UI_ADBusinessman::BtnLookAD() {
  // Copied at the click, because the panel can time out during the video and BtnCloseSet then sets
  // _nowLine to -1. The reward still follows the offer the player chose.
  const Offer offer = Current();
  engine::Ref<UI_ADBusinessman> self(this);
  // The view counts once the video was watched to its end.
  ADManager::Me()->ShowRewardedVideo_Action([self, offer] {
    ADManager::CountADView();
    if (self) self->Accept(offer);
  });
}

void UI_ADBusinessman::BtnSaleBossItem() {
  const Offer offer = Current();
  SaveManager* s = SaveManager::me;
  const int have = s && s->dic_HaveItems.ContainsKey(offer.bossItem) ? s->dic_HaveItems[offer.bossItem] : 0;
  // Needs the full amount: holding 3 when the offer asks for 5 gives the prompt and sends nothing.
  // A count below 1 is refused too, so a trade can't go through for no items.
  if (have < offer.bossCount || offer.bossCount < 1) {
    Prompt("L_tip_nocount");
    return;
  }
  Accept(offer);
}

// Shared end of the video and sale paths. Nothing is granted here directly: the offer goes to the
// server, and any answer other than "1" ends in a prompt and a closed panel.
void UI_ADBusinessman::Accept(const Offer& offer) {
  if (!PlayFabManager::me) return;
  UIManager::openWait = true;
  engine::Ref<UI_ADBusinessman> self(this);
  PlayFabManager::Json args{{"rc_id", std::to_string(offer.line)},
                            {"rc_gold", std::to_string(offer.gold)},
                            {"rc_bossItemLine", offer.bossItem},
                            {"rc_purchaseBuyCount", offer.bossCount},
                            {"rc_purchaseItem", offer.payItem},
                            {"rc_purchaseGetItemCount", offer.payCount}};
  PlayFabManager::me->CallWithLimit(
      "SaveADBusinessmanID", std::move(args), kResendLimit,
      [self, offer](const PlayFabManager::CloudResult& answer) {
        // Cleared before the answer is examined, so a refusal also ends the wait; the last
        // callback passed to this call clears it as well.
        UIManager::openWait = false;
        const auto text = platform::backend::read::AnswerText(answer);
        if (!text || *text != "1") {
          engine::Debug::LogWarning("SaveADBusinessmanID 被拒绝");
          Prompt("L_tip_poserror");
          if (self && self->b_isOpen) self->BtnCloseSet();
          return;
        }
        engine::Debug::Log("SaveADBusinessmanID OverSet！");
        if (self) {
          self->Grant(offer);
          // The panel may have timed out while the answer was under way. Closing it a second time
          // would reset the wait and a line chosen by SetNextType since then.
          if (self->b_isOpen) self->BtnCloseSet();
        }
      },
      {}, {}, [] { UIManager::openWait = false; });
}

// Picks the reward in a fixed order: the gold line, a trade, an item when _float1 is above 0, and
// otherwise a buff. For an item, _float1 is its id and _float2 the count; for a buff, _float3 is
// the type passed to Buff.
void UI_ADBusinessman::Grant(const Offer& offer) {
  if (offer.line < 0 || offer.line >= static_cast<int>(DataADBusiness.size())) return;
  const SkillDataClass& row = DataADBusiness[offer.line];
  SaveManager* s = SaveManager::me;
  if (offer.line == kGoldLine) {
    if (s) s->SetItemToLocal(kGold, offer.gold, true, false);
    GoldActionManager::Action_ShowOnlyOneItem(kGold, offer.gold, engine::Vector2{0, 0});
    _saveCanGetGold = 0;
  } else if (row.b_tableLight) {
    if (s) {
      s->SetItemToLocal(offer.payItem, offer.payCount, true, false);
      s->SetItemToLocal(offer.bossItem, offer.bossCount, false, false);
    }
    GoldActionManager::Action_ShowOnlyOneItem(offer.payItem, offer.payCount, engine::Vector2{0, 0});
    UI_HandBook::ActiveOne("monster", offer.bossItem, 0);
    if (s) s->AddTaskMainAndSave(TaskType::saleBossItem, "0", 1);
    _PurchaseItemCount = _thisBossItem = _PurchaseNeedItemLine = 0;
  } else if (row._float1 > 0) {
    if (s) s->SetItemToLocal(Whole(row._float1), Whole(row._float2), true, false);
    GoldActionManager::Action_ShowOnlyOneItem(Whole(row._float1), Whole(row._float2), engine::Vector2{0, 0});
  } else {
    Buff(Whole(row._float3));
  }
  // Runs last, after local items and buffs have been updated, and receives the accepted offer, not
  // the panel's fields, some of which are zeroed above.
  if (Ac_Granted) Ac_Granted(offer);
}

// Type 4 applies both type 1 and type 2. A type without a case, such as 3, changes nothing.
void UI_ADBusinessman::Buff(int type) {
  GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  switch (type) {
    case 1: gm->UpAllTankAttMoreRound("damage", 0.5f, 5, false); break;
    case 2: gm->UpAllTankAttMoreRound("offseteDefen", 0.5f, 5, false); break;
    case 4:
      gm->UpAllTankAttMoreRound("damage", 0.5f, 5, false);
      gm->UpAllTankAttMoreRound("offseteDefen", 0.5f, 5, false);
      break;
    case 5: gm->UpAllTankAttMoreRound("gold", 1, 5, false); break;
    default: break;
  }
}

void UI_ADBusinessman::SetNextType(int line) {
  // An open visit keeps its line; a request made meanwhile is dropped, not queued.
  if (b_isOpen) return;
  std::string name;
  if (line >= 0 && line < static_cast<int>(DataADBusiness.size())) {
    const SkillDataClass& row = DataADBusiness[line];
    name = row.skillName;
    const auto* visits = SaveManager::me ? SaveManager::me->dic_ADBuSpecifyID_remain.Find(line) : nullptr;
    // With a _maxCount of 3, two recorded visits still pass and a third recorded one blocks the
    // line. With no record, only a limit of 0 or less blocks it.
    const bool over = row._maxCount != kNoLimit && ((visits && *visits >= row._maxCount) || (!visits && row._maxCount <= 0));
    if (over) return;
  }
  engine::Debug::Log("[指定了下个视频商人]" + name);
  _specifyLine = line;
  // Skips the rest of the wait, though CanOpen's other conditions still apply.
  b_readyOver = true;
}

void UI_ADBusinessman::BtnCloseSet() {
  b_isOpen = false;
  b_readyOver = false;
  // Update only adds to this timer, so it is cleared here to give the next visit its full time.
  _timClose = 0;
  _specifyLine = 0;
  _nowLine = -1;
  SaveManager::gamePause = false;
  if (UIManager* ui = UIManager::uiManager) {
    ui->RebackTimeScale();
    ui->SetChildClosePannel(gameObject());
  }
}

void UI_ADBusinessman::AudioGo(int id) {
  if (!AudioControl::me) return;
  if (id == 0 && audio_robot) AudioControl::me->GoAuodio(audio_robot.get());
  if (id == 1 && audio_open) AudioControl::me->GoAuodio(audio_open.get());
}
