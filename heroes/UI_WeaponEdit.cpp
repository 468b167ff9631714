/*
 * Fills the weapon detail panel from a weapon's saved attributes or, for the store preview, from
 * its table row. CallAndResetWeaponEdit and CallAndResetWeaponEdit_NotDataNotKey are the two ways
 * in: both store the selection, write texts into the pooled rows of attTs, then set device cells,
 * grid height and buttons. NextRow hands out the rows and moves one running count, which ends as
 * the number of visible lines. ReadRows must have collected the rows before a fill. A second
 * instance, flagged IAmConstrat, keeps its attributes in attName_attSave, and a bag weapon's
 * better or worse marks are computed against that copy.
 */
#include "heroes/UI_WeaponEdit.h"

#include <cmath>

#include "backend/PlayFabManager.h"
#include "data/DeviceDataClass.h"
#include "data/SkillTriggerDataClass.h"
#include "data/WeaponDataClass.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "heroes/UI_DeviceEdit.h"
#include "heroes/UI_DeviceHead.h"
#include "heroes/UI_LockManager.h"
#include "heroes/UI_WeaponBag.h"
#include "heroes/UI_WeaponHead.h"
#include "lobby/LobbyManager.h"
#include "platform/tween/TweenAnimation.h"
#include "state/ItemManager.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_GoldExpPannel.h"

namespace {

constexpr int kOpenSound = 5;
constexpr float kChangeEffectSeconds = 1;
constexpr float kRowHeight = 25, kGridBase = 250;
// Both marks leave their colour tag open, so they have to stay at the very end of a row's text.
constexpr const char* kUp = " <#5BFFA3>▲";
constexpr const char* kDown = " <#D75446>▼";
constexpr const char* kUnrevealed = "?????";

// Entry keys differ from base attribute keys by plus signs. Every plus is dropped, so "hp+" and
// "hp++" both give "hp", the form the name tables below expect.
std::string Unplussed(const std::string& key) {
  std::string out;
  for (char c : key)
    if (c != '+') out += c;
  return out;
}

// These attributes are stored as fractions and shown times 100 with a percent sign. The comparison
// is exact, so the key must have gone through Unplussed first.
bool IsPercent(const std::string& a) {
  static const char* const kPercent[] = {"critP",        "critDamageP", "blockP",       "dodgeP",      "ratetimeP",
                                         "hitRateP",     "penetWLP",    "penetYSP",     "rangeP",      "dianciConver",
                                         "dianciAddTo",  "dianciUp",    "dianciPenet",  "renengConver", "renengAddTo",
                                         "renengUp",     "renengPenet"};
  for (const char* p : kPercent)
    if (a == p) return true;
  return false;
}

// Under the default rounding mode a tie goes to the even number: 2.5 gives "2" and 3.5 gives "4".
std::string Whole(float v) { return std::to_string(static_cast<long long>(std::nearbyint(v))); }

void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// Switches the button's parent object, so whatever else sits under that parent appears and
// vanishes with the button.
void ShowParent(const engine::Ref<engine::Button>& b, bool on) {
  if (b && b->transform()->parent()) b->transform()->parent()->gameObject()->SetActive(on);
}

void ShowButton(const engine::Ref<engine::Button>& b, bool on) {
  if (b) b->gameObject()->SetActive(on);
}

}  // namespace

// ---- texts ----

int UI_WeaponEdit::ItsZhuAtt(const std::string& a) {
  // Kind 1 rows print a plain value after the name, kind 2 rows also go through FloatFixLast, and
  // kind 0 falls to the "+" form shared with entries.
  if (a == "damageWL" || a == "damageYS" || a == "hitRate") return 1;
  if (a == "range" || a == "ratetime") return 2;
  return 0;
}

int UI_WeaponEdit::AttTypeID(const std::string& a) {
  // Wider than ItsZhuAtt: defence and hp are flat values too. The re-roll panel multiplies the
  // bounds of names that are not type 1 by 100, so an hp bound of 50 would read 5000% if hp were
  // missing here.
  if (a == "damageWL" || a == "damageYS" || a == "hitRate" || a == "defenWL" || a == "defenYS" || a == "hp") return 1;
  if (a == "range" || a == "ratetime") return 2;
  return 0;
}

std::string UI_WeaponEdit::ReturnAttCNName(const std::string& a) {
  static const std::pair<const char*, const char*> kTerms[] = {
      {"damageWL", "L_att_damagewl"},         {"damageYS", "L_att_damageys"},       {"range", "L_att_range"},
      {"rangeP", "L_att_range"},              {"ratetime", "L_att_ratetime"},       {"ratetimeP", "L_att_ratetimeP"},
      {"hitRateP", "L_att_hitrate"},          {"hp", "L_att_hp"},                   {"defenWL", "L_att_defenwl"},
      {"defenYS", "L_att_defenys"},           {"critP", "L_att_crit"},              {"critDamageP", "L_att_critdmg"},
      {"blockP", "L_att_blockP"},             {"dodgeP", "L_att_dodgeP"},           {"penetWLP", "L_att_penetWLP"},
      {"penetYSP", "L_att_penetYSP"},         {"dianciConver", "L_att_dianciConver"}, {"dianciAddTo", "L_att_dianciAddTo"},
      {"dianciUp", "L_att_dianciUp"},         {"dianciPenet", "L_att_dianciPenet"}, {"renengConver", "L_att_renengConver"},
      {"renengAddTo", "L_att_renengAddTo"},   {"renengUp", "L_att_renengUp"},       {"renengPenet", "L_att_renengPenet"}};
  // Not in the table above, because this name takes the hit rate term plus padding; without this
  // branch it would fall through to the empty string.
  if (a == "hitRate") return LG::St("L_att_hitrate") + "     ";
  for (const auto& [name, term] : kTerms)
    if (a == name) return LG::St(term);
  return std::string();
}

// Numbers outside the enum range give an empty name, which B_EntryIsEnough takes as an unknown
// kind.
std::string UI_WeaponEdit::GetEntryTypeATTName(int _typeID) {
  if (_typeID < 0 || _typeID > static_cast<int>(WeaponEntry::skill)) return std::string();
  return std::string(TavuEngine::EnumName(static_cast<WeaponEntry>(_typeID)));
}

// Builds the text without a leading plus; callers add it. For "critP+" with 0.153 the key becomes
// "critP", the value 15.3 rounds to 15, and the result is "15%" followed by the translated name.
std::string UI_WeaponEdit::GetEntryAttDes(const std::string& attName, float _att) const {
  const std::string a = Unplussed(attName);
  if (a == "skill") {
    SaveManager* s = SaveManager::me;
    // For a skill the number is a row of the weapon skill table, not an amount. It is kept as a
    // float, hence the rounding before the bounds check and the lookup.
    const int line = static_cast<int>(std::nearbyint(_att));
    if (!s || !s->dataSkillTriggerWeaponM || !s->dataSkillTriggerWeaponM->Table || line < 0 ||
        line >= s->dataSkillTriggerWeaponM->Count()) {
      engine::Debug::LogError("武器技能行不存在: " + std::to_string(line));
      return std::string();
    }
    return LG::St((*s->dataSkillTriggerWeaponM)[line].description);
  }
  if (IsPercent(a)) return Whole(_att * 100) + "%" + ReturnAttCNName(a);
  return Whole(_att) + ReturnAttCNName(a);
}

// Looks up the raw key, plus signs included, so an entry is compared with the same entry key and
// not with the base attribute.
std::string UI_WeaponEdit::ContrastDamageReMark(const std::string& attName, float _att) const {
  LobbyManager* lobby = LobbyManager::me;
  const UI_WeaponEdit* contrast = lobby ? lobby->ui_WeaponEditContrast.get() : nullptr;
  const float* other = contrast ? contrast->attName_attSave.Find(attName) : nullptr;
  // With no comparison instance, or an attribute the compared weapon lacks, the value counts as a
  // gain.
  if (!other) return kUp;
  // A smaller ratetime is the better one, so the marks swap: 0.8 against 1.0 gets the up mark.
  const bool inverse = attName == "ratetime";
  if (_att > *other) return inverse ? kDown : kUp;
  if (_att < *other) return inverse ? kUp : kDown;
  return std::string();
}

std::string UI_WeaponEdit::Spacing() const {
  return PlayFabManager::language.find("Chinese") != std::string::npos ? std::string(18, ' ') : std::string(3, ' ');
}

// ---- showing a weapon ----

void UI_WeaponEdit::ReadRows() {
  // Rows come in the grid's child order, and children without a text are skipped. Fills move rows
  // with SetAsLastSibling, so a later read may return them in another order.
  attTs.clear();
  if (!attGrid) return;
  for (engine::Transform* t : attGrid->children())
    if (auto* text = t->gameObject()->GetComponent<engine::TextBase>()) attTs.emplace_back(text);
}

engine::TextBase* UI_WeaponEdit::NextRow(int& used) {
  // The count moves only when a row is handed out, so it stays equal to the rows shown. A dead
  // reference at the current position gives null as well and is not stepped over.
  if (used >= static_cast<int>(attTs.size()) || !attTs[static_cast<std::size_t>(used)]) return nullptr;
  engine::TextBase* row = attTs[static_cast<std::size_t>(used++)].get();
  row->gameObject()->SetActive(true);
  return row;
}

int UI_WeaponEdit::SetWeaATT(const AttDic& att) {
  // Cells are hidden up front because SetDeviceSlot later shows again just those that have slot
  // data.
  for (UI_DeviceHead* cell : {devSlot0.get(), devSlot1.get(), devSlot2.get()})
    if (cell) cell->gameObject()->SetActive(false);
  for (auto& row : attTs)
    if (row) row->gameObject()->SetActive(false);
  // Both collections describe the current fill; entries left from the previous weapon would be
  // offered by the re-roll panel.
  list_isEntrysTextMesh.clear();
  dicEntry_attName_attText.clear();
  int used = 0;
  for (const auto& [key, value] : att) {
    const std::string a = Unplussed(key);
    // A length difference means at least one plus was removed, which is what marks a rolled entry.
    const bool entry = a.size() != key.size();
    // The four named keys share the map with the attributes but get no row. Values of zero or less
    // are skipped too, which includes a skill key whose row number is 0.
    if (value <= 0 || key == "level" || key == "fumoCount" || key == "jinglian" || key == "heapExp") continue;
    engine::TextBase* row = NextRow(used);
    if (!row) break;
    // Marks appear on the detail for a bag weapon; the comparison instance and the other statuses
    // show the bare value.
    const std::string remark = !IAmConstrat && status == UI_WeaponHead::kInBag ? ContrastDamageReMark(key, value) : "";
    const int kind = ItsZhuAtt(a);
    if (kind == 1 && !entry) {
      row->color = basicAttCO;
      row->SetText(ReturnAttCNName(a) + Spacing() + "<#FFFFFF>" + Whole(value) + remark);
    } else if (kind == 2 && !entry) {
      row->color = basicAttCO;
      float v = UIManager::FloatFixLast(value, 2);
      // Weapon types 1 and 3 show half the stored ratetime, for example 1.5 as 0.75. The mark was
      // computed from the unhalved value, as the comparison map stores it unhalved too.
      if (a == "ratetime" && (_selectTypeID == 1 || _selectTypeID == 3)) v = UIManager::FloatFixLast(v / 2, 2);
      row->SetText(ReturnAttCNName(a) + Spacing() + "<#FFFFFF>" + UIManager::FloatToText(v) + remark);
    } else {
      row->color = entry ? greenAttCO : grayAttCO;
      if (a == "skill") {
        row->SetText(GetEntryAttDes(key, value) + remark);
        // Overrides the entry colour set above. A skill text is a description, so it also goes
        // without the plus.
        row->color = weaSkillAttCO;
      } else {
        row->SetText("+" + GetEntryAttDes(key, value) + remark);
      }
      if (entry) {
        // The full key is kept with its plus signs, since the re-roll panel uses it to find the
        // value in dic_WeaKey_Att and to name the entry in its cloud calls.
        if (!dicEntry_attName_attText.TryAdd(key, row->text()))
          engine::Debug::LogError("attName的Key重复,出错的attName为" + key);
        list_isEntrysTextMesh.emplace_back(row);
      }
    }
  }
  // Handed back so that device rows can continue after the last attribute row.
  return used;
}

void UI_WeaponEdit::OpenPanel(bool inBag) {
  UIManager* hub = UIManager::uiManager;
  LobbyManager* lobby = LobbyManager::me;
  // The comparison is raised after the detail and so ends as the last sibling. The comparison
  // instance skips this step and leaves the order to the detail.
  if (inBag && !IAmConstrat) {
    if (hub) hub->SetOpenPannel_LastSibling(gameObject());
    if (hub && lobby && lobby->ui_WeaponEditContrast)
      hub->SetOpenPannel_LastSibling(lobby->ui_WeaponEditContrast->gameObject());
  }
  // The shift is added to the current position, so it counts on BtnCloseCheckGoldExpPannel having
  // put the detail back to 0, 0 before the next bag opening.
  if (inBag) {
    // Side by side with the comparison.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
      rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2{fixXV3.x, fixXV3.y});
  } else if (hub) {
    hub->SetOpenPannel_LastSibling(gameObject());
  }
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kOpenSound);
  ReadRows();
}

void UI_WeaponEdit::CallAndResetWeaponEdit(UI_WeaponHead* cell, bool frmAni) {
  if (!cell) return;
  // The selection is stored before anything is drawn: the fill reads status and _selectTypeID, and
  // SetDeviceSlot reads selectWeaKey and _selectWeaLevel.
  selectWeaKey = cell->weaKey;
  status = cell->status;
  selectWeaCom = engine::Ref<UI_WeaponHead>(cell);
  _selectTypeID = cell->_typeID;
  if (myLock) myLock->ResetLockStatus(selectWeaKey);
  SaveManager* s = SaveManager::me;
  const AttDic* found = s ? s->dic_WeaKey_Att.Find(selectWeaKey) : nullptr;
  // A local copy; a key without saved attributes yields an empty map, which leads to no attribute
  // rows and level 0.
  const AttDic att = found ? *found : AttDic{};
  // Marks are computed while the detail is being filled, so they reflect whatever the comparison
  // instance has stored by then.
  if (IAmConstrat) attName_attSave = att;
  // A refresh skips OpenPanel, so it neither raises the panel over the one that asked for it nor
  // adds the bag shift again. It reuses the rows read at opening.
  if (!frmAni) OpenPanel(status == UI_WeaponHead::kInBag);
  else if (attTs.empty()) ReadRows();
  int used = SetWeaATT(att);
  const float* level = att.Find("level");
  // Has to be set before SetDeviceSlot, which derives the number of open slots from it.
  _selectWeaLevel = level ? *level : 0;
  const auto rq = UI_WeaponBag::KeyRowQuality(selectWeaKey);
  _selectWeaLine = rq ? rq->first : 0;
  _selectQualityID = rq ? rq->second : 0;
  SetDeviceSlot();
  std::vector<engine::TextBase*> deviceRows;
  if (status != UI_WeaponHead::kInStore) {
    for (UI_DeviceHead* cell : {devSlot0.get(), devSlot1.get(), devSlot2.get()}) {
      // Relies on SetDeviceSlot having just run: a cell with a readable device is in status
      // kInTeam, while an empty or unreadable slot is kIsSlot and gets no line.
      if (!cell || cell->status != UI_DeviceHead::kInTeam || cell->devKey.empty() || cell->devKey == "null") continue;
      engine::TextBase* row = NextRow(used);
      if (!row) break;
      if (UIManager::uiManager) row->color = UIManager::uiManager->QualityColor(cell->_qualityID);
      row->SetText(UI_DeviceEdit::DevDes(cell->devKey, cell->_qualityID, false));
      deviceRows.push_back(row);
    }
  }
  // Entries after the other attributes, devices last.
  for (auto& entry : list_isEntrysTextMesh)
    if (entry) entry->transform()->SetAsLastSibling();
  for (engine::TextBase* row : deviceRows) row->transform()->SetAsLastSibling();
  const int* refine = s ? s->dic_weaKey_JingLianLevel.Find(selectWeaKey) : nullptr;
  // A weapon without a record counts as unrefined. The marks and the refine button both read this
  // value, so it is set before them.
  _selectJingLianLevel = refine ? *refine : 0;
  ShowRefineMarks();
  // The height covers attribute and device rows together, 25 for each plus a base of 250: 8 rows
  // give 450. The width is left alone.
  if (auto* grid = attGrid ? dynamic_cast<engine::RectTransform*>(attGrid.get()) : nullptr)
    grid->SetSizeDelta({grid->sizeDelta().x, kRowHeight * static_cast<float>(used) + kGridBase});
  if (!IAmConstrat) SetBtnActive();
}

void UI_WeaponEdit::ShowRefineMarks() {
  // Marks add up: level 2 lights the first two, level 3 lights three. A level outside 1 to 3
  // lights none.
  Show(im_jing1, _selectJingLianLevel >= 1 && _selectJingLianLevel <= 3);
  Show(im_jing2, _selectJingLianLevel >= 2 && _selectJingLianLevel <= 3);
  Show(im_jing3, _selectJingLianLevel == 3);
}

void UI_WeaponEdit::SetBtnActive() {
  if (bg_right) bg_right->SetActive(true);
  // Refining needs quality 3 or more and ends at level 3, the highest one with a mark; changing
  // entries needs quality 4 or more.
  const bool refine = _selectQualityID >= 3 && _selectJingLianLevel <= 2;
  const bool entries = _selectQualityID >= 4;
  if (status == UI_WeaponHead::kInTeam || status == UI_WeaponHead::kInAllBag) {
    // Team and all-bag weapons get the same buttons except for the change button, which is kept
    // for a weapon in the team.
    ShowButton(btn_change, status == UI_WeaponHead::kInTeam);
    ShowButton(btn_changeGo, false);
    ShowParent(btn_levelup, true);
    ShowButton(btn_lockMe, true);
    ShowButton(btn_jingLian, refine);
    ShowButton(btn_entryChange, entries);
  } else if (status == UI_WeaponHead::kInBag) {
    ShowButton(btn_change, false);
    ShowButton(btn_changeGo, true);
    ShowParent(btn_levelup, false);
    ShowButton(btn_lockMe, true);
    ShowButton(btn_jingLian, false);
    ShowButton(btn_entryChange, false);
  } else if (status == UI_WeaponHead::kInStore) {
    for (const auto* b : {&btn_change, &btn_changeGo, &btn_lockMe, &btn_jingLian, &btn_entryChange}) ShowButton(*b, false);
    ShowParent(btn_levelup, false);
    if (bg_right) bg_right->SetActive(false);
  }
  // Must stay after the status cases, since it overrides the level-up button they switched on:
  // level 29 still has it, level 30 does not.
  if (_selectWeaLevel >= 30) ShowParent(btn_levelup, false);
}

// ---- store preview ----

void UI_WeaponEdit::CallAndResetWeaponEdit_NotDataNotKey(int _weaLine, int _quality) {
  // An unknown row returns before any field changes, so the panel keeps what it showed.
  const WeaponDataClass* row = UI_WeaponBag::WeaponRow(_weaLine);
  if (!row) return;
  // Needed before the fill, which halves ratetime by weapon type.
  _selectTypeID = row->typeID;
  status = UI_WeaponHead::kInStore;
  // A preview has no saved weapon behind it. The empty key is what makes the re-roll panel's
  // CallMe return at once.
  selectWeaKey.clear();
  selectWeaCom = nullptr;
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kOpenSound);
  ReadRows();
  const int used = SetWeaATT_NotData(_weaLine, _quality);
  _selectWeaLevel = 1;
  _selectQualityID = _quality;
  _selectJingLianLevel = 0;
  for (UI_DeviceHead* cell : {devSlot0.get(), devSlot1.get(), devSlot2.get()}) EmptySlot(cell);
  if (auto* grid = attGrid ? dynamic_cast<engine::RectTransform*>(attGrid.get()) : nullptr)
    grid->SetSizeDelta({grid->sizeDelta().x, kRowHeight * static_cast<float>(used) + kGridBase});
  SetBtnActive();
}

// Reads table text instead of saved numbers. A cell holds one value for every quality or one part
// per quality divided by '|', and a part may be a range "low_high". With "10|12_15|20" and quality
// 1 the part is "12_15", shown as a line from 12 to 15.
int UI_WeaponEdit::SetWeaATT_NotData(int _weaLine, int _quality) {
  for (auto& r : attTs)
    if (r) r->gameObject()->SetActive(false);
  list_isEntrysTextMesh.clear();
  dicEntry_attName_attText.clear();
  SaveManager* s = SaveManager::me;
  const WeaponDataClass* row = UI_WeaponBag::WeaponRow(_weaLine);
  if (!s || !row) return 0;
  int used = 0;
  for (const std::string& name : s->list_weaAttName) {
    const std::string cell = s->GetWeaponDataAttString(name, *row);
    // Tested before a row is taken, so an attribute the weapon lacks does not use one up.
    if (cell.empty() || cell == "0") continue;
    engine::TextBase* text = NextRow(used);
    if (!text) break;
    std::string part = cell;
    if (cell.find('|') != std::string::npos) {
      std::vector<std::string> parts;
      for (std::size_t from = 0;;) {
        const std::size_t bar = cell.find('|', from);
        parts.push_back(cell.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
      }
      // A quality with no matching part reads as "0".
      part = _quality >= 0 && _quality < static_cast<int>(parts.size()) ? parts[static_cast<std::size_t>(_quality)] : "0";
    }
    float value = 0;
    if (const std::size_t low = part.find('_'); low != std::string::npos) {
      const std::string lo = part.substr(0, low), hi = part.substr(low + 1);
      if (lo != "0") {
        text->color = basicAttCO;
        text->SetText("+" + GetEntryAttDes(name, std::strtof(lo.c_str(), nullptr)) + "   -   " +
                      GetEntryAttDes(name, std::strtof(hi.c_str(), nullptr)));
        // The row is finished; the single-value code below would overwrite the range text.
        continue;
      }
    } else {
      value = std::strtof(part.c_str(), nullptr);
    }
    const int kind = ItsZhuAtt(name);
    if (kind == 1) {
      text->color = basicAttCO;
      text->SetText(ReturnAttCNName(name) + Spacing() + "<#FFFFFF>" + UIManager::FloatToText(value));
    } else if (kind == 2) {
      text->color = basicAttCO;
      float v = UIManager::FloatFixLast(value, 2);
      // Same halving as in SetWeaATT, so preview and owned weapon show the same scale.
      if (name == "ratetime" && (_selectTypeID == 1 || _selectTypeID == 3)) v = UIManager::FloatFixLast(v / 2, 2);
      text->SetText(ReturnAttCNName(name) + Spacing() + "<#FFFFFF>" + UIManager::FloatToText(v));
    }
  }
  // The preview has no rolled entries, so placeholders stand for them: one at quality 2, two at
  // quality 3, three from quality 4 on.
  const int unrevealed = _quality >= 4 ? 3 : _quality == 3 ? 2 : _quality == 2 ? 1 : 0;
  for (int i = 0; i < unrevealed; ++i)
    if (engine::TextBase* text = NextRow(used)) {
      text->color = greenAttCO;
      text->SetText(kUnrevealed);
    }
  // Ids below 1 mean no skill line here, so row 0 of the skill table is not shown.
  if (row->trigger1_ID >= 1 && s->dataSkillTriggerWeaponM && s->dataSkillTriggerWeaponM->Table &&
      row->trigger1_ID < s->dataSkillTriggerWeaponM->Count())
    if (engine::TextBase* text = NextRow(used)) {
      text->color = weaSkillAttCO;
      text->SetText(LG::St((*s->dataSkillTriggerWeaponM)[row->trigger1_ID].description));
    }
  return used;
}

// ---- device cells ----

void UI_WeaponEdit::EmptySlot(UI_DeviceHead* cell) {
  if (!cell) return;
  // The cell's object and pictures are not touched; the status and the empty key are what make the
  // device rows skip it.
  cell->status = UI_DeviceHead::kIsSlot;
  cell->devKey.clear();
}

// A map passed in replaces the saved one, even when it is empty. Slots that are closed or have no
// text are emptied but not hidden here, because the fill has hidden the cells already.
void UI_WeaponEdit::SetDeviceSlot(const std::optional<SlotMap>& slots) {
  SlotMap own;
  if (!slots)
    if (SaveManager* s = SaveManager::me)
      if (const SlotMap* m = s->dic_WeaKey_SlotID_DevKey.Find(selectWeaKey)) own = *m;
  const SlotMap& map = slots ? *slots : own;
  // The level decides how many slots can hold something; a weapon without a slot map has none
  // open.
  const int open = map.empty() ? 0 : UI_WeaponHead::OpenSlots(_selectWeaLevel);
  UI_DeviceHead* cells[] = {devSlot0.get(), devSlot1.get(), devSlot2.get()};
  for (int i = 0; i < 3; ++i) {
    if (cells[i]) cells[i]->_mySlotID = i;
    const std::string* text = i < open ? map.Find(i) : nullptr;
    if (text) SetSlotDataAndShow(cells[i], *text);
    else EmptySlot(cells[i]);
  }
}

// Slot text is "shape=device key". For "2=null" the cell gets shape 2 and its background, the key
// "null", a hidden display child and status kIsSlot: an open slot without a device.
void UI_WeaponEdit::SetSlotDataAndShow(UI_DeviceHead* cell, const std::string& slotText) {
  if (!cell) return;
  cell->gameObject()->SetActive(true);
  const std::size_t eq = slotText.find('=');
  if (eq == std::string::npos) {
    engine::Debug::LogError("槽位数据无法读取: " + slotText);
    EmptySlot(cell);
    return;
  }
  cell->devKey = slotText.substr(eq + 1);
  const auto shape = UIManager::StringToIntList(slotText.substr(0, eq));
  // An unreadable shape falls back to 0 and the device is still shown.
  cell->_slotShapeID = shape && !shape->empty() ? (*shape)[0] : 0;
  if (cell->im_shapeBG) cell->im_shapeBG->sprite = UIManager::DeviceShapeBG(cell->_slotShapeID);
  engine::GameObject* display =
      cell->transform()->childCount() > 0 ? cell->transform()->GetChild(0)->gameObject() : nullptr;
  // The first number of a device key is its row in the device table, the second its quality. Both
  // must be there and the row in range before the table is indexed below.
  const auto fields = UIManager::StringToIntList(cell->devKey);
  SaveManager* s = SaveManager::me;
  const bool known = fields && fields->size() >= 2 && (*fields)[0] >= 0 && s && s->dataDeviceM &&
                     s->dataDeviceM->Table && (*fields)[0] < s->dataDeviceM->Count();
  if (cell->devKey == "null" || !known) {
    // "null" is the ordinary mark of a free slot, so other unreadable keys alone are logged.
    if (cell->devKey != "null") engine::Debug::LogError("装置Key无法读取: " + cell->devKey);
    Show(display, false);
    cell->status = UI_DeviceHead::kIsSlot;
    return;
  }
  Show(display, true);
  const DeviceDataClass row = (*s->dataDeviceM)[(*fields)[0]];
  cell->_devLine = (*fields)[0];
  cell->_qualityID = (*fields)[1];
  if (cell->im_icon) cell->im_icon->sprite = UIManager::GetDeviceSprite(row.icon);
  if (cell->im_qualityBG) cell->im_qualityBG->sprite = UIManager::GetQualityBgFrID(cell->_qualityID);
  const auto* att = s->dic_DevKey_Att.Find(cell->devKey);
  const float* level = att ? att->Find("level") : nullptr;
  if (level) cell->_myLevel = static_cast<int>(*level);
  // Without a saved level the label is cleared, so it does not keep the text of the device shown
  // before.
  if (cell->tx_level) cell->tx_level->SetText(level ? "Lv." + std::to_string(cell->_myLevel) : std::string());
  cell->status = UI_DeviceHead::kInTeam;
  cell->ResetLockStatus();
  cell->_shapeID = row.shapeID;
  cell->typeID = row.weaTypeID;
}

// Ids other than 0 and 1 give the third cell, so a caller with an unchecked id has to test the
// range itself, as CallEF_Change does.
UI_DeviceHead* UI_WeaponEdit::GetSlotTS(int _slotID) const {
  if (_slotID == 1) return devSlot1.get();
  if (_slotID == 0) return devSlot0.get();
  return devSlot2.get();
}

void UI_WeaponEdit::CallEF_Change(int _slotID) {
  if (!ef_change || _slotID < 0 || _slotID > 2) return;
  // Copying the local position lands the effect on the cell as long as both sit under the same
  // parent.
  if (UI_DeviceHead* cell = GetSlotTS(_slotID)) ef_change->transform()->localPosition = cell->transform()->localPosition;
  ef_change->SetActive(true);
  if (ef_change->transform()->childCount() > 0)
    if (auto* tween = ef_change->transform()->GetChild(0)->gameObject()->GetComponent<platform::TweenAnimation>())
      tween->DORestart();
  StartCoroutine(HideChangeLater());
}

engine::Routine UI_WeaponEdit::HideChangeLater() {
  co_await engine::WaitForSeconds(kChangeEffectSeconds);
  Show(ef_change, false);
}

void UI_WeaponEdit::ShowMask_Slot() {
  // Set before the early return, so SlotMasked answers correctly even on a panel without mask
  // objects.
  slotMasked_ = true;
  if (!mask_slot0) return;
  engine::GameObject* masks[] = {mask_slot0.get(), mask_slot1.get(), mask_slot2.get()};
  UI_DeviceHead* cells[] = {devSlot0.get(), devSlot1.get(), devSlot2.get()};
  for (int i = 0; i < 3; ++i)
    if (masks[i] && cells[i] && cells[i]->gameObject()->activeSelf()) masks[i]->SetActive(true);
}

void UI_WeaponEdit::HideMask_Slot() {
  slotMasked_ = false;
  // Unlike showing, this does not look at the cells, so a mask also goes when its cell was hidden
  // in the meantime.
  for (engine::GameObject* m : {mask_slot0.get(), mask_slot1.get(), mask_slot2.get()})
    if (m && m->activeSelf()) m->SetActive(false);
}

void UI_WeaponEdit::BtnCloseCheckGoldExpPannel() {
  if (ItemManager::me && ItemManager::me->goldExpCom) {
    if (status == UI_WeaponHead::kInTeam) ItemManager::me->goldExpCom->Show_Exp(false);
    else ItemManager::me->goldExpCom->Show_Gold_Diamond(false);
  }
  if (status == UI_WeaponHead::kInBag) {
    // Undoes the shift OpenPanel added for the bag; the comparison beside it is closed along with
    // the detail.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) rect->SetAnchoredPosition({0, 0});
    if (LobbyManager* lobby = LobbyManager::me; lobby && lobby->ui_WeaponEditContrast && UIManager::uiManager)
      UIManager::uiManager->SetClosePannel(lobby->ui_WeaponEditContrast->gameObject());
  }
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
}
