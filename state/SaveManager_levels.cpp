// The XunHuan level result, the XunHuan layer choice and the defeat report.
#include <algorithm>

#include "backend/PlayFabManager.h"
#include "battle/flow/EnemyOpen.h"
#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"

namespace rd = platform::backend::read;

namespace {
// Resends of "SaveLevelXunHuan" while the shared counter is at most this.
constexpr int kXunHuanResendLimit = 3;
// The highest line number put into the XunHuan chat text.
constexpr int kBroadcastLastLine = 60;
}  // namespace

// Records the win locally where the mode calls for it, then hands it to that mode's sender.
void SaveManager::SaveLevelToServer(const std::string& _levelID, int _star, bool droppedCheck) {
  // A resend of a kept result goes by the result store, not through here.
  (void)droppedCheck;
  // Raised before any sender runs. Each sender must lower it on every way out, including when
  // there is no network object.
  saveLevelDataDoing = true;
  // No panel may show the items of an earlier result while this one is on its way.
  serverBackLevelItemArr = nullptr;
  switch (levelMode) {
    case LevelMode::XunHuan:
      // XunHuan, Challenge and Season wins are recorded with 0 stars, Normal and PaTa with the
      // stars earned. ChongTu and JinJi make no local record here.
      SaveDicLevelOpen(_levelID, 0);
      Server_SaveLevelXunHuan(_levelID);
      return;
    case LevelMode::Challenge:
      SaveDicLevelOpen(_levelID, 0);
      Server_SaveLevelChallenge(_levelID, false);
      return;
    case LevelMode::Season:
      SaveDicLevelOpen(_levelID, 0);
      ToServer_SaveLevelSeason(_levelID);
      return;
    case LevelMode::Normal:
      SaveDicLevelOpen(_levelID, _star);
      Server_SaveLevelNormal(_levelID, _star);
      return;
    case LevelMode::PaTa:
      SaveDicLevelOpen(_levelID, _star);
      // A sweep count of 0 marks an ordinary win, so no tickets are taken for it when the answer
      // arrives.
      Server_SaveLevelPata(_levelID, _star, false, 0);
      return;
    case LevelMode::ChongTu:
      Server_SaveLevelChongTu(_levelID);
      return;
    case LevelMode::JinJi:
      Server_SaveLevelJinJi(_levelID, _star, _jinji_monsterLevel, false);
      return;
    default:
      // Nothing is sent for other modes, so no answer would ever lower the flag.
      saveLevelDataDoing = false;
  }
}

void SaveManager::Server_SaveLevelXunHuan(const std::string& _levelID) {
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf) {
    engine::Debug::LogWarning("SaveLevelXunHuan: 没有网络对象，未发送 " + _levelID);
    saveLevelDataDoing = false;
    return;
  }
  engine::Ref<SaveManager> self(this);
  pf->SendKeptResult("SaveLevelXunHuan",
                     {{"rc_saveLevel", _levelID}, {"rc_typeID", std::to_string(_xunhuanTypeMinus)}},
                     kXunHuanResendLimit,
                     [self](const PlayFabManager::CloudResult& result) {
                       if (self) self->OverSet_SaveLevelXunHuan(result);
                       else saveLevelDataDoing = false;
                     },
                     "SaveLevelXunHuan执行失败，准备再次进行");
}

// Applies the answer of a XunHuan win: items first, then the chat text, then the waiting coin
// changes.
void SaveManager::OverSet_SaveLevelXunHuan(const std::optional<Json>& result) {
  // Without an answer text, the items, the chat text and the pending coins all stay untouched.
  if (!rd::AnswerText(result)) {
    engine::Debug::LogError("服务器保存[通关XunHuan收益]失败！");
    saveLevelDataDoing = false;
    return;
  }
  // TakeItemAnswer has already added these to the counts; here the same amounts are only noted for
  // the delayed display.
  for (const ItemRecord& r : TakeItemAnswer(result, "SaveLevelXunHuan")) AddToDelayItemShow(r.item, r.count);
  const int line = EnemyOpen::me ? EnemyOpen::me->_xh_nowLine : 0;
  // Line numbers start at 0, so 4 gives "5|5" and 75 is held at "5|60". Without an EnemyOpen the
  // text is "5|1".
  saveChatDetail = "5|" + std::to_string(std::min(line + 1, kBroadcastLastLine));
  ClearAndUpload_ReadyToServerCoins();
  saveLevelDataDoing = false;
  // The answer proves the connection works, so the shared reconnect count starts again from 0.
  if (PlayFabManager::me) PlayFabManager::me->_networkReconnectCount = 0;
  engine::Debug::Log("已保存[循环圈[收益]到服务器！！");
}

// Saves the current selection with an empty callback, which is why the other overload tests
// answered before each call.
void SaveManager::Save_XunHuanSelectLayer() { Save_XunHuanSelectLayer(_xunhuanSelectBattleLine, {}); }

// Only the layer comes from the caller; difficulty and type are read from the current selection,
// so they must be set before this call. answered is told false at once when there is no network
// object.
void SaveManager::Save_XunHuanSelectLayer(int line, std::function<void(bool kept)> answered) {
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf) {
    engine::Debug::LogWarning("服务器保存[当前层数]失败！没有网络对象");
    if (answered) answered(false);
    return;
  }
  pf->CallAgain("SaveXunHuanSelectLayer",
                {{"rc_layer", std::to_string(line)},
                 {"rc_diff", std::to_string(_xunhuanSelectBattleDiff)},
                 {"rc_type", std::to_string(_xunhuanTypeMinus)}},
                [answered](const PlayFabManager::CloudResult& result) {
                  // Only a JSON true counts as kept; any other value or a missing answer is
                  // reported as false.
                  const bool kept = result && result->is_boolean() && result->get<bool>();
                  if (kept)
                    engine::Debug::Log("服务器保存[当前层数]成功");
                  else
                    engine::Debug::LogError("服务器保存[当前层数]失败！");
                  if (answered) answered(kept);
                });
}

// No value means that a defeat in this mode earns no failure reward and sends no such request.
// Modes not listed use 0.
std::optional<int> SaveManager::FailureRewardModeID(LevelMode _levelMode) {
  switch (_levelMode) {
    case LevelMode::BossFight:
    case LevelMode::Challenge:
    case LevelMode::XunHuan:
    case LevelMode::Season: return std::nullopt;
    case LevelMode::ChongTu: return 1;
    case LevelMode::PaTa: return 2;
    case LevelMode::JinJi: return 6;
    default: return 0;
  }
}

void SaveManager::SaveToServer_Failure(LevelMode _levelMode, const std::string& levelID, int _waveNow, int _waveMax) {
  // Must come before the mode lookup, which has no value for BossFight and would end the method
  // without sending the points.
  if (_levelMode == LevelMode::BossFight) {
    Server_SaveBossFight();
    return;
  }
  const auto mode = FailureRewardModeID(_levelMode);
  if (!mode) return;
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf) {
    engine::Debug::LogWarning("LevelFailureReward: 没有网络对象，未发送 " + levelID);
    return;
  }
  // Kept and resent like the victories: a dropped failure reward was lost for good.
  pf->SendKeptResultAgain(
      "LevelFailureReward",
      {{"rc_modeID", std::to_string(*mode)},
       {"rc_saveLevel", levelID},
       {"rc_waveNow", std::to_string(_waveNow)},
       {"rc_waveMax", std::to_string(_waveMax)}},
      [](const PlayFabManager::CloudResult& result) {
        // An empty answer is passed over, so the list reader does not log it as unreadable.
        if (!rd::AnswerText(result)) return;
        // Only logged: the next item refresh brings the counts.
        for (const ItemRecord& r : ReadItemRecords(AnswerList(result, "LevelFailureReward"), "LevelFailureReward"))
          engine::Debug::Log("成功获得失败奖励_itemLine:" + std::to_string(r.item) + "count:" + std::to_string(r.count));
      },
      [] { engine::Debug::LogError("链接失败！LevelFailureReward"); });
}

