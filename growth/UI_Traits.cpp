#include "growth/UI_Traits.h"

#include "content/BundleManager.h"
#include "data/MyDataClass.h"
#include "data/TraitsDataClass.h"
#include "engine/core/ProcessState.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {
const bool kRegistered = engine::ProcessState::Register([] {
  UI_Traits::TraitsData.reset();
  UI_Traits::TraitsPassData.reset();
  UI_Traits::me = nullptr;
});
}  // namespace

void UI_Traits::LoadTables() {
  if (!BundleManager::me) return;
  if (!TraitsData) TraitsData = BundleManager::me->GetTraitsData();
  if (!TraitsPassData) TraitsPassData = BundleManager::me->GetTraitsPassData();
}

int UI_Traits::_ChRemainPoint(int chKey) {
  if (!SaveManager::me) return 0;
  int points = SaveManager::me->Get_ChKey_Star(chKey);
  const int rows = TraitsData && TraitsData->Table ? TraitsData->Count() : 0;
  for (int line : SaveManager::me->Get_ChKey_TraitsID(chKey))
    if (line >= 0 && line < rows) points -= (*TraitsData)[line]._needPoint;
  return points;
}

engine::Sprite UI_Traits::TraitsIcon(int traitLine) {
  LoadTables();
  if (!TraitsData || !TraitsData->Table || traitLine < 0 || traitLine >= TraitsData->Count()) return {};
  return UIManager::GetTraitsSprite((*TraitsData)[traitLine].icon);
}

void UI_Traits::ShowMask_UpDoing() {
  if (me && me->mask_upDoing) me->mask_upDoing->SetActive(true);
}

void UI_Traits::HideMask_UpDoing() {
  if (me && me->mask_upDoing) me->mask_upDoing->SetActive(false);
}
