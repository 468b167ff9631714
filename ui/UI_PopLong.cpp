/*
 * Shows long texts in a scrolled panel, either handed in through CallMe or looked up by line
 * number through CallMeID. Both end in the coroutine CallMeIE, which fills in placeholders, lets
 * the text be sized until the frame ends and only then opens the panel. The odds line also shows
 * level paging: BtnPageLevel changes _gachaLevel and SetShow redraws from it.
 */
#include "ui/UI_PopLong.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "content/BundleManager.h"
#include "data/RowJson.h"
#include "data/StringStringDataClass.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "store/NormalModeGaChaRole.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
// Lines of the help table with extra handling: 2 gets the odds page and 9 gets two role names
// filled in.
constexpr int kOddsLine = 2;
constexpr int kUpPoolLine = 9;
constexpr const char* kTalentBoxOddsKey = "pub_talentBoxPer";

using engine::text::ReplaceAll;
}  // namespace

// Line -1 matches neither special line, so the caller's text gets no odds page and no role names.
void UI_PopLong::CallMe(const std::string& des) { StartCoroutine(CallMeIE(des, -1)); }

void UI_PopLong::ShowGongShi() {
  PlayFabManager* backend = PlayFabManager::me;
  if (!backend || !backend->dic_postType_content.contains(kTalentBoxOddsKey)) return;
  CallMe(backend->dic_postType_content.at(kTalentBoxOddsKey));
}

// A line that cannot be read still opens the panel, with an empty text.
void UI_PopLong::CallMeID(int _dataLine) { StartCoroutine(CallMeIE(GetDataDes(_dataLine).value_or(""), _dataLine)); }

// A failed load leaves dataHelp null, so the next call tries again; a loaded table is kept.
bool UI_PopLong::LoadHelp() {
  if (dataHelp) return true;
  if (!BundleManager::me) return false;
  auto bundle = BundleManager::me->LoadOneAB("com/data");
  if (!bundle) return false;
  auto text = bundle->LoadAsset<engine::TextAsset>("DataHelp");
  if (!text) return false;
  try {
    dataHelp = TavuEngine::ReadHolder<StringStringDataClassObject>(nlohmann::json::parse(text->bytes), "DataHelp");
  } catch (const nlohmann::json::exception& e) {
    engine::Debug::LogError(std::string("DataHelp: ") + e.what());
  }
  return dataHelp != nullptr;
}

std::optional<std::string> UI_PopLong::GetDataDes(int _dataLine) {
  if (!LoadHelp() || !dataHelp->Table || _dataLine < 0) return std::nullopt;
  if (_dataLine > dataHelp->Count() - 1) return std::nullopt;
  return LG::St((*dataHelp)[_dataLine].string0);
}

std::string UI_PopLong::InPutUpPoolRoleName(const std::string& des) {
  std::string out = UIManager::ReplaceF1(des, LG::St(NormalModeGaChaRole::upPoolRoleA_LG));
  return UIManager::ReplaceF2(out, LG::St(NormalModeGaChaRole::upPoolRoleB_LG));
}

void UI_PopLong::BtnPageLevel(bool b_left) {
  // Paging stops at both ends: a step right from 5 stays at 5, a step left from 1 stays at 1.
  _gachaLevel = std::clamp(_gachaLevel + (b_left ? -1 : 1), 1, 5);
  SetShow();
}

void UI_PopLong::SetShow() {
  tx_level.Set(LG::St("L_CT_01") + std::to_string(_gachaLevel));
  ShowBtn_Level();
  tx_des.Set(ReplaceAll(GetGachaLevelMachDes(), "__", "\n"));
}

void UI_PopLong::ShowBtn_Level() {
  auto set = [](const engine::Ref<engine::Button>& b, bool off) {
    if (!b) return;
    if (UIManager::uiManager) UIManager::uiManager->SetImageGray(b->GetComponent<engine::Image>(), off);
    b->SetInteractable(!off);
  };
  set(btn_leftLevel, _gachaLevel <= 1);
  set(btn_rightLevel, _gachaLevel >= 5);
}

std::string UI_PopLong::GetGachaLevelMachDes() {
  static const char* const kOdds[5][4] = {{"0.0%", "100.0%", "0.0%", "0.0%"},
                                          {"0.0%", "98.0%", "2.0%", "0.0%"},
                                          {"0.0%", "97.5%", "2.5%", "0.0%"},
                                          {"0.0%", "96.8%", "3.0%", "0.2%"},
                                          {"0.0%", "96.0%", "3.5%", "0.5%"}};
  // Levels 1 to 4 use rows 0 to 3, and any other value uses the last row. At level 3, row 2 turns
  // "[q1]" into 97.5% and "[q2]" into 2.5%.
  const int row = _gachaLevel >= 1 && _gachaLevel <= 4 ? _gachaLevel - 1 : 4;
  std::string des = GetDataDes(kOddsLine).value_or("");
  for (int q = 0; q < 4; ++q) des = ReplaceAll(des, "[q" + std::to_string(q) + "]", kOdds[row][q]);
  return des;
}

// The text is taken by value because the coroutine goes on after its caller has returned, when a
// reference could dangle.
engine::Routine UI_PopLong::CallMeIE(std::string text, int dataLine) {
  tx_des.Set(text);
  if (dataLine == kUpPoolLine) tx_des.Set(InPutUpPoolRoleName(tx_des.text()));
  if (dataLine == kOddsLine) {
    if (box_btnPage) box_btnPage->SetActive(true);
    // Each opening starts from the level GachaLevel reports, not from the page viewed last.
    _gachaLevel = NormalModeGaChaRole::GachaLevel();
    SetShow();
  } else if (box_btnPage) {
    box_btnPage->SetActive(false);
  }
  tx_des.Set(ReplaceAll(tx_des.text(), "__", "\n"));
  const engine::Ref<engine::ContentSizeFitter> fitter =
      tx_des.widget ? tx_des.widget->GetComponent<engine::ContentSizeFitter>() : nullptr;
  // The fitter is on just until the frame ends, so that it can size the text rect; the resulting
  // height is then copied to the drag area.
  if (fitter) fitter->SetEnabled(true);
  co_await engine::WaitForEndOfFrame{};
  if (fitter) fitter->SetEnabled(false);
  auto* textRect = tx_des.widget ? dynamic_cast<engine::RectTransform*>(tx_des.widget->transform()) : nullptr;
  auto* dragRect = im_dragImage ? dynamic_cast<engine::RectTransform*>(im_dragImage->transform()) : nullptr;
  if (dragRect && textRect) dragRect->SetSizeDelta({dragRect->sizeDelta().x, textRect->rect().height});
  if (dragRect) dragRect->SetAnchoredPosition({0, 0});
  if (textRect) textRect->SetAnchoredPosition({0, 0});
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
}
