#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class UI_WeaponHead;
class UI_LockManager;
class UI_DeviceHead;

// The weapon detail (and, with IAmConstrat, its comparison instance): the
// attribute rows of one weapon with its entries, skills and mounted devices, its
// refine marks, device slots, lock and the buttons that fit where it was opened.
class UI_WeaponEdit : public engine::Component {
 public:
  using AttDic = engine::OrderedMap<std::string, float>;
  using SlotMap = engine::OrderedMap<int, std::string>;
  inline static UI_WeaponEdit* me = nullptr;

  bool IAmConstrat = false;
  engine::Ref<engine::Transform> attGrid;
  std::vector<engine::Ref<engine::TextBase>> attTs;

  // The weapon shown: the status of its cell ("inStore" for a store preview).
  std::string status, selectWeaKey;
  int _selectTypeID = 0;
  engine::Ref<UI_WeaponHead> selectWeaCom;
  int _selectQualityID = 0, _selectWeaLine = 0, _selectJingLianLevel = 0;
  float _selectWeaLevel = 0;
  // Entry key to the text of its row, rebuilt at every fill (the re-roll reads it).
  engine::OrderedMap<std::string, std::string> dicEntry_attName_attText;
  std::vector<engine::Ref<engine::TextBase>> list_isEntrysTextMesh;
  // On the comparison instance: the attributes of the weapon it shows.
  AttDic attName_attSave;

  engine::Color32 basicAttCO{255, 255, 255, 255}, grayAttCO{230, 215, 180, 255}, greenAttCO{78, 155, 205, 255},
      weaSkillAttCO{200, 162, 121, 255};
  engine::Vector3 fixXV3{150, 0, 0}, fixYV3{0, 150, 0};

  engine::Ref<engine::Button> btn_change, btn_changeGo, btn_levelup, btn_entryChange, btn_lockMe, btn_jingLian;
  engine::Ref<engine::GameObject> bg_right, ef_change, mask_slot0, mask_slot1, mask_slot2, im_jing1, im_jing2, im_jing3;
  engine::Ref<UI_DeviceHead> devSlot0, devSlot1, devSlot2;
  engine::Ref<UI_LockManager> myLock;
  engine::Ref<engine::Image> weaponIcon, weaponQuatyBG;

  // Shows a cell's weapon; frmAni false opens the panel, true refreshes in place.
  // Nothing happens without a cell.
  void CallAndResetWeaponEdit(UI_WeaponHead* uI_WeaponHead, bool frmAni);
  // The store preview of a weapon row at a quality.
  void CallAndResetWeaponEdit_NotDataNotKey(int _weaLine, int _quality);
  // The three device cells from a slot map, or from the weapon's own map.
  void SetDeviceSlot(const std::optional<SlotMap>& slots = std::nullopt);
  void CallEF_Change(int _slotID);
  UI_DeviceHead* GetSlotTS(int _slotID) const;
  void ShowMask_Slot();
  void HideMask_Slot();
  bool SlotMasked() const { return slotMasked_; }
  void BtnCloseCheckGoldExpPannel();

  // ---- texts ----
  std::string GetEntryAttDes(const std::string& attName, float _att) const;
  static std::string ReturnAttCNName(const std::string& attName);
  static int AttTypeID(const std::string& attName);
  static int ItsZhuAtt(const std::string& attName);
  static std::string GetEntryTypeATTName(int _typeID);
  // The better or worse mark of a bag weapon's attribute against the comparison instance's.
  std::string ContrastDamageReMark(const std::string& attName, float _att) const;

 protected:
  // The lobby builds its comparison instance before the detail, so `me` is the detail.
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  void ReadRows();
  int SetWeaATT(const AttDic& att);
  int SetWeaATT_NotData(int _weaLine, int _quality);
  engine::TextBase* NextRow(int& used);
  void SetSlotDataAndShow(UI_DeviceHead* cell, const std::string& slotText);
  static void EmptySlot(UI_DeviceHead* cell);
  void ShowRefineMarks();
  void SetBtnActive();
  void OpenPanel(bool fresh);
  std::string Spacing() const;
  engine::Routine HideChangeLater();

  bool slotMasked_ = false;
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
