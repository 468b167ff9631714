#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/PlayFabManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

// The season's result panel: the best layer, the rank with the share of players
// beaten, the rank's diamonds and the devices the server returns, laid out one by
// one and then moved into the device bag.
class UI_SeasonOverShow : public engine::Component {
 public:
  using Json = PlayFabManager::Json;
  using AttDic = engine::OrderedMap<std::string, float>;
  using Devices = std::vector<std::pair<std::string, AttDic>>;

  inline static UI_SeasonOverShow* me = nullptr;
  static constexpr int kDiamond = 20;
  static constexpr int kResendLimit = 4;
  // Scaled seconds between two returned devices.
  static constexpr float kDeviceStep = 0.5f;
  static constexpr int kSteps = 6;

  engine::Ref<engine::TextBase> tx_highLayer, tx_myRank, tx_rankRewardDiamond, tx_haveQ4DeviceCount, tx_highUserPer,
      tx_getQ4DeviceBox;
  engine::Ref<engine::Transform> grid_getDevice;
  engine::Ref<engine::GameObject> btn_getDeviceOverToNext;
  engine::Ref<engine::GameObject> type0, type1, type2, type3, type4, type5;
  Json seasonOverGet;
  int _canGetDiamond = 0;
  // The record's diamonds were credited; a new record allows them once more.
  bool b_diamondGot = false;

  // The result record ("higherLayer", "myRank", "rankReward", "haveQ4Device",
  // "deviceReward") when it has that shape; nullopt (logged) otherwise.
  static std::optional<Json> ReadRecord(const Json& record);
  // The settle answer's devices (key → attributes), in the answer's order;
  // nullopt for no result or "0", empty for an answer without devices.
  // Throws MalformedAnswer for a text that is not a JSON object.
  static std::optional<Devices> ReadDeviceHas(const PlayFabManager::CloudResult& answer);
  // The share of players beaten, in percent, for a layer and a rank from 1
  // (0 or less: not ranked).
  static int HighUserPercent(int layer, int rank);

  void CallMe(const Json& seasonOverGet);
  std::string GetHighUserPerDes(int layer, int rank);
  void GetServer_GetDeviceAndDiamond();
  void BtnGetDiamond();
  void BtnDeviceHeadRebackToBag();
  // Shows step n of the panel (type0 .. type5) and hides the others.
  void ShowStep(int n);
  void SettleAnswered(const PlayFabManager::CloudResult& answer);

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine LayOutDevices();
  void AddDevice(const std::string& key, const AttDic& att);
  static void SetText(const engine::Ref<engine::TextBase>& text, const std::string& value);
  // The templates as the scene set them, kept for a later record.
  std::string highUserPerTemplate_, getQ4DeviceBoxTemplate_;
  Devices pending_;
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
