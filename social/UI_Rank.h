#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MyDataClass.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "platform/backend/BackendTypes.h"

// The leaderboard screen: five backend boards, the ChongTu board and the
// first-clear records of the selected level, fetched in two groups and kept
// until a won battle marks them stale. The lord profile reads the BossFight and
// Season lists (arrays of entry records, absent until fetched).
class UI_Rank : public engine::Component {
 public:
  using Json = platform::backend::Json;
  inline static UI_Rank* me = nullptr;

  static constexpr int kBossFight = 1, kFirstClear = 2, kSeason = 3, kJinJiL = 4, kJinJiM = 5, kJinJiH = 6,
                       kChongTu = 7;
  static constexpr int _dataGetOverMaxn = 4;
  static constexpr int _jinjiDataGetOverMaxn = 3;
  // The background load of the main group after the screen starts.
  static constexpr float kFirstLoadDelay = 0.31f;

  engine::Ref<engine::GameObject> grid, gridReward, im_load, im_No, myRankBox, btn_callReward;
  engine::Asset<engine::Template> ui_rankChild, ui_rankChild_TG, ui_rankChildReward;
  engine::Ref<engine::Image> im_rankType;
  engine::Ref<engine::TextBase> tx_titleFirst, tx_bigTitle, tx_remainTime, tx_inRewardRemainTime, tx_myRank;
  std::shared_ptr<MyDataClassObject> dataRankReward_Season, dataRankReward_ChongTu, dataRankReward_BossFight,
      dataRankReward_JinJiL, dataRankReward_JinJiM, dataRankReward_JinJiH;

  std::optional<Json> bossFightRankData, seasonRankData, jinjiRank_0_Data, jinjiRank_1_Data, jinjiRank_2_Data,
      chongtu_Data;
  std::optional<Json> tgRankData;
  int _dataGetOverCount = 0, _jinjiDataGetOverCount = 0;
  int _nowType = kBossFight, _lastSelectType = 0;
  std::optional<std::string> lastLevelID;
  engine::RoutineHandle co_load, co_creatRankReward;
  std::vector<int> list_LordHeadRewrds;
  // The player's 0-based place by leaderboard name (32-bit: a large board has more than 32767 places).
  std::map<std::string, std::int32_t> rankName_myRank;

  void BtnCallMe(int type);
  void GetData(int type);
  static const char* GetRankName(int type);
  int LordHead(int index) const;
  // The list a board type holds; null for type 2 and unknown types.
  std::optional<Json>* BoardOf(int type);
  std::shared_ptr<MyDataClassObject> RewardTableOf(int type) const;
  void SetDataAndShow(int type);

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  // One load's requests: each ends by its answer, a null answer or an error.
  struct Load {
    int pending = 0;
    bool failed = false;
  };
  engine::Routine LoadGroup(bool jinji);
  void SendRankData(std::shared_ptr<Load> load);
  void SendBoard(int type, std::shared_ptr<Load> load);
  void BoardOverSet(int type, const Json& answer);
  void CreatNormalChild(const std::optional<Json>& list);
  engine::Routine CreatNormalChildIE(Json list);
  void CreatTGChild(const Json& records, const std::string& levelID);
  void ClearRows();
  void SetTitle(int type);
  void CreatReward();
  engine::Routine CreatRewardIE();
  void SetItemHead(engine::Transform* row, const std::string& cell, int number, int index);
  void SetShowMyRank(int type);

  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
