/*
 * Moves device cells between the bag grid, the synthesis grid and the synthesis slots, and trades
 * a full set of placed devices for the one the server answers with. Moves through MoveToGrid
 * recount the slots and set b_sameQuality, which BtnDevSysnthetic relies on before it starts the
 * coroutine. The coroutine waits for running requests, saves pending device changes and sends the
 * keys; ResultSet_Synthetic stores the new device before it removes the inputs. b_doing and the
 * freeze mask go on together at the start and are released together by ClearUIEffect, after
 * success and failure alike.
 */
#include "heroes/UI_DeviceSynthetic.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "data/DeviceDataClass.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "heroes/UI_DeviceBag.h"
#include "heroes/UI_DeviceHead.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
constexpr int kStartSound = 22, kResultSound = 12;
constexpr int kChatQuality = 3;
constexpr float kEffectSeconds = 1;
constexpr int kRetryLimit = 3;

void Prompt(const std::string& text) {
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(text, 0);
}
}  // namespace

// Reads the first child of each slot and leaves out cells queued for destruction, which can still
// hang in the hierarchy.
std::vector<UI_DeviceHead*> UI_DeviceSynthetic::Placed() const {
  std::vector<UI_DeviceHead*> out;
  for (const auto& slot : slots)
    if (slot && slot->childCount() > 0)
      if (auto* c = slot->GetChild(0)->gameObject()->GetComponent<UI_DeviceHead>();
          c && !c->gameObject()->destroyQueued())
        out.push_back(c);
  return out;
}

// Brings the bag's visible cells to the synthesis grid. Hidden cells, cells above level 1 and
// cells queued for destruction stay behind. ToOpen makes the moved ones pressable even if the bag
// had grayed them.
void UI_DeviceSynthetic::PageToMeSet() {
  UI_DeviceBag* bag = UI_DeviceBag::me;
  if (!bag || !bag->bagGrid || !synBagGrid) return;
  // Collected first, because MoveToGrid changes the child list that the loop walks.
  std::vector<UI_DeviceHead*> cells;
  for (engine::Transform* t : bag->bagGrid->children())
    if (auto* c = t->gameObject()->GetComponent<UI_DeviceHead>();
        c && t->gameObject()->activeSelf() && !t->gameObject()->destroyQueued() && c->_myLevel <= 1)
      cells.push_back(c);
  for (UI_DeviceHead* c : cells) {
    MoveToGrid(c, synBagGrid.get(), UI_DeviceHead::kSynBag);
    c->ToOpen();
  }
}

// b_doing makes UpToSyn and DownToSynBag ignore the cell while its parent changes. The new status
// decides what the next press does, and the recount comes last because it reads the slots'
// children.
void UI_DeviceSynthetic::MoveToGrid(UI_DeviceHead* cell, engine::Transform* parent, const char* status) {
  cell->b_doing = true;
  cell->transform()->SetParent(parent, false);
  cell->b_doing = false;
  cell->transform()->localScale = engine::Vector3(1, 1, 1);
  cell->status = status;
  ShowTalentTipsRefresh();
}

// The checks run in order and the first that fails gives the prompt: a locked device, then five
// already placed, then level 2 or higher.
void UI_DeviceSynthetic::UpToSyn(UI_DeviceHead* cell) {
  if (!cell || cell->b_doing) return;
  if (cell->B_IsLock()) {
    Prompt(LG::St("L_islockcanun"));
    return;
  }
  if (static_cast<int>(Placed().size()) >= _needCount) {
    Prompt(LG::St("L_tip_full"));
    return;
  }
  if (cell->_myLevel >= 2) {
    Prompt(LG::St("L_tip_dvnotsyn"));
    return;
  }
  // The first slot without a child takes the cell, so gaps are filled first: with slots 0, 1 and 3
  // taken it goes to slot 2.
  for (const auto& slot : slots)
    if (slot && slot->childCount() == 0) {
      MoveToGrid(cell, slot.get(), UI_DeviceHead::kReadySyn);
      if (cell->obj_close) cell->obj_close->SetActive(true);
      return;
    }
}

void UI_DeviceSynthetic::DownToSynBag(UI_DeviceHead* cell) {
  if (!cell || cell->b_doing || !synBagGrid) return;
  if (cell->obj_close) cell->obj_close->SetActive(false);
  MoveToGrid(cell, synBagGrid.get(), UI_DeviceHead::kSynBag);
}

void UI_DeviceSynthetic::TextShowNotSameQuality() {
  if (tx_tip) {
    tx_tip->SetText(LG::St("L_tip_needsameq"));
    tx_tip->color = UIManager::color_red;
  }
  b_sameQuality = false;
}

// Derives the tip and b_sameQuality from the placed cells. Five of one quality allow the synthesis
// and five mixed ones show the red warning. Three equal ones show 3/5 in white, while two
// different ones already show the warning.
void UI_DeviceSynthetic::ShowTalentTipsRefresh() {
  const auto placed = Placed();
  const int n = static_cast<int>(placed.size());
  if (obj_tip) obj_tip->SetActive(n == 0);
  bool same = true;
  // front() is read only inside the loop, so an empty list is never asked for its first cell and
  // counts as the same quality.
  for (UI_DeviceHead* c : placed) same = same && c->_qualityID == placed.front()->_qualityID;
  if (n >= _needCount) {
    if (same) {
      if (tx_tip) {
        tx_tip->SetText(LG::St("L_tip_cansyn"));
        tx_tip->color = UIManager::color_green;
      }
      b_sameQuality = true;
    } else {
      TextShowNotSameQuality();
    }
    return;
  }
  if (tx_tip) {
    tx_tip->SetText(std::to_string(n) + "/" + std::to_string(_needCount));
    tx_tip->color = UIManager::color_white;
  }
  b_sameQuality = false;
  // Comes last so that the warning replaces the count just written.
  if (!same) TextShowNotSameQuality();
}

void UI_DeviceSynthetic::BtnDevSysnthetic() {
  const auto placed = Placed();
  if (static_cast<int>(placed.size()) < _needCount) {
    Prompt(LG::St("L_tip_countno"));
    return;
  }
  if (!b_sameQuality) {
    Prompt(LG::St("L_tip_qualityno"));
    return;
  }
  // Stops a second press from sending the same devices again while an answer is awaited.
  if (b_doing) return;
  // The keys are copied now because the request spans several frames; the answer is applied to
  // exactly these devices, whatever the slots hold by then.
  std::vector<std::string> inputs;
  for (UI_DeviceHead* c : placed) inputs.push_back(c->devKey);
  StartCoroutine(SysntheticingEffectIE(inputs));
}

// The keys are taken by value so that the coroutine owns them; a reference would dangle once
// BtnDevSysnthetic returns.
engine::Routine UI_DeviceSynthetic::SysntheticingEffectIE(std::vector<std::string> inputs) {
  b_doing = true;
  if (UIManager::uiManager) UIManager::uiManager->ShowCanvasFreezeMask();
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kStartSound);
  // True during the one-second effect and false after it.
  synEfIsOver = true;
  co_await engine::WaitForSeconds(kEffectSeconds);
  synEfIsOver = false;
  while (UIManager::toServing) co_await engine::NextFrame();
  // The service object is read after each wait: a return to login ends it.
  if (PlayFabManager* pf = PlayFabManager::me; pf && pf->device_LvLocationIsChge) {
    // Pending level and location changes go out first, so the synthesis request does not overtake
    // them.
    pf->SaveToServer_DeviceLvAndLocation();
    while (UIManager::toServing) co_await engine::NextFrame();
  }
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf) {
    ClearUIEffect();
    co_return;
  }
  PlayFabManager::Json args = PlayFabManager::Json::object();
  // The argument names count from 1: the first key is rc_dKey1 and the fifth rc_dKey5.
  for (std::size_t i = 0; i < inputs.size(); ++i) args["rc_dKey" + std::to_string(i + 1)] = inputs[i];
  engine::Ref<UI_DeviceSynthetic> self(this);
  pf->CallWithLimit("DeviceSynthetic", args, kRetryLimit, [self, inputs](const PlayFabManager::CloudResult& result) {
    if (self) self->ResultSet_Synthetic(result, inputs);
  });
}

void UI_DeviceSynthetic::ClearUIEffect() {
  b_doing = false;
  if (UIManager::uiManager) UIManager::uiManager->HideCanvasFreezeMask();
}

bool UI_DeviceSynthetic::ResultSet_Synthetic(const std::optional<platform::backend::Json>& result,
                                             const std::vector<std::string>& inputs) {
  namespace rd = platform::backend::read;
  // An empty or malformed answer leaves a value that is not an object, so both end in the failure
  // branch below instead of throwing.
  platform::backend::Json obj;
  try {
    obj = rd::IsEmpty(result) ? platform::backend::Json() : rd::Object(result);
  } catch (const platform::backend::MalformedAnswer&) {
    obj = nullptr;
  }
  const platform::backend::Json* key = obj.is_object() ? rd::Member(obj, "devKey") : nullptr;
  const platform::backend::Json* att = obj.is_object() ? rd::Member(obj, "devAtt") : nullptr;
  const auto devKey = key ? rd::Text(*key) : std::nullopt;
  // The key itself carries numbers: the first is the device's table row, the second its quality. A
  // key with fewer than two is refused.
  const auto fields = devKey ? UIManager::StringToIntList(*devKey) : std::nullopt;
  SaveManager* s = SaveManager::me;
  // A result the reader cannot take is no result: the inputs stay in their slots.
  if (!s || !devKey || !att || !att->is_object() || !fields || fields->size() < 2) {
    engine::Debug::LogError("合成失败：返回为null");
    ClearUIEffect();
    return false;
  }
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kResultSound);
  // A result the player owns already (a repeated answer) is the same device: one record, one cell.
  if (s->SaveDeviceDataToLocal(*devKey, *att) && UI_DeviceBag::me)
    if (UI_DeviceHead* cell = UI_DeviceBag::me->CreatHeadAndDetail(*devKey, true); cell && synBagGrid) {
      // The new cell goes to the front of the synthesis grid, and its status lets a press use it
      // as an input at once.
      cell->transform()->SetParent(synBagGrid.get(), false);
      cell->transform()->SetAsFirstSibling();
      cell->status = UI_DeviceHead::kSynBag;
    }
  const int quality = (*fields)[1];
  if (quality >= kChatQuality && LobbyManager::me) LobbyManager::me->SetNewChat(2, (*fields)[0], quality, false);
  if (tx_tip) {
    tx_tip->SetText("0/" + std::to_string(_needCount));
    tx_tip->color = UIManager::color_white;
  }
  if (UIManager* hub = UIManager::uiManager) {
    std::string name;
    // The row comes from the answer, so it is checked against the table; outside it the prompt
    // shows no name.
    if (s->dataDeviceM && s->dataDeviceM->Table && (*fields)[0] >= 0 && (*fields)[0] < s->dataDeviceM->Count())
      name = LG::St((*s->dataDeviceM)[(*fields)[0]].name);
    hub->CallPrompt(LG::St("L_chenggonghecheng") + "<color=#" + UIManager::QualityColorString(quality) + ">" + name +
                        "</color>!",
                    2);
  }
  const auto placed = Placed();
  for (const std::string& input : inputs) {
    // An input with the result's key is the device just stored, so erasing it would lose the
    // result.
    if (input == *devKey) continue;
    auto& free = s->list_HaveDevice;
    free.erase(std::remove(free.begin(), free.end(), input), free.end());
    s->dic_DevKey_Att.erase(input);
    CheckAndFixInWeapon(input);
    for (UI_DeviceHead* c : placed)
      if (c->devKey == input) {
        // Detached first, because Destroy only queues the removal and the slot would still have a
        // child for UpToSyn.
        c->transform()->SetParent(nullptr, false);
        engine::Object::Destroy(c->gameObject());
      }
  }
  // The inputs left their slots without MoveToGrid, so the tip and the flag are reset by hand.
  if (obj_tip) obj_tip->SetActive(true);
  b_sameQuality = false;
  ClearUIEffect();
  return true;
}

// Empties the saved slot that still names a used-up device, on weapons of heroes and in the bag.
// For device A, "3=A" becomes "3=null", which keeps the shape. The search in one weapon ends at
// its first match.
void UI_DeviceSynthetic::CheckAndFixInWeapon(const std::string& devKey) {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  auto fix = [&](const std::string& weaKey) {
    auto* map = s->dic_WeaKey_SlotID_DevKey.Find(weaKey);
    if (!map) return;
    for (auto& [slot, text] : *map) {
      const std::size_t eq = text.find('=');
      if (eq == std::string::npos || text.substr(eq + 1) != devKey) continue;
      engine::Debug::Log(devKey + "该装置已被合成，本地清除数据");
      text = text.substr(0, eq) + "=null";
      return;
    }
  };
  for (const auto& [hero, weaKey] : s->dic_chKey_WeaKey) fix(weaKey);
  for (const std::string& weaKey : s->list_BagHaveWeapons) fix(weaKey);
}

// Returns both the placed cells and those in the synthesis grid to the bag, where the kInBag
// status makes a press mount them again. Without a bag the cells stay put, but the way back to the
// Season modes still runs.
void UI_DeviceSynthetic::BtnReadyDeviceBackBag() {
  b_sameQuality = false;
  if (obj_tip) obj_tip->SetActive(true);
  UI_DeviceBag* bag = UI_DeviceBag::me;
  if (!bag || !bag->bagGrid) {
    ReturnToSeasonModes();
    return;
  }
  std::vector<UI_DeviceHead*> cells = Placed();
  if (synBagGrid)
    for (engine::Transform* t : synBagGrid->children())
      if (auto* c = t->gameObject()->GetComponent<UI_DeviceHead>(); c && !t->gameObject()->destroyQueued())
        cells.push_back(c);
  for (UI_DeviceHead* c : cells) {
    if (c->obj_close) c->obj_close->SetActive(false);
    c->transform()->SetParent(bag->bagGrid.get(), false);
    c->status = UI_DeviceHead::kInBag;
    c->ToOpen();
  }
  // SetParent was called directly above, so the count and the tip need this refresh.
  ShowTalentTipsRefresh();
  ReturnToSeasonModes();
}

void UI_DeviceSynthetic::ReturnToSeasonModes() {
  if (!b_frmSeasonMode) return;
  // Cleared before the clicks, so a handler that leads back here does not invoke the buttons
  // again.
  b_frmSeasonMode = false;
  for (auto& button : btnReToSeasonModes)
    if (button) button->onClick.Invoke();
}
