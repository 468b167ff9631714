/*
 * Shows the items won in a battle and, in Challenge mode, offers a rewarded video for more. CallMe
 * starts a coroutine that clears the slots, waits for the end of the frame, fills them from the
 * server's list or the level's own, and sets b_showOver last. SetIconSprite records each slot's
 * count in dic_saveChild_count, from which LockLookADBtn later shows the doubled amounts.
 * BtnReturn hides the panel and picks where play goes on.
 */
#include "battle/hud/UI_Victory.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "backend/PlayFabManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/hud/SettingPanel.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelData.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "store/ADManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"

namespace rd = platform::backend::read;

namespace {

SaveManager* Save() { return SaveManager::me; }

constexpr float kAdWaitSeconds = 2;

}  // namespace

void UI_Victory::CallMe() {
  // Cleared before the coroutine starts, so an earlier showing cannot pass for the end of this
  // one.
  b_showOver = false;
  StartCoroutine(CallMeIE());
}

void UI_Victory::Open() {
  if (UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(gameObject());
}

engine::Routine UI_Victory::CallMeIE() {
  SaveManager* s = Save();
  if (s && s->levelMode == LevelMode::XunHuan) {
    // XunHuan opens the panel at once, ahead of the item list; the other modes wait until the
    // slots are filled.
    Open();
    if (auto* ani = GetComponent<engine::Animator>()) ani->SetTrigger("XunHuan");
    if (tx_xhNowLevelName) tx_xhNowLevelName->SetText(LevelData::GetXunHuanLevelName(s->_getLevelID, s->_xunhuanTypeMinus));
    const std::string next = LevelData::GetXunHuanLevelName(LevelData::NextTypeLevelID(), 0);
    if (tx_xhNextLevelName) tx_xhNextLevelName->SetText(next);
    if (tx_xhNextLevelNameLock) tx_xhNextLevelNameLock->SetText(next);
  }
  if (tx_tip) tx_tip->SetText("");
  if (iconGrid)
    for (int i = 0; i < kSlots && i < iconGrid->childCount(); ++i) iconGrid->GetChild(i)->gameObject()->SetActive(false);
  co_await engine::WaitForEndOfFrame{};

  // The save is fetched again because other code has run during the wait.
  s = Save();
  if (s && s->b_levelHavePerItem) {
    // Without a list the reveal still counts as finished: the panel opens with empty slots and
    // b_showOver is set.
    if (s->serverBackLevelItemArr.is_null()) {
      engine::Debug::LogError("serverBackLevelItemArr == null");
      Open();
      b_showOver = true;
      co_return;
    }
    const auto items = SumAnswerItems(s->serverBackLevelItemArr);
    if (tx_tip && s->levelMode == LevelMode::Season && items.size() == 0) tx_tip->SetText(LG::St("L_tip_wufalingqsesaon"));
    SetIcons(items);
    // The server's list is used up by one showing; until the flag is set again, the next one falls
    // back to getLevelItems.
    s->b_levelHavePerItem = false;
  } else if (s && s->getLevelItems) {
    SetIcons(*s->getLevelItems);
  } else {
    SetIcons({});
  }
  ShowLookADBtn();
  // A panel already standing at local x 0 is not opened a second time.
  if (transform()->localPosition.x != 0) Open();
  PlayFabManager::b_rankNeedUpData = true;
  b_showOver = true;
}

engine::OrderedMap<std::string, int> UI_Victory::SumAnswerItems(const nlohmann::ordered_json& list) {
  engine::OrderedMap<std::string, int> out;
  if (!list.is_array()) return out;
  for (const auto& r : list) {
    const auto* item = r.is_object() ? rd::Member(r, "item") : nullptr;
    const auto* count = r.is_object() ? rd::Member(r, "count") : nullptr;
    const auto id = item ? rd::Int16(*item) : std::nullopt;
    const auto n = count ? rd::Int32(*count) : std::nullopt;
    // A bad record is logged and skipped, so the readable ones around it still count.
    if (!id || !n) {
      engine::Debug::LogError("victory item record unreadable: " + r.dump());
      continue;
    }
    // Held at the int range: a forged answer must not wrap a slot's count.
    int& sum = out[std::to_string(*id)];
    // The addition runs in 64 bits and is then clamped: 2147483000 plus 1000 is held at
    // 2147483647.
    sum = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{sum} + *n, INT32_MIN, INT32_MAX));
  }
  return out;
}

void UI_Victory::SetIcons(const engine::OrderedMap<std::string, int>& items) {
  // Old counts must go first, or LockLookADBtn could double an amount from an earlier showing.
  dic_saveChild_count = {};
  int child = 0;
  // The slot index advances even when an item cannot be shown, so such an item leaves its slot
  // hidden and the later ones keep their places.
  for (const auto& [key, count] : items) SetIconSprite(child++, key, count);
}

void UI_Victory::SetIconSprite(int child, const std::string& key, int count) {
  if (!iconGrid || child >= iconGrid->childCount() || !Save() || !Save()->dataItemM) return;
  const auto parts = UIManager::StringToIntList(key);
  if (!parts || parts->empty()) return;
  // Only the first number of the key is used, as the item id.
  const int itemID = (*parts)[0];
  ItemDataClass row{};
  try {
    row = (*Save()->dataItemM)[itemID];
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("victory item: ") + e.what());
    return;
  }
  // All lookups that can fail are done by now, so a slot is switched on only for an item that was
  // found.
  engine::Transform* slot = iconGrid->GetChild(child);
  slot->gameObject()->SetActive(true);
  // Child 0 is the quality background, child 1 the icon and child 2 the count; a slot with fewer
  // children shows what it has.
  if (slot->childCount() > 0)
    if (auto* bg = slot->GetChild(0)->gameObject()->GetComponent<engine::Image>()) bg->sprite = UIManager::GetQualityBg(row.quality);
  if (slot->childCount() > 1)
    if (auto* icon = slot->GetChild(1)->gameObject()->GetComponent<engine::Image>()) icon->sprite.name = row.icon.name;
  if (slot->childCount() > 2)
    if (auto* text = slot->GetChild(2)->gameObject()->GetComponent<engine::Text>()) text->SetText(UIManager::ToThousand(count));
  dic_saveChild_count[child] = count;
  auto* tip = slot->gameObject()->GetComponent<UI_Description>();
  if (!tip) tip = slot->gameObject()->AddComponent<UI_Description>();
  tip->_line = itemID;
  tip->type = "item";
  tip->des = LG::St(row.des);
}

void UI_Victory::ShowLookADBtn() {
  if (!btn_lookAD) return;
  const bool challenge = Save() && Save()->levelMode == LevelMode::Challenge;
  btn_lookAD->gameObject()->SetActive(challenge);
  if (!challenge) return;
  // Undoes what LockLookADBtn did to this same button after an earlier video.
  btn_lookAD->SetInteractable(true);
  if (auto* image = btn_lookAD->gameObject()->GetComponent<engine::Image>())
    if (UIManager::uiManager) UIManager::uiManager->SetImageGray(image, false);
}

void UI_Victory::BtnLookAD() { StartCoroutine(LookADIE()); }

engine::Routine UI_Victory::LookADIE() {
  // The flag goes up before the loop, so it covers both a level save still running and the 2
  // seconds after it.
  UIManager::openWait = true;
  while (SaveManager::saveLevelDataDoing) co_await engine::NextFrame{};
  co_await engine::WaitForSeconds(kAdWaitSeconds);
  ADManager::Me()->ShowRewardedVideo_Action(
      [] {
        // The save is looked up when the callback runs instead of being captured, since the video
        // can end well after this routine has returned.
        if (SaveManager* s = Save()) s->Server_SaveLevelChallenge(s->_getLevelID, true);
      },
      // A video not watched to its end grants nothing: the mask goes, the button stays.
      [] { UIManager::openWait = false; });
}

void UI_Victory::LockLookADBtn() {
  if (btn_lookAD) {
    btn_lookAD->SetInteractable(false);
    if (auto* image = btn_lookAD->gameObject()->GetComponent<engine::Image>())
      if (UIManager::uiManager) UIManager::uiManager->SetImageGray(image, true);
  }
  if (!iconGrid) return;
  for (int i = 0; i < iconGrid->childCount(); ++i) {
    engine::Transform* slot = iconGrid->GetChild(i);
    const int* count = dic_saveChild_count.Find(i);
    // Only slots filled by the last SetIcons have a recorded count; hidden ones and those without
    // a count text are passed over.
    if (!slot->gameObject()->activeSelf() || !count || slot->childCount() < 3) continue;
    if (auto* text = slot->GetChild(2)->gameObject()->GetComponent<engine::Text>()) {
      // Doubling starts from the stored count and not from the text, so a second call shows the
      // same amount. It is done in 64 bits because 2000000000 doubled does not fit an int.
      text->SetText(UIManager::ToThousand(static_cast<std::int64_t>(*count) * 2));
      text->color = UIManager::color_green;
    }
  }
}

void UI_Victory::GoContinueAniEvent() {
  // Runs the return button's own listeners, so the animation event and a tap take the same path.
  if (btn_returnToHome) btn_returnToHome->onClick.Invoke();
}

void UI_Victory::BtnReturn() {
  gameObject()->SetActive(false);
  // A battle entered from the lobby goes back there through the loading screen; the
  // idle battle starts its table again in place.
  if (B_LobbyModeBattle()) {
    if (SettingPanel::me) SettingPanel::me->RetrunToLobby();
    return;
  }
  if (IdleModeManager::me) IdleModeManager::me->VictoryRestartLevel();
}

bool UI_Victory::B_LobbyModeBattle() {
  const SaveManager* s = SaveManager::me;
  // Without a save the battle counts as not entered from the lobby, and BtnReturn takes the
  // IdleModeManager path.
  if (!s) return false;
  const LevelMode m = s->levelMode;
  return m == LevelMode::Normal || m == LevelMode::ChongTu || m == LevelMode::PaTa || m == LevelMode::JinJi;
}
