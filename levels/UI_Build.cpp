/*
 * Loads the state of the build lines and opens or closes their panel. SetBuildData starts a
 * coroutine that asks the server when the lines were marked changed, waits for the answer and the
 * clock offset, then has the lines rebuild their state before the two indicators that read it are
 * refreshed. b_dataSetOver goes up only at the end of that run.
 */
#include "levels/UI_Build.h"

#include "backend/PlayFabManager.h"
#include "levels/UI_BuildLine.h"
#include "levels/UI_BuildOut.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kFirstLevel = "1|1";
}

UI_BuildLine* UI_Build::Line(int line) const {
  return line >= 0 && line < static_cast<int>(devBuild.size()) ? devBuild[static_cast<std::size_t>(line)].get() : nullptr;
}

void UI_Build::Start() { SetBuildData(); }

void UI_Build::SetBuildData() {
  b_dataSetOver = false;
  StartCoroutine(SetBuildDataIE());
}

engine::Routine UI_Build::SetBuildDataIE() {
  if (PlayFabManager::me && PlayFabManager::me->buildLineIsChge) {
    PlayFabManager::me->GetServer_GetBuildData();
    while (getDataDoing) co_await engine::NextFrame();
  }
  while (SaveManager::me && SaveManager::me->jetLagMinutes == -99) co_await engine::NextFrame();
  for (auto& line : devBuild) {
    if (!line) continue;
    line->myType = "device";
    line->AwakeSet();
  }
  // Both marks read myStatus, which AwakeSet has just set, so they must come after the loop.
  ResetShowBuildEmptyingMark();
  if (ui_BuildOut) ui_BuildOut->ResetMyStatusShow();
  b_dataSetOver = true;
}

void UI_Build::BtnSetOpen(bool open) { StartCoroutine(SetOpenIE(open)); }

engine::Routine UI_Build::SetOpenIE(bool open) {
  b_iAmOpen = open;
  if (getDataDoing) {
    // Raised only when there is a load to wait for, so a plain open or close leaves openWait
    // alone.
    UIManager::openWait = true;
    while (getDataDoing) co_await engine::NextFrame();
    UIManager::openWait = false;
  }
  for (auto& line : devBuild)
    if (line) line->Opening = true;
  UIManager* ui = UIManager::uiManager;
  if (open) {
    if (ui && pannel) ui->SetOpenPannel_LastSibling_ShowBlur(pannel.get());
    else if (pannel) pannel->SetActive(true);
  } else {
    if (ui && pannel) {
      ui->SetClosePannel(pannel.get());
      ui->ClearBlur();
    } else if (pannel) {
      pannel->SetActive(false);
    }
  }
}

void UI_Build::ShowOutOpenBtn() {
  if (next_btn_callBuildBox) next_btn_callBuildBox->SetActive(true);
}

void UI_Build::CloseOutOpenBtn() {
  if (next_btn_callBuildBox) next_btn_callBuildBox->SetActive(false);
}

void UI_Build::ResetShowBuildEmptyingMark() {
  if (!im_markEmpting) return;
  const UI_BuildLine* first = Line(0);
  const bool opened = SaveManager::me && SaveManager::me->dic_levelOpen.contains(kFirstLevel);
  im_markEmpting->SetActive(opened && first && first->myStatus != "making" && first->myStatus != "lock");
}
