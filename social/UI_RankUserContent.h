#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "platform/backend/BackendTypes.h"
#include "social/UI_ChildRankRole.h"

// Another player's heroes, opened from a leaderboard row (fetched once per board
// type and player) or from a first-clear or comment row (the heroes come with it).
class UI_RankUserContent : public engine::Component {
 public:
  using Json = platform::backend::Json;
  static constexpr int kSlots = 13;

  // Rows call these two, the name first; bound when the panel wakes.
  inline static std::function<void(int, const std::string&)> Ac_SetLoardName;
  inline static std::function<void(const Json&, bool, int)> Ac_CallMe;

  engine::Ref<engine::TextBase> tx_userName;
  engine::Ref<engine::Image> im_lordHead;
  engine::Ref<engine::GameObject> grid, obj_idlePannel;
  std::vector<engine::Ref<UI_ChildRankRole>> uI_ChildRankRoles;
  bool b_getDataDoing = false;
  bool iAmOpen = false;
  int _lordID = 0;
  std::string userName;
  // Answers by board type (1, 3 to 7) and player id, kept while the lobby lives.
  std::map<int, std::map<std::string, Json>> dic_type_user_roleHas;
  // Fetches sent so far; an answer is shown only when it is the latest one's.
  std::uint64_t fetchSerial = 0;

  void SetLordNameAndID(int lordID, const std::string& name);
  void CallMe(const Json& record, bool frmLeaderboard, int type);
  void BtnClose();
  void ShowRole(const Json& heroes, const Json* weapons, const Json* devices);
  static bool HasCache(int type);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Fetch(const std::string& player, int type);
  void Send(std::uint64_t serial, std::string player, int type, std::string requestId, int resends);
  void TeamOverSet(std::uint64_t serial, const std::string& player, int type, const Json& answer);
  void ShowAnswer(const Json& answer);
  void ShowLordHead(int id);

  inline static const bool registered_ = engine::ProcessState::Register([] {
    Ac_SetLoardName = nullptr;
    Ac_CallMe = nullptr;
  });
};
