/*
 * Creates the long-lived holder of the player state and fills it in stages. EnsureHolder makes the
 * object, and Awake then starts two independent paths: the exchange rate request, which resends
 * itself after an error, and a coroutine that waits for the local data before building the lists
 * derived from it. SetTableHandle assigns loaded tables to typed fields by name. Static flags are
 * shared by the whole process, so they are put back both on a process state reset and, for the
 * three busy flags, when the holder is destroyed.
 */
#include "state/SaveManager.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "backend/mobileLog.h"
#include "content/BundleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "backend/PlayFabManager.h"
#include "platform/backend/AnswerReaders.h"

SaveManager* SaveManager::me = nullptr;
std::map<int, std::vector<int>> SaveManager::dic_ChKey_TraitsAddTalentSlotID;
bool SaveManager::saveLevelDataDoing = false;
bool SaveManager::b_upCoinDoing = false;
bool SaveManager::savedTask = false;
bool SaveManager::gamePause = false;
bool SaveManager::audioStop = false;
bool SaveManager::openBtext = false;
bool SaveManager::b_fpsIsLow = false;
bool SaveManager::b_canRefeshChongTu = false;
bool SaveManager::b_autoFlipOFF = false;
bool SaveManager::b_buyHeroNotShowDetail = false;
bool SaveManager::itsNewGame = false;
bool SaveManager::ty_withList = false;
bool SaveManager::b_AutoBattle = false;

namespace {
// Puts each static above back to its starting value. A static added there needs a line here too,
// or its value carries over into the next process state.
const bool kRegistered = engine::ProcessState::Register([] {
  SaveManager::me = nullptr;
  SaveManager::dic_ChKey_TraitsAddTalentSlotID.clear();
  SaveManager::saveLevelDataDoing = false;
  SaveManager::b_upCoinDoing = false;
  SaveManager::savedTask = false;
  SaveManager::gamePause = false;
  SaveManager::audioStop = false;
  SaveManager::openBtext = false;
  SaveManager::b_fpsIsLow = false;
  SaveManager::b_canRefeshChongTu = false;
  SaveManager::b_autoFlipOFF = false;
  SaveManager::b_buyHeroNotShowDetail = false;
  SaveManager::itsNewGame = false;
  SaveManager::ty_withList = false;
  SaveManager::b_AutoBattle = false;
});

// Marks an offset that has not arrived yet; BuildDerivedLists writes it only while jetLagKnown_ is
// false.
constexpr int kJetLagUnknown = -99;
}  // namespace

// Covers just the flags that report work in progress. The other statics keep their values when the
// holder is destroyed.
void SaveManager::LowerBusyFlags() {
  saveLevelDataDoing = false;
  b_upCoinDoing = false;
  savedTask = false;
}

// ---------------------------------------------------------------- lifecycle

SaveManager* SaveManager::EnsureHolder() {
  // Repeated calls return the live holder, so callers need not check whether one exists.
  if (me) return me;
  engine::GameObject* go = engine::GameObject::Create("saveManagerCach");
  // The holder has to survive scene loads, since it carries the state from one scene to the next.
  engine::GameObject::DontDestroyOnLoad(go);
  auto* log = go->AddComponent<mobileLog>();
  // Stays off until BuildDerivedLists has finished and switches it on.
  log->SetEnabled(false);
  // The backend client keeps the object, so that the return to login ends it.
  if (PlayFabManager::me) PlayFabManager::me->saveGameObject = go;
  // Added last, so the log component is already on the object when BuildDerivedLists looks for it.
  return go->AddComponent<SaveManager>();
}

void SaveManager::Awake() {
  me = this;
  DownLoadExchangeRate();
  StartCoroutine(AwakeSet());
}

void SaveManager::OnDestroy() {
  // Clears the pointer only if it still names this instance, so a holder that has replaced it is
  // kept.
  if (me == this) me = nullptr;
  // The holder dies on the way back to login: a report still in flight dies
  // with it, and its flag must not keep the next login waiting.
  LowerBusyFlags();
}

engine::Routine SaveManager::AwakeSet() {
  while (!BundleManager::b_getInUpdateDirectoryFilesOver || !BundleManager::me) co_await engine::NextFrame{};
  // The loop above ends only when the file listing is done and a BundleManager exists, so me can
  // be dereferenced here.
  BundleManager::me->GetLocalData();
  while (!BundleManager::b_getlocalDataOver) co_await engine::NextFrame{};
  // In the mode without bundles, a missing gem table means that the local data did not load. The
  // coroutine then ends before the derived lists are built, and the log component stays off.
  // BundleManager::me is tested again because frames have passed since the first wait.
  if (!dataGemM && BundleManager::me && BundleManager::me->b_lobbyAndDataNotUseBundle) {
    engine::Debug::LogError("调试模式下需要把Data和Level文件拖拽到Resources目录里！！");
    co_return;
  }
  BuildDerivedLists();
}

void SaveManager::BuildDerivedLists() {
  GetWeaponAttName();
  GetWeaLevelUpGet();
  GetWeaGaiZao_1UpGet();
  GetWeaGaiZao_2UpGet();
  GetWeaGaiZao_3UpGet();
  GetJobList();
  SetTaskToDic();
  LoadNewGameInfoOver();
  // The item load may already have brought the real offset; keep it.
  if (!jetLagKnown_) jetLagMinutes = kJetLagUnknown;
  b_PCVersion = false;
  if (auto* log = GetComponent<mobileLog>()) log->SetEnabled(true);
}

// ---------------------------------------------------------------- exchange rates

void SaveManager::DownLoadExchangeRate() {
  // The reply may arrive after the holder is gone, so both callbacks go through a Ref and stop
  // when it is empty.
  engine::Ref<SaveManager> self(this);
  PlayFabManager::ExecuteCloudScript(
      "GetExchangeRate", {{"rc_get", "get"}},
      [self](const PlayFabManager::CloudResult& result) {
        SaveManager* s = self.get();
        if (!s) return;
        // Any answer proves the backend reachable, even one without usable rates, so the next
        // error starts again from the shortest delay. Only errors are resent; an empty or
        // malformed answer is logged and leaves the current rates as they are.
        s->exchangeRateRetryDelay_ = 0;
        const auto text = platform::backend::read::AnswerText(result);
        if (!text) {
          engine::Debug::Log("汇率下载失败");
          return;
        }
        // With exceptions turned off, bad JSON comes back as a discarded value, which the next
        // line tests.
        auto parsed = Json::parse(*text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
          engine::Debug::LogError("汇率下载失败: " + *text);
          return;
        }
        s->has_exchangeRate = std::move(parsed);
        engine::Debug::Log("汇率下载成功！");
      },
      [self](const PlayFabManager::BackendError&) {
        SaveManager* s = self.get();
        if (!s) return;
        engine::Debug::Log("汇率下载失败,重试");
        // Resent with a growing delay rather than at once without end.
        s->exchangeRateRetryDelay_ = PlayFabManager::NextAgainDelay(s->exchangeRateRetryDelay_);
        // The Ref and the delay are parameters, not captures. Parameters are copied into the
        // coroutine's frame, while captures live in the lambda object, a temporary that is gone by
        // the time the wait ends.
        s->StartCoroutine([](engine::Ref<SaveManager> holder, float delay) -> engine::Routine {
          co_await engine::WaitForSecondsRealtime(delay);
          // The holder may have been destroyed during the wait.
          if (holder) holder->DownLoadExchangeRate();
        }(self, s->exchangeRateRetryDelay_));
      });
}

// ---------------------------------------------------------------- table handles

namespace {
using Setter = std::function<bool(SaveManager&, const std::shared_ptr<TavuEngine::DataTableObject>&)>;

// Builds the setter for one field and takes the expected table type H from the field itself, so an
// entry cannot name a type that differs from its field.
template <class H>
Setter HandleSetter(std::shared_ptr<H> SaveManager::*field) {
  return [field](SaveManager& s, const std::shared_ptr<TavuEngine::DataTableObject>& holder) {
    auto typed = std::dynamic_pointer_cast<H>(holder);
    // A null holder passes and clears the field. A table of another type is refused before the
    // assignment, so the field keeps its old table.
    if (holder && !typed) return false;
    s.*field = std::move(typed);
    return true;
  };
}

const std::vector<std::pair<std::string_view, Setter>>& HandleSetters() {
// Makes the lookup text and the member pointer from one token, so they cannot drift apart. A new
// table field needs an entry in this list before it can be set by name.
#define VARO_HANDLE(name) {#name, HandleSetter(&SaveManager::name)}
  // Built on the first call and kept, so later lookups reuse the same setters.
  static const std::vector<std::pair<std::string_view, Setter>> setters = {
      VARO_HANDLE(dataTankM), VARO_HANDLE(dataWeaponM), VARO_HANDLE(dataDeviceM), VARO_HANDLE(dataEnemyM),
      VARO_HANDLE(dataSkillM), VARO_HANDLE(dataJobGroupM), VARO_HANDLE(dataMettleGroupM),
      VARO_HANDLE(dataEnemySkillM), VARO_HANDLE(dataPassiveSkillM), VARO_HANDLE(dataSkillTriggerM),
      VARO_HANDLE(dataSkillTriggerWeaponM), VARO_HANDLE(dataSkillTriggerTansfer), VARO_HANDLE(upAttributesDataM),
      VARO_HANDLE(dataGemM), VARO_HANDLE(dataSetM), VARO_HANDLE(dataGemAddSetM), VARO_HANDLE(dataGroupSkillM),
      VARO_HANDLE(dataSeasonAtt_Equip), VARO_HANDLE(dataSeasonAtt_Role), VARO_HANDLE(dataTechnologyM),
      VARO_HANDLE(dataGeniusM), VARO_HANDLE(dataTalent), VARO_HANDLE(dataMyM), VARO_HANDLE(dataDevicePassive),
      VARO_HANDLE(dataTalentPassvie), VARO_HANDLE(dataLevelM), VARO_HANDLE(dataLevelBossFightM),
      VARO_HANDLE(dataLevelChallengeM), VARO_HANDLE(dataLevelPataM), VARO_HANDLE(dataLevelJinJiMoWuM),
      VARO_HANDLE(dataLevelChongTuM), VARO_HANDLE(dataLevelSeasonM), VARO_HANDLE(dataLevelXunHuanM),
      VARO_HANDLE(dataLevelXunHuan_HardM), VARO_HANDLE(dataLevelXunHuan_MareM), VARO_HANDLE(dataLevelXunHuanModeAM),
      VARO_HANDLE(dataLevelXunHuanModeA_HardM), VARO_HANDLE(dataLevelXunHuanModeA_MareM),
      VARO_HANDLE(dataLevelXunHuanMode200M), VARO_HANDLE(dataLevelXunHuanMode200_HardM),
      VARO_HANDLE(dataLevelXunHuanMode200_MareM), VARO_HANDLE(dataLevelXunHuanMode300M),
      VARO_HANDLE(dataLevelXunHuanMode300_HardM), VARO_HANDLE(dataLevelXunHuanMode300_MareM),
      VARO_HANDLE(dataTuYangEnemysM), VARO_HANDLE(dataItemM), VARO_HANDLE(dataLevelStageRewardM),
      VARO_HANDLE(dataJiJinReward), VARO_HANDLE(dataBuildCountReward), VARO_HANDLE(dataOpenBoxReward),
      VARO_HANDLE(dataUseMoneyReward), VARO_HANDLE(dataSeasonWeekCountReward), VARO_HANDLE(dataTalentWashReward),
      VARO_HANDLE(dataRuneUpReward), VARO_HANDLE(dataUseDiamondReward), VARO_HANDLE(dataJinJiMoWu_DeadBoxReward),
      VARO_HANDLE(dataJinJiAtt_Map), VARO_HANDLE(dataAutoIncome), VARO_HANDLE(dataTanferNeedM),
      VARO_HANDLE(dataTaskMainM), VARO_HANDLE(dataTaskBranchM), VARO_HANDLE(dataTaskDailyM),
      VARO_HANDLE(dataTaskWeekM), VARO_HANDLE(dataStoreM), VARO_HANDLE(dataStoreDiamondM),
      VARO_HANDLE(dataStoreMoneyM), VARO_HANDLE(dataStoreTalentChipM), VARO_HANDLE(dataStoreSeasonM),
  };
#undef VARO_HANDLE
  return setters;
}
}  // namespace

// Taken from the list itself, so the count follows when an entry is added.
int SaveManager::TableHandleCount() { return static_cast<int>(HandleSetters().size()); }

// Names must match the field exactly, including spellings such as dataTalentPassvie. Returns true
// once the field is set; an unknown name or a table of the wrong type is logged and returns false,
// with the fields unchanged.
bool SaveManager::SetTableHandle(std::string_view handle, std::shared_ptr<TavuEngine::DataTableObject> holder) {
  for (const auto& [name, set] : HandleSetters()) {
    if (name != handle) continue;
    if (set(*this, holder)) return true;
    // A setter refuses only a non-null holder, so TypeName can be called here without a null
    // check.
    engine::Debug::LogError("table handle " + std::string(handle) + " does not take a " + holder->TypeName());
    return false;
  }
  engine::Debug::LogError("no table handle named " + std::string(handle));
  return false;
}
