/*
 * Draws the pity counters and the chosen target book from SaveManager's saved texts. The first
 * draw waits for the store to finish its setup; later ones are requested through ResetBaoDiShow,
 * which reads the numbers and then has SetTargetTalent show or hide the target.
 */
#include "growth/UI_TalentGacha.h"

#include "data/TalentDataClass.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "store/UI_Store.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
constexpr int kPityQ4 = 50, kPityQ3 = 15;

// Missing or unreadable text gives 0, so the labels start at "0/50" and "0/15".
int Short(const std::string* text) {
  if (!text) return 0;
  const auto v = platform::backend::read::Int16(platform::backend::Json(*text));
  return v ? *v : 0;
}
}  // namespace

void UI_TalentGacha::Start() { StartCoroutine(WaitStore()); }

engine::Routine UI_TalentGacha::WaitStore() {
  while (!UI_Store::b_awakeCreatOver) co_await engine::NextFrame{};
  ResetBaoDiShow();
}

void UI_TalentGacha::ResetBaoDiShow() {
  // Cleared first, so a missing or unreadable target ends as -1 and not as the previous book.
  _baodiTalentLine = -1;
  SaveManager* s = SaveManager::me;
  int q4 = 0, q3 = 0;
  if (s) {
    auto& t = s->dic_saveTime_data;
    q4 = Short(t.Find("TXTalentBox_BaoDiCountQ4"));
    if (const std::string* got = t.Find("TXTalentBox_BaoDiGetQ4")) {
      const auto v = platform::backend::read::Int32(platform::backend::Json(*got));
      _baodiTalentLine = v ? *v : -1;
    }
    q3 = Short(t.Find("TXTalentBox_BaoDiCountQ3"));
  }
  if (slider_baodiQ4) {
    slider_baodiQ4->SetMinValue(0);
    // The slider is full one box before the label's total: at 49 it reaches its end while the text
    // says "49/50".
    slider_baodiQ4->SetMaxValue(kPityQ4 - 1);
    slider_baodiQ4->SetValue(static_cast<float>(q4));
  }
  if (tx_baodiCountQ4) tx_baodiCountQ4->SetText(std::to_string(q4) + "/" + std::to_string(kPityQ4));
  if (slider_baodiQ3) {
    slider_baodiQ3->SetMinValue(0);
    slider_baodiQ3->SetMaxValue(kPityQ3 - 1);
    slider_baodiQ3->SetValue(static_cast<float>(q3));
  }
  if (tx_baodiCountQ3) tx_baodiCountQ3->SetText(std::to_string(q3) + "/" + std::to_string(kPityQ3));
  SetTargetTalent();
}

void UI_TalentGacha::SetTargetTalent() {
  SaveManager* s = SaveManager::me;
  engine::Transform* parent = im_baodiGetItem ? im_baodiGetItem->transform()->parent() : nullptr;
  // The line comes from saved data, so it is checked against the table before it is used as an
  // index.
  const bool known = s && s->dataTalent && _baodiTalentLine >= 0 && _baodiTalentLine < s->dataTalent->Count();
  if (!known) {
    if (tx_baodiGetName) tx_baodiGetName->SetText("");
    if (im_baodiGetItem) im_baodiGetItem->sprite = {};
    // The holder is hidden by scale and stays active; a known target sets it back to one.
    if (parent) parent->localScale = engine::Vector3::zero();
    return;
  }
  const TalentDataClass row = (*s->dataTalent)[_baodiTalentLine];
  if (tx_baodiGetName) tx_baodiGetName->SetText(LG::St(row.name));
  if (im_baodiGetItem) im_baodiGetItem->sprite = engine::Sprite{row.icon.name};
  if (parent) parent->localScale = engine::Vector3::one();
}

void UI_TalentGacha::ShowBaoDiPannle() {
  if (UIManager::uiManager && baodiPannel) UIManager::uiManager->SetChildOpenPannel(baodiPannel.get());
}

void UI_TalentGacha::HideBaoDiPannle() {
  if (UIManager::uiManager && baodiPannel) UIManager::uiManager->SetChildClosePannel(baodiPannel.get());
}
