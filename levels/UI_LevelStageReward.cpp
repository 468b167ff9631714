/*
 * Indexes the reward table by level, hands each chest its line and carries a claim from press to
 * reward. AwkSet builds the map on the first enable and then refreshes the chests, which look
 * themselves up in it. A press on a claimable chest calls the server script; the answer is queued
 * in pending_ and applied only when the wait mask no longer blocks. Applying gives the reward to
 * the bag, records the line as claimed in the save data and refreshes the chest, in that order.
 */
#include "levels/UI_LevelStageReward.h"

#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "heroes/UI_Bag.h"
#include "platform/backend/BackendClient.h"
#include "levels/UI_LevelStageButton.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace rd = platform::backend::read;
using Json = platform::backend::Json;

namespace {

constexpr const char* kScript = "GetLevelStageReward";

// A mask that is visible but may already be closed counts as down, so queued answers don't wait
// for the player to dismiss it.
bool WaitMaskUp() {
  const UIManager* hub = UIManager::uiManager;
  return hub && hub->waitBuyPannle && hub->waitBuyPannle->activeSelf() && !UIManager::b_canClosBuyWait;
}

// The display name of a level: the coloured name of its mode, else the Normal row's name.
std::string NameOf(const std::string& levelID) {
  if (auto name = UIManager::LevelName(levelID)) return *name;
  const auto numbers = UIManager::StringToIntList(levelID);
  const SaveManager* s = SaveManager::me;
  if (!numbers || numbers->size() < 2 || !s || !s->dataLevelM || !s->dataLevelM->Table) return {};
  // The second number of the identifier serves directly as the row index, hence the range check; a
  // number outside the table gives an empty name.
  const int line = (*numbers)[1];
  return line >= 0 && line < s->dataLevelM->Count() ? LG::St((*s->dataLevelM)[line].name) : std::string();
}

}  // namespace

void UI_LevelStageReward::OnEnable() {
  if (!firstEnable_) return;
  firstEnable_ = false;
  AwkSet();
}

// Rebuilds the map from scratch. Keys are put together again from the parsed numbers, so 1 and 12
// become "1|12", and a chest's needLevel has to be written exactly that way. When two lines name
// the same level, the first one keeps the key.
void UI_LevelStageReward::AwkSet() {
  dic_DiffAndLevelID_DataLine.clear();
  const SaveManager* s = SaveManager::me;
  const auto& table = s ? s->dataLevelStageRewardM : nullptr;
  const int rows = table && table->Table ? table->Count() : 0;
  for (int line = 0; line < rows; ++line) {
    const std::string previous = (*table)[line].previousLevel;
    const auto numbers = UIManager::StringToIntList(previous);
    // A line without a difficulty and a number cannot be reached; the others still can.
    if (!numbers || numbers->size() < 2) {
      engine::Debug::LogError("章节奖励表格的previousLevel格式错误: line " + std::to_string(line) + " \"" + previous + "\"");
      continue;
    }
    const std::string key = std::to_string((*numbers)[0]) + "|" + std::to_string((*numbers)[1]);
    if (!dic_DiffAndLevelID_DataLine.contains(key)) dic_DiffAndLevelID_DataLine[key] = line;
  }
  // Must be set before the refresh, because ResetIE waits on it and BtnGetRward drops presses
  // until then.
  b_dicGetOver = true;
  AllButtonrReset();
}

void UI_LevelStageReward::AllButtonrReset() { StartCoroutine(ResetIE()); }

// Called from AwkSet the wait ends at once; it matters when a refresh is requested before the map
// exists, which would make each lookup fail.
engine::Routine UI_LevelStageReward::ResetIE() {
  while (!b_dicGetOver) co_await engine::NextFrame{};
  for (const auto& b : btns)
    if (b) b->ButtonShow();
}

void UI_LevelStageReward::BtnGetRward(UI_LevelStageButton* com) {
  if (!b_dicGetOver || !com) return;
  if (com->b_canGet)
    SaveToServer_OpenStageBox(com);
  else
    ShowCanGetItems(com);
}

// Serves both chests that are already claimed and chests whose level isn't cleared yet; only the
// description differs, the item list is the same.
void UI_LevelStageReward::ShowCanGetItems(UI_LevelStageButton* com) {
  const SaveManager* s = SaveManager::me;
  UI_PopCom* pop = UI_PopCom::me;
  const auto& table = s ? s->dataLevelStageRewardM : nullptr;
  if (!pop || !table || !table->Table || com->_selectDataLine < 0 || com->_selectDataLine >= table->Count()) return;
  const auto row = (*table)[com->_selectDataLine];
  std::vector<std::string> items = {row.item1, row.item2, row.item3, row.item4, row.item5};
  const std::string des = com->b_itemGetOver ? LG::St("L_yilingqu")
                                             : UIManager::ReplaceF1(LG::St("L_StageRe_0"), NameOf(com->needLevel));
  pop->CallItemShow(items, des, LG::St("L_queding"), LG::St("L_jiangli"), true);
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(pop->gameObject());
}

void UI_LevelStageReward::SaveToServer_OpenStageBox(UI_LevelStageButton* com) {
  if (UIManager::uiManager) UIManager::uiManager->CallWaitBuyPannle(true, LG::St("L_huoquzhong"));
  // A claim whose answer was lost goes again under its first id: the server answers it once.
  if (com->claimRequestId.empty()) com->claimRequestId = platform::backend::BackendClient::NewRequestId();
  // The answer can arrive after the panel or the chest is gone, so the callbacks hold Refs and
  // test them instead of keeping raw pointers.
  engine::Ref<UI_LevelStageReward> self(this);
  engine::Ref<UI_LevelStageButton> chest(com);
  PlayFabManager::ExecuteCloudScript(
      kScript, Json{{"rc_dataLine", std::to_string(com->_selectDataLine)}},
      [self, chest](const PlayFabManager::CloudResult& result) {
        // Once an answer arrives the id is used up, and a later claim gets a new one. The error
        // callback leaves it in place, so the next press repeats the same request.
        if (chest) chest->claimRequestId.clear();
        if (self) self->ClaimAnswered(chest.get(), result);
      },
      [](const PlayFabManager::BackendError&) {
        if (UIManager::uiManager) UIManager::uiManager->CallWaitBuyPannle(false, "");
      },
      com->claimRequestId);
}

// One routine serves the whole queue: an answer that arrives while it is still waiting for the
// mask joins the same batch instead of starting a second routine.
void UI_LevelStageReward::ClaimAnswered(UI_LevelStageButton* com, const std::optional<Json>& result) {
  pending_.emplace_back(com, result);
  if (!applying_.running()) applying_ = StartCoroutine(ApplyClaimsIE());
}

engine::Routine UI_LevelStageReward::ApplyClaimsIE() {
  while (WaitMaskUp()) co_await engine::NextFrame{};
  if (UIManager::uiManager) UIManager::uiManager->CallWaitBuyPannle(false, "");
  // The batch is taken into a local, so the loop never walks the member that ClaimAnswered appends
  // to; clear() then puts the moved-from vector in a known empty state.
  auto answers = std::move(pending_);
  pending_.clear();
  for (auto& [chest, result] : answers) Apply(chest.get(), result);
}

// The bag receives the reward before the chest is checked, so a chest destroyed in the meantime
// doesn't cost the player the items. The line has to enter overStageRewardList before ButtonShow,
// which reads that list to switch the chest to its claimed look.
void UI_LevelStageReward::Apply(UI_LevelStageButton* com, const std::optional<Json>& result) {
  if (rd::IsEmpty(result)) {
    engine::Debug::Log("失败：obj == null");
    return;
  }
  Json reward;
  try {
    reward = rd::Object(result);
  } catch (const platform::backend::MalformedAnswer&) {
    engine::Debug::LogError("GetLevelStageReward: the reward is not an object");
    return;
  }
  if (UI_Bag::Ac_CreatLocalAndShowMoreTypeItems) UI_Bag::Ac_CreatLocalAndShowMoreTypeItems(reward);
  if (!com) return;
  if (SaveManager* s = SaveManager::me) s->overStageRewardList.push_back(com->_selectDataLine);
  com->ButtonShow();
}
