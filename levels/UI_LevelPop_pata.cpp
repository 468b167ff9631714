// The tower page of the level pop-up: the layer grid (cleared layers, the next
// one and one locked above it), the selection highlight and the sweeps. The
// XunHuan and Season pop-ups carry the same grid over their own layers.
#include <algorithm>
#include <string>

#include "battle/flow/IdleModeManager.h"
#include "data/ListText.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "levels/LevelData.h"
#include "levels/UI_LevelPop.h"
#include "levels/UI_PataButton.h"
#include "lobby/LobbyManager.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/ScrollManager.h"
#include "ui/UIManager.h"

namespace {

// Offset between a tower row and _getDataLine: BtnSaoDang subtracts it, so 20005 means row 5.
constexpr int kPataBase = 20000;
constexpr int kPataTicket = 19;
constexpr float kLayerHeight = 155;
constexpr float kScrollDelay = 2;
constexpr int kCoolDownSeconds = 4;
constexpr int kCycleFirst = 28, kCycle = 29;
constexpr int kXunHuanVariantLines = 100;
// Season layers are numbered 50000 to 54999.
constexpr int kSeasonLayers = 5000;

int Held(int item) {
  const int* n = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(item) : nullptr;
  return n ? *n : 0;
}

// Passes a null button through as a null caption, so callers need to test just the result.
engine::TextBase* Caption(engine::Button* b) {
  return b ? b->gameObject()->GetComponentInChildren<engine::TextBase>(true) : nullptr;
}

}  // namespace

// Row 0 serves layer 0 alone; above it rows 1 to 29 repeat. Layer 29 gives 1 + 28 % 29 = 29, layer
// 30 gives 1 + 29 % 29 = 1, and layer 59 gives 1 again.
int UI_LevelPop::CycleLine(int layer) { return layer <= kCycleFirst ? layer : 1 + (layer - 1) % kCycle; }

void UI_LevelPop::OpenTower() {
  if (settingMode == LevelMode::PaTa) {
    if (b_pataGridBuilt) return;
    // Set before the coroutine starts: AwakeSetPata may wait several frames, and a second opening
    // in that time would otherwise build a second set of buttons.
    b_pataGridBuilt = true;
  } else {
    // The idle loop and the Season battles move these layers on while the lobby
    // stands: each opening shows the progress of that moment.
    ClearLayerGrid();
  }
  StartCoroutine(AwakeSetPata());
}

void UI_LevelPop::ClearLayerGrid() {
  if (!btnGrid) return;
  // The highlight sits under the selected button. It is moved back to the pop-up first, or it
  // would be destroyed along with that button.
  if (layerSelectLight) layerSelectLight->transform()->SetParent(transform(), false);
  const auto* last = btn_selectLevelPage ? btn_selectLevelPage->gameObject()->GetComponent<UI_PataButton>() : nullptr;
  // The layer number has to be saved before the selection is dropped, as the button holding it is
  // about to go; AwakeSetPata uses it to select the same layer again.
  _lastGridLayer = last ? last->_myLayer : -1;
  btn_selectLevelPage = nullptr;
  // The list is copied because detaching a button in the loop changes the grid's own children.
  const auto buttons = btnGrid->transform()->children();
  for (engine::Transform* t : buttons) {
    t->SetParent(nullptr, false);
    engine::Object::Destroy(t->gameObject());
  }
  btnGrid->transform()->localPosition = {0, 0, 0};
}

int UI_LevelPop::NextXunHuanLine(const SaveManager& s) {
  const int variant = s._xunhuanTypeMinus;
  int next = 0;
  for (const auto& [id, stars] : s.dic_levelOpen) {
    (void)stars;
    const auto bar = id.find('|');
    if (bar == std::string::npos) continue;
    const int diff = ListText::IntOr0(id.substr(0, bar));
    const int n = ListText::IntOr0(id.substr(bar + 1));
    if (diff == s._xunhuanSelectBattleDiff && n >= variant && n < variant + kXunHuanVariantLines)
      next = std::max(next, n - variant + 1);
  }
  return next;
}

// Here next is a zero-based layer and also the number of layers passed. For XunHuan and Season it
// is capped at rows, and next equal to rows means that no open layer is left.
void UI_LevelPop::LayerProgress(int& next, int& rows) {
  SaveManager* s = SaveManager::me;
  next = rows = 0;
  if (!s) return;
  switch (settingMode) {
    case LevelMode::XunHuan: {
      const auto table = LevelData::GetXunHuanDataObject();
      rows = table && table->Table ? table->Count() : 0;
      next = std::min(NextXunHuanLine(*s), rows);
      break;
    }
    case LevelMode::Season:
      rows = kSeasonLayers;
      next = std::min(s->GetNextSeasonLayer(), rows);
      break;
    default:
      // Called for its effect on _pataNextLayer, which is read right after; swapping the two lines
      // would show old progress.
      s->GetNextPataLayer();
      next = s->_pataNextLayer;
      rows = s->dataLevelPataM && s->dataLevelPataM->Table ? s->dataLevelPataM->Count() : 0;
      break;
  }
}

// Builds buttons from layer 0 up to one locked layer above the next one. With next 3 of 10 rows,
// layers 0 to 3 are open, 3 is selected, 4 is locked and the loop ends there.
engine::Routine UI_LevelPop::AwakeSetPata() {
  while (SaveManager::me && SaveManager::me->getWave && SaveManager::saveLevelDataDoing) co_await engine::NextFrame{};
  if (!SaveManager::me || !btnGrid) co_return;
  int next = 0, rows = 0;
  LayerProgress(next, rows);
  bool scroll = false;
  for (int i = 0; i < rows; ++i) {
    engine::GameObject* go = engine::Templates::Instantiate(btn_PataCach, btnGrid->transform());
    if (!go) break;
    auto* button = go->GetComponent<UI_PataButton>();
    if (!button) button = go->AddComponent<UI_PataButton>();
    if (auto* text = go->GetComponentInChildren<engine::TextBase>(true))
      text->SetText(LG::St("L_guanhuilayer") + std::to_string(i + 1));
    button->_myLayer = i;
    button->levelPop = this;
    // Layer 0 is open whatever the progress, and is selected when nothing has been cleared yet.
    if (i == 0) {
      PataBtnSetOnclick(button, false);
      if (next == 0) BtnSetToMe(button);
    } else if (i > next) {
      PataBtnSetOnclick(button, true);
      if (i == next + 1) {
        scroll = true;
        break;
      }
    } else {
      PataBtnSetOnclick(button, false);
      // With all layers cleared, i never reaches next, so the last layer is selected in its place:
      // with 10 rows and next 10, that is layer 9.
      if (i == rows - 1 && next == rows) {
        BtnSetToMe(button);
        scroll = true;
        break;
      }
      if (i == next) BtnSetToMe(button);
    }
  }
  if (scroll) {
    if (auto* size = btnGrid->GetComponent<ScrollManager>()) {
      size->ReSetScollSize();
      size->b_gridPosSetOver = true;
    }
    StartCoroutine(SetPaTaGridToTargetLayer(kScrollDelay, next));
  }
  // This runs after the default selection and so overrides it. A remembered layer of -1 matches no
  // button, and a layer that is now locked is passed over.
  if (settingMode != LevelMode::PaTa) {
    // The layer chosen before stays chosen while the grid still offers it open.
    for (engine::Transform* t : btnGrid->transform()->children())
      if (auto* b = t->gameObject()->GetComponent<UI_PataButton>(); b && !b->lockMe && b->_myLayer == _lastGridLayer)
        BtnSetToMe(b);
    co_return;
  }
  WireSaoDang();
  ResetSaoDangTexts();
}

void UI_LevelPop::WireSaoDang() {
  engine::Ref<UI_LevelPop> self(this);
  for (int count : {1, 5}) {
    engine::Button* b = (count == 1 ? btn_saodang1 : btn_saodang5).get();
    if (!b) continue;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([self, count] {
      if (self) self->BtnSaoDang(count);
    });
  }
}

// Applies the lock state. lockMe is written before SetPaTaButton is called, and AwakeSetPata reads
// it later to see which layers may be selected again.
void UI_LevelPop::PataBtnSetOnclick(UI_PataButton* pataBtn, bool b_lock) {
  if (!pataBtn) return;
  pataBtn->lockMe = b_lock;
  pataBtn->SetPaTaButton();
  if (auto* text = pataBtn->gameObject()->GetComponentInChildren<engine::TextBase>(true))
    text->color = b_lock ? color_Lock : color_Orig;
}

// Makes a layer the current one. The highlight and btn_selectLevelPage move at the end, after the
// table row was found, so a layer without a row leaves the previous selection in place.
void UI_LevelPop::BtnSetToMe(UI_PataButton* uI_PataButton) {
  SaveManager* s = SaveManager::me;
  if (!uI_PataButton || !s) return;
  const int layer = uI_PataButton->_myLayer;
  if (settingMode == LevelMode::PaTa) {
    if (!s->dataLevelPataM || !s->dataLevelPataM->Table || layer < 0 || layer >= s->dataLevelPataM->Count()) return;
    const LevelDataClass row = (*s->dataLevelPataM)[layer];
    PataCheckShowSaoDang(row, layer);
    SetPopPannel(row, layer, 1, settingMode);
  } else {
    const auto& table = settingMode == LevelMode::XunHuan ? s->dataLevelXunHuanM : s->dataLevelSeasonM;
    // The row repeats but the layer does not: Season layer 30 shows the data of row 1, while
    // SetPopPannel still receives 30.
    const int line = CycleLine(layer);
    if (!table || !table->Table || line < 0 || line >= table->Count()) {
      engine::Debug::LogError("tower layer " + std::to_string(layer) + ": no table row " + std::to_string(line));
      return;
    }
    SetPopPannel((*table)[line], layer, 1, settingMode);
    // The Season battle button plays the layer chosen here.
    if (settingMode == LevelMode::Season) s->_seasonNextLayer = layer;
  }
  SelectLightToMe(uI_PataButton->transform());
  btn_selectLevelPage = uI_PataButton->gameObject()->GetComponent<engine::Button>();
}

void UI_LevelPop::ChooseXunHuanLayer(int line) {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  UIManager::openWait = true;
  s->Save_XunHuanSelectLayer(line, [line](bool kept) {
    // The callback captures the line alone and reads the managers afresh, so it works even if the
    // pop-up has closed; the mask falls before either outcome is handled.
    UIManager::openWait = false;
    SaveManager* save = SaveManager::me;
    if (!save) return;
    if (!kept) {
      // The server did not take the layer: the loop keeps the level it plays.
      if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_gknotopen"), 0);
      return;
    }
    save->_xunhuanSelectBattleLine = line;
    if (IdleModeManager::me) IdleModeManager::me->ToTargetXunHuanLevel(line, false);
  });
}

void UI_LevelPop::SelectLightToMe(engine::Transform* parent) {
  if (!layerSelectLight || !parent) return;
  engine::Transform* light = layerSelectLight->transform();
  light->SetParent(parent, false);
  // Position and scale are reset after the move, since the highlight would otherwise keep its
  // local offset from an earlier parent.
  light->localPosition = {0, 0, 0};
  light->localScale = engine::Vector3::one();
}

void UI_LevelPop::PataCheckShowSaoDang(const LevelDataClass& levelData, int _myLayer) {
  const SaveManager* s = SaveManager::me;
  if (!s) return;
  const int next = s->_pataNextLayer;
  const int rows = s->dataLevelPataM && s->dataLevelPataM->Table ? s->dataLevelPataM->Count() : 0;
  // Sweeping is open to layers below the next one: with next 5, layers 0 to 4 qualify and 5 does
  // not. Once next reaches the row count, the whole tower qualifies.
  const bool sweep = (next != 0 && _myLayer < next) || next >= rows;
  for (engine::Button* b : {btn_saodang1.get(), btn_saodang5.get()}) {
    if (!b) continue;
    b->SetInteractable(sweep);
    if (auto* text = Caption(b)) text->color = sweep ? UIManager::color_layerBtn : UIManager::color_gray;
    if (engine::Transform* lock = UIManager::GetChild(b->transform(), "lock")) lock->gameObject()->SetActive(!sweep);
  }
  if (!sweep || !btn_saodang5) return;
  // Shows the price of five sweeps: a layer needing 2 tickets displays 10.
  if (engine::Transform* need = UIManager::GetChild(btn_saodang5->transform(), "needCount"))
    if (auto* text = need->gameObject()->GetComponent<engine::TextBase>()) text->SetText(std::to_string(5 * levelData._ticketNeed));
}

engine::Routine UI_LevelPop::SetPaTaGridToTargetLayer(float _wait, int _layerCount) {
  co_await engine::WaitForSeconds(_wait);
  // Moves the grid by 155 per layer, so target layer 10 puts it at 1550. The grid is tested after
  // the wait because it may be gone by then.
  if (btnGrid) btnGrid->transform()->localPosition = {0, kLayerHeight * static_cast<float>(_layerCount), 0};
}

void UI_LevelPop::BtnSaoDang(int _saoDangCount) {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  const int line = _getDataLine - kPataBase;
  if (!s->dataLevelPataM || !s->dataLevelPataM->Table || line < 0 || line >= s->dataLevelPataM->Count()) return;
  const int need = _saoDangCount * (*s->dataLevelPataM)[line]._ticketNeed;
  // Tested before the cool-down starts, so a refused press leaves the buttons usable. Five sweeps
  // at 2 tickets each need 10.
  if (Held(kPataTicket) < need) {
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_tip_noghzj"), 0);
    return;
  }
  StartCoroutine(WaitBtnSaoDang());
  UIManager::openWait = true;
  s->Server_SaveLevelPata("1|" + std::to_string(_getDataLine), 0, false, _saoDangCount);
}

engine::Routine UI_LevelPop::WaitBtnSaoDang() {
  for (engine::Button* b : {btn_saodang1.get(), btn_saodang5.get()})
    if (b) b->SetInteractable(false);
  // Counts 3, 2, 1, 0 on both buttons with a second for each number, four seconds in all, and then
  // the normal captions return.
  for (int left = kCoolDownSeconds - 1; left >= 0; --left) {
    SetSaoDangTexts(std::to_string(left), std::to_string(left));
    co_await engine::WaitForSeconds(1);
  }
  for (engine::Button* b : {btn_saodang1.get(), btn_saodang5.get()})
    if (b) b->SetInteractable(true);
  ResetSaoDangTexts();
}

void UI_LevelPop::ResetSaoDangTexts() { SetSaoDangTexts(LG::St("L_saodang") + "x1", LG::St("L_saodang") + "x5"); }

void UI_LevelPop::SetSaoDangTexts(const std::string& text1, const std::string& text5) {
  if (auto* t = Caption(btn_saodang1.get())) t->SetText(text1);
  if (auto* t = Caption(btn_saodang5.get())) t->SetText(text5);
}
