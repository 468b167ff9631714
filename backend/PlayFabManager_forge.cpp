// Read on demand: the forge-line state and the weekly play-mode schedule; and
// the handbook's awakening queue, uploaded when the handbook closes.
#include <algorithm>

#include "backend/PlayFabManager.h"
#include "backend/PlayFabManager_QueuedSend.h"
#include "battle/flow/GameManager.h"
#include "engine/core/Log.h"
#include "levels/UI_Build.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"

namespace {
namespace rd = platform::backend::read;
constexpr int kScheduleResendLimit = 4;
constexpr int kHandBookResendLimit = 4;

// Members that sit beside the line records without being lines. The third test matches anywhere in
// the name, so "weiSuiJiQ3" is skipped without the warning that other non-numeric names get.
bool SkippedBuildMember(const std::string& name) {
  return name == "baodi" || name == "newGameBuild" || name.find("weiSuiJi") != std::string::npos;
}
}  // namespace

// ---------------------------------------------------------------- forge lines

void PlayFabManager::GetServer_GetBuildData() {
  // Raised before the call goes out and lowered on each way back: by GetBuildData_OverSet, by the
  // branch for a destroyed manager, or by the failure callback.
  UI_Build::getDataDoing = true;
  engine::Ref<PlayFabManager> self(this);
  ExecuteCloudScript(
      "GetBuildData", {{"rc_get", "get"}},
      [self](const CloudResult& r) {
        // The flag is static and outlives the manager, so it must be lowered here when there is no
        // object left to apply the answer.
        if (self) self->GetBuildData_OverSet(r);
        else UI_Build::getDataDoing = false;
      },
      [](const BackendError&) {
        engine::Debug::Log("链接失败！");
        // The panel waits on the flag: a failed read must not hold it forever.
        UI_Build::getDataDoing = false;
      });
}

// Two grades of bad input: an invalid line name costs that one line, while a kind or a line record
// that is no object gives nullopt, which makes the caller refuse the whole answer.
std::optional<PlayFabManager::BuildLines> PlayFabManager::ReadBuildLines(const Json& kind) {
  if (!kind.is_object()) return std::nullopt;
  BuildLines out;
  for (auto it = kind.begin(); it != kind.end(); ++it) {
    const std::string& name = it.key();
    if (SkippedBuildMember(name)) continue;
    const auto line = rd::Int16(Json(name));
    // The number must print back as the same text, so a name such as "07" is skipped. This also
    // keeps two spellings from landing on one line.
    if (!line || std::to_string(*line) != name) {
      engine::Debug::LogWarning("生产线编号无效，跳过：" + name);
      continue;
    }
    if (!it.value().is_object()) return std::nullopt;
    Dic<std::string, std::string> record;
    // Values that are not text keep their JSON form: 5 is stored as "5" and true as "true".
    for (auto m = it.value().begin(); m != it.value().end(); ++m)
      record[m.key()] = m.value().is_string() ? m.value().get<std::string>() : m.value().dump();
    out[*line] = std::move(record);
  }
  return out;
}

bool PlayFabManager::GetBuildData_OverSet(const CloudResult& obj) {
  // Lowered before any check, so that no early return below leaves the panel waiting.
  UI_Build::getDataDoing = false;
  if (!obj || obj->is_null()) {
    engine::Debug::Log("获取失败");
    return false;
  }
  Json table;
  try {
    table = jsonStringToHashtable(obj);
  } catch (const platform::backend::MalformedAnswer&) {
    // A null table fails the object test that follows, so unreadable text takes the same refusal
    // path as an answer of the wrong shape.
    table = nullptr;
  }
  if (!table.is_object()) {
    engine::Debug::LogError("biuBoxHas == null ");
    return false;
  }
  const Json* weapon = rd::Member(table, "weapon");
  const Json* device = rd::Member(table, "device");
  auto weapons = weapon ? ReadBuildLines(*weapon) : std::nullopt;
  auto devices = device ? ReadBuildLines(*device) : std::nullopt;
  if (!weapons || !devices) {
    // Checked before anything changes: the tables keep the last good state.
    engine::Debug::LogError("生产线数据不完整，未应用：" +
                            obj->dump(-1, ' ', false, Json::error_handler_t::replace));
    return false;
  }
  // Both tables are replaced whole, not merged: a line that the answer lacks is gone afterwards.
  if (SaveManager* s = SaveManager::me) {
    s->dicWea_biuLine_buildBox = std::move(*weapons);
    s->dicDevice_biuLine_buildBox = std::move(*devices);
  }
  buildLineIsChge = false;
  return true;
}

// ---------------------------------------------------------------- play-mode schedule

void PlayFabManager::GetServer_GetPlayModeData() {
  engine::Ref<PlayFabManager> self(this);
  ExecuteCloudScript(
      "PlayModeWeek", {{"rc_get", "get"}},
      [self](const CloudResult& r) {
        if (!self) return;
        // Any answer ends the run of failures, even a null one that brings no schedule.
        self->_networkReconnectCount = 0;
        if (!r || r->is_null()) return;
        Json table;
        try {
          table = jsonStringToHashtable(r);
        } catch (const platform::backend::MalformedAnswer&) {
          engine::Debug::LogError("玩法周数据无法读取");
          return;
        }
        if (table.is_object() && SaveManager::me) SaveManager::me->weekPlayModeData = std::move(table);
      },
      [self](const BackendError&) {
        if (!self) return;
        engine::Debug::Log("保存失败！");
        // The counter is shared and tested before it is raised. Starting from 0, five failures
        // resend and bring it to 5; the sixth finds 5 > 4 and opens the error popup instead.
        if (self->_networkReconnectCount > kScheduleResendLimit) {
          self->NetWorkErroPop();
          return;
        }
        self->_networkReconnectCount += 1;
        self->GetServer_GetPlayModeData();
      });
}

// ---------------------------------------------------------------- handbook awakening

void PlayFabManager::Reset_HandBookAwakeAtt() {
  GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  gm->ResetForeverAtt(false);
  gm->AllTankAttReset();
}

void PlayFabManager::GetServer_HandBookAwakeStatus() {
  if (readyDic_handBookType_LineOrqID.empty()) return;
  Reset_HandBookAwakeAtt();
  // A copy, because the queue can grow while the call is under way; the answer handler removes
  // just what this copy holds.
  auto sent = readyDic_handBookType_LineOrqID;
  std::vector<std::string> entries;
  // Flattens the queue for sending: type "A" with the texts "1" and "2" becomes "A|1" and "A|2".
  for (const auto& [type, texts] : sent)
    for (const auto& t : texts) entries.push_back(type + "|" + t);
  auto send = std::make_shared<QueuedSend>();
  send->queue = ChangeQueue::HandBook;
  send->functionName = "HandBookQualityAwake";
  send->args = {{"rc_awakeArr", ListText(entries)}};
  // Made once for the flush and stored with it, not once per attempt.
  send->requestId = platform::backend::BackendClient::NewRequestId();
  send->limit = kHandBookResendLimit;
  engine::Ref<PlayFabManager> self(this);
  send->onAnswer = [self, sent, entries](const CloudResult& r) {
    // The answer lists the refused entries; "0" refuses the whole batch.
    QueueOutcome outcome;
    // Three outcomes: a null answer changes nothing, "0" refuses the batch, and anything else is
    // read as the array of refused entries. An array that can't be read counts as a refusal of the
    // whole batch.
    outcome.answered = r && !r->is_null();
    if (outcome.answered && rd::AnswerText(r) != "0") {
      try {
        for (const Json& e : rd::Array(r))
          if (const auto t = rd::Text(e)) outcome.refused.push_back(*t);
      } catch (const platform::backend::MalformedAnswer&) {
        outcome.whole = true;
      }
    } else {
      outcome.whole = outcome.answered;
    }
    if (!outcome.answered) return;  // kept for the next close
    engine::Debug::Log("图鉴激活状态上传完毕！");
    // Only what this call sent is done (applied or refused): stages awakened meanwhile stay.
    auto& q = self->readyDic_handBookType_LineOrqID;
    for (const auto& [type, texts] : sent) {
      auto* queued = q.Find(type);
      if (!queued) continue;
      // A type whose list runs empty is removed as well, because the check at the top of the
      // method looks at the types and would otherwise start a flush with no entries.
      for (const auto& t : texts) queued->erase(std::remove(queued->begin(), queued->end(), t), queued->end());
      if (queued->empty()) q.Remove(type);
    }
    self->DropRefused(ChangeQueue::HandBook, "HandBookQualityAwake", outcome, entries);
  };
  send->onEachFailure = [] { engine::Debug::Log("保存失败！"); };
  FlushStarted(ChangeQueue::HandBook);
  SendQueued(send);
}
