#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/backend/BackendTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BattleGoldOne;

// The ground gold bags of the XunHuan field: a bag every minute of real time
// while the idle display runs, picked by tap or collected together, and the
// picked gold sent in one upload once the field is empty; the server's grant is
// added to the player's gold.
class BattleGoldBagManager : public engine::Component {
 public:
  using CloudResult = std::optional<platform::backend::Json>;

  static constexpr int _creatTime = 60;
  static constexpr int _remainMax = 10;
  static constexpr int _upLoadTime = 5;

  engine::Asset<engine::Template> obj_goldBagA, obj_goldBagB;
  // Real seconds since the last new bag, and since the last pick (or upload request).
  float time = 0;
  float timeUp = 0;
  // Made on first use: bags on the field in creation order, amounts picked since the last upload.
  std::optional<std::vector<engine::Ref<BattleGoldOne>>> creatList;
  std::optional<std::vector<int>> goldList;
  float _per = 0.5f;
  // Bag intervals since the last answered upload.
  int _heapMinutes = 0;
  bool b_startingGet = false;
  engine::RoutineHandle co_autogetAll;

  // An upload is in flight.
  inline static bool b_upCoinDoing = false;
  inline static std::function<void(engine::GameObject*)> Ac_UseOne;
  // A bag's transform and whether its sound stays off.
  inline static std::function<void(engine::Transform*, bool)> Ac_TouchGet;
  inline static std::function<void()> Ac_AutoGetAll;
  inline static std::function<void(int)> Ac_CreatMallGold;

  // Share of a minute's idle gold in one bag, by the furthest opened idle variant.
  static float GetPer();
  int _GoldCount() const;

  void TouchGet(engine::Transform* goldBag, bool b_offAudio);
  void AutoGetAll(bool b_offAudio);
  void CreatMallGoldBag(int _minutes);
  void GetOne(engine::GameObject* bag);
  void CreatGoldBag();
  void InstanceGold(int gold, engine::Transform* point);
  void Save(int gold);
  void GO_Server_UPLoad();
  void Server_UPLoadToServerCoins(int gold, int minutes);
  void OverSet(const CloudResult& answer);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CollectAfterPick(float unscaledDelta);
  engine::Routine AutoGetAllIE(bool b_offAudio);
  // A waypoint of the first route drawn from [lo, hi], kept within the route.
  static engine::Transform* DrawWaypoint(int lo, int hi);
  // The flags of an upload lowered, on this manager when it still lives.
  void ResetAfterUpload();
  // The gold the server granted, added to the player's gold (the manager may be gone).
  static void AddGranted(const CloudResult& answer);
};

inline const bool kBattleGoldBagManagerRegistered = engine::ProcessState::Register([] {
  BattleGoldBagManager::b_upCoinDoing = false;
  BattleGoldBagManager::Ac_UseOne = nullptr;
  BattleGoldBagManager::Ac_TouchGet = nullptr;
  BattleGoldBagManager::Ac_AutoGetAll = nullptr;
  BattleGoldBagManager::Ac_CreatMallGold = nullptr;
});
