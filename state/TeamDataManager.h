#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"
#include "platform/backend/BackendTypes.h"

// The line-up manager: the player's own normal and Season line-ups, loaded
// after login and saved back, and a copy of an opponent's team that the
// enemy-base battle reads in place of the player state.
class TeamDataManager : public engine::Component {
 public:
  template <class K, class V>
  using Dic = engine::OrderedMap<K, V>;
  using Json = platform::backend::Json;
  using AttDic = Dic<std::string, float>;

  inline static TeamDataManager* me = nullptr;
  // An opponent fetch is in flight.
  inline static bool b_serverGetDataDoing = false;
  // The own line-up has been loaded, whatever it held.
  inline static bool b_serverGetTeamDataOver = false;
  // The Season team was edited and is not saved yet.
  inline static bool b_seasonTeamNeedUpdate = false;

  // ---- own line-ups ----
  // Own hero key to cell number (normal line-up).
  Dic<int, int> dic_chKey_mapCubeID_My;
  // Per mode name ("season"), the hero keys of that mode's team.
  Dic<std::string, std::vector<int>> dic_TeamDataOtherMode;

  // ---- the opponent's copies ----
  std::vector<int> inTeamList;
  Dic<int, int> dic_ChKey_Level;
  Dic<int, int> dic_chKey_mapCubeID;
  Dic<int, std::string> dic_chKey_WeaKey;
  Dic<std::string, AttDic> dic_WeaKey_Att;
  Dic<std::string, Dic<int, std::string>> dic_WeaKey_SlotID_DevKey;
  Dic<std::string, AttDic> dic_DevKey_Att;
  Dic<int, Dic<int, int>> dic_ChKey_TalentIDs;
  Dic<int, int> dic_TalentLine_Level;
  std::vector<int> list_AddedGeniusLine;
  Dic<int, std::string> dic_ChKey_tansfer;
  std::string selectPlayfabID;

  // ---- the save delay ----
  float _time = 0;
  bool b_goServerUpTeam = false;
  static constexpr float _maxTime = 10.0f;

  // ---- own line-up load ----
  engine::Routine Cloud_MyNormalModeTeamPlaceIE();
  void ReGet();
  void ReplaceData_Place_MyTeam(const std::optional<Json>& answer);

  // ---- saving ----
  void ServerSaveXunHuanTeam();
  void SaveLocalMyTeamData();
  void Cloud_SaveNowTeam(const std::string& type);
  std::vector<std::string> GetNowPlaceTeam();
  std::vector<std::string> GetNowSeasonTeam();
  void SaveToServer_TeamData(const std::string& type, const std::string& arryToString);
  // The cell number of a cell name: its number, plus 100 for a "P" cell; nullopt when it has none.
  static std::optional<int> CellNumber(const std::string& mapeCubeName);

  // ---- the opponent ----
  void SetSelectPlayfabID(const std::string& PlyafabID);
  void SetEnemyBaseData();
  engine::Routine SetEnemyBaseDataIE(std::string playerid);
  void Cloud_ToGetThisUserData(const std::string& playerid);
  void Cloud_ToGetThisUserData_OverSet(const std::optional<Json>& answer, const std::string& playerid);
  void ReplaceData_Role(const Json& teamData);
  void ReplaceData_Place(const Json* chongtu_place);
  void ReplaceData_Weapon(const Json& teamData, const Json* weaData);
  void ReplaceData_Device(const Json& teamData, const Json* weaData, const Json* devData);
  void ReplaceData_Talent(const Json& teamData);
  void ReplaceData_Genius(const Json* lordData);
  void ReplaceData_Tranfer(const Json& teamData);

  // Called after each answered save with its type ("normal" or "season") and whether it was stored.
  inline static std::function<void(const std::string&, bool)> onTeamSaved;

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void Update() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  void EndFetch();

  inline static const bool registered_ = engine::ProcessState::Register([] {
    me = nullptr;
    b_serverGetDataDoing = false;
    b_serverGetTeamDataOver = false;
    b_seasonTeamNeedUpdate = false;
    onTeamSaved = nullptr;
  });
};
