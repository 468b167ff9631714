/*
 * Re-rolls one entry of a weapon in two cloud steps, a roll that proposes an entry and a keep that
 * writes it. CallMe copies the weapon key and entry texts from the detail panel into child rows,
 * and SelectSet stores the entry key and row number the requests send. GetNewEntry_OverSet books
 * the cost and shows old and new entry; ChangeNewEntry_OverSet then edits dic_WeaKey_Att, or
 * CancleNewEntry drops the proposal. newEntryAttName and _newEntruAtt carry the proposal between
 * the steps, and b_rolling and b_keeping block a second request while one is pending.
 */
#include "heroes/UI_WeaponEntryChange.h"

#include <algorithm>
#include <cmath>

#include "backend/PlayFabManager.h"
#include "content/BundleManager.h"
#include "data/ListText.h"
#include "data/RowJson.h"
#include "data/RowEnums.h"
#include "data/SkillTriggerDataClass.h"
#include "data/WeaponDataClass.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "heroes/UI_WeaponBag.h"
#include "heroes/UI_WeaponEdit.h"
#include "heroes/UI_WeaponEntryChangeChild.h"
#include "heroes/UI_WeaponHead.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace {

constexpr int kOpenSound = 5, kRollSound = 22, kRollEndSound = 12, kKeepSound = 8;
// Row numbers start at 0, so rows 0 to 2 draw from the normal pool and rows from 3 on from the
// high one.
constexpr int kNormalRows = 3;
constexpr float kShortList = 450, kRowHeight = 130, kRowFix = 70;
constexpr int kShortRows = 4;

// Null without a lobby or a detail panel, so callers test the result.
UI_WeaponEdit* Detail() { return LobbyManager::me ? LobbyManager::me->ui_WeaponEdit.get() : nullptr; }

// An item without a record, or a missing save manager, counts as 0, which makes the cost check
// fail rather than pass.
int Held(int item) {
  const int* n = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(item) : nullptr;
  return n ? *n : 0;
}

void Sound(int n) {
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(n);
}

void Prompt(const std::string& text) {
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(text, 0);
}

}  // namespace

// Each listener holds a reference to the panel and tests it at the click, so a button that
// outlives the panel does nothing.
void UI_WeaponEntryChange::Start() {
  engine::Ref<UI_WeaponEntryChange> self(this);
  auto bind = [&self](const engine::Ref<engine::Button>& b, void (UI_WeaponEntryChange::*fn)()) {
    if (b)
      b->onClick.AddPersistentListener([self, fn] {
        if (self) ((*self).*fn)();
      });
  };
  bind(btn_goChange, &UI_WeaponEntryChange::Btn_Cloud_GetNewEntry);
  bind(btn_checkGet, &UI_WeaponEntryChange::Btn_Cloud_ChangeNewEntry);
  // Dropping goes through a confirmation popup first; CancleNewEntry runs from its OK button.
  bind(btn_checkCancle, &UI_WeaponEntryChange::BtnPopCancleNewEntry);
}

// Loads the entry table once and keeps it. A missing bundle, missing asset or broken text gives
// false without marking the table as loaded, so the next call tries again.
bool UI_WeaponEntryChange::LoadEntryTable() {
  if (DataEntry && DataEntry->Table) return true;
  if (!BundleManager::me) return false;
  auto bundle = BundleManager::me->LoadOneAB("com/data");
  auto text = bundle ? bundle->LoadAsset<engine::TextAsset>("DataEntry") : nullptr;
  if (!text) return false;
  try {
    DataEntry = TavuEngine::ReadHolder<WeaponEntryDataClassObject>(nlohmann::json::parse(text->bytes), "DataEntry");
  } catch (const nlohmann::json::exception& e) {
    engine::Debug::LogError(std::string("DataEntry: ") + e.what());
  }
  return DataEntry && DataEntry->Table;
}

const std::vector<std::string>& UI_WeaponEntryChange::CandidatesFor(int rowID) const {
  return rowID < kNormalRows ? list_canGetAttName_att : list_canGetHighAttName_att;
}

void UI_WeaponEntryChange::ResetCanGetEntryList() {
  // Cleared before the checks, so an unreadable key or a missing table leaves empty lists and not
  // the candidates of the previous weapon.
  list_canGetAttName_att.clear();
  list_canGetHighAttName_att.clear();
  const auto rq = UI_WeaponBag::KeyRowQuality(selectWeaKey);
  const WeaponDataClass* row = rq ? UI_WeaponBag::WeaponRow(rq->first) : nullptr;
  if (!row || !LoadEntryTable()) return;
  const int entries = DataEntry->Count();
  // The same pass runs for the normal and the high pool. Choices pointing outside the entry table
  // are skipped, and the weapon's quality goes into each offered text.
  for (auto [pool, list] : {std::pair{&row->entrys, &list_canGetAttName_att},
                            std::pair{&row->entrysHigh, &list_canGetHighAttName_att}})
    for (const WeaponEntryChoice& c : ParseWeaponEntries(*pool))
      if (c.line >= 0 && c.line < entries) list->push_back(OfferedEntryText((*DataEntry)[c.line], rq->second));
}

void UI_WeaponEntryChange::CallMe() {
  UI_WeaponEdit* detail = Detail();
  // A store preview has an empty key and ends here without a message.
  if (!detail || detail->selectWeaKey.empty()) return;
  // Filled by the detail's last fill, so the detail must have shown this weapon before the panel
  // opens. Empty means the weapon has no entries to change.
  if (detail->dicEntry_attName_attText.empty()) {
    Prompt(LG::St("L_entry_nocanuse"));
    return;
  }
  // Stored first because ResetCanGetEntryList reads it.
  selectWeaKey = detail->selectWeaKey;
  ResetCanGetEntryList();
  for (auto& row : entryCagChilds)
    if (row) row->gameObject()->SetActive(false);
  const auto* att = SaveManager::me ? SaveManager::me->dic_WeaKey_Att.Find(selectWeaKey) : nullptr;
  int shown = 0;
  for (const auto& [key, text] : detail->dicEntry_attName_attText) {
    // Entries beyond the available rows are left out.
    if (shown >= static_cast<int>(entryCagChilds.size())) break;
    UI_WeaponEntryChangeChild* row = entryCagChilds[static_cast<std::size_t>(shown)].get();
    if (!row) break;
    row->panel = engine::Ref<UI_WeaponEntryChange>(this);
    row->gameObject()->SetActive(true);
    if (row->tx_att) row->tx_att->SetText(text);
    row->myAttNameKey = key;
    // The position in the entry map becomes the row number, which later decides the pool and goes
    // to the server as rc_selectID.
    row->_myID = shown++;
    const float* v = att ? att->Find(key) : nullptr;
    row->_myAtt = v ? *v : 0;
    row->ShowProGress();
  }
  if (im_head && detail->weaponIcon) im_head->sprite = detail->weaponIcon->sprite;
  if (im_Quality && detail->weaponQuatyBG) im_Quality->sprite = detail->weaponQuatyBG->sprite;
  // The loop stops at a missing row, so a count above 0 guarantees that the first one exists.
  if (shown > 0) entryCagChilds[0]->Press();
  // Up to four rows use the fixed 450. From there 130 per row minus 70 takes over without a jump:
  // the formula also gives 450 for four rows, then 580 for five.
  const float height = shown <= kShortRows ? kShortList : kRowHeight * static_cast<float>(shown) - kRowFix;
  if (auto* rect = grid ? dynamic_cast<engine::RectTransform*>(grid.get()) : nullptr) {
    rect->SetSizeDelta({rect->sizeDelta().x, height});
    // The vertical position is tied to the height just set, so the two have to change together.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, -height});
  }
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  Sound(kOpenSound);
}

void UI_WeaponEntryChange::BtnCleseMe() {
  // The list of possible entries is a panel of its own and would otherwise stay open.
  BtnCloseCanGetShowSet();
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
}

void UI_WeaponEntryChange::BtnCloseCanGetShowSet() {
  if (canGetShowPannel && UIManager::uiManager) UIManager::uiManager->SetClosePannel(canGetShowPannel.get());
}

// An element is "line_most": a row of the entry table and how many entries of that kind a weapon
// may hold. With "12_2", where row 12 is of kind critP, a weapon holding "critP+" and "critP++"
// has two, so the answer is true and the entry is not offered. Text that cannot be read gives
// false.
bool UI_WeaponEntryChange::B_EntryIsEnough(const std::string& element) const {
  const std::size_t bar = element.find('_');
  if (bar == std::string::npos || !DataEntry || !DataEntry->Table) return false;
  const auto line = ListText::StrictIntList(element.substr(0, bar));
  const auto most = ListText::StrictIntList(element.substr(bar + 1));
  if (!line || line->size() != 1 || !most || most->size() != 1 || (*line)[0] < 0 || (*line)[0] >= DataEntry->Count())
    return false;
  const std::string kind = UI_WeaponEdit::GetEntryTypeATTName(static_cast<int>((*DataEntry)[(*line)[0]].type));
  // The selected entry is the one to be replaced, so its own kind is not full: the roll frees that
  // place.
  if (kind.empty() || selectAttName.find(kind) != std::string::npos) return false;
  const auto* att = SaveManager::me ? SaveManager::me->dic_WeaKey_Att.Find(selectWeaKey) : nullptr;
  int held = 0;
  if (att)
    for (const auto& [key, value] : *att)
      if (key.find(kind + "+") != std::string::npos) ++held;
  // A limit of 0 is reached at once, so such a kind is offered only while an entry of the same
  // kind is being replaced.
  return held >= (*most)[0];
}

// Returns the skills the weapon does not carry yet, in their given order. The selected entry gets
// no exception, so its own skill is left out too.
std::vector<int> UI_WeaponEntryChange::CheckSkillEntryIsEnouth(const std::vector<int>& skills) const {
  std::vector<int> carried;
  if (const auto* att = SaveManager::me ? SaveManager::me->dic_WeaKey_Att.Find(selectWeaKey) : nullptr)
    for (const auto& [key, value] : *att)
      if (key.find("skill") != std::string::npos) carried.push_back(static_cast<int>(std::trunc(value)));
  std::vector<int> out;
  for (int skill : skills)
    if (std::find(carried.begin(), carried.end(), skill) == carried.end()) out.push_back(skill);
  return out;
}

// Works on the choice made by SelectSet: _selectID picks the pool and selectAttName feeds the
// limit check. Attribute ranges are written first, skills after them.
void UI_WeaponEntryChange::ShowCanGetEntrys() {
  if (canGetShowPannel && UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(canGetShowPannel.get());
  if (canGetGrid) canGetGrid->localPosition = engine::Vector3(0, 0, 0);
  for (auto& row : tx_canGetAtts)
    if (row) row->gameObject()->SetActive(false);
  const auto rq = UI_WeaponBag::KeyRowQuality(selectWeaKey);
  const WeaponDataClass* weapon = rq ? UI_WeaponBag::WeaponRow(rq->first) : nullptr;
  if (!weapon || !LoadEntryTable()) return;
  std::vector<std::string> offered;
  for (const std::string& element : ListText::Split(_selectID < kNormalRows ? weapon->entrys : weapon->entrysHigh, '|')) {
    if (element.empty() || B_EntryIsEnough(element)) continue;
    // Without an underscore find gives npos and the whole element is read as the row number, so an
    // element without a limit is still offered.
    const auto line = ListText::StrictIntList(element.substr(0, element.find('_')));
    if (line && line->size() == 1 && (*line)[0] >= 0 && (*line)[0] < DataEntry->Count())
      offered.push_back(OfferedEntryText((*DataEntry)[(*line)[0]], rq->second));
  }
  std::size_t next = 0;
  // Steps over missing rows and gives null once the pool is used up.
  auto nextRow = [&]() -> engine::TextBase* {
    while (next < tx_canGetAtts.size())
      if (engine::TextBase* row = tx_canGetAtts[next++].get()) return row;
    return nullptr;
  };
  std::vector<int> skills;
  for (const std::string& text : offered) {
    const std::vector<std::string> parts = ListText::Split(text, '|');
    // A name and two values are the least that can be shown.
    if (parts.size() < 3) continue;
    const std::string& name = parts[0];
    if (name == "skill") {
      // Skill numbers from different candidates are gathered into one list without repeats and
      // written after the ranges, so a shared skill takes one row.
      for (std::size_t i = 1; i < parts.size(); ++i)
        if (const auto n = ListText::StrictIntList(parts[i]); n && n->size() == 1 &&
                                                            std::find(skills.begin(), skills.end(), (*n)[0]) == skills.end())
          skills.push_back((*n)[0]);
      continue;
    }
    std::string low = parts[1], high = parts[2];
    // Names that are not type 1 carry fractions: "0.25" and "0.5" become "25%" and "50%". Flat
    // values keep their text as it came.
    if (UI_WeaponEdit::AttTypeID(name) != 1) {
      const auto bounds = ListText::StrictFloatList(low + "|" + high);
      if (!bounds || bounds->size() != 2) continue;
      low = engine::text::FloatToText((*bounds)[0] * 100) + "%";
      high = engine::text::FloatToText((*bounds)[1] * 100) + "%";
    }
    if (engine::TextBase* row = nextRow()) {
      row->gameObject()->SetActive(true);
      row->SetText("+ <#578fc7>" + low + "<#CBBC9A> - <#578fc7>" + high + "<#CBBC9A> " + UI_WeaponEdit::ReturnAttCNName(name));
    }
  }
  SaveManager* s = SaveManager::me;
  // Carried skills are filtered here, and each number is checked against the skill table before it
  // is used as an index.
  for (int skill : CheckSkillEntryIsEnouth(skills)) {
    if (!s || !s->dataSkillTriggerWeaponM || !s->dataSkillTriggerWeaponM->Table || skill < 0 ||
        skill >= s->dataSkillTriggerWeaponM->Count())
      continue;
    engine::TextBase* row = nextRow();
    if (!row) break;
    row->gameObject()->SetActive(true);
    row->SetText(LG::St((*s->dataSkillTriggerWeaponM)[skill].description));
  }
}

// Both cloud calls send the key stored here. The cost texts turn red when the held amount is below
// the need, the same test the roll button makes.
void UI_WeaponEntryChange::SelectSet(const std::string& attName, int selectID) {
  selectAttName = attName;
  _selectID = selectID;
  for (auto [text, item, need] : {std::tuple{tx_needItem1.get(), _needItem1, _needItem1Count},
                                  std::tuple{tx_needItem2.get(), _needItem2, _needItem2Count}}) {
    if (!text) continue;
    text->SetText(std::to_string(need));
    text->color = Held(item) >= need ? UIManager::color_white : UIManager::color_red;
  }
}

// ---- rolling ----

void UI_WeaponEntryChange::Btn_Cloud_GetNewEntry() {
  // Checks the local amounts and takes nothing yet; the cost is booked when a valid answer
  // arrives.
  if (Held(_needItem1) < _needItem1Count || Held(_needItem2) < _needItem2Count) {
    Prompt(LG::St("L_needitemno"));
    return;
  }
  PlayFabManager* pf = PlayFabManager::me;
  // Comes before the sound and the freeze mask, so a click during a running roll leaves no trace.
  if (!pf || b_rolling) return;
  Sound(kRollSound);
  if (UIManager::uiManager) UIManager::uiManager->ShowCanvasFreezeMask();
  if (ef_doing) {
    // Moved under the selected row with its local placement kept, so the effect plays on the entry
    // being rolled.
    if (selectEntryChild) ef_doing->transform()->SetParent(selectEntryChild->transform(), false);
    ef_doing->SetActive(true);
  }
  BtnCloseCanGetShowSet();
  b_rolling = true;
  engine::Ref<UI_WeaponEntryChange> self(this);
  // Resent after a growing pause under its first request id: a roll is paid once.
  pf->CallAgain("WeaponEntryChange_GetOne",
                {{"rc_weaKey", selectWeaKey}, {"rc_selectAttName", selectAttName}, {"rc_selectID", std::to_string(_selectID)}},
                [self](const PlayFabManager::CloudResult& result) {
                  if (self) self->GetNewEntry_OverSet(result);
                },
                {}, {}, [self] {
                  // Passing no result sends this path through the same handler, which releases the
                  // rolling flag and the freeze mask.
                  if (self) self->GetNewEntry_OverSet(std::nullopt);
                });
}

void UI_WeaponEntryChange::EndRollEffect() {
  b_rolling = false;
  Sound(kRollEndSound);
  if (UIManager::uiManager) UIManager::uiManager->HideCanvasFreezeMask();
  if (ef_doing) ef_doing->SetActive(false);
}

// Expects "key|number". For "critP+|0.25" the bar is at 6, the key is "critP+" and the value 0.25.
// A second bar would give two numbers and is refused, as is a value that is not finite. Returns
// true once the proposal is on screen.
bool UI_WeaponEntryChange::GetNewEntry_OverSet(const std::optional<platform::backend::Json>& result) {
  // Runs before the answer is examined, so a failed roll also lifts the mask and allows another
  // try.
  EndRollEffect();
  const auto text = platform::backend::read::AnswerText(result);
  const std::size_t bar = text ? text->find('|') : std::string::npos;
  const auto value = bar != std::string::npos ? ListText::StrictFloatList(text->substr(bar + 1)) : std::nullopt;
  // Without a key and a number the roll has no result: nothing is shown or paid.
  if (bar == std::string::npos || bar == 0 || !value || value->size() != 1 || !std::isfinite((*value)[0])) {
    engine::Debug::Log("reObj == null");
    return false;
  }
  // Held until the player keeps or drops it; the saved weapon is unchanged at this point.
  newEntryAttName = text->substr(0, bar);
  _newEntruAtt = (*value)[0];
  UI_WeaponEdit* detail = Detail();
  if (checkedEntryChild) {
    const std::string des = detail ? detail->GetEntryAttDes(newEntryAttName, _newEntruAtt) : std::string();
    if (checkedEntryChild->tx_att)
      checkedEntryChild->tx_att->SetText((newEntryAttName.find("skill") != std::string::npos ? "" : "+") + des);
    checkedEntryChild->panel = engine::Ref<UI_WeaponEntryChange>(this);
    checkedEntryChild->myAttNameKey = newEntryAttName;
    checkedEntryChild->_myAtt = _newEntruAtt;
    // The proposal takes the number of the selected row, so it belongs to the same pool.
    checkedEntryChild->_myID = _selectID;
    checkedEntryChild->ShowProGress();
  }
  if (oldEntryChild && selectEntryChild) {
    // The old side is copied from the selected row's texts and bar, so both entries can be
    // compared side by side.
    if (oldEntryChild->tx_att && selectEntryChild->tx_att) oldEntryChild->tx_att->SetText(selectEntryChild->tx_att->text());
    if (oldEntryChild->sc_progress && selectEntryChild->sc_progress)
      oldEntryChild->sc_progress->SetSize(selectEntryChild->sc_progress->size());
  }
  if (SaveManager* s = SaveManager::me) {
    s->SetItemToLocal(_needItem1, _needItem1Count, false, false);
    s->SetItemToLocal(_needItem2, _needItem2Count, false, false);
  }
  if (checkPannel && UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(checkPannel.get());
  StartCoroutine(LockRollButton());
  if (SaveManager::me) SaveManager::me->AddTaskMainAndSave(TaskType::weaponFuMoCount, "0", 1);
  return true;
}

// Counts down on the button's caption while the button is disabled. That also keeps a click from
// starting a second countdown, which would save a digit as the caption to restore.
engine::Routine UI_WeaponEntryChange::LockRollButton() {
  if (!btn_goChange) co_return;
  engine::Ref<engine::Button> button = btn_goChange;
  button->SetInteractable(false);
  const engine::Ref<engine::TextBase> caption = button->gameObject()->GetComponentInChildren<engine::TextBase>(true);
  const std::string before = caption ? caption->text() : std::string();
  for (int left = kRollLockSeconds; left > 0; --left) {
    if (caption) caption->SetText(std::to_string(left));
    co_await engine::WaitForSeconds(1);
  }
  // The button may be gone after the waits, so the reference is tested again before use.
  if (!button) co_return;
  if (caption) caption->SetText(before);
  button->SetInteractable(true);
}

// ---- keeping or dropping ----

void UI_WeaponEntryChange::Btn_Cloud_ChangeNewEntry() {
  if (!selectEntryChild) {
    Prompt("selectEntryChild == null");
    return;
  }
  // The proposed text doubles as the sign that a roll awaits a decision: keeping and dropping both
  // clear it, so a proposal cannot be kept twice.
  if (!checkedEntryChild || !checkedEntryChild->tx_att || checkedEntryChild->tx_att->text().empty()) {
    Prompt("checkedEntryChild.tx_att.text == string.Empty");
    return;
  }
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf || b_keeping) return;
  // Set together with b_keeping and released together at the start of ChangeNewEntry_OverSet,
  // whatever the answer.
  UIManager::openWait = true;
  b_keeping = true;
  engine::Ref<UI_WeaponEntryChange> self(this);
  // Names the weapon and the entry to replace; the proposed key and value are not sent.
  pf->CallAgain("WeaponEntryChange_SetNewEntry", {{"rc_weaKey", selectWeaKey}, {"rc_selectAttName", selectAttName}},
                [self](const PlayFabManager::CloudResult& result) {
                  if (self) self->ChangeNewEntry_OverSet(result);
                },
                {}, {}, [self] {
                  if (self) self->ChangeNewEntry_OverSet(std::nullopt);
                });
}

bool UI_WeaponEntryChange::ChangeNewEntry_OverSet(const std::optional<platform::backend::Json>& result) {
  UIManager::openWait = false;
  b_keeping = false;
  // On this failure the proposal, its text and the check panel stay as they are, so the player can
  // press keep again.
  if (!result || result->is_null()) {
    engine::Debug::Log("reObj == null");
    return false;
  }
  UI_WeaponEntryChangeChild* chosen = selectEntryChild.get();
  if (!chosen) return false;
  if (chosen->tx_att && checkedEntryChild && checkedEntryChild->tx_att)
    chosen->tx_att->SetText(checkedEntryChild->tx_att->text());
  // Points into the saved map, so the edits below change the weapon's data directly.
  auto* att = SaveManager::me ? SaveManager::me->dic_WeaKey_Att.Find(selectWeaKey) : nullptr;
  if (!att || !att->contains(chosen->myAttNameKey)) {
    engine::Debug::LogError("找不到该词条");
    return false;
  }
  // The old key goes before the new one is written because both can be the same. If "critP+" is
  // replaced by "critP+" with a new value, the reverse order would erase the entry just kept.
  att->erase(chosen->myAttNameKey);
  if (!newEntryAttName.empty()) {
    // A key the weapon holds already takes the kept value; no entry is dropped.
    (*att)[newEntryAttName] = _newEntruAtt;
    chosen->myAttNameKey = newEntryAttName;
    chosen->_myAtt = _newEntruAtt;
    chosen->ShowProGress();
    // The next roll sends this key, so it has to follow the change; the old one is no longer in
    // the map.
    selectAttName = newEntryAttName;
  } else {
    engine::Debug::LogError("newEntryAttName == string.Empty || newEntryAttName == null");
  }
  Sound(kKeepSound);
  if (checkPannel && UIManager::uiManager) UIManager::uiManager->SetChildClosePannel(checkPannel.get());
  for (auto* row : {checkedEntryChild.get(), oldEntryChild.get()})
    if (row && row->tx_att) row->tx_att->SetText(std::string());
  newEntryAttName.clear();
  // Must come after the map edit. The refresh redraws in place and rebuilds the entry texts this
  // panel reads when it opens.
  if (UI_WeaponEdit* detail = Detail()) detail->CallAndResetWeaponEdit(detail->selectWeaCom.get(), true);
  chosen->Press();
  return true;
}

void UI_WeaponEntryChange::BtnPopCancleNewEntry() {
  UI_PopCom* pop = UI_PopCom::me;
  if (!pop) return;
  engine::Ref<UI_WeaponEntryChange> self(this);
  engine::Ref<UI_PopCom> popRef(pop);
  // The popup is shared, so handlers from an earlier use would run along with these if they were
  // left in place.
  pop->buttonOK.onClick.RemoveAllListeners();
  pop->buttonOK.onClick.AddListener([self] {
    if (self) self->CancleNewEntry();
  });
  // Added second, so the popup closes after the proposal is dropped.
  pop->buttonOK.onClick.AddListener([popRef] {
    if (popRef) popRef->BtnCloseSet();
  });
  pop->CallPopCom(LG::St("L_entry_fangqi"), LG::St("L_queding"));
}

// Purely local: no request is sent, the saved weapon keeps its old entry, and the items booked for
// the roll are not given back.
void UI_WeaponEntryChange::CancleNewEntry() {
  if (checkPannel && UIManager::uiManager) UIManager::uiManager->SetChildClosePannel(checkPannel.get());
  if (checkedEntryChild && checkedEntryChild->tx_att) checkedEntryChild->tx_att->SetText(std::string());
  newEntryAttName.clear();
  if (selectEntryChild) selectEntryChild->Press();
}
