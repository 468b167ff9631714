// The re-fight of a lost XunHuan level, its price and counter, and the moves
// to another line after a defeat or a table's victory.
#include <algorithm>
#include <optional>

#include "lobby/LobbyManager.h"
#include "lobby/UI_NewGameMask.h"
#include "backend/PlayFabManager.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/SupplyHome.h"
#include "battle/hud/SeasonBox.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "store/ADManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kRebattleScript = "RebattleNowLevel";
constexpr int kDiamondItem = 20;
constexpr int kDiamondsPerRebattle = 5;
// Below this many earlier re-fights the video is offered instead of diamonds.
constexpr int kVideoBelowCount = 2;
// Resends of a failed re-fight request before the network pop-up.
constexpr int kRebattleResendLimit = 3;
// Highest count that CountOf can read back: a saved 32768 would not fit 16 bits, would be taken
// for a broken text, and the level would look as if it had never been fought again.
constexpr int kMostCount = 32767;
constexpr float kRebattleUp = 0.5f;
constexpr float kCameraToLobbySeconds = 1.5f;
constexpr float kXunHuanBarDelay = 1;

// Both singletons can be null, so the callers below test the result before using it.
GameManager* Gm() { return GameManager::gameManager; }
SaveManager* Save() { return SaveManager::me; }

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The counter's count: a 16-bit whole number of at least 0, else none.
std::optional<int> CountOf(const std::string& text) {
  // The text is wrapped as a JSON string and read as a 16-bit number, so "3" gives 3, while "-1",
  // "40000" and "x" give no count.
  const auto n = platform::backend::read::Int16(platform::backend::Json(text));
  if (!n || *n < 0) return std::nullopt;
  return *n;
}

}  // namespace

// ---- price and counter ----

std::vector<std::string> IdleModeManager::LoadXunHuanReBattleCount() const {
  // The saved text has the form level=count, for example "A=2", and splits into {"A", "2"}. An
  // empty or unsplittable text gives an empty list, never a partial result the caller has to guess
  // at.
  if (!Save() || Save()->xunhuanLevelRebattleCount.empty()) return {};
  return UIManager::StringEqualToStringList(Save()->xunhuanLevelRebattleCount).value_or(std::vector<std::string>{});
}

// Returns -1 for no re-fight on record: nothing saved, a text that does not split into two parts
// with a readable count, or a count that belongs to another level. Callers test for count >= 0, so
// a stored 0 still counts as a record.
int IdleModeManager::CurrentLevelRebattleCount() const {
  if (!Save() || Save()->xunhuanLevelRebattleCount.empty()) return -1;
  const std::vector<std::string> parts = LoadXunHuanReBattleCount();
  const std::optional<int> count = parts.size() == 2 ? CountOf(parts[1]) : std::nullopt;
  // The day data delivers the text as the server keeps it: a broken one counts as none.
  if (!count) {
    engine::Debug::LogError("xunhuanLevelRebattleCount 格式错误: " + Save()->xunhuanLevelRebattleCount);
    return -1;
  }
  return parts[0] == Save()->_getLevelID ? *count : -1;
}

// Sets the price that Server_RebattleNowLevel checks and RebattleAnswered compares with the
// charge. With no record the re-fight is free. A count of 1 costs 5 diamonds and still offers the
// video, a count of 2 costs 10 without the video, and a count of 3 costs 15. The set-up coroutine
// calls it for each new battle, after the counter has been updated.
void IdleModeManager::SetRebattleNeedDiamond() {
  if (!B_isXunHuanMode()) return;
  const int count = CurrentLevelRebattleCount();
  engine::GameObject* battleText = nullptr;
  if (btn_rebattleUseDiamond)
    if (engine::Transform* t = btn_rebattleUseDiamond->transform()->Find("tx_battle")) battleText = t->gameObject();
  SetActive(btn_rebattleUseDiamond, true);
  if (count >= 0) {
    SetActive(btn_rebattleUseAD, count < kVideoBelowCount);
    if (battleText) battleText->SetActive(false);
    _rebattleNeedDiamond = kDiamondsPerRebattle * count;
    if (tx_rebattleNeedDiamond) {
      tx_rebattleNeedDiamond->gameObject()->SetActive(true);
      tx_rebattleNeedDiamond->SetText(std::to_string(_rebattleNeedDiamond));
    }
  } else {
    SetActive(btn_rebattleUseAD, false);
    if (battleText) battleText->SetActive(true);
    if (tx_rebattleNeedDiamond) tx_rebattleNeedDiamond->gameObject()->SetActive(false);
    // A price of 0 lets the affordability test pass even for a player who has no diamond entry at
    // all.
    _rebattleNeedDiamond = 0;
  }
}

// Records one more re-fight under the current level's ID. A missing, broken or foreign record is
// overwritten with 1, so the text never holds more than one level.
void IdleModeManager::SaveXunHuanReBattleCount() {
  SaveManager* s = Save();
  if (!s) return;
  const int count = CurrentLevelRebattleCount();
  const int next = count >= 0 ? std::min(count + 1, kMostCount) : 1;
  s->xunhuanLevelRebattleCount = s->_getLevelID + "=" + std::to_string(next);
}

// Without a record the next level's first re-fight is free again.
void IdleModeManager::ClearXunHuanReBattleCount() {
  if (Save()) Save()->xunhuanLevelRebattleCount.clear();
}

// ---- failure panel ----

void IdleModeManager::FailureToMinustLevel() {
  if (!B_isXunHuanMode() || !EnemyOpen::me) return;
  ToTargetXunHuanLevel(EnemyOpen::me->_xh_nowLine - 1, true);
}

void IdleModeManager::BtnFailureToNowLevel(bool b_useDiamond) {
  if (b_useDiamond)
    Server_RebattleNowLevel();
  else
    ADManager::Me()->ShowRewardedVideo_Rebattle();
}

// Asks the server to charge for the re-fight; the battle itself starts only in RebattleAnswered.
// The tests run before any state changes, so a refused tap leaves neither the asking flag nor the
// waiting mask behind.
void IdleModeManager::Server_RebattleNowLevel() {
  SaveManager* s = Save();
  if (!s) return;
  // Find gives null for an item the player never had, which counts as 0 diamonds.
  const int* have = s->dic_HaveItems.Find(kDiamondItem);
  if ((have ? *have : 0) < _rebattleNeedDiamond) {
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_tip_no20"), 0);
    return;
  }
  // A second tap while the first is answered would be charged twice.
  if (b_rebattleAsking) {
    engine::Debug::LogWarning("RebattleNowLevel 请求中，忽略重复点击");
    return;
  }
  if (!PlayFabManager::me) {
    engine::Debug::LogError("PlayFabManager == null: RebattleNowLevel not sent");
    return;
  }
  // Raised before the call, so that an answer arriving during the call itself finds the flag up
  // and can lower it for good.
  b_rebattleAsking = true;
  UIManager::openWait = true;
  // The answer may come after this object is gone, so the callback tests the reference before it
  // touches any member.
  engine::Ref<IdleModeManager> self(this);
  PlayFabManager::me->CallWithLimit(kRebattleScript, {{"rc_nowLevel", s->_getLevelID}}, kRebattleResendLimit,
                                    [self](const PlayFabManager::CloudResult& answer) {
                                      if (!self) return;
                                      bool empty = false;
                                      const int charged = RebattleCharge(answer, empty);
                                      self->RebattleAnswered(charged, empty);
                                    });
  // Ends by itself as soon as RebattleAnswered lowers the flag; its own work is needed only when
  // no answer comes.
  StartCoroutine(RebattleGiveUpWatchIE());
}

// Turns the server's answer into the diamonds charged. A missing or null answer gives 0 and sets
// empty; a negative or non-numeric one gives 0 with empty left false and logs an error. An answer
// of 10 gives 10.
int IdleModeManager::RebattleCharge(const std::optional<platform::backend::Json>& answer, bool& empty) {
  empty = !answer || answer->is_null();
  if (empty) return 0;
  const std::optional<std::int32_t> charged = platform::backend::read::Int32(*answer);
  if (charged && *charged >= 0) return *charged;
  // The replace handler matters: by default dump throws on text that is not valid UTF-8, and this
  // line would then fail on the very answers it reports.
  engine::Debug::LogError("RebattleNowLevel answer is not a diamond count: " +
                          answer->dump(-1, ' ', false, platform::backend::Json::error_handler_t::replace));
  return 0;
}

// Ends the request and starts the re-fight whatever was charged. The server's figure is the one
// applied to the local items; a difference from the local price is only logged.
void IdleModeManager::RebattleAnswered(int charged, bool empty) {
  b_rebattleAsking = false;
  UIManager::openWait = false;
  if (charged > 0 && Save()) Save()->SetItemToLocal(kDiamondItem, charged, false, false);
  // Compared before the re-fight starts, because the set-up computes a new _rebattleNeedDiamond.
  if (charged != _rebattleNeedDiamond)
    engine::Debug::LogError("_minusDiamond【" + std::to_string(charged) + "】 != _rebattleNeedDiamond【" +
                            std::to_string(_rebattleNeedDiamond) + "】本地计算的钻石数量错误");
  FailureToToNowLevel();
  if (empty) engine::Debug::LogError("RebattleNowLevel obj == null");
}

// The resends ended in the network pop-up: the waiting mask must not outlive them.
engine::Routine IdleModeManager::RebattleGiveUpWatchIE() {
  // Only a network break that begins after the request ends the watch. If the flag was already up
  // at the start, the loop waits for the answer or for the PlayFabManager to disappear.
  const bool brokenBefore = PlayFabManager::me && PlayFabManager::me->b_networkBreak;
  while (b_rebattleAsking) {
    const bool broken = !PlayFabManager::me || (PlayFabManager::me->b_networkBreak && !brokenBefore);
    if (broken) {
      b_rebattleAsking = false;
      UIManager::openWait = false;
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void IdleModeManager::FailureToToNowLevel() {
  if (!B_isXunHuanMode()) return;
  // A second re-fight while one is set up would count and buff twice for one battle.
  if (RefuseWhileSettingUp()) return;
  UICloseAndClears();
  if (Save() && EnemyOpen::me) {
    // The level just lost is selected again, so the set-up builds the same line and not the one
    // chosen before.
    Save()->_xunhuanSelectBattleLine = EnemyOpen::me->_xh_nowLine;
    EnemyOpen::me->replayLevelID = Save()->_getLevelID;
  }
  if (SupplyHome::me) SupplyHome::me->CreatHpSlider();
  // Counted before the set-up starts, since SetRebattleNeedDiamond runs inside it: after the first
  // re-fight the record is 1 and the next price shown is 5.
  SaveXunHuanReBattleCount();
  if (Gm()) {
    Gm()->UpAllTankAttMoreRound("damage", kRebattleUp, 1, false);
    Gm()->UpAllTankAttMoreRound("offseteDefen", kRebattleUp, 1, false);
  }
  StartSetUp(LevelMode::XunHuan);
}

void IdleModeManager::ToTargetXunHuanLevel(int _xh_nowLine, bool b_frmFailure) {
  UICloseAndClears();
  ClearXunHuanReBattleCount();
  if (SupplyHome::me) SupplyHome::me->CreatHpSlider();
  if (Save()) Save()->_xunhuanSelectBattleLine = _xh_nowLine;
  if (Gm()) {
    Gm()->CameraDOFieldViewToLobby(kCameraToLobbySeconds);
    Gm()->ShowNextButton();
  }
  if (b_frmFailure) {
    if (Gm() && Gm()->seasonBox) {
      Gm()->seasonBox->ClearTankBar();
      Gm()->seasonBox->CreatXunHuanBar();
    }
    engine::Ref<IdleModeManager> self(this);
    // The bars have just been rebuilt, so their row is laid out again one second later. The
    // reference is tested because the manager may be gone by then.
    Invoke("DleayShowXunHuanBar", [self] {
      if (self) self->DleayShowXunHuanBar();
    }, kXunHuanBarDelay);
  }
  StartSetUp(LevelMode::XunHuan);
}

void IdleModeManager::VictoryRestartLevel() {
  if (!B_isXunHuanMode()) return;
  NewLevelOpenCheck();
  ToTargetXunHuanLevel(0, false);
}

void IdleModeManager::NewLevelOpenCheck() {
  if (!LobbyManager::me || !LobbyManager::me->lv_goModePannle) return;
  // The true argument takes in masks on inactive children, so a closed panel is up to date when it
  // is next opened.
  for (UI_NewGameMask* mask : LobbyManager::me->lv_goModePannle->GetComponentsInChildren<UI_NewGameMask>(true))
    mask->CheckOpen();
}

void IdleModeManager::UICloseAndClears() {
  if (UIManager::uiManager) UIManager::uiManager->ClearBlur();
  if (Gm()) {
    Gm()->BtnCancelPause();
    if (Gm()->mp_rebattleChoice && UIManager::uiManager)
      UIManager::uiManager->SetChildClosePannel(Gm()->mp_rebattleChoice.get());
    SetActive(Gm()->failurePannel, false);
  }
}

void IdleModeManager::DleayShowXunHuanBar() {
  engine::Debug::Log("延迟处理");
  if (!Gm() || !Gm()->battleGoAndBarGrid) return;
  if (auto* row = Gm()->battleGoAndBarGrid->GetComponent<engine::HorizontalLayoutGroup>()) {
    // Switching the layout group off and on forces it to arrange its children again.
    row->SetEnabled(false);
    row->SetEnabled(true);
  }
}
