// The hub's level reset and soul sublimation: both change the player state only
// once the server has answered.
#include <cmath>

#include "backend/PlayFabManager.h"
#include "battle/flow/GameManager.h"
#include "data/TankDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_TeamEdit.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/GoldActionManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_ResetTwoChoice.h"

namespace {
// Item ids of the two ways to pay for a reset; the experience itself is item _needItem.
constexpr int kGold = 1;
constexpr int kDiamond = 20;
// Applies to the level reset; the sublimation call passes no such limit.
constexpr int kResetResendLimit = 3;
}  // namespace

// Adds up the price of each level reached: a hero at level 4 sums levels 2, 3 and 4, and one at
// level 1 gives 0. An unknown hero or an incomplete experience table also gives 0.
int UI_TeamEdit::SpentExp(int chKey) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTankM || !s->dataTankM->Table || chKey < 0 || chKey >= s->dataTankM->Count()) return 0;
  const TankDataClass row = (*s->dataTankM)[chKey];
  long long spent = 0;
  try {
    for (int t = 2; t <= s->Get_ChKey_Level(chKey); ++t) spent += ExpNeedForLevel(row, t);
  } catch (const engine::IndexOutOfRangeException&) {
    engine::Debug::LogError("该角色的经验表未填5个值：" + std::to_string(chKey));
    return 0;
  }
  // The sum is kept in 64 bits and capped here, so a large total cannot wrap to a negative int.
  return static_cast<int>(std::min<long long>(spent, INT32_MAX));
}

void UI_TeamEdit::BtnLevelRest() {
  SaveManager* s = SaveManager::me;
  if (!s || selectChKey < 0) return;
  const int* level = s->dic_ChKey_Level.Find(selectChKey);
  // A hero with no stored level, or at level 1, has spent nothing that could be returned.
  if (!level || *level <= 1) return;
  const int spent = SpentExp(selectChKey);
  // The dialog's promise, worked out as the server does: single precision, truncated.
  const auto goldBack = static_cast<std::int64_t>(static_cast<float>(spent) * _resetPer * 0.01f);
  const std::string term = LG::St("L_fanhuanEXPF1F2");
  // The first text belongs to the gold choice and the second to the diamond choice: for 1000 spent
  // they promise 750 and 1000.
  const std::string des1 = UIManager::ReplaceF2(UIManager::ReplaceF1(term, UIManager::ToThousand(goldBack)),
                                                std::to_string(_resetPer) + "%");
  const std::string des2 = UIManager::ReplaceF2(UIManager::ReplaceF1(term, UIManager::ToThousand(spent)),
                                                "<color=#39fb3e>100%</color>");
  // The prices are handed over before the dialog is opened by Ac_CallMe.
  if (UI_ResetTwoChoice::Ac_SetNeed) UI_ResetTwoChoice::Ac_SetNeed(_resetNeedGold, _resetNeedDiamond);
  if (!UI_ResetTwoChoice::Ac_CallMe) return;
  // The buttons are pressed later, when this screen may be gone, so each callback tests the
  // reference first.
  engine::Ref<UI_TeamEdit> self(this);
  UI_ResetTwoChoice::Ac_CallMe(
      des1, des2, [self] { if (self) self->GoReset(false); }, [self] { if (self) self->GoReset(true); });
}

void UI_TeamEdit::GoReset(bool b_useDimaond) {
  // One reset at a time: the flag stays up through the uploads and the call, until RestOverSet or
  // a missing PlayFabManager lowers it.
  if (resetDoing) return;
  resetDoing = true;
  // The dialog's hero: a selection made while the reset waits changes nothing of it.
  resetChKey = selectChKey;
  StartCoroutine(CheckAndGoLevelReset(b_useDimaond));
}

// Flushes the items first and the levels second, checking the upload flags once a frame, so that
// the reset is sent after both. If neither upload is running, the call goes out without a pause.
engine::Routine UI_TeamEdit::CheckAndGoLevelReset(bool b_useDimaond) {
  if (UIManager::uiManager) UIManager::uiManager->CallWaitBuyPannle(true, LG::St("L_jinxing"));
  if (SaveManager::me) SaveManager::me->ClearAndUpload_ReadyToServerCoins();
  bool waited = false;
  if (SaveManager::b_upCoinDoing) {
    while (SaveManager::b_upCoinDoing) co_await engine::NextFrame{};
    co_await engine::WaitForSeconds(1);
    waited = true;
  }
  PlayFabManager* pf = PlayFabManager::me;
  if (pf && pf->ch_LevelIsEditChge) pf->SaveToServer_ChLevel();
  // The flush's end, not the change flag: a refused upload leaves the flag raised.
  if (PlayFabManager::Flushing(PlayFabManager::ChangeQueue::ChLevel)) {
    while (PlayFabManager::Flushing(PlayFabManager::ChangeQueue::ChLevel)) co_await engine::NextFrame{};
    waited = true;
  }
  // One pause covers both uploads. After a wait for the items this comes on top of the 1 second
  // above, so 3 seconds in all.
  if (waited) co_await engine::WaitForSeconds(2);
  Server_LevelRest(b_useDimaond);
}

void UI_TeamEdit::Server_LevelRest(bool b_useDimaond) {
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf) {
    resetDoing = false;
    // No answer will arrive on this path, so the waiting panel opened by CheckAndGoLevelReset has
    // to be closed here.
    if (UIManager::uiManager) UIManager::uiManager->ForceCloseWaitBuy();
    return;
  }
  engine::Ref<UI_TeamEdit> self(this);
  pf->CallWithLimit(
      "RoleLevelReset", {{"rc_chKey", resetChKey}, {"rc_useDimaond", b_useDimaond}}, kResetResendLimit,
      [self, b_useDimaond](const PlayFabManager::CloudResult& r) {
        if (self) self->RestOverSet(r, b_useDimaond);
      },
      {}, {},
      [self] {
        if (!self) return;
        // Passing no answer makes RestOverSet release the lock and close the panels while leaving
        // level and items as they are.
        self->RestOverSet(std::nullopt, false);
      });
}

void UI_TeamEdit::RestOverSet(const std::optional<platform::backend::Json>& result, bool b_useDimaond) {
  // The lock and the panels are released before the answer is looked at, so a failed reset does
  // not leave the screen blocked.
  resetDoing = false;
  if (UI_ResetTwoChoice::Ac_CloseMe) UI_ResetTwoChoice::Ac_CloseMe();
  if (UIManager::uiManager) UIManager::uiManager->ForceCloseWaitBuy();
  std::int64_t back = 0;
  if (result) {
    const auto n = platform::backend::read::Int32(*result);
    // A negative number is logged like a non-integer. A plain 0 is accepted without a log entry,
    // but changes nothing either.
    if (n && *n >= 0) {
      back = *n;
    } else {
      engine::Debug::LogError("RoleLevelReset: the answer is no experience count: " + result->dump());
    }
  }
  SaveManager* s = SaveManager::me;
  const int chKey = resetChKey >= 0 ? resetChKey : selectChKey;
  resetChKey = -1;
  // With nothing given back, neither the price is taken nor the level lowered.
  if (back == 0 || !s) return;
  s->SetItemToLocal(_needItem, static_cast<int>(back), true, true);
  if (GoldActionManager::Action_ShowOnlyOneItem)
    GoldActionManager::Action_ShowOnlyOneItem(_needItem, static_cast<int>(back), engine::Vector2{0, 0});
  // The price is taken locally only now, after a positive answer: 100 of the diamond item or 5000
  // of the gold item.
  if (b_useDimaond)
    s->SetItemToLocal(kDiamond, _resetNeedDiamond, false, false);
  else
    s->SetItemToLocal(kGold, _resetNeedGold, false, false);
  // The level drops before the refreshes below, since ResetNeedExp prices the next level from the
  // stored one. A hero without an entry gets none.
  if (s->dic_ChKey_Level.Find(chKey)) s->dic_ChKey_Level[chKey] = 1;
  ResetAtt(chKey);
  ResetHeadLevel(chKey, 1);
  ResetNeedExp(chKey);
  if (GameManager::gameManager) GameManager::gameManager->TankAttReset(chKey, true);
}

// ---------------------------------------------------------------- sublimation

void UI_TeamEdit::SoulCheckShow() {
  if (!btn_soulLevelUp) return;
  SaveManager* s = SaveManager::me;
  engine::Transform* badge = UIManager::GetChild(btn_soulLevelUp->transform(), "redPoint");
  // Sublimation opens once the stars are full and closes again when the soul level is full.
  const bool offered = s && selectChKey >= 0 && s->B_FullStar(selectChKey) && !s->B_FullSoul(selectChKey);
  btn_soulLevelUp->SetActive(offered);
  if (!offered) {
    if (badge) badge->gameObject()->SetActive(false);
    return;
  }
  const int owned = s->RemainSoul(selectChKey);
  const int need = s->SoulSublimeNeed(selectChKey);
  if (engine::Transform* tx = UIManager::GetChild(btn_soulLevelUp->transform(), "tx_soulProgress"))
    if (auto* text = tx->gameObject()->GetComponent<engine::Text>())
      text->SetText(std::to_string(owned) + "/" + std::to_string(need));
  // Owning exactly the need is enough: 30 of 50 shows "30/50" without the badge, 50 of 50 lights
  // it.
  if (badge) badge->gameObject()->SetActive(owned >= need);
}

void UI_TeamEdit::BtnSoulLevelUp() {
  SaveManager* s = SaveManager::me;
  if (!s || selectChKey < 0) return;
  const int need = s->SoulSublimeNeed(selectChKey);
  if (s->RemainSoul(selectChKey) < need) {
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_tip_weidatiaojian"), 0);
    return;
  }
  // Raised before the call. Each way out of Server_SoulLevelUp lowers it again: no manager, an
  // answer, or the closing callback.
  UIManager::openWait = true;
  Server_SoulLevelUp(need);
}

void UI_TeamEdit::Server_SoulLevelUp(int needSoul) {
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf) {
    UIManager::openWait = false;
    return;
  }
  engine::Ref<UI_TeamEdit> self(this);
  // Copied now, so the answer is applied to this hero even if another is selected meanwhile.
  const int chKey = selectChKey;
  // Resent after each error with growing pauses, under one request id, so a
  // lost answer sublimates once.
  pf->CallAgain(
      "SoulLevelUp", {{"rc_chKey", chKey}},
      [self, needSoul, chKey](const PlayFabManager::CloudResult& r) {
        // The flag is static and outlives this screen, so it is lowered before the test of self.
        UIManager::openWait = false;
        if (!self) return;
        // No answer, an answer that is no boolean and a plain false all count as refused: they are
        // logged and the local state stays as it was.
        if (r && platform::backend::read::Bool(*r).value_or(false)) {
          self->SoulLevelUpOverSet(needSoul, chKey);
        } else {
          engine::Debug::LogError("SoulLevelUp: not sublimated: " + (r ? r->dump() : std::string("no answer")));
        }
      },
      [] { engine::Debug::LogError("SoulLevelUp 出错，重新上传"); }, {},
      [] { UIManager::openWait = false; });
}

void UI_TeamEdit::SoulLevelUpOverSet(int needSoul, int chKey) {
  // The data changes first, because the refreshes after it are meant to show the new soul level.
  SoulLevelUpDataLocal(needSoul, chKey);
  ResetAtt(chKey);
  // SoulCheckShow draws the selected hero, so it is skipped when the answer concerns another one.
  if (chKey == selectChKey) SoulCheckShow();
  // The head shows the new soul level, and the frame a soul level gives.
  if (UI_ChBag::Action_ResetChHead) UI_ChBag::Action_ResetChHead(chKey);
  ResetHeadQuality(chKey);
  if (GameManager::gameManager) GameManager::gameManager->CelarSelectTankAttShow();
}

void UI_TeamEdit::SoulLevelUpDataLocal(int needSoul, int chKey) {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  // Takes the need worked out when the button was pressed, not a new one: with 60 chips and a need
  // of 50, 10 remain.
  s->dic_ChKey_SoulChips[chKey] -= needSoul;
  s->dic_ChKey_SoulLevel[chKey] += 1;
}
