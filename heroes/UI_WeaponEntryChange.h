#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/WeaponEntryDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "platform/backend/BackendTypes.h"

class UI_WeaponEntryChangeChild;

// The entry re-roll of the weapon in the detail: the server rolls a new entry for
// gold and item 10, and keeps it when the player says so.
class UI_WeaponEntryChange : public engine::Component {
 public:
  static constexpr int _needItem1 = 1, _needItem1Count = 300, _needItem2 = 10, _needItem2Count = 10;
  // Seconds the roll button stays locked after a roll.
  static constexpr int kRollLockSeconds = 4;

  std::vector<engine::Ref<UI_WeaponEntryChangeChild>> entryCagChilds;
  engine::Ref<UI_WeaponEntryChangeChild> checkedEntryChild, oldEntryChild, selectEntryChild;
  std::string selectWeaKey, selectAttName, newEntryAttName;
  int _selectID = 0;
  float _newEntruAtt = 0;
  std::vector<std::string> list_canGetAttName_att, list_canGetHighAttName_att;
  std::shared_ptr<WeaponEntryDataClassObject> DataEntry;

  engine::Ref<engine::TextBase> tx_needItem1, tx_needItem2;
  engine::Ref<engine::Image> im_head, im_Quality;
  engine::Ref<engine::Button> btn_goChange, btn_checkGet, btn_checkCancle;
  engine::Ref<engine::Transform> grid;
  engine::Ref<engine::GameObject> canGetShowPannel, checkPannel, ef_doing;
  // The candidate pop-up's list and its text rows.
  engine::Ref<engine::Transform> canGetGrid;
  std::vector<engine::Ref<engine::TextBase>> tx_canGetAtts;
  // The roll and the keep in flight.
  bool b_rolling = false, b_keeping = false;

  UI_WeaponEntryChange() { receivesFrameCallbacks_ = false; }

  void CallMe();
  void BtnCleseMe();
  void SelectSet(const std::string& attName, int _selectID);
  void BtnCloseCanGetShowSet();
  // What the chosen entry could become: the pool's kinds the weapon may still
  // take, with their ranges, then the skills it does not carry yet.
  void ShowCanGetEntrys();
  // A pool element "line_most" whose kind the weapon already carries "most"
  // times; the chosen entry's own kind and an element without "_" never are.
  bool B_EntryIsEnough(const std::string& element) const;
  // The skill rows the weapon does not carry already, in their order.
  std::vector<int> CheckSkillEntryIsEnouth(const std::vector<int>& skills) const;
  void Btn_Cloud_GetNewEntry();
  void Btn_Cloud_ChangeNewEntry();
  void BtnPopCancleNewEntry();
  void CancleNewEntry();
  // The roll's answer: "key|value"; anything else changes nothing.
  bool GetNewEntry_OverSet(const std::optional<platform::backend::Json>& result);
  bool ChangeNewEntry_OverSet(const std::optional<platform::backend::Json>& result);

  // The candidate list a row number draws on: the normal pool for 0 to 2, else the high one.
  const std::vector<std::string>& CandidatesFor(int rowID) const;

 protected:
  void Start() override;

 private:
  void ResetCanGetEntryList();
  bool LoadEntryTable();
  void EndRollEffect();
  engine::Routine LockRollButton();
};
