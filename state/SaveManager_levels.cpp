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
constexpr int kBroadcastLastLine = 60;
}  // namespace

void SaveManager::SaveLevelToServer(const std::string& _levelID, int _star, bool droppedCheck) {
  // The stars and the dropped-data flag do not steer the send: the level is
  // recorded with 0 stars, by the current mode.
  (void)_star;
  (void)droppedCheck;
  saveLevelDataDoing = true;
  if (levelMode == LevelMode::XunHuan) {
    SaveDicLevelOpen(_levelID, 0);
    Server_SaveLevelXunHuan(_levelID);
    return;
  }
  // The Challenge and Season saves come with their screens; the other modes send nothing.
  saveLevelDataDoing = false;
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
                     kXunHuanResendLimit, [self](const PlayFabManager::CloudResult& result) {
                       if (self) self->OverSet_SaveLevelXunHuan(result);
                       else saveLevelDataDoing = false;
                     });
}

void SaveManager::OverSet_SaveLevelXunHuan(const std::optional<Json>& result) {
  if (!rd::AnswerText(result)) {
    engine::Debug::LogError("服务器保存[通关XunHuan收益]失败！");
    saveLevelDataDoing = false;
    return;
  }
  Json list = Json::array();
  try {
    list = rd::Array(result);
  } catch (const platform::backend::MalformedAnswer& e) {
    engine::Debug::LogError(std::string("SaveLevelXunHuan 回答无法读取: ") + e.what());
  }
  serverBackLevelItemArr = Json::array();
  for (const Json& r : list) {
    const Json* item = r.is_object() ? rd::Member(r, "item") : nullptr;
    const Json* count = r.is_object() ? rd::Member(r, "count") : nullptr;
    const auto id = item ? rd::Int16(*item) : std::nullopt;
    const auto n = count ? rd::Int32(*count) : std::nullopt;
    if (!id || *id < 0 || !n || *n <= 0) {
      engine::Debug::LogError("SaveLevelXunHuan 回答中的物品无法读取: " + r.dump());
      continue;
    }
    serverBackLevelItemArr.push_back(r);
    SetItemToLocal(*id, *n, true, true);
    AddToDelayItemShow(*id, *n);
  }
  const int line = EnemyOpen::me ? EnemyOpen::me->_xh_nowLine : 0;
  saveChatDetail = "5|" + std::to_string(std::min(line + 1, kBroadcastLastLine));
  ClearAndUpload_ReadyToServerCoins();
  saveLevelDataDoing = false;
  if (PlayFabManager::me) PlayFabManager::me->_networkReconnectCount = 0;
  engine::Debug::Log("已保存[循环圈[收益]到服务器！！");
}

void SaveManager::Save_XunHuanSelectLayer() {
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf) {
    engine::Debug::LogError("服务器保存[当前层数]失败！没有网络对象");
    return;
  }
  pf->CallAgain("SaveXunHuanSelectLayer",
                {{"rc_layer", std::to_string(_xunhuanSelectBattleLine)},
                 {"rc_diff", std::to_string(_xunhuanSelectBattleDiff)},
                 {"rc_type", std::to_string(_xunhuanTypeMinus)}},
                [](const PlayFabManager::CloudResult& result) {
                  if (result && result->is_boolean() && result->get<bool>())
                    engine::Debug::Log("服务器保存[当前层数]成功");
                  else
                    engine::Debug::LogError("服务器保存[当前层数]失败！");
                });
}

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
  // The boss-fight points come with the boss-fight battle; until then its defeat sends nothing.
  const auto mode = FailureRewardModeID(_levelMode);
  if (!mode) return;
  PlayFabManager::ExecuteCloudScript(
      "LevelFailureReward",
      {{"rc_modeID", std::to_string(*mode)},
       {"rc_saveLevel", levelID},
       {"rc_waveNow", std::to_string(_waveNow)},
       {"rc_waveMax", std::to_string(_waveMax)}},
      [](const PlayFabManager::CloudResult& result) {
        if (!rd::AnswerText(result)) return;
        Json list;
        try {
          list = rd::Array(result);
        } catch (const platform::backend::MalformedAnswer& e) {
          engine::Debug::LogError(std::string("LevelFailureReward 回答无法读取: ") + e.what());
          return;
        }
        // Only logged: the next item refresh brings the counts.
        for (const Json& r : list) {
          const Json* item = r.is_object() ? rd::Member(r, "item") : nullptr;
          const Json* count = r.is_object() ? rd::Member(r, "count") : nullptr;
          engine::Debug::Log("成功获得失败奖励_itemLine:" + (item ? rd::Text(*item).value_or("") : std::string()) +
                             "count:" + (count ? rd::Text(*count).value_or("") : std::string()));
        }
      },
      [](const PlayFabManager::BackendError& e) { engine::Debug::LogError("链接失败！" + e.ErrorMessage); });
}
