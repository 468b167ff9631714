#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "levels/UI_JinJiMoWuPoint.h"
#include "platform/backend/BackendTypes.h"

class UI_LevelBtnSelect;
class UI_JinJi_SceneType;
namespace engine {
class HttpRequest;
}

// The JinJi event map: a shared home base and the monsters walking toward it,
// drawn from the event state that an outside event service serves by GET. The
// screen only shows it; tickets, the end reward and death boxes are claimed by
// cloud scripts (UI_JinJiMoWu_rewards.cpp).
class UI_JinJiMoWu : public engine::Component {
 public:
  using Json = platform::backend::Json;
  inline static UI_JinJiMoWu* me = nullptr;
  // Typed save-store keys of the scene chosen per point.
  static constexpr const char* keyName = "dic_point_scneneType";
  static constexpr const char* keyNameSc = "dic_pointAddType_sceneID";
  static constexpr const char* kEventPath = "/release/JJ-GetData-166";

  // Settings: the event service's base address ("http://host:port", no trailing
  // "/"), none built in; a GET not answered within the time-out counts as failed.
  inline static std::string eventEndpoint;
  inline static float fetchTimeoutSeconds = 10.0f;

  // ---- map widgets ----
  engine::Asset<engine::Template> LevelPointCach, lineCach;
  engine::Ref<engine::GameObject> pointParent, homePoint, rizhiGrid, obj_isTrigger;
  std::vector<engine::Ref<engine::TextBase>> tx_rizhis;
  engine::Ref<engine::Slider> slider_hp;
  engine::Ref<engine::TextBase> tx_remainHomeHP, tx_enemyRemain, tx_topTip, tx_topTile, tx_topGetPer;
  engine::Ref<UI_JinJi_SceneType> sctype_shenlin, sctype_shenlinNght;
  engine::Ref<engine::Button> btn_return;

  // ---- ticket, end reward, death box and music widgets ----
  engine::Ref<engine::TextBase> tx_haveTicket, tx_rewardBoxTip;
  engine::Ref<engine::Button> btn_overRewardBox, btn_oneMonsterDeadBoxReward, btn_addCount;
  engine::Ref<engine::GameObject> showEndRank;
  engine::Ref<engine::TextBase> tx_showEndRank1, tx_showEndRank2, tx_showEndRank3;
  engine::Ref<engine::GameObject> music_jinji, music_lobby;

  // ---- the last fetched event state ----
  Json pointsData = Json::array(), rizhiArr = Json::array();
  int _homeHp = 0, _allHomeHp = 0;
  std::string nextStartDate;
  // Local time of the last successful fetch ("yyyy-MM-dd HH:mm:ss"); empty before the first.
  std::string lastGetDataTime;
  bool b_getingDataOver = true;
  int _regetCount = 0;
  // The campaign has ended, lost or won: its points open nothing.
  bool b_isFailure = false, b_isWin = false;

  // ---- the tapped point and its scene ----
  engine::Ref<UI_JinJiMoWuPoint> selectJinJiPoint;
  // A level button whose tap waits for a fetch.
  engine::Ref<UI_LevelBtnSelect> saveDopoint;
  int _sceneType = 0;
  int _sceneLine = 0;

  // ---- drawing and log caches ----
  std::map<int, engine::Ref<engine::GameObject>> dic_point_creatLine;
  std::map<int, std::string> dic_id_des;
  std::map<std::string, int> dic_date_id;
  std::vector<std::string> list_des;
  engine::RoutineHandle co_callme;

  // ---- map ----
  void CallMe();
  void ForceRefresh();
  bool CanReGet() const;
  // The parsed event state, or null after a failed or malformed fetch.
  std::optional<Json> GetJinjiData();
  // A body as event state: a JSON object whose "home" starts with an object; else null, logged.
  static std::optional<Json> ReadEventState(const std::string& body);
  // Takes a state ReadEventState accepted as the last fetched one.
  void TakeEventState(const Json& state);
  engine::Routine CallMeIE();
  engine::Routine GetServerDataIE();
  engine::Routine ReStartIE();
  void RefreshLevelPoints();
  void CreatPoint(const Json& monster);
  static bool B_MonsterDead(const Json& monster);
  static bool B_MonsterInHome(int minutes) { return minutes <= 0; }
  static bool B_NeedLongTime(int minutes) { return minutes > 10080; }
  void CreatLine(int point, engine::GameObject* pointObject);
  void TopTipsSet(int living);
  void RereshRiZhi();
  std::string MakeRizhiDes(int type, const std::string& name, int point, int hit, const std::string& date) const;
  void SetShowRizhi();
  void TriggerToPoint(int number);
  engine::Collider* GetRangeTarget(float radius);
  static bool TargetIsEnemy(const engine::Collider& c);
  // The description of the chosen scene type: its term, with "[f1]" as the row's share
  // in whole percent; empty without a row.
  std::string GetMapDes() const;
  void BtnSet(int size);

  // ---- tickets, end reward, death boxes, music ----
  void ResetTicket();
  void BtnCallAddCount();
  void BuyJinJiCount(int price);
  void BuyOverSet(const std::optional<Json>& result, int price);
  void EndSet();
  void SetRedPoint(bool shown);
  void Server_GetEndItem();
  void Server_GetEndItemOverSet(const std::optional<Json>& result);
  static std::string GetRankPosName(int position);
  void CheckShowMonsterHeadBox();
  void Server_GetMonsterDeadBoxReward();
  void OpenBox_OverSet(const std::optional<Json>& result);
  void BtnOPenSet();
  void BtnCloseSet();
  void MusicJinJi(bool on);
  // The purchase and death-box buttons were bound (the first opening binds them).
  bool b_rewardButtonsBound = false;

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  bool StartFetch();
  void FetchFailed();
  std::shared_ptr<engine::HttpRequest> fetch_;
  engine::RoutineHandle fetchRoutine_;
  float fetchStarted_ = 0;
  std::optional<Json> pendingState_;
  int fetchedStates_ = 0;
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
