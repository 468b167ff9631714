/*
 * Prepares the text, kind and button caption of a tooltip source and starts its opening. A click
 * hands the source to UI_DescriptionManager, which copies these fields, so changes made while the
 * panel is open do not show. Holding a device runs a separate timed path to its detail.
 */
#include "ui/UI_Description.h"

#include "data/ItemDataClass.h"
#include "data/TalentDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "growth/UI_TalentHome.h"
#include "heroes/UI_DeviceHead.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UI_DescriptionManager.h"

void UI_Description::Start() {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    engine::Ref<UI_Description> self(this);
    button->onClick.AddListener([self] {
      if (self && UI_DescriptionManager::me) UI_DescriptionManager::me->OpenDescription(self.get(), false);
    });
  }
  // The item row wins when both flags are set; with neither, des stays as its setter left it.
  if (b_setThisItem) {
    if (SaveManager::me && SaveManager::me->dataItemM) des = LG::St((*SaveManager::me->dataItemM)[_setItemline].des);
  } else if (b_inputDes) {
    des = LG::St(inputDes);
  }
}

// The kind and caption are stored before the screen and save are checked, so on the early return
// des keeps its former text.
void UI_Description::SetTalentDes(int _talentLine, int _level, int /*_quality*/, int _star,
                                  const std::string& talentBookKey, UI_TalentPoint* uI_TalentPoint) {
  selectTalentBookKey = talentBookKey;
  _line = _talentLine;
  type = uI_TalentPoint ? "talent" : "talentBook";
  btnName = LG::St("L_genghuan");
  if (!UI_TalentHome::me || !SaveManager::me || !SaveManager::me->dataTalent) {
    engine::Debug::LogWarning("UI_Description: no talent screen for talent " + std::to_string(_talentLine));
    return;
  }
  des = UI_TalentHome::me->GetTalentDes((*SaveManager::me->dataTalent)[_talentLine], _talentLine, _level, _star);
}

void UI_Description::SetTansferDes(const std::string& description, UI_TansferPoint* /*uI_TansferPoint*/) {
  type = "tansfer";
  btnName = LG::St("L_jihuo");
  des = description;
}

// True means busy; a device source without a UI_DeviceHead counts as free.
bool UI_Description::StausCheckOver() const {
  if (type != "device") return false;
  const auto* head = gameObject()->GetComponent<UI_DeviceHead>();
  if (!head) return false;
  const std::string& s = head->status;
  return s == UI_DeviceHead::kSynBag || s == UI_DeviceHead::kReadySyn || s == UI_DeviceHead::kInBag;
}

void UI_Description::OnPointerDown(engine::PointerEventData&) {
  if (type == "device") hold_ = StartCoroutine(HoldThenOpen());
}

void UI_Description::OnPointerUp(engine::PointerEventData&) {
  // A release before 0.5 s cancels the wait; after that the routine has ended and there is nothing
  // to stop.
  if (hold_.running()) StopCoroutine(hold_);
}

engine::Routine UI_Description::HoldThenOpen() {
  co_await engine::WaitForSeconds(kLongPressSeconds);
  if (UI_DescriptionManager::me) UI_DescriptionManager::me->OpenDeviceDes(this);
}
