#pragma once
#include <optional>
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "state/SaveManager.h"
#include "store/NormalModeGaChaShowCard.h"

class NormalModeGaChaChoice;

// The hero summon: free draws, the request throttle, the "GaChaRole" call and
// its answer, pity and tavern display, the red dot and the hand-over of drawn
// heroes to the roster. The server draws; the client's figures are display.
class NormalModeGaChaRole : public engine::Component {
 public:
  static constexpr int kTavernItem = 50;
  static constexpr int kPool1Item = 51;
  static constexpr int kDiamondItem = 20;
  static constexpr int kMaxPoint = 50;
  static constexpr int kQuickDraws = 4;
  static constexpr int kRunDraws = 10;
  static constexpr float kDelayedDrawSeconds = 4.0f;
  static constexpr float kThrottleClearSeconds = 6.0f;
  // One over the base time scale 2.3.
  static constexpr float kPerScaledSecond = 0.43478262f;
  static constexpr const char* kFreeKey = "remainGachaFree";

  inline static NormalModeGaChaRole* me = nullptr;
  // Name terms of the first and last featured hero of the current featured pool.
  inline static std::string upPoolRoleA_LG;
  inline static std::string upPoolRoleB_LG;

  engine::Ref<NormalModeGaChaShowCard> normalModeGaChaShowCard;
  engine::Ref<NormalModeGaChaChoice> normalModeGaChaChoice;
  engine::Ref<engine::GameObject> redPoint;
  engine::Ref<engine::Button> btn_gacha;

  int selectChKey = 0;
  std::vector<int> list_TreeChKeys;
  std::vector<int> roleKeyList_1, roleKeyList_2, roleKeyList_3;
  int _nowPointType1 = 0, _nowPointType2 = 0;
  int _maxPointType1 = kMaxPoint, _maxPointType2 = kMaxPoint;
  float _time = 0;
  int _heapGacha = 0, _heapGachaMore = 0;

  void CheckGoldAndGoGaCha();
  bool B_CanFree() const;
  void MinusFreeRemain();
  void Cloud_GachaRole(int _selectType, const std::string& luckyTime);
  engine::Routine PlayFab_GaChaRoleIE(int _selectType, std::string luckyTime, float _delay);
  void PlayFab_GaChaRole(int _selectType, const std::string& luckyTime);
  void OverSet_Cloud_GachaRole(const PlayFabManager::CloudResult& re, int _selectType);
  static bool B_IsTenGacha(int _selectType);
  void SetPoint(int _point);
  void ResetShowPointSlider(int _pos);
  void CheckRedPoint();
  static int GachaLevel();
  void CreatRoleAndPlaceToBattle(int _selectID, const std::vector<int>* selectArr);
  void CreatRoleAndPlaceToBattle(int _child);
  void CreatRoleAndAddPoint(const std::vector<int>& gArr);
  void CreatRole(int chKey);
  void Cloud_GachaSelectOne(int _selectID);

  // A hero key of an answer (number or numeric text) within 16 bits; nullopt otherwise.
  static std::optional<int> ReadKey(const PlayFabManager::Json& v);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The cost the screen took for the draw in flight, given back when the draw fails.
  int costItem_ = 0, costCount_ = 0;
  // Heroes of the last draw's answer not yet handed to the roster: a later
  // answer hands them over first, so no draw's answer is lost to the next.
  std::vector<int> notHandedOver_;
  void HandOverPending();
  void DrawFailed(const std::string& why);
  void OnSelectOne(const PlayFabManager::CloudResult& re);
  int ShownPage() const;

  inline static const bool registered_ = engine::ProcessState::Register([] {
    me = nullptr;
    upPoolRoleA_LG.clear();
    upPoolRoleB_LG.clear();
  });
};
