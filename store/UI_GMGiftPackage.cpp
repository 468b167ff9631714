/*
 * Sends what the player typed one of two ways: text with an at sign goes to the server as a gift
 * code, other text is compared with the mirror-switch code. GiftAnswered adds the items of the
 * answer to the local stock and leaves them in lastGrant, which is emptied at the start of each
 * redeem.
 */
#include "store/UI_GMGiftPackage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopShowItem.h"

namespace {
constexpr std::size_t kCodeLength = 9;

void Prompt(const std::string& term) {
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St(term), 0);
}
}  // namespace

void UI_GMGiftPackage::Start() {
  if (!inputField) inputField = gameObject()->GetComponent<engine::InputField>();
}

void UI_GMGiftPackage::BtnGetGMGiftPackge() {
  const std::string code = inputField ? inputField->text() : std::string();
  if (code.find('@') != std::string::npos) GMGetGiftPackage(code);
  else SetMode(code);
}

bool UI_GMGiftPackage::B_GiftCodeForm(const std::string& code) {
  // The at sign and the g may stand anywhere: "@g1234567" passes, "@G1234567" does not. size()
  // counts bytes, so a character of several bytes counts more than once.
  return code.find('@') != std::string::npos && code.find('g') != std::string::npos && code.size() == kCodeLength;
}

void UI_GMGiftPackage::GMGetGiftPackage(const std::string& code) {
  lastGrant.clear();
  if (!B_GiftCodeForm(code)) {
    Prompt("L_nomingling");
    return;
  }
  UIManager::openWait = true;
  engine::Ref<UI_GMGiftPackage> self(this);
  PlayFabManager::ExecuteCloudScript(
      "GMGetGiftPackage", PlayFabManager::Json{{"rc_giftID", code}},
      [self](const PlayFabManager::CloudResult& answer) {
        UIManager::openWait = false;
        if (self) self->GiftAnswered(answer);
      },
      [](const PlayFabManager::BackendError& e) {
        // No resend: the player may try the code again.
        UIManager::openWait = false;
        engine::Debug::LogWarning("GMGetGiftPackage 失败：" + e.ErrorMessage);
        Prompt("L_tip_poserror");
      });
}

void UI_GMGiftPackage::GiftAnswered(const PlayFabManager::CloudResult& answer) {
  lastGrant.clear();
  PlayFabManager::Json list;
  try {
    list = PlayFabManager::jsonToArrayList(answer);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("礼包码回答无法读取：") + e.what());
    Prompt("L_tip_poserror");
    return;
  }
  // An empty list is the server's refusal, told apart from an unreadable answer, which gets the
  // error prompt above.
  if (!list.is_array() || list.empty()) {
    Prompt("L_libaoisgeted");
    return;
  }
  SaveManager* s = SaveManager::me;
  for (const auto& e : list) {
    const auto item = PlayFabManager::ItemRecord(e);
    if (!item) {
      engine::Debug::LogWarning("礼包码回答中的物品无法读取：" + e.dump());
      continue;
    }
    if (s) s->SetItemToLocalNoTip(item->first, item->second, true, false);
    lastGrant.push_back(std::to_string(item->first) + "|" + std::to_string(item->second));
  }
  // A copy goes to the pop-up, so lastGrant keeps its entries, such as "5|20" for 20 of item 5.
  std::vector<std::string> shown = lastGrant;
  if (UI_PopShowItem::me && !shown.empty())
    UI_PopShowItem::me->CallItemShowCom(shown, std::string(), LG::St("L_queding"), LG::St("L_gongxihuode"));
}

void UI_GMGiftPackage::SetMode(const std::string& code) {
  // Other text ends here without a prompt.
  if (code != altMirrorPath) return;
  platform::SaveStore::Save<int>(altMirrorPath, 1);
  Prompt("L_queding");
}
