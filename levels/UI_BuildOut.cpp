/*
 * Picks one state for the lobby indicator from the build lines and switches its marks to match.
 * ResetMyStatusShow reads myStatus, so it has to run after the lines have set theirs; the result
 * is a snapshot that nothing here refreshes between calls. Each ShowStatus method sets all the
 * marks, the red point, the time and the button, so none depends on what was shown before.
 */
#include "levels/UI_BuildOut.h"

#include "levels/UI_Build.h"
#include "levels/UI_BuildLine.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void BoxIcon(const engine::Ref<engine::GameObject>& mark, int item) {
  SaveManager* s = SaveManager::me;
  // A missing mark or item table, or an item past the table's end, leaves the icon as it is.
  if (!mark || !s || !s->dataItemM || item >= s->dataItemM->Count()) return;
  if (auto* image = mark->GetComponent<engine::Image>()) {
    const std::string name = (*s->dataItemM)[item].icon.name;
    image->sprite = engine::Sprite{name, name, 0, 0};
  }
}
}  // namespace

void UI_BuildOut::Start() {
  if (!btn_callBuildOpenBox) return;
  engine::Ref<UI_BuildOut> self(this);
  btn_callBuildOpenBox->onClick.AddListener([self] {
    if (UI_Build::me) UI_Build::me->BtnSetOpen(true);
    if (self && self->btn_callBuildOpenBox) self->btn_callBuildOpenBox->gameObject()->SetActive(false);
  });
}

void UI_BuildOut::ResetMyStatusShow() {
  b_over = b_making = false;
  UI_Build* build = UI_Build::me;
  if (build)
    for (int i = static_cast<int>(build->devBuild.size()) - 1; i >= 0; --i) {
      const UI_BuildLine* line = build->Line(i);
      if (!line) continue;
      if (line->myStatus == "over") {
        b_over = true;
        ShowStatus_OneOver(i);
        return;
      }
      if (line->myStatus == "making") {
        b_making = true;
        // ShowStatus_Doing prints _remainSecond, so it must be set before the call.
        _remainSecond = line->RemainTime();
        ShowStatus_Doing(i);
        return;
      }
    }
  ShowStatus_Empty();
}

void UI_BuildOut::ShowStatus_OneOver(int line) {
  Show(mark_over, true);
  BoxIcon(mark_over, line == 0 ? 13 : 14);
  Show(redPoint, true);
  if (btn_callBuildOpenBox) btn_callBuildOpenBox->gameObject()->SetActive(true);
  Show(mark_doing, false);
  Show(mark_empty, false);
  if (tx_remainTime) tx_remainTime->gameObject()->SetActive(false);
}

void UI_BuildOut::ShowStatus_Doing(int line) {
  Show(mark_doing, true);
  BoxIcon(mark_doing, line == 0 ? 13 : 14);
  if (tx_remainTime) {
    tx_remainTime->gameObject()->SetActive(true);
    tx_remainTime->SetText(UIManager::GetRealTime_NoSecond(_remainSecond));
  }
  Show(mark_over, false);
  Show(mark_empty, false);
  Show(redPoint, false);
  if (btn_callBuildOpenBox) btn_callBuildOpenBox->gameObject()->SetActive(false);
}

void UI_BuildOut::ShowStatus_Empty() {
  Show(mark_empty, true);
  Show(mark_doing, false);
  Show(mark_over, false);
  Show(redPoint, false);
  if (tx_remainTime) tx_remainTime->gameObject()->SetActive(false);
  if (btn_callBuildOpenBox) btn_callBuildOpenBox->gameObject()->SetActive(false);
}
